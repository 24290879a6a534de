// The Boost Graph peer: astar_search over an 8-connected grid graph with the planner's weights
// (the cost of entering a cell is its terrainCost times the step factor) and heuristic.
#pragma once

#include "bench_grids.h"

#include <cstdint>
#include <memory>

class Grid;

class BoostGridAStar {
public:
    // Builds the graph from the grid's walkable cells; later changes to the grid are not seen.
    explicit BoostGridAStar(const Grid& grid);
    ~BoostGridAStar();
    BoostGridAStar(const BoostGridAStar&) = delete;
    BoostGridAStar& operator=(const BoostGridAStar&) = delete;

    // Cost of the cheapest path, or a negative value when the goal cannot be reached.
    double search(const Query& query);
    // Vertices examined by the last search, the goal included.
    std::int64_t expanded() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
