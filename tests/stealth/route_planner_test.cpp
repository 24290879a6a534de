// The A* route planner and the route lists: routes on small maps, the search state it leaves,
// the reuse of its open list, and maps no editing could make.
#include "route_planner.h"

#include "binary_heap.h"
#include "file_bytes.h"
#include "grid.h"
#include "heap_entry.h"
#include "parent_chain.h"
#include "scratch_dir.h"
#include "stealth_ascii_map.h"
#include "stealth_state.h"
#include "terrain_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using CellPos = std::pair<std::int32_t, std::int32_t>;
using Route = std::vector<CellPos>;

// The route from head (the goal) to tail (the agent's next cell); checks the lists agree.
Route routeCells() {
    // The counts are checked apart from the walk, which stops at the shorter list and would
    // otherwise hide a surplus node.
    Route cells;
    EXPECT_EQ(routeX.count, routeY.count);
    const ListNode<std::int32_t>* x = routeX.head;
    const ListNode<std::int32_t>* y = routeY.head;
    while (x != nullptr && y != nullptr) {
        cells.emplace_back(x->value, y->value);
        x = x->next;
        y = y->next;
    }
    return cells;
}

// buildRoute takes no arguments; it reads these globals, so they must be set before each call.
void placeAgentAndGoal(const StealthAsciiMap& found) {
    agentX = found.agentX;
    agentY = found.agentY;
    goalX = found.goalX;
    goalY = found.goalY;
}

// Draws the top left width x height cells as text, so an expected search area can be written next
// to its map. It shows expanded cells, not those merely reached and still waiting on the open
// list.
std::vector<std::string> closedMask(const Grid& grid, std::int32_t width, std::int32_t height) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < width; ++x) {
            row += grid.at(x, y).closed != 0 ? 'x' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Counts over the whole grid, which catches expansions outside the part closedMask draws.
std::int32_t closedCount(const Grid& grid) {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < grid.width * grid.height; ++i) {
        count += grid.cells[i].closed != 0 ? 1 : 0;
    }
    return count;
}

// Fixture for tests that go through the global agent, goal and route lists. Tests that call
// planRoute on a grid of their own use plain TEST.
class RoutePlanner : public testing::Test {
protected:
    void SetUp() override {
        stealth::resetStealthState();
        routeX.pushBack(77);  // stale nodes that every buildRoute must drop
        routeY.pushBack(77);
    }
};

struct RouteCase {
    std::string name;
    std::vector<std::string> rows;    // laid into terrainMap; the rest of the map is wall
    CellPos goal;                     // {-2, -2}: the 'G' of the rows
    Route expected;                   // head (goal) to tail (the agent's next cell)
    std::vector<std::string> closed;  // which cells of the rows the planning expanded
};

TEST_F(RoutePlanner, BuildsTheRouteFromGoalToTheAgentsNeighbour) {
    // A marker distinct from {-1, -1}, which the table needs as a real value meaning no goal.
    const CellPos fromRows{-2, -2};
    // To read a row: in "A2G" over "...", the agent at (0,0) steps diagonally to (1,1) and again
    // to (2,0). Listed from the goal and without the agent's cell, that is {2,0}, {1,1}, and the
    // three expanded cells give "x.x" and ".x.".
    const std::vector<RouteCase> cases = {
        // The A* worked example: equal keys leave the heap in its own order, taking (1,1)
        // before the goal, and the route runs over the top row.
        {"4 x 2 plain ground",
         {"...A", "G..."},
         fromRows,
         {{0, 1}, {1, 0}, {2, 0}},
         {".xxx", "xx.."}},
        {"diagonal between two walls", {"A#", "#G"}, fromRows, {{1, 1}}, {"x.", ".x"}},
        {"walkable 2 is a wall: the route goes round it",
         {"A2G", "..."},
         fromRows,
         {{2, 0}, {1, 1}},
         {"x.x", ".x."}},
        {"walkable 2 shuts the goal off", {"A2G"}, fromRows, {}, {"x.."}},
        {"agent on the goal: stops at the first expansion", {"A.."}, {0, 0}, {}, {"x.."}},
        {"goal on a wall: every reachable cell expanded", {"A..g"}, fromRows, {}, {"xxx."}},
        {"walled-off goal", {"A.#.G"}, fromRows, {}, {"xx..."}},
        {"no goal: every reachable cell expanded", {"A..", ".#."}, {-1, -1}, {}, {"xxx", "x.x"}},
        {"agent on a wall plans from there", {"a.G"}, fromRows, {{2, 0}, {1, 0}}, {"xxx"}},
    };
    for (const RouteCase& c : cases) {
        // Not const, because the cases without a usable 'G' replace the goal below.
        StealthAsciiMap found = layStealthMap(terrainMap, c.rows);
        if (c.goal != fromRows) {
            found.goalX = c.goal.first;
            found.goalY = c.goal.second;
        }
        placeAgentAndGoal(found);
        buildRoute();
        EXPECT_EQ(routeCells(), c.expected) << c.name;
        const std::int32_t width = static_cast<std::int32_t>(c.rows[0].size());
        const std::int32_t height = static_cast<std::int32_t>(c.rows.size());
        const std::vector<std::string> closed = closedMask(terrainMap, width, height);
        EXPECT_EQ(closed, c.closed) << c.name;
        // Nothing beyond the rows, which is all wall, was expanded.
        std::int32_t inRows = 0;
        // Adds up the marks inside the rows; if the whole map has more closed cells than this, the
        // search left the drawn area.
        for (const std::string& row : closed) {
            for (char mark : row) {
                inRows += mark == 'x' ? 1 : 0;
            }
        }
        EXPECT_EQ(closedCount(terrainMap), inRows) << c.name;
    }
}

TEST_F(RoutePlanner, WorkedExampleLeavesCostsAndParentsInTheCells) {
    const StealthAsciiMap found = layStealthMap(terrainMap, {"...A", "G..."});
    placeAgentAndGoal(found);
    buildRoute();
    // One cell's state after the planning. Cells that were reached but not expanded, such as
    // (0,0), (2,1) and (3,1), hold a cost and a parent too.
    struct Expected {
        CellPos cell;
        float pathCost;
        CellPos parent;
    };
    // Sums of float costs are formed in double and stored rounded to float.
    const Expected expected[] = {
        {{3, 0}, 0.0f, {-1, -1}},  // the start keeps no parent
        {{2, 0}, 1.0f, {3, 0}},
        {{3, 1}, 1.0f, {3, 0}},
        {{2, 1}, 1.414214f, {3, 0}},
        {{1, 0}, 2.0f, {2, 0}},
        {{1, 1}, static_cast<float>(1.0 + 1.414214f), {2, 0}},  // 2.4142141
        {{0, 0}, 3.0f, {1, 0}},
        {{0, 1}, static_cast<float>(1.414214f + 2.0), {1, 0}},  // 3.4142141
    };
    // Exact equality works because the expected sums are formed the way the planner forms them, in
    // double and then rounded to float. Along the route: (2,0) costs 1.0, (1,0) 2.0, and the
    // diagonal to (0,1) adds 1.414214 to make 3.4142141.
    for (const Expected& e : expected) {
        const Cell& cell = terrainMap.at(e.cell.first, e.cell.second);
        EXPECT_EQ(cell.pathCost, e.pathCost) << e.cell.first << "," << e.cell.second;
        EXPECT_EQ(CellPos(cell.parentX, cell.parentY), e.parent)
            << e.cell.first << "," << e.cell.second;
    }
    EXPECT_FLOAT_EQ(terrainMap.at(0, 1).pathCost, 3.4142141f);
}

// At one level the straight row is the single cheapest route: 50 columns need at least 50 steps,
// and leaving the row would turn some of them into dearer diagonals. Ties therefore play no part,
// and the exact cells can be expected.
TEST_F(RoutePlanner, OpenMapOfOneLevelGivesAStraightRunOfTheRow) {
    layStealthMap(terrainMap, {}, '.');
    for (std::int32_t i = 0; i < 7500; ++i) {
        terrainMap.cells[i].terrainCost = 8.0f;
    }
    struct Case {
        CellPos agent;
        CellPos goal;
    };
    const Case cases[] = {{{10, 30}, {60, 30}}, {{99, 0}, {0, 0}}, {{5, 74}, {7, 74}}};
    for (const Case& c : cases) {
        agentX = c.agent.first;
        agentY = c.agent.second;
        goalX = c.goal.first;
        goalY = c.goal.second;
        buildRoute();
        Route expected;
        // Walks from the goal toward the agent and stops before the agent's cell. For agent x = 10
        // and goal x = 60 the step is -1 and the list runs 60, 59, ... 11, which is 50 cells.
        const std::int32_t step = c.agent.first < c.goal.first ? -1 : 1;
        for (std::int32_t x = c.goal.first; x != c.agent.first; x += step) {
            expected.emplace_back(x, c.goal.second);
        }
        EXPECT_EQ(routeCells(), expected)
            << c.agent.first << "," << c.agent.second << " to " << c.goal.first;
    }
}

TEST_F(RoutePlanner, SecondPlanningReusesTheOpenListAndGivesTheSameRoute) {
    // The whole of a 300 x 300 plain grid, with no goal to stop at, keeps more than 1024
    // entries open at once: the list grows once and keeps that storage from then on.
    Grid wide(300, 300);
    layStealthMap(wide, {}, '.');
    planRoute(wide, 150, 150, -1, -1);
    const auto* heap = stealth::plannerHeapInUse();
    ASSERT_NE(heap, nullptr);
    // The heap is read through a live pointer, so storage and capacity are noted now, after the
    // growth, to compare with later.
    const HeapEntry* storage = heap->entries;
    const std::int32_t capacity = heap->capacity;
    EXPECT_GT(capacity, 1025);

    layStealthMap(terrainMap, {}, '.');
    // Every third cell costs 12, so the route has to weigh terrain and does not come from distance
    // alone.
    for (std::int32_t i = 0; i < 7500; i += 3) {
        terrainMap.cells[i].terrainCost = 12.0f;
    }
    agentX = 50;
    agentY = 37;
    goalX = 3;
    goalY = 70;
    buildRoute();
    const Route first = routeCells();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), CellPos(3, 70));
    // A copy, because the next buildRoute writes into the same cells.
    const std::vector<Cell> cellsAfterFirst(terrainMap.cells, terrainMap.cells + 7500);
    // This run starts with the marks of the first one still in the cells and the used heap still
    // in place; anything not cleared would show as a different route or different bytes.
    buildRoute();
    EXPECT_EQ(routeCells(), first);
    EXPECT_EQ(std::memcmp(cellsAfterFirst.data(), terrainMap.cells, sizeof(Cell) * 7500), 0)
        << "the same search state";
    // The large search again, now on storage that is already big enough: same heap, same array,
    // same capacity. A new allocation for each planning would be caught here.
    planRoute(wide, 150, 150, -1, -1);
    EXPECT_EQ(stealth::plannerHeapInUse(), heap);
    EXPECT_EQ(heap->entries, storage);
    EXPECT_EQ(heap->capacity, capacity);
}

TEST_F(RoutePlanner, AgentNotPlacedBuildsAnEmptyRouteWithoutPlanning) {
    // Neither coordinate set, one of the two set, then the first column and the first row past the
    // edge of the 100 x 75 map.
    const CellPos agents[] = {{-1, -1}, {-1, 5}, {5, -1}, {100, 0}, {0, 75}};
    for (const CellPos& agent : agents) {
        layStealthMap(terrainMap, {}, '.');
        // Marks a planning would clear: they must survive, since nothing is planned.
        for (std::int32_t i = 0; i < 7500; ++i) {
            terrainMap.cells[i].closed = 1;
        }
        // A stale node in both lists: an empty result then shows that buildRoute drops the old
        // route even when it plans nothing.
        routeX.pushBack(1);
        routeY.pushBack(1);
        agentX = agent.first;
        agentY = agent.second;
        goalX = 4;
        goalY = 4;
        buildRoute();
        EXPECT_TRUE(routeCells().empty()) << agent.first << "," << agent.second;
        EXPECT_EQ(closedCount(terrainMap), 7500) << agent.first << "," << agent.second;
    }
}

TEST(PlanRoute, StartOutsideTheGridExpandsNothing) {
    Grid grid(5, 3);
    layStealthMap(grid, {}, '.');
    // Two of these would give a valid index if x + y * width were formed without a check: (5,0)
    // gives 5, which is cell (0,1), and (-7,2) gives 3. Each coordinate has to be tested by
    // itself.
    const CellPos starts[] = {{-1, -1}, {5, 0}, {0, 3}, {-7, 2}};
    for (const CellPos& start : starts) {
        planRoute(grid, start.first, start.second, 2, 2);
        EXPECT_EQ(closedCount(grid), 0) << start.first << "," << start.second;
    }
}

TEST(PlanRoute, GoalOutsideTheGridIsOnlyComparedWith) {
    Grid grid(5, 3);
    layStealthMap(grid, {"A....", ".###.", "....."});
    // A goal that is never met makes the search expand everything reachable: 15 cells less 3 walls
    // is 12. (5,1) would match cell (0,2) if indices were compared, since both give 10, and the
    // search could stop early.
    const CellPos goals[] = {{5, 1}, {-1, -1}, {40, 900}, {2, -3}};
    for (const CellPos& goal : goals) {
        planRoute(grid, 0, 0, goal.first, goal.second);
        EXPECT_EQ(closedCount(grid), 12) << goal.first << "," << goal.second;
    }
}

TEST(PlanRoute, WorksOnAnyGridSize) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
    };
    // A single cell, where start and goal coincide; a column and a two-row strip, where few or no
    // diagonals fit; and a square crossed by diagonals alone.
    const Case cases[] = {{1, 1}, {1, 40}, {300, 2}, {64, 64}};
    for (const Case& c : cases) {
        Grid grid(c.width, c.height);
        layStealthMap(grid, {}, '.');
        planRoute(grid, 0, 0, c.width - 1, c.height - 1);
        const Cell& goal = grid.at(c.width - 1, c.height - 1);
        EXPECT_EQ(goal.closed, 1) << c.width << "x" << c.height;
        // The parent chain leads back to the start in as many cells as the longer side.
        const std::vector<CellPos> path = pathFrom(grid, c.width - 1, c.height - 1);
        EXPECT_EQ(path.back(), CellPos(0, 0)) << c.width << "x" << c.height;
        // A diagonal step advances on both axes, so the longer side sets the length: 64 x 64 takes
        // 63 steps and 64 cells, 300 x 2 takes 299 steps and 300 cells. The path includes both
        // ends, unlike the route lists.
        const std::int32_t longer = c.width > c.height ? c.width : c.height;
        EXPECT_EQ(path.size(), static_cast<std::size_t>(longer)) << c.width << "x" << c.height;
    }
}

TEST_F(RoutePlanner, SavedFileHoldsThePlanningsSearchStateAndTheNextPlanningClearsIt) {
    test_support::ScratchDir dir;
    const StealthAsciiMap found = layStealthMap(terrainMap, {"...A", "G..."});
    placeAgentAndGoal(found);
    buildRoute();
    saveMap();
    const std::vector<std::uint8_t> file = test_support::readFileBytes("map");
    ASSERT_EQ(file.size(), kMapFileBytes);
    // The file is the cell array byte for byte, so search fields are saved along with the terrain.
    EXPECT_EQ(std::memcmp(file.data(), terrainMap.cells, kMapFileBytes), 0);
    // The goal (0, 1), record 100: closed, pathCost 3.4142141, parent (1, 0).
    const std::uint8_t* goal = file.data() + 100 * 24;
    const float cost = static_cast<float>(1.414214f + 2.0);
    std::uint8_t costBytes[4];
    std::memcpy(costBytes, &cost, 4);
    // Written out by hand to pin the record's layout, integers with the low byte first. The last
    // four bytes are terrainCost: 1.0f is 0x3F800000, stored as 00 00 80 3F.
    const std::vector<std::uint8_t> expected = {
        0x01, 0x00, 0x00, 0x00, costBytes[0], costBytes[1], costBytes[2], costBytes[3],
        0x01, 0x00, 0x00, 0x00, 0x00,         0x00,         0x00,         0x00,
        0x01, 0x00, 0x00, 0x00, 0x00,         0x00,         0x80,         0x3F};
    EXPECT_EQ(std::vector<std::uint8_t>(goal, goal + 24), expected);

    // Loaded again, the old marks are cleared by the next planning before it starts.
    stealth::blankCells(terrainMap, 0);
    // The map was blanked first, so the marks found from here on come from the file.
    loadMap();
    agentX = 0;
    agentY = 0;
    goalX = 1;
    goalY = 0;
    // The new goal is next to the new start, so this search ends after expanding two cells and
    // touches little of the map; the marks elsewhere can vanish only through the reset.
    buildRoute();
    EXPECT_EQ(routeCells(), Route({{1, 0}}));
    // (0, 1) and (1, 1) are reached again, from the new start; the rest is cleared.
    for (const CellPos& cell : {CellPos{2, 0}, CellPos{3, 0}, CellPos{0, 1}, CellPos{1, 1}}) {
        EXPECT_EQ(terrainMap.at(cell.first, cell.second).closed, 0)
            << cell.first << "," << cell.second;
    }
    // The file held parent (3,0) and cost 1.0 for this cell. For (0,1) below, the parent changes
    // from (1,0) to (0,0), the new start.
    EXPECT_EQ(CellPos(terrainMap.at(2, 0).parentX, terrainMap.at(2, 0).parentY), CellPos(-1, -1));
    EXPECT_EQ(terrainMap.at(2, 0).pathCost, 0.0f);
    EXPECT_EQ(CellPos(terrainMap.at(0, 1).parentX, terrainMap.at(0, 1).parentY), CellPos(0, 0));
}

// Values no editing produces, as a damaged or hostile file can hold them.
const float kHostileCosts[] = {
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::infinity(),
    -5.0f,
    -1e30f,
    3.0e38f,
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::denorm_min(),
    0.0f,
    1.0f,
    24.0f,
};

// Fills whole cells with random bytes, so that closed marks, costs and parents are nonsense as
// well, then sets walkable and most terrain costs. The same seed gives the same map.
void fillHostileMap(std::uint32_t seed) {
    std::mt19937 random(seed);
    for (std::int32_t i = 0; i < 7500; ++i) {
        Cell& cell = terrainMap.cells[i];
        unsigned char* bytes = reinterpret_cast<unsigned char*>(&cell);
        for (std::size_t b = 0; b < sizeof cell; ++b) {
            bytes[b] = static_cast<unsigned char>(random());
        }
        // Mostly passable, so that the search has somewhere to go.
        const std::uint32_t kind = random() % 8;
        // Five in eight cells are passable; the rest share 0, 2 and 255 evenly, three different
        // values that must all block.
        cell.walkable = kind < 5 ? 1 : (kind == 5 ? 0 : (kind == 6 ? 2 : 255));
        // About two cells in three take a cost from the table; the others keep their random bits,
        // which can be a float of whatever kind.
        if (random() % 3 != 0) {
            cell.terrainCost = kHostileCosts[random() % std::size(kHostileCosts)];
        }
    }
}

// One step in one of the eight directions. A cell is not adjacent to itself, so a repeated cell in
// a route fails too.
bool adjacent(CellPos a, CellPos b) {
    const std::int32_t dx = std::abs(a.first - b.first);
    const std::int32_t dy = std::abs(a.second - b.second);
    return dx <= 1 && dy <= 1 && (dx + dy) > 0;
}

TEST_F(RoutePlanner, HostileMapPlanningTerminatesWithARouteOfNeighbouringMapCells) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        fillHostileMap(seed);
        // A generator separate from the one in fillHostileMap, so the positions do not depend on
        // how many numbers the map used up.
        std::mt19937 random(seed * 7919u);
        agentX = static_cast<std::int32_t>(random() % 100);
        agentY = static_cast<std::int32_t>(random() % 75);
        goalX = static_cast<std::int32_t>(random() % 100);
        goalY = static_cast<std::int32_t>(random() % 75);
        buildRoute();
        const Route route = routeCells();
        // A route without repeats cannot exceed the 7500 cells of the map; a longer one would mean
        // a loop in the parent chain.
        ASSERT_LE(route.size(), 7500u) << "seed " << seed;
        // Legitimate when the goal is blocked, cut off or the agent's own cell. It must be left
        // before front() and back(), which are undefined on an empty vector.
        if (route.empty()) {
            continue;
        }
        EXPECT_EQ(route.front(), CellPos(goalX, goalY)) << "seed " << seed;
        // The agent's own cell is not in the route, so the tail has to be one step away from it.
        EXPECT_TRUE(adjacent(route.back(), CellPos(agentX, agentY))) << "seed " << seed;
        for (std::size_t i = 0; i < route.size(); ++i) {
            EXPECT_TRUE(terrainMap.contains(route[i].first, route[i].second)) << "seed " << seed;
            EXPECT_NE(route[i], CellPos(agentX, agentY)) << "seed " << seed;
            // Holds for the goal as well, since a blocked goal gives an empty route. The agent may
            // stand on a wall, but its cell is not among these.
            EXPECT_EQ(terrainMap.at(route[i].first, route[i].second).walkable, 1)
                << "seed " << seed;
            if (i > 0) {
                EXPECT_TRUE(adjacent(route[i - 1], route[i])) << "seed " << seed;
            }
        }
    }
}

}  // namespace
