// libFuzzer target: any bytes as the stealth demo's map file, read by the real loader, saved back,
// planned over between an agent and a goal the bytes choose, and drawn as one frame. Besides
// the sanitizers' findings, a broken promise of the loader, the saver, the planner or the
// renderer aborts, so that libFuzzer keeps the input that shows it.
#include "file_bytes.h"
#include "fuzz_query.h"
#include "grid.h"
#include "linked_list.h"
#include "map_renderer.h"
#include "route_planner.h"
#include "scratch_dir.h"
#include "stealth_state.h"
#include "surface_pixels.h"
#include "terrain_colours.h"
#include "terrain_map.h"

#include <SDL.h>

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCellCount = static_cast<std::size_t>(kMapWidth) * kMapHeight;

// In the working directory, which the test places in the build tree, so a crashed run leaves
// nothing in /tmp. Removed at exit with what is in it.
std::unique_ptr<test_support::ScratchDir> scratch;
std::string mapPath;
std::string savedPath;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "map_file_fuzzer: %s\n", what);
    std::abort();
}

void require(bool holds, const char* what) {
    if (!holds) {
        fail(what);
    }
}

void makeScratch() {
    scratch = std::make_unique<test_support::ScratchDir>(
        test_support::ScratchDir::Enter::No, "map_file_fuzzer", std::filesystem::current_path());
    mapPath = scratch->file("map");
    savedPath = scratch->file("saved");
}

// The scratch folder holds the input and the saved map, and no temporary file of the save.
bool onlyTheFilesRemain() {
    for (const auto& entry : std::filesystem::directory_iterator(scratch->path())) {
        const std::string name = entry.path().filename().string();
        if (name != "map" && name != "saved") {
            return false;
        }
    }
    return true;
}

// Whole records come in byte for byte; a cut-off record and the records after the file are blank.
void checkLoaded(const std::uint8_t* data, std::size_t size) {
    Grid blank(1, 1);
    blankCells(blank, 0);
    const std::size_t whole = size / sizeof(Cell) < kCellCount ? size / sizeof(Cell) : kCellCount;
    for (std::size_t i = 0; i < kCellCount; ++i) {
        const void* expected = i < whole ? static_cast<const void*>(data + i * sizeof(Cell))
                                         : static_cast<const void*>(blank.cells);
        require(
            std::memcmp(&terrainMap.cells[i], expected, sizeof(Cell)) == 0,
            i < whole ? "a record differs from the file" : "a record the file lacks is not blank");
    }
}

void checkSaveRoundTrip() {
    require(saveMapFile(terrainMap, savedPath.c_str(), stealth::MapSource::Loaded),
            "the save failed");
    require(onlyTheFilesRemain(), "the temporary file outlived the save");
    const std::vector<std::uint8_t> saved = test_support::readFileBytes(savedPath);
    require(saved.size() == kMapFileBytes, "the saved file has the wrong size");
    require(std::memcmp(saved.data(), terrainMap.cells, kMapFileBytes) == 0,
            "the saved file is not the cell array");
}

bool adjacent(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int32_t dx = x1 - x2;
    const std::int32_t dy = y1 - y2;
    return (dx != 0 || dy != 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

// From the agent's next cell (tail) to the goal (head), one neighbouring ground cell at a time;
// present exactly when the planning reached a goal other than the agent's own cell.
void checkRoute() {
    require(routeX.count == routeY.count, "the route lists differ in length");
    const bool reached = terrainMap.at(goalX, goalY).closed == 1;
    const bool expected = reached && (goalX != agentX || goalY != agentY);
    require((routeX.count > 0) == expected, "route present or missing against the planning");
    if (routeX.count == 0) {
        return;
    }
    require(routeX.count < static_cast<std::int32_t>(kCellCount), "the route is too long");
    require(routeX.head->value == goalX && routeY.head->value == goalY,
            "the route misses the goal");
    std::int32_t x = agentX;
    std::int32_t y = agentY;
    const ListNode<std::int32_t>* nodeX = routeX.tail;
    const ListNode<std::int32_t>* nodeY = routeY.tail;
    while (nodeX != nullptr && nodeY != nullptr) {
        require(terrainMap.contains(nodeX->value, nodeY->value), "a route cell is off the map");
        require(adjacent(x, y, nodeX->value, nodeY->value), "the route jumps");
        const Cell& cell = terrainMap.at(nodeX->value, nodeY->value);
        require(cell.walkable == 1 && cell.closed == 1,
                "the route crosses a wall or an unexpanded cell");
        x = nodeX->value;
        y = nodeY->value;
        nodeX = nodeX->prev;
        nodeY = nodeY->prev;
    }
}

void checkNothingPlanned() {
    for (std::size_t i = 0; i < kCellCount; ++i) {
        const Cell& cell = terrainMap.cells[i];
        require(
            cell.closed == 0 && cell.pathCost == 0.0f && cell.parentX == -1 && cell.parentY == -1,
            "a start off the map expanded something");
    }
}

void planEveryWay(const FuzzQuery& query) {
    agentX = query.agentX;
    agentY = query.agentY;
    goalX = query.goalX;
    goalY = query.goalY;
    buildRoute();
    require(terrainMap.at(agentX, agentY).closed == 1, "the agent's cell was not expanded");
    checkRoute();

    // With the agent not placed nothing is planned: the map keeps the planning above.
    const std::vector<Cell> before(terrainMap.cells, terrainMap.cells + kCellCount);
    agentX = -1;
    agentY = -1;
    buildRoute();
    require(routeX.count == 0 && routeY.count == 0, "an unplaced agent got a route");
    require(std::memcmp(before.data(), terrainMap.cells, kMapFileBytes) == 0,
            "an unplaced agent changed the map");

    // An unplaced goal is never reached: the planning expands all it can and the route is empty.
    agentX = query.agentX;
    agentY = query.agentY;
    goalX = -1;
    goalY = -1;
    buildRoute();
    require(routeX.count == 0 && routeY.count == 0, "an unplaced goal got a route");

    for (const std::int32_t startX : {-1, kMapWidth}) {
        planRoute(terrainMap, startX, query.agentY, query.goalX, query.goalY);
        checkNothingPlanned();
    }
}

Uint32 mapped(Colour colour) {
    return SDL_MapRGB(videoSurface->format, colour.r, colour.g, colour.b);
}

// Every cell in its terrain colour (magenta when the file held no level), the markers over them.
void drawAndCheck(const FuzzQuery& query) {
    agentX = query.agentX;
    agentY = query.agentY;
    goalX = query.goalX;
    goalY = query.goalY;
    drawMap();
    require(SDL_LockSurface(videoSurface) == 0, "cannot lock the surface");
    for (std::int32_t y = 0; y < kMapHeight; ++y) {
        for (std::int32_t x = 0; x < kMapWidth; ++x) {
            Colour expected = terrain_colours::expectedColour(terrainMap.at(x, y).terrainCost);
            if (x == agentX && y == agentY) {
                expected = kRed;
            } else if (x == goalX && y == goalY) {
                expected = kBlue;
            }
            const int centre = kMapCellSize / 2;
            require(pixelAt(videoSurface, x * kMapCellSize + centre, y * kMapCellSize + centre) ==
                        mapped(expected),
                    "a cell is drawn in the wrong colour");
        }
    }
    SDL_UnlockSurface(videoSurface);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    require(SDL_Init(SDL_INIT_VIDEO) == 0, SDL_GetError());
    std::atexit(SDL_Quit);
    videoSurface = SDL_SetVideoMode(kWindowWidth, kWindowHeight, 0, SDL_ANYFORMAT);
    require(videoSurface != nullptr, SDL_GetError());
    fillTerrainPalette();
    makeScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    require(test_support::writeFileBytes(mapPath, data, size), "cannot write the input file");
    require(loadMapFile(terrainMap, mapPath.c_str()) == stealth::MapSource::Loaded,
            "a regular file did not load");
    checkLoaded(data, size);
    checkSaveRoundTrip();
    const FuzzQuery query = queryFromInput(data, size);
    planEveryWay(query);
    drawAndCheck(query);
    return 0;
}
