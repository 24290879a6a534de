// The explorer's key table and what reads it in the window: the dispatch and the panel's help.
#include "explorer_keys.h"

#include "expansion_step.h"
#include "explorer_key_actions.h"
#include "pan_keys.h"
#include "replan_key.h"
#include "scenario_window.h"
#include "window_exercises.h"

#include <algorithm>

namespace explorer {

namespace {

// Turns a pressed key into an action and builds the panel's help lines, both from the rows of one
// constant table. The small helpers here fill that table's fields, and each row joins an action
// and its presses to the words and buttons that describe it. Dispatch reads the action and the
// presses; the help reads the panel phrase, so the two meet only in the table. No state is kept
// between calls. The table is built during static initialisation, so an initialiser in another
// source file must not count on finding it filled.
constexpr KeyPress sym(SDLKey key) {
    return KeyPress{key, 0};
}
// For keys named by the character they produce, wherever the keyboard layout puts it. The unknown
// symbol marks the entry so that keyAction compares the character instead. Keep c to plain ASCII:
// where char is signed, a byte above 127 would be widened to a large Uint16 that no longer equals
// the character.
constexpr KeyPress typed(char c) {
    return KeyPress{SDLK_UNKNOWN, static_cast<Uint16>(c)};
}
// The line of -1 is what keeps a row out of the panel: panelHelpLines drops it before the null
// text could be read. The order and the view beside it therefore have no effect.
constexpr PanelHelp kNoHelp{-1, 0, HelpView::Both, nullptr};
// For rows that give the web page no button. The group None marks that, and the shift member, not
// listed here, takes its default of false.
constexpr PageControl kNoControl{PageGroup::None, 0, nullptr, nullptr, nullptr, 0, 0, nullptr};

}  // namespace

// In the docs' order. The panel's phrases and the page's buttons say where they go.
const std::vector<ExplorerKey> kExplorerKeys = {
    {nullptr,
     {},
     false,
     "mouse, `0` … `9`, `s`, `g`",
     "paint and edit the grid as in the demos: the brush's weight, the start and the goal under "
     "the pointer, on a grid of any size and at every zoom where a cell is 8 pixels or more (a "
     "brush of one cell; a stroke paints every cell on its line, however fast it goes)",
     {6, 0, HelpView::DemoPicture, "Mouse paints"},
     kNoControl},
    {nullptr, {}, false, nullptr, nullptr, {6, 1, HelpView::DemoPicture, "0-9 brush"}, kNoControl},
    {nullptr, {}, false, nullptr, nullptr, {6, 2, HelpView::Both, "s start"}, kNoControl},
    {nullptr, {}, false, nullptr, nullptr, {6, 3, HelpView::Both, "g goal"}, kNoControl},
    {nullptr,
     {},
     true,
     nullptr,
     "run the search with that key under the chosen rules and show its end",
     kNoHelp,
     kNoControl},
    {runNextKey,
     {sym(SDLK_k)},
     false,
     "`k` / `Enter`",
     "run the next key / the same key again",
     {2, 0, HelpView::Both, "k next key"},
     {PageGroup::Steps, 0, "k", "Next key", nullptr, 75, 107, nullptr}},
    {runSameKey,
     {sym(SDLK_RETURN), sym(SDLK_KP_ENTER)},
     false,
     nullptr,
     nullptr,
     {1, 2, HelpView::Both, "Enter run again"},
     {PageGroup::Steps, 1, "enter", "Same key", nullptr, 13, 13, "Enter"}},
    {nextDiagonals,
     {sym(SDLK_d)},
     false,
     "`d`",
     "the next diagonal rule (always, one-open, both-open, never), and the search again under it",
     {2, 1, HelpView::Both, "d diagonals"},
     {PageGroup::Rules, 0, "d", "Diagonals", "the next rule for diagonal moves", 68, 100, nullptr}},
    {nextDistance,
     {sym(SDLK_h)},
     false,
     "`h`",
     "the next distance for `h` (euclidean, octile, chebyshev, manhattan, zero), and the search "
     "again",
     {2, 2, HelpView::Both, "h heuristic"},
     {PageGroup::Rules, 1, "h", "Distance rule", "the next distance to the goal", 72, 104,
      nullptr}},
    {weightUp,
     {typed(']')},
     false,
     "`]` / `[`",
     "weight W of the weighted key half a step up / down (1 … 10), and the search again",
     {2, 3, HelpView::Both, "[ ] weight"},
     {PageGroup::Rules, 3, "weightUp", "Weight +", "the weighted key's W up", 221, 93, "]"}},
    {weightDown,
     {typed('[')},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Rules, 2, "weightDown", "Weight −", "the weighted key's W down", 219, 91, "["}},
    {stepForward,
     {sym(SDLK_RIGHT)},
     false,
     "`Right` / `Left`",
     "one record forward / back",
     {0, 0, HelpView::Both, "Left/Right one record"},
     {PageGroup::Steps, 6, "right", "1 ▶", "one record forward", 39, 0, "ArrowRight"}},
    {stepBack,
     {sym(SDLK_LEFT)},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Steps, 4, "left", "◀ 1", "one record back", 37, 0, "ArrowLeft"}},
    {pageForward,
     {sym(SDLK_PAGEDOWN)},
     false,
     "`Page Down` / `Page Up`",
     "ten records forward / back",
     {0, 1, HelpView::Both, "PgUp/PgDn ten"},
     {PageGroup::Steps, 7, "pageDown", "10 ▶▶", "ten records forward", 34, 0, "PageDown"}},
    {pageBack,
     {sym(SDLK_PAGEUP)},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Steps, 3, "pageUp", "◀◀ 10", "ten records back", 33, 0, "PageUp"}},
    {toFirstStep,
     {sym(SDLK_HOME)},
     false,
     "`Home` / `End`",
     "the start (no record applied) / the end of the log",
     {0, 2, HelpView::Both, "Home/End"},
     {PageGroup::Steps, 2, "home", "|◀ Start", "to the start of the log", 36, 0, "Home"}},
    {toLastStep,
     {sym(SDLK_END)},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Steps, 8, "end", "End ▶|", "to the end of the log", 35, 0, "End"}},
    {stepOneExpansion,
     {typed('.')},
     false,
     "`.` / `,`",
     "one expansion forward / back: the next cell closed with the records it writes (its "
     "neighbours opened, their parents set), or back to just before the last one",
     kNoHelp,
     {PageGroup::Steps, 6, "expansionForward", "Expansion ▶", "one expansion forward: a cell closed "
      "with its records", 190, 46, "."}},
    {stepOneExpansionBack,
     {typed(',')},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Steps, 4, "expansionBack", "◀ Expansion", "one expansion back", 188, 44, ","}},
    {togglePlay,
     {sym(SDLK_SPACE)},
     false,
     "`Space`",
     "play from here at the pace, or pause; at the end it plays from the start",
     {1, 0, HelpView::Both, "Space play/pause"},
     {PageGroup::Steps, 5, "space", "Play / pause", nullptr, 32, 32, "Space"}},
    {playFaster,
     {typed('+'), typed('='), sym(SDLK_KP_PLUS), sym(SDLK_UP)},
     false,
     "`+` / `-` (or `Up` / `Down`)",
     "faster / slower: 1000, 500, 250, 100, 50, 20 or 10 ms a record",
     {1, 1, HelpView::Both, "+/- pace"},
     {PageGroup::Steps, 10, "up", "Faster", nullptr, 38, 0, "ArrowUp"}},
    {playSlower,
     {typed('-'), sym(SDLK_KP_MINUS), sym(SDLK_DOWN)},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Steps, 9, "down", "Slower", nullptr, 40, 0, "ArrowDown"}},
    {toFirstCostlyClose,
     {sym(SDLK_c)},
     false,
     "`c`",
     "go to the record where a path dearer than the cheapest went wrong",
     {3, 0, HelpView::Both, "c where it went wrong"},
     {PageGroup::Rules, 4, "c", "Where it went wrong", "the record where a dearer path went wrong",
      67, 99, nullptr}},
    {toggleCheapestPath,
     {sym(SDLK_p)},
     false,
     "`p`",
     "draw the cheapest path (teal, 3 pixels wide) beside the found one (red), or take it away",
     {3, 1, HelpView::Both, "p cheapest path"},
     {PageGroup::Rules, 5, "p", "Cheapest path", "the cheapest path drawn or not", 80, 112,
      nullptr}},
    {toggleNextPop,
     {sym(SDLK_n)},
     false,
     "`n`",
     "frame the open list's next entry on the grid (orange), or take the frame away",
     {3, 2, HelpView::Both, "n next pop"},
     {PageGroup::Rules, 6, "n", "Next entry", "the open list's next entry framed or not", 78, 110,
      nullptr}},
    {toggleQuizMode,
     {sym(SDLK_q)},
     false,
     "`q`",
     "prediction on or off: before each cell is closed, choose the cell you expect to be closed "
     "next (a click on it, which paints nothing, or the arrows and `Enter`); a wrong answer is "
     "explained, and the score is kept as \"7 of 10 right\"",
     kNoHelp,
     {PageGroup::Rules, 11, "q", "Predict",
      "prediction on or off: tap or click the cell you expect to be closed next", 81, 113,
      nullptr}},
    {nextExerciseKind,
     {sym(SDLK_e)},
     false,
     "`e`",
     "the next exercise kind on the search shown, in turn: `g-after` (type the g a record gives "
     "its cell, then `Enter`), `switch` (`y` or `n`: does the record switch a parent?), "
     "`wrong-turn` (step to the record where the path goes wrong, then `Enter`), `next-pop`",
     kNoHelp,
     {PageGroup::Rules, 15, "e", "Exercise kind",
      "the next exercise kind on the search shown: g-after, switch, wrong-turn, next-pop", 69,
      101, nullptr}},
    {cycleHeatMap,
     {sym(SDLK_m)},
     false,
     "`m`",
     "the next heat map over the grid: g, W × h, the key, the true cost to the goal, then none; "
     "a legend reads its scale, and at 48 pixels a cell the numbers are written in the cells",
     kNoHelp,
     {PageGroup::Rules, 13, "m", "Heat map",
      "the next heat map over the grid (g, W × h, key, true cost), or none", 77, 109, nullptr}},
    {toggleHeuristicCells,
     {sym(SDLK_a)},
     false,
     "`a`",
     "frame the cells where W × h exceeds the true cost to the goal, with the heuristic "
     "check's counts",
     kNoHelp,
     {PageGroup::Rules, 14, "a", "Overestimates",
      "the cells where W × h exceeds the true cost to the goal framed, or not", 65, 97, nullptr}},
    {replanAfterPainting,
     {sym(SDLK_r)},
     false,
     "`r`",
     "after a search of the `lpa` key and some painting: search again from what it knew, and "
     "count the cells taken again against a fresh A*; the cells whose cost changed are framed "
     "in cyan",
     kNoHelp,
     {PageGroup::Rules, 12, "r", "Replan",
      "the lpa key searches again after painting, from what it knew", 82, 114, nullptr}},
    {toggleSideBySide,
     {sym(SDLK_v)},
     false,
     "`v`",
     "the demos' three keys and Dijkstra's (or the searches of `--compare`) side by side under "
     "the rules in use, stepped together; again: back to one search",
     {4, 0, HelpView::Both, "v side by side"},
     {PageGroup::Rules, 7, "v", "Side by side",
      "the demos' three keys and Dijkstra's side by side, or back to one search", 86, 118,
      nullptr}},
    {toggleCompareBy,
     {sym(SDLK_b)},
     false,
     "`b`",
     "step the searches side by side by records or by cells closed, so that each shows the "
     "same amount of work",
     {4, 1, HelpView::Both, "b by closed/records"},
     {PageGroup::Rules, 8, "b", "By records / cells closed",
      "side by side stepped by records or by cells closed", 66, 98, nullptr}},
    {openGridKey,
     {sym(SDLK_o)},
     false,
     "**Open** / `o`, **Save** / `w`",
     "read the grid file (edits since are dropped) / write it",
     {4, 2, HelpView::Both, "o open"},
     kNoControl},
    {saveGridKey,
     {sym(SDLK_w)},
     false,
     nullptr,
     nullptr,
     {4, 3, HelpView::Both, "w save"},
     kNoControl},
    {nextScenarioProblem,
     {typed('>')},
     false,
     "`>` / `<`",
     "with a scenario file open: its next / previous problem on its map, searched with the key "
     "in use (side by side when the searches are shown so)",
     kNoHelp,
     {PageGroup::Rules, 20, "nextProblem", "Problem ▶", "the scenario's next problem", 190, 62,
      ">"}},
    {previousScenarioProblem,
     {typed('<')},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Rules, 19, "previousProblem", "◀ Problem", "the scenario's previous problem", 188,
      60, "<"}},
    {zoomIn,
     {sym(SDLK_z)},
     false,
     "`z` / `x`, the wheel",
     "zoom in / out around the pointer (or the middle of the area): on 32 × 20 up to 48 "
     "pixels a cell, where a heat map's cells carry their g, h and key",
     {6, 4, HelpView::OtherView, "z/x or wheel zoom"},
     {PageGroup::Rules, 9, "z", "Zoom in", "a larger grid zoomed in", 90, 122, nullptr}},
    {zoomOut,
     {sym(SDLK_x)},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Rules, 10, "x", "Zoom out", "a larger grid zoomed out", 88, 120, nullptr}},
    // Shift with an arrow reaches these before the table is asked; the page's buttons press it.
    {panLeft,
     {},
     false,
     "Shift + arrows, right-button drag",
     "pan a grid that does not fit the area a quarter of it at a time (the page's Pan buttons); "
     "where the whole grid is in view, Shift with an arrow is the arrow alone",
     {6, 5, HelpView::OtherView, "Shift+arrows pan"},
     {PageGroup::Pan, 0, "panLeft", "Pan ◀", "more of the grid to the left", 37, 0,
      "Shift+ArrowLeft", true}},
    {panUp,
     {},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Pan, 1, "panUp", "Pan ▲", "more of the grid above", 38, 0, "Shift+ArrowUp",
      true}},
    {panDown,
     {},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Pan, 2, "panDown", "Pan ▼", "more of the grid below", 40, 0, "Shift+ArrowDown",
      true}},
    {panRight,
     {},
     false,
     nullptr,
     nullptr,
     kNoHelp,
     {PageGroup::Pan, 3, "panRight", "Pan ▶", "more of the grid to the right", 39, 0,
      "Shift+ArrowRight", true}},
    {nullptr,
     {},
     false,
     "`Escape`",
     "ends the program (an unsaved grid is not kept; the panel says \"not saved\"); in the web "
     "page the lesson stays as it is",
     {5, 0, HelpView::Both, "Esc quit"},
     kNoControl},
};

// Looks through the table twice, first by symbol and then by typed character, and returns the
// first action found. The modifiers in key are not read, so d and Shift+d, which share a symbol,
// run the same action. For the same reason Shift with an arrow, if it got this far, would act as
// the arrow alone. With two rows claiming the same press, the earlier one wins and the later is
// never reached.
KeyAction keyAction(const SDL_keysym& key) {
    // Tests all four slots of a row. A row that lists fewer presses has its remaining slots
    // zeroed, which reads as an unknown symbol with character 0, so both conditions passed in here
    // have to turn such a slot down.
    const auto hasPress = [](const ExplorerKey& row, auto matches) {
        return std::any_of(row.presses.begin(), row.presses.end(), matches);
    };
    // This pass finishes over the whole table before any character is looked at, so a symbol in a
    // late row beats a character in an early one. A key with the symbol SDLK_e that types ]
    // through a modifier thus runs nextExerciseKind, though the row for ] stands higher up.
    for (const ExplorerKey& row : kExplorerKeys) {
        if (row.action != nullptr && hasPress(row, [&key](const KeyPress& press) {
                // Without the first test, an event whose own symbol is unknown would match an
                // unused slot, or a slot meant for a typed character, and run the first such row
                // with an action.
                return press.sym != SDLK_UNKNOWN && press.sym == key.sym;
            })) {
            return row.action;
        }
    }
    // Reached when no symbol matched. On a US keyboard Shift and the full stop key give the symbol
    // SDLK_PERIOD, which no row lists, and the character >, so this pass finds
    // nextScenarioProblem; without Shift the character is a full stop and the action is
    // stepOneExpansion.
    for (const ExplorerKey& row : kExplorerKeys) {
        // SDL 1.2 leaves the character at 0 when the key types nothing or when Unicode translation
        // is off. Unused slots hold 0 as well, so letting 0 through would run the first row that
        // has an action and a free slot. The rows typed by character need that translation
        // switched on.
        if (row.action != nullptr && key.unicode != 0 &&
            hasPress(row, [&key](const KeyPress& press) {
                // The unknown symbol shows that this slot is meant to be read by character. A slot
                // filled by sym holds character 0 and is left to the first pass.
                return press.sym == SDLK_UNKNOWN && press.unicode == key.unicode;
            })) {
            return row.action;
        }
    }
    // Also the answer for keys that the table only describes, such as Escape: their rows have no
    // action, and both passes skip them.
    return nullptr;
}

std::vector<PanelLine> panelHelpLines(HelpView view) {
    const bool painted = view == HelpView::PaintedView;
    // Points into the table's own rows. The table is constant and lives as long as the program, so
    // the pointers stay valid through the sort and the joining.
    std::vector<const PanelHelp*> phrases;
    for (const ExplorerKey& row : kExplorerKeys) {
        // A painted view takes every phrase that has a line. Otherwise a phrase needs Both or the
        // very view asked for: the demos' picture gets "Mouse paints" but not the zoom phrase, and
        // the other view gets the reverse.
        if (row.panel.line >= 0 &&
            (painted || row.panel.view == HelpView::Both || row.panel.view == view)) {
            phrases.push_back(&row.panel);
        }
    }
    // Painted through another view, the view's own phrases go on a line after their line.
    const auto lineOf = [painted](const PanelHelp* phrase) {
        return 2 * phrase->line + (painted && phrase->view == HelpView::OtherView ? 1 : 0);
    };
    // The sort has to come before the joining below, which compares a phrase only with the line
    // just written and would otherwise split one line into several. Being stable, it leaves
    // phrases with equal line and order as the table has them.
    std::stable_sort(phrases.begin(), phrases.end(),
                     [&lineOf](const PanelHelp* a, const PanelHelp* b) {
                         // Compares the doubled numbers, not the raw line, so that the split of a
                         // painted view holds in the sort too. The order counts only within one
                         // line, and may therefore start again from 0 on the next.
                         return lineOf(a) != lineOf(b) ? lineOf(a) < lineOf(b)
                                                       : a->order < b->order;
                     });
    std::vector<PanelLine> lines;
    // No phrase kept above can have a negative line, so the first one always differs from this and
    // opens a line. That is what makes lines.back() valid in the other branch.
    int line = -1;
    for (const PanelHelp* phrase : phrases) {
        // This must use the same numbering as the sort. With the raw line, 12 and 13 would both be
        // 6 and the split line of a painted view would run together again.
        if (lineOf(phrase) != line) {
            lines.push_back({phrase->text, PanelTone::Quiet});
            line = lineOf(phrase);
        } else {
            // The comma goes in only ahead of a further phrase, so a line neither starts nor ends
            // with one.
            lines.back().text += std::string(", ") + phrase->text;
        }
    }
    return lines;
}

}  // namespace explorer
