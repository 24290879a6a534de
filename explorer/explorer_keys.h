// The explorer's one key table: what each key does in the window, and how the panel, --help,
// the manual page, the docs and the web page's controls name it. Adding a key is a row of it
// and its action (explorer_key_actions.h).
#pragma once

#include "panel_text.h"

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

namespace explorer {

struct ExplorerState;

using KeyAction = void (*)(ExplorerState&);

// A key as SDL reports it: by its symbol, or (symbol SDLK_UNKNOWN) by the character it types.
struct KeyPress {
    SDLKey sym;
    Uint16 unicode;
};
constexpr int kMostPressesOfAKey = 4;

// Where a key's phrase stands in the panel's help lines. The last line differs between the
// demos' own picture, where the grid is painted, and any other view, which zooms and pans;
// another view whose cells are large enough to paint (PaintedView) has the phrases of both,
// the other view's own on a line after the demos'.
enum class HelpView { Both, DemoPicture, OtherView, PaintedView };
struct PanelHelp {
    int line;  // -1: not in the panel
    int order;
    HelpView view;
    const char* text;
};

// A button of the web page's own controls that presses the key.
enum class PageGroup { None, Steps, Rules, Pan };
struct PageControl {
    PageGroup group;
    int order;
    const char* id;     // the page's name of the key ("right", "weightUp")
    const char* label;  // the button's text
    const char* name;   // what it does, for the button's title; nullptr: the label says it
    int keyCode;        // as the browser gives them
    int character;
    const char* keyName;  // the browser's name of the key ("ArrowRight"); nullptr: the id
    bool shift = false;   // pressed with Shift held
};

struct ExplorerKey {
    // nullptr: the key is the demos' own (painting, markers, Escape) or a button's, handled
    // before the table is asked.
    KeyAction action;
    // None for an action reached before the table is asked (Shift with an arrow pans).
    std::array<KeyPress, kMostPressesOfAKey> presses;
    // The docs' row: its keys in Markdown and what they do; nullptr when the row above
    // already names this key. searchButtons: the first cell names the search keys' buttons.
    bool searchButtons;
    const char* docsKeys;
    const char* docsText;
    PanelHelp panel;
    PageControl page;
};

extern const std::vector<ExplorerKey> kExplorerKeys;

// The row's action for the key, by its symbol first, then by the character it types;
// nullptr when no row has one.
KeyAction keyAction(const SDL_keysym& key);

// The panel's help lines, for the demos' own picture or another view.
std::vector<PanelLine> panelHelpLines(HelpView view = HelpView::DemoPicture);

}  // namespace explorer
