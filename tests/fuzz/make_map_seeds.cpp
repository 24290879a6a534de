// Writes the map fuzzer's seed corpus into the folder it is given: map files as the program
// makes them (blank, painted with every level and walls, planned over) and as only damage
// makes them (cut short, costs that are no level). Each full map ends with a query.
#include "file_bytes.h"
#include "fuzz_query.h"
#include "grid.h"
#include "map_image.h"
#include "route_planner.h"
#include "stealth_state.h"
#include "terrain_map.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// The levels the digit keys 0 to 5 paint; 24 is also the wall brush.
constexpr float kLevels[] = {4.0f, 8.0f, 12.0f, 16.0f, 20.0f, kWallLevel};

bool writeSeed(const std::string& folder, const char* name,
               const std::vector<std::uint8_t>& bytes) {
    const std::string path = folder + "/" + name;
    if (!test_support::writeFileBytes(path, bytes)) {
        std::fprintf(stderr, "make_map_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Painting as the program does it: ground strokes set walkable 1, wall strokes 0.
void paint(Grid& grid, std::int32_t x, std::int32_t y, float level, bool wall) {
    Cell& cell = grid.at(x, y);
    cell.walkable = wall ? 0 : 1;
    cell.terrainCost = level;
}

// Vertical bands of every level across the map, and a wall with one gap between the agent's
// side and the goal's.
void paintLevelsAndWall(Grid& grid) {
    for (std::int32_t y = 0; y < kMapHeight; ++y) {
        for (std::int32_t x = 10; x < 70; ++x) {
            paint(grid, x, y, kLevels[(x / 10 - 1) % 6], false);
        }
        if (y != 40) {
            paint(grid, 80, y, kWallLevel, true);
        }
    }
}

// A ring of walls round the goal, so that the planning expands all the agent can reach.
void wallRound(Grid& grid, std::int32_t cx, std::int32_t cy) {
    for (std::int32_t y = cy - 2; y <= cy + 2; ++y) {
        for (std::int32_t x = cx - 2; x <= cx + 2; ++x) {
            if (x == cx - 2 || x == cx + 2 || y == cy - 2 || y == cy + 2) {
                paint(grid, x, y, kWallLevel, true);
            }
        }
    }
}

// Every cell damaged a different way: terrain costs that name no level or sit on the edges of
// the palette, walkable bytes other than 0 and 1, and search fields no planning leaves.
void damage(Grid& grid) {
    const float costs[] = {
        std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        28.0f,
        27.999998f,
        -4.0f,
        -3.9999998f,
        1e30f,
        -1e30f,
        std::numeric_limits<float>::denorm_min(),
        -0.0f,
        0.0f,
        -1.0f,
        std::numeric_limits<float>::max(),
        3.9999998f,
        1.0f,
    };
    const std::uint8_t walkables[] = {1, 0, 2, 255, 1, 1};
    const std::int32_t parents[] = {-1,
                                    0,
                                    99,
                                    100,
                                    75,
                                    -2,
                                    std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()};
    const std::size_t count = static_cast<std::size_t>(kMapWidth) * kMapHeight;
    for (std::size_t i = 0; i < count; ++i) {
        Cell& cell = grid.cells[i];
        cell.terrainCost = costs[i % (sizeof costs / sizeof costs[0])];
        cell.walkable = walkables[i % sizeof walkables];
        cell.closed = static_cast<std::uint8_t>(i % 3);
        cell.open = static_cast<std::uint8_t>(i % 5);
        cell.pathCost = (i % 2 == 0) ? std::numeric_limits<float>::quiet_NaN() : -5.0f;
        cell.parentX = parents[i % (sizeof parents / sizeof parents[0])];
        cell.parentY = parents[(i / 3) % (sizeof parents / sizeof parents[0])];
    }
}

std::vector<std::uint8_t> withQuery(std::vector<std::uint8_t> bytes, const FuzzQuery& query) {
    appendQuery(bytes, query);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Seeds of an older generator go; the folder holds exactly this run's maps.
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (!std::filesystem::create_directories(folder, error)) {
        std::fprintf(stderr, "%s: cannot make '%s': %s\n", argv[0], folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    const FuzzQuery acrossTheWall{2, 3, 95, 70};
    const FuzzQuery cornerToCorner{0, 0, kMapWidth - 1, kMapHeight - 1};
    bool ok = true;

    Grid grid(kMapWidth, kMapHeight);
    stealth::blankCells(grid, 0);
    ok &= writeSeed(folder, "blank", withQuery(test_support::mapImageOf(grid), cornerToCorner));

    paintLevelsAndWall(grid);
    const std::vector<std::uint8_t> painted = test_support::mapImageOf(grid);
    ok &= writeSeed(folder, "painted", withQuery(painted, acrossTheWall));

    // A short file: whole records first, then part of one.
    ok &= writeSeed(
        folder, "short",
        std::vector<std::uint8_t>(painted.begin(), painted.begin() + 41 * sizeof(Cell) + 16));

    // The search fields a planning leaves, as a map saved after a walk holds them.
    planRoute(grid, acrossTheWall.agentX, acrossTheWall.agentY, acrossTheWall.goalX,
              acrossTheWall.goalY);
    ok &= writeSeed(folder, "planned", withQuery(test_support::mapImageOf(grid), acrossTheWall));

    wallRound(grid, 95, 70);
    ok &= writeSeed(folder, "walled_in_goal",
                    withQuery(test_support::mapImageOf(grid), acrossTheWall));

    damage(grid);
    ok &= writeSeed(folder, "damaged",
                    withQuery(test_support::mapImageOf(grid), FuzzQuery{1, 0, 50, 37}));

    return ok ? 0 : 1;
}
