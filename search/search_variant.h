// What each pathfinding demo program defines for itself: its ordering key and its caption.
// Exactly one variant unit (simple_heuristic.cpp, complex_heuristic.cpp, astar.cpp) is linked
// into each program.
#pragma once

#include <cstdint>

// The key of the entry pushed for the neighbour of (x, y) in direction d, whose new pathCost,
// as stored, is newCost. Smaller keys come out first.
float searchKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                std::int32_t d, float newCost);

// The program's window caption.
extern const char* const kWindowCaption;
