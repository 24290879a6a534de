// The benchmarks' grid generators.
#include "bench_grids.h"

#include "grid.h"

#include <vector>

std::uint64_t BenchRandom::next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::vector<Query> mirroredQueries(const Span& span, std::int32_t startInX, std::int32_t startInY,
                                   std::int32_t goalInX, std::int32_t goalInY) {
    // The goal's offsets count inwards from the far corner. In a span of 0 to 9 on x, startInX 1
    // and goalInX 2 give startX 1 and goalX 7.
    const Query first{span.minX + startInX, span.minY + startInY, span.maxX - goalInX,
                      span.maxY - goalInY};
    std::vector<Query> queries;
    // Bit 0 of mirror flips x and bit 1 flips y, so the order is plain, left to right, top to
    // bottom, both. A flip is min + max - value: in a span of 0 to 9, 1 becomes 8 and 7 becomes 2.
    for (int mirror = 0; mirror < 4; ++mirror) {
        Query q = first;
        if ((mirror & 1) != 0) {
            q.startX = span.minX + span.maxX - q.startX;
            q.goalX = span.minX + span.maxX - q.goalX;
        }
        if ((mirror & 2) != 0) {
            q.startY = span.minY + span.maxY - q.startY;
            q.goalY = span.minY + span.maxY - q.goalY;
        }
        queries.push_back(q);
    }
    return queries;
}

void setCell(Grid& grid, std::int32_t x, std::int32_t y, bool walkable, float terrainCost) {
    Cell& cell = grid.at(x, y);
    // Resetting the whole cell drops whatever an earlier search left in it, so a used grid can be
    // filled again. The parents then become -1, which is no cell's coordinate, whereas 0 would be
    // one.
    cell = Cell{};
    cell.parentX = -1;
    cell.parentY = -1;
    cell.walkable = walkable ? 1 : 0;
    cell.terrainCost = terrainCost;
}

void fillOpen(Grid& grid, float terrainCost) {
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            setCell(grid, x, y, true, terrainCost);
        }
    }
}

void fillSixLevels(Grid& grid, std::uint64_t seed) {
    BenchRandom random(seed);
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            // below(6) gives 0 to 5, hence 4 to 24 in steps of 4. These values are exact in a
            // float, so comparing with 24.0f is reliable.
            const float level = 4.0f * static_cast<float>(1 + random.below(6));
            setCell(grid, x, y, level != 24.0f, level);
        }
    }
}

void fillDemoTerrain(Grid& grid, std::uint64_t seed, std::uint32_t wallPercent) {
    BenchRandom random(seed);
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            // A wall uses one random number and a ground cell two. Changing wallPercent therefore
            // shifts the sequence for all later cells, and the same seed gives different ground
            // weights as well as different walls.
            if (random.below(100) < wallPercent) {
                setCell(grid, x, y, false, 10.0f);
            } else {
                setCell(grid, x, y, true, static_cast<float>(1 + random.below(9)));
            }
        }
    }
}

// Starts from solid wall and carves depth first with an explicit stack, so a long passage in a
// large grid cannot exhaust the call stack.
void carveMaze(Grid& grid, std::uint64_t seed, float passageCost, float wallCost) {
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            setCell(grid, x, y, false, wallCost);
        }
    }
    // Room (i, j) is the cell (2i + 1, 2j + 1); rooms stay clear of the last column and row.
    const std::int32_t roomsX = (grid.width - 1) / 2;
    // A height of 9 gives 4 rooms, on rows 1, 3, 5 and 7, with row 8 left as wall. A height of 10
    // also gives 4, leaving rows 8 and 9 as wall.
    const std::int32_t roomsY = (grid.height - 1) / 2;
    // A grid under 3 cells wide or high has no room and stays all wall; going on would write to
    // visited[0] of an empty vector.
    if (roomsX <= 0 || roomsY <= 0) {
        return;
    }
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(roomsX) * roomsY, 0);
    std::vector<std::int32_t> stack;
    BenchRandom random(seed);
    const std::int32_t steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

    stack.push_back(0);
    visited[0] = 1;
    setCell(grid, 1, 1, true, passageCost);
    while (!stack.empty()) {
        // The room is only looked at here, and popped once it has no unvisited neighbour, so
        // carving comes back to it for its remaining directions.
        const std::int32_t room = stack.back();
        const std::int32_t i = room % roomsX;
        const std::int32_t j = room / roomsX;
        std::int32_t choices[4];
        std::int32_t choiceCount = 0;
        for (std::int32_t s = 0; s < 4; ++s) {
            const std::int32_t ni = i + steps[s][0];
            const std::int32_t nj = j + steps[s][1];
            if (ni >= 0 && ni < roomsX && nj >= 0 && nj < roomsY && !visited[ni + nj * roomsX]) {
                choices[choiceCount++] = s;
            }
        }
        if (choiceCount == 0) {
            stack.pop_back();
            continue;
        }
        const std::int32_t s = choices[random.below(static_cast<std::uint32_t>(choiceCount))];
        const std::int32_t ni = i + steps[s][0];
        const std::int32_t nj = j + steps[s][1];
        // Rooms lie two cells apart, so one step from a room is the wall between them. From room
        // (1, 0) at cell (3, 1), a step right opens (4, 1) and then room (2, 0) at (5, 1).
        setCell(grid, 2 * i + 1 + steps[s][0], 2 * j + 1 + steps[s][1], true, passageCost);
        setCell(grid, 2 * ni + 1, 2 * nj + 1, true, passageCost);
        // Marked as soon as it is pushed, so each room is entered once and the passages form a
        // tree without loops.
        visited[ni + nj * roomsX] = 1;
        stack.push_back(ni + nj * roomsX);
    }
}

void clearAround(Grid& grid, std::int32_t x, std::int32_t y, float terrainCost) {
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            if (grid.contains(x + dx, y + dy)) {
                setCell(grid, x + dx, y + dy, true, terrainCost);
            }
        }
    }
}

void wallIn(Grid& grid, std::int32_t x, std::int32_t y, float wallCost) {
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            if ((dx != 0 || dy != 0) && grid.contains(x + dx, y + dy)) {
                setCell(grid, x + dx, y + dy, false, wallCost);
            }
        }
    }
}

std::int64_t countClosed(const Grid& grid) {
    std::int64_t closed = 0;
    // Widened before multiplying, so the product is not computed in 32 bits.
    const std::int64_t cells = static_cast<std::int64_t>(grid.width) * grid.height;
    for (std::int64_t i = 0; i < cells; ++i) {
        closed += grid.cells[i].closed != 0 ? 1 : 0;
    }
    return closed;
}
