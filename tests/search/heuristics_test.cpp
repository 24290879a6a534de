// The ordering heuristics against the worked key table and the direction-sign cases.
#include "heuristics.h"

#include "worked_key_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The table's two heuristic columns; the distance is the double result rounded to a key.
TEST(Heuristics, MatchTheWorkedKeyTableForEveryDirection) {
    using namespace worked_keys;
    for (const Row& row : kRows) {
        EXPECT_EQ(directionSignHeuristic(kFromX, kFromY, kGoalX, kGoalY, row.d), row.directionSign)
            << "d " << row.d;
        EXPECT_EQ(static_cast<float>(euclideanHeuristic(kFromX, kFromY, kGoalX, kGoalY, row.d)),
                  row.distance)
            << "d " << row.d;
    }
}

struct SignCase {
    int x, y, goalX, goalY, d;
    float expected;
};

TEST(Heuristics, DirectionSignScoresEachAxisSeparately) {
    const std::vector<SignCase> cases = {
        // Leaving the goal's column counts as moving away on that axis.
        {3, 5, 3, 9, 1, 1},
        {3, 5, 3, 9, 2, -1},
        {3, 5, 3, 9, 5, 0},
        // Closing in on both axes scores -2 however far the goal is.
        {0, 0, 1, 1, 5, -2},
        {0, 0, 30, 19, 5, -2},
        // Stepping onto the goal from beside it, and straight away from it.
        {4, 4, 5, 4, 1, -1},
        {4, 4, 5, 5, 7, 2},
    };
    for (const SignCase& c : cases) {
        EXPECT_EQ(directionSignHeuristic(c.x, c.y, c.goalX, c.goalY, c.d), c.expected)
            << "from (" << c.x << ", " << c.y << ") to (" << c.goalX << ", " << c.goalY
            << ") in direction " << c.d;
    }
}

TEST(Heuristics, DistanceIsFromTheNeighbourNotTheCurrentCell) {
    EXPECT_EQ(euclideanHeuristic(1, 0, 2, 0, 1), 0.0) << "the neighbour is the goal";
    EXPECT_EQ(euclideanHeuristic(0, 0, 0, 3, 2), 2.0);
}

TEST(Heuristics, DistanceIsExactForPythagoreanTriples) {
    EXPECT_EQ(euclideanDistance(0, 0, 3, 4), 5.0);
    EXPECT_EQ(euclideanDistance(8, 2, 2, 10), 10.0);
    EXPECT_EQ(euclideanDistance(-1, -1, -1, -1), 0.0);
}

}  // namespace
