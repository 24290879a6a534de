// The explorer's own painting of the grid with the mouse or a finger, through whatever view
// shows it: a brush of one cell wherever a cell is drawn at least 8 pixels wide, every cell on
// the line between one pointer position and the next painted, so a fast stroke leaves no gap.
#pragma once

#include <cstdint>
#include <string>

union SDL_Event;
struct SDL_keysym;

namespace explorer {

struct ExplorerState;
class GridView;

constexpr int kSmallestPaintedCell = 8;

// A stroke under way: whether it paints walls (fixed by the press that began it) and the cell
// it painted last, from which the next position's line starts (-1: none yet).
struct PaintStroke {
    bool held = false;
    bool walls = false;
    std::int32_t lastX = -1;
    std::int32_t lastY = -1;
};

// Whether the view draws its cells large enough to paint.
bool cellsPaintable(const GridView& view);

// What the window says when a press would paint cells drawn smaller than that.
std::string tooSmallToPaintMessage();

// A mouse event over the grid's area: a press (of any button the view does not take, as in
// the demos) begins a stroke and paints the cell under the pointer, motion while it is held and the release paint the line to the cell under the
// pointer. True when the event was over the area (the demos' own painting, which knows only
// their 24-pixel picture, is then not asked), false for every other event.
bool takePaintEvent(ExplorerState& s, const SDL_Event& event);

// s and g through a view other than the demos' picture: the marker goes to the cell under the
// pointer as the view shows it, on ground only. True when the key was one of them there.
bool placeMarkerThroughView(ExplorerState& s, const SDL_keysym& key);

}  // namespace explorer
