// The grid's picture, drawn in five layers, each over the ones before it.
#include "grid_renderer.h"

#include "app_state.h"
#include "demo_grid.h"
#include "demo_view.h"
#include "redraw_check.h"
#include "screen.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using demo::GridPalette;

// The path's three lines: the centre row, then one row below and one above.
constexpr int kPathRowOffsets[] = {0, 1, -1};
// In the contrast palette: its black edges two rows out, then the three lines in yellow.
constexpr int kPathEdgeOffsets[] = {2, -2};
constexpr Colour kContrastPath{255, 255, 0, 0};
// The cross over a closed cell: corner to corner, inset from the cell's edge, two pixels thick.
constexpr int kCrossInset = 4;

int cellCentre(std::int32_t coordinate) {
    return coordinate * kCellSize + kCellSize / 2;
}

SDL_Surface* stateBitmap(const Cell& cell) {
    // Open wins over closed, and a closed wall shows as closed.
    if (cell.open == 1) {
        return cellBitmaps.open;
    }
    if (cell.closed == 1) {
        return cellBitmaps.closed;
    }
    if (cell.walkable != 0) {
        return cellBitmaps.walkable;
    }
    return cellBitmaps.wall;
}

void drawClosedCross(Screen& screen, std::int32_t x, std::int32_t y) {
    const int left = x * kCellSize + kCrossInset;
    const int top = y * kCellSize + kCrossInset;
    const int right = (x + 1) * kCellSize - 1 - kCrossInset;
    const int bottom = (y + 1) * kCellSize - 1 - kCrossInset;
    for (int thickness = 0; thickness < 2; ++thickness) {
        screen.drawLine(left, top + thickness, right, bottom + thickness, kBlack);
        screen.drawLine(right, top + thickness, left, bottom + thickness, kBlack);
    }
}

void drawCells(Screen& screen, GridPalette palette) {
    for (std::int32_t y = 0; y < kGridHeight; ++y) {
        for (std::int32_t x = 0; x < kGridWidth; ++x) {
            const Cell& cell = demoGrid.at(x, y);
            screen.fillRect(x * kCellSize, y * kCellSize, kCellSize, kCellSize,
                            demo::terrainShade(cell.terrainCost));
            SDL_Surface* bitmap = stateBitmap(cell);
            screen.blit(bitmap, x * kCellSize, y * kCellSize);
            if (palette == GridPalette::Contrast && bitmap == cellBitmaps.closed &&
                bitmap != nullptr) {
                drawClosedCross(screen, x, y);
            }
        }
    }
}

void drawParentLinks(Screen& screen) {
    for (std::int32_t y = 0; y < kGridHeight; ++y) {
        for (std::int32_t x = 0; x < kGridWidth; ++x) {
            const Cell& cell = demoGrid.at(x, y);
            if (cell.parentX != -1 && cell.parentY != -1) {
                screen.drawLine(cellCentre(x), cellCentre(y), cellCentre(cell.parentX),
                                cellCentre(cell.parentY), kBlack);
            }
        }
    }
}

void drawMarkers(Screen& screen) {
    if (appState.startX != -1 && appState.startY != -1) {
        screen.blit(cellBitmaps.start, appState.startX * kCellSize, appState.startY * kCellSize);
    }
    if (appState.goalX != -1 && appState.goalY != -1) {
        screen.blit(cellBitmaps.goal, appState.goalX * kCellSize, appState.goalY * kCellSize);
    }
}

// Follows the parent links from the goal back to the start, three lines a step (the centre row
// and one row either side) so that the path stands out over the black links.
void drawPath(Screen& screen, GridPalette palette) {
    if (appState.pathShown != 1 || !demoGrid.contains(appState.goalX, appState.goalY) ||
        demoGrid.at(appState.goalX, appState.goalY).parentX == -1) {
        return;
    }
    std::int32_t x = appState.goalX;
    std::int32_t y = appState.goalY;
    // The search's links always lead back to the start without a cycle; the bound and the
    // grid test only keep a broken chain from looping for ever or reading outside the grid.
    for (std::int32_t steps = 0;
         (x != appState.startX || y != appState.startY) && steps < kGridWidth * kGridHeight;
         ++steps) {
        const Cell& cell = demoGrid.at(x, y);
        const std::int32_t px = cell.parentX;
        const std::int32_t py = cell.parentY;
        if (!demoGrid.contains(px, py)) {
            return;
        }
        if (palette == GridPalette::Contrast) {
            for (int offset : kPathEdgeOffsets) {
                screen.drawLine(cellCentre(x), cellCentre(y) + offset, cellCentre(px),
                                cellCentre(py) + offset, kBlack);
            }
        }
        const Colour colour = palette == GridPalette::Contrast ? kContrastPath : kRed;
        for (int offset : kPathRowOffsets) {
            screen.drawLine(cellCentre(x), cellCentre(y) + offset, cellCentre(px),
                            cellCentre(py) + offset, colour);
        }
        x = px;
        y = py;
    }
}

void drawBrushSwatch(Screen& screen) {
    screen.fillRect(750, 550, 50, 50, kBlack);
    screen.fillRect(751, 551, 48, 48, demo::terrainShade(appState.brush));
}

}  // namespace

demo::GridPalette demo::gridPalette() {
    const char* name = std::getenv("PATHDEMO_PALETTE");
    if (name == nullptr || name[0] == '\0' || std::strcmp(name, "default") == 0) {
        return GridPalette::Default;
    }
    if (std::strcmp(name, "contrast") == 0) {
        return GridPalette::Contrast;
    }
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr,
                     "PATHDEMO_PALETTE='%s' is not a palette (default or contrast): the default "
                     "is drawn\n",
                     name);
    }
    return GridPalette::Default;
}

Colour demo::terrainShade(float terrainCost) {
    const double shade = 255.0 - (static_cast<double>(terrainCost) - 1.0) * 28.0;
    // The brush only gives 1 to 10; anything else is held to a grey that exists rather than
    // converted out of range.
    std::uint8_t g = 0;
    if (shade >= 255.0) {
        g = 255;
    } else if (shade > 0.0) {
        g = static_cast<std::uint8_t>(shade);
    }
    return Colour{g, g, g, 0};
}

void drawGrid() {
    if (demoScreen == nullptr) {
        return;
    }
    Screen& screen = *demoScreen;
    const GridPalette palette = demo::gridPalette();
    drawCells(screen, palette);
    drawParentLinks(screen);
    drawMarkers(screen);
    drawPath(screen, palette);
    drawBrushSwatch(screen);
}

void addGridInputs(desktop::RedrawCheck& check) {
    check.addValue(demoScreen);
    for (std::int32_t i = 0; i < kGridWidth * kGridHeight; ++i) {
        const Cell& cell = demoGrid.cells[i];
        check.addValue(cell.terrainCost);
        check.addValue(cell.walkable);
        check.addValue(cell.open);
        check.addValue(cell.closed);
        check.addValue(cell.parentX);
        check.addValue(cell.parentY);
    }
    check.addValue(cellBitmaps.walkable);
    check.addValue(cellBitmaps.open);
    check.addValue(cellBitmaps.closed);
    check.addValue(cellBitmaps.wall);
    check.addValue(cellBitmaps.start);
    check.addValue(cellBitmaps.goal);
    check.addValue(appState.startX);
    check.addValue(appState.startY);
    check.addValue(appState.goalX);
    check.addValue(appState.goalY);
    check.addValue(appState.pathShown);
    check.addValue(appState.brush);
    check.addValue(demo::gridPalette());
}
