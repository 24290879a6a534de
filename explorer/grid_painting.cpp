// Painting through the view: the pointer's cell as the view maps it, and the cells between two
// positions walked as theta's line of sight walks them.
#include "grid_painting.h"

#include "explorer_app.h"

#include "app_state.h"
#include "cell_line.h"
#include "demo_grid.h"
#include "demo_view.h"
#include "explorer_layout.h"
#include "lesson_source.h"
#include "pointer.h"
#include "screen.h"

#include <SDL.h>

namespace explorer {

namespace {

bool pointerCell(const ExplorerState& s, const PointerPosition& pointer, std::int32_t& x,
                 std::int32_t& y) {
    return pointer.x >= 0 && pointer.y >= 0 && pointer.x < kGridAreaWidth &&
           pointer.y < kGridAreaHeight && s.view.cellAt(pointer.x, pointer.y, x, y);
}

// Held to the grid shown: another grid may have been opened while the stroke went on, so its
// last cell can lie outside this one.
void paintCell(ExplorerState& s, std::int32_t x, std::int32_t y) {
    const std::uint8_t walkable = s.stroke.walls ? 0 : 1;
    const bool inside = s.largeGrid ? s.largeSetup.contains(x, y)
                                    : x >= 0 && y >= 0 && x < kGridWidth && y < kGridHeight;
    if (!inside) {
        return;
    }
    if (s.largeGrid) {
        s.largeSetup.at(x, y) = CellTerrain{walkable, appState.brush};
        noteLargeGridChanged(s);
        return;
    }
    Cell& cell = demoGrid.at(x, y);
    cell.walkable = walkable;
    cell.terrainCost = appState.brush;
}

// Every cell from the last one painted to (x, y), or (x, y) alone when the stroke has painted
// none yet (it began or came back over the grid here).
void paintLineTo(ExplorerState& s, std::int32_t x, std::int32_t y) {
    PaintStroke& stroke = s.stroke;
    if (stroke.lastX < 0) {
        paintCell(s, x, y);
    } else {
        walkCellLine(stroke.lastX, stroke.lastY, x, y, [&s](const CellLineStep& step) {
            paintCell(s, step.x, step.y);
            return true;
        });
    }
    stroke.lastX = x;
    stroke.lastY = y;
}

void onPress(ExplorerState& s, const PointerPosition& pointer) {
    std::int32_t x = -1;
    std::int32_t y = -1;
    if (!pointerCell(s, pointer, x, y)) {
        return;
    }
    if (!cellsPaintable(s.view)) {
        s.message = tooSmallToPaintMessage();
        return;
    }
    s.stroke = PaintStroke{};
    s.stroke.held = true;
    // As in the demos: the brush of walls paints walls for the whole stroke.
    s.stroke.walls = appState.brush == kWallBrush;
    appState.wallMode = s.stroke.walls ? 1 : 0;
    paintLineTo(s, x, y);
}

void onMove(ExplorerState& s, const PointerPosition& pointer) {
    if (!s.stroke.held) {
        return;
    }
    std::int32_t x = -1;
    std::int32_t y = -1;
    if (!pointerCell(s, pointer, x, y) || !cellsPaintable(s.view)) {
        // Off the grid the line breaks: it starts again where the pointer comes back.
        s.stroke.lastX = -1;
        s.stroke.lastY = -1;
        return;
    }
    if (x != s.stroke.lastX || y != s.stroke.lastY) {
        paintLineTo(s, x, y);
    }
}

}  // namespace

bool cellsPaintable(const GridView& view) {
    return view.zoom().cells == 1 && view.zoom().pixels >= kSmallestPaintedCell;
}

std::string tooSmallToPaintMessage() {
    return "Cells drawn under " + std::to_string(kSmallestPaintedCell) +
           " pixels are not painted: zoom in (z) to paint";
}

bool takePaintEvent(ExplorerState& s, const SDL_Event& event) {
    const bool button = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
    if (!button && event.type != SDL_MOUSEMOTION) {
        return false;
    }
    const PointerPosition pointer = readPointer();
    // A release ends the stroke wherever it is; its last line reaches the grid's cell under it.
    // The wheel and the right button never come here: they zoom and pan.
    if (event.type == SDL_MOUSEBUTTONUP) {
        onMove(s, pointer);
        s.stroke = PaintStroke{};
    }
    const bool overArea = pointer.x >= 0 && pointer.y >= 0 && pointer.x < kGridAreaWidth &&
                          pointer.y < kGridAreaHeight;
    if (!overArea) {
        return false;
    }
    if (button) {
        // The buttons see every press and release, to come back to rest after one.
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            demoScreen->mouseDown(pointer.x, pointer.y);
        } else {
            demoScreen->mouseUp(pointer.x, pointer.y);
        }
        appState.mouseHeld = event.type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            onPress(s, pointer);
        }
        return true;
    }
    onMove(s, pointer);
    return true;
}

bool placeMarkerThroughView(ExplorerState& s, const SDL_keysym& key) {
    const bool demoPicture = !s.largeGrid && s.view.isDemoView();
    if (demoPicture || (key.sym != SDLK_s && key.sym != SDLK_g)) {
        return false;
    }
    std::int32_t x = -1;
    std::int32_t y = -1;
    if (!pointerCell(s, readPointer(), x, y)) {
        return true;
    }
    const bool start = key.sym == SDLK_s;
    if (s.largeGrid) {
        if (s.largeSetup.at(x, y).walkable == 1) {
            (start ? s.largeSetup.startX : s.largeSetup.goalX) = x;
            (start ? s.largeSetup.startY : s.largeSetup.goalY) = y;
            noteLargeGridChanged(s);
        }
        return true;
    }
    if (demoGrid.at(x, y).walkable == 1) {
        (start ? appState.startX : appState.goalX) = x;
        (start ? appState.startY : appState.goalY) = y;
    }
    return true;
}

}  // namespace explorer
