// Fixed inputs of the benchmarks: grids made by a seeded generator, the same on every run and
// every machine, and the queries run on them.
#pragma once

#include <cstdint>
#include <vector>

class Grid;

// splitmix64; the standard distributions differ between libraries, this does not.
class BenchRandom {
public:
    explicit BenchRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in 0 ... bound - 1 (bound > 0); the small modulo bias does not matter here.
    std::uint32_t below(std::uint32_t bound) { return static_cast<std::uint32_t>(next() % bound); }
    // Uniform in [0, 1) with 24 random bits.
    float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

private:
    std::uint64_t state_;
};

struct Query {
    std::int32_t startX;
    std::int32_t startY;
    std::int32_t goalX;
    std::int32_t goalY;
};

// The rectangle the queries of a grid run across: their starts and goals lie inside it.
struct Span {
    std::int32_t minX;
    std::int32_t minY;
    std::int32_t maxX;
    std::int32_t maxY;
};

// Four queries, each a mirror image of the first: from (startInX, startInY) inside the span's
// top-left corner to (goalInX, goalInY) inside its bottom-right one, then mirrored left to
// right, top to bottom, and both. A rotation of them keeps a benchmark from timing one search
// the processor has learnt by heart.
std::vector<Query> mirroredQueries(const Span& span, std::int32_t startInX, std::int32_t startInY,
                                   std::int32_t goalInX, std::int32_t goalInY);

// Sets one cell's terrain and clears its search fields.
void setCell(Grid& grid, std::int32_t x, std::int32_t y, bool walkable, float terrainCost);

// Every cell walkable ground of one weight.
void fillOpen(Grid& grid, float terrainCost);

// The stealth map's six levels, each cell one of 4, 8, 12, 16, 20 (ground) or 24 (wall) with
// equal chance.
void fillSixLevels(Grid& grid, std::uint64_t seed);

// The demos' weights: ground 1 ... 9 with equal chance, and walls of weight 10 in about
// wallPercent of the cells.
void fillDemoTerrain(Grid& grid, std::uint64_t seed, std::uint32_t wallPercent);

// A perfect maze by depth-first carving: passages on the cells of odd column and odd row and on
// the cells joining two of them, walls everywhere else. The diagonal neighbours of a passage
// cell are walls or touch the same passage, so diagonal moves cannot cut through the maze.
void carveMaze(Grid& grid, std::uint64_t seed, float passageCost, float wallCost);

// Makes the cell and its eight neighbours walkable ground of the given weight.
void clearAround(Grid& grid, std::int32_t x, std::int32_t y, float terrainCost);

// Walls off the eight neighbours of the cell; the cell itself stays as it is.
void wallIn(Grid& grid, std::int32_t x, std::int32_t y, float wallCost);

// Cells with closed set after a search.
std::int64_t countClosed(const Grid& grid);
