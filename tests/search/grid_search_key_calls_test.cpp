// What the search hands to searchKey: linked with a key of its own that records each call in
// place of a program's variant.
#include "grid_search.h"
#include "search_variant.h"

#include "ascii_grid.h"
#include "search_log_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

struct KeyCall {
    std::int32_t x, y, goalX, goalY, d;
    float newCost;

    bool operator==(const KeyCall& other) const {
        return x == other.x && y == other.y && goalX == other.goalX && goalY == other.goalY &&
               d == other.d && newCost == other.newCost;
    }
};

void PrintTo(const KeyCall& call, std::ostream* out) {
    *out << "from (" << call.x << "," << call.y << ") to goal (" << call.goalX << "," << call.goalY
         << ") d " << call.d << " newCost " << floatText(call.newCost);
}

std::vector<KeyCall> keyCalls;

}  // namespace

// Every entry gets the same key, so the heap's own tie order decides.
float searchKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                std::int32_t d, float newCost) {
    keyCalls.push_back(KeyCall{x, y, goalX, goalY, d, newCost});
    return 0.0f;
}

namespace {

class SearchKeyCalls : public SearchLogTest {
protected:
    void SetUp() override {
        SearchLogTest::SetUp();
        keyCalls.clear();
    }
};

TEST_F(SearchKeyCalls, OneCallPerNeighbourEntryWithTheCurrentCellAndTheStoredCost) {
    AsciiGrid map = makeAsciiGrid({"S.G"});
    searchGrid(*map.grid, map.startX, map.startY, map.goalX, map.goalY);
    const std::vector<KeyCall> expected = {{0, 0, 2, 0, 1, 1.0f}, {1, 0, 2, 0, 1, 2.0f}};
    EXPECT_EQ(keyCalls, expected);
}

TEST_F(SearchKeyCalls, CheaperRouteIsKeyedLikeAFirstReach) {
    AsciiGrid map = makeAsciiGrid({"S.#G", "#9#."});
    searchGrid(*map.grid, map.startX, map.startY, map.goalX, map.goalY);
    const std::vector<KeyCall> expected = {
        {0, 0, 3, 0, 1, 1.0f},
        {0, 0, 3, 0, 5, 12.727926f},  // 9 x 1.414214, rounded to float
        {1, 0, 3, 0, 2, 10.0f},       // the cheaper route through (1,0)
    };
    EXPECT_EQ(keyCalls, expected);
}

TEST_F(SearchKeyCalls, TheStartEntryIsNotKeyed) {
    AsciiGrid map = makeAsciiGrid({"S"});
    searchGrid(*map.grid, 0, 0, 5, 5);
    EXPECT_TRUE(keyCalls.empty());
    EXPECT_TRUE(logMatches({"Open (0,0)", "Close (0,0)"}, describeSteps(takeStepLog())));
}

}  // namespace
