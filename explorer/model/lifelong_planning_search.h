// Lifelong planning A*: a search that keeps every cell's g and its one-step lookahead rhs, so
// that after cells change it expands again only the cells whose cheapest cost changed.
#pragma once

#include "search_settings.h"
#include "trace.h"

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace explorer {

constexpr const char* kReplanName = "lpa";
constexpr const char* kReplanLabel = "LPA* (lifelong planning A*)";

bool usesReplanning(const SearchSettings& settings);

// False, with one line, when the settings' distance can overestimate under their rule: the
// reuse of earlier costs holds only for a distance that never does.
bool replanningFits(const SearchSettings& settings, std::string& refusal);

// One cell painted between the searches: a wall, or ground of a weight.
struct CellChange {
    std::int32_t x;
    std::int32_t y;
    CellTerrain terrain;
};

class LifelongPlanner {
public:
    LifelongPlanner(const GridSetup& setup, const SearchSettings& settings);

    // The first search, from nothing known: the trace of an A* that keeps its costs. Open
    // records put a cell on the queue, parent records give it its rhs and lookahead parent,
    // close records make it consistent; a cell made dearer (its g raised to infinity) is
    // opened again.
    Trace search();

    // The cells changed, then the search again from what the last one left; its summary's
    // reexpanded counts the cells it took from the queue.
    Trace replan(const std::vector<CellChange>& changes);

    const GridSetup& setup() const { return grid; }

    // The cells whose cost g the last replan changed (made cheaper, dearer, reached or cut
    // off), row by row; empty before a replan.
    const std::vector<CellPosition>& changedByReplan() const { return costChanged; }

private:
    using Key = std::tuple<double, double, std::size_t>;

    GridSetup grid;
    SearchSettings settings;
    std::vector<double> g;
    std::vector<double> rhs;
    std::vector<std::int32_t> lookahead;  // the neighbour rhs came from, -1 for none
    std::vector<bool> queued;
    std::vector<Key> keyOf;
    std::set<Key> queue;
    Trace trace;
    std::vector<CellPosition> costChanged;

    bool allowed(std::int32_t x, std::int32_t y, int d) const;
    double moveCost(std::int32_t tx, std::int32_t ty, int d) const;
    double h(std::int32_t x, std::int32_t y) const;
    Key keyFor(std::size_t cell) const;
    void updateCell(std::size_t cell);
    void updateAround(std::size_t cell);
    void run();
    void log(StepKind kind, std::size_t cell, std::int32_t parent = -1, double cost = 0.0,
             double key = 0.0);
    void summarise();
};

}  // namespace explorer
