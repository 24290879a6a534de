// Grids made from a seed for a lesson to run on: a maze, rooms with doors, random walls and
// weights, a spiral. The same request gives the same grid on every build.
#pragma once

#include "grid_setup.h"

#include <cstdint>
#include <string>

namespace explorer {

enum class GeneratedKind { Maze, Rooms, Random, Spiral };

struct GeneratedKindRow {
    GeneratedKind kind;
    const char* name;  // as typed after --generate
    const char* what;  // as the grid file's comment says it
    bool takesDensity;
};

constexpr int kGeneratedKindCount = 4;
extern const GeneratedKindRow kGeneratedKinds[kGeneratedKindCount];

// Walls of random grids by default, and no loops in a maze.
constexpr std::uint32_t kDefaultRandomDensity = 250000;

struct GenerationRequest {
    GeneratedKind kind = GeneratedKind::Maze;
    std::uint64_t seed = 1;
    std::int32_t width = kGridWidth;
    std::int32_t height = kGridHeight;
    // In millionths: the share of walls of a random grid, and of a maze's inner walls opened
    // to make loops.
    std::uint32_t density = 0;
    bool densityGiven = false;
};

const GeneratedKindRow& generatedKindRow(GeneratedKind kind);

// False, and the value untouched, for a text that is none of the names or not of the form.
bool parseGeneratedKind(const std::string& name, GeneratedKind& kind);
// Digits only, up to 2^64 - 1.
bool parseSeed(const std::string& text, std::uint64_t& seed);
// "WxH", each 1 to the largest side.
bool parseGridSize(const std::string& text, std::int32_t& width, std::int32_t& height);
// A decimal from 0 to 1 with at most six places ("0.3", "1", ".25"), in millionths.
bool parseDensity(const std::string& text, std::uint32_t& millionths);

std::string joinedGeneratedKindNames(const std::string& separator,
                                     const std::string& lastSeparator);

// The grid of the request: the start is the first ground cell in reading order, the goal the
// ground cell farthest from it in four-way moves (the first such in reading order); both left
// out when the start cannot reach any other cell.
GridSetup generateGrid(const GenerationRequest& request);

// The comment line a saved grid keeps: "# maze, seed 7, 32 x 20".
std::string generationComment(const GenerationRequest& request);

}  // namespace explorer
