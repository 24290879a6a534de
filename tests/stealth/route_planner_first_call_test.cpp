// The planner's open list exists only once a planning has run, so a run that never plans has
// nothing to release at exit; Space before the agent is placed runs no planning.
#include "route_planner.h"

#include "stealth_ascii_map.h"
#include "stealth_state.h"
#include "terrain_map.h"

#include <gtest/gtest.h>

namespace {

TEST(PlannerHeap, IsBuiltByTheFirstPlanningOnly) {
    layStealthMap(terrainMap, {}, '.');
    stealth::resetStealthState();
    goalX = 3;
    goalY = 3;
    buildRoute();
    EXPECT_EQ(stealth::plannerHeapInUse(), nullptr)
        << "the agent is not placed: nothing is planned";

    agentX = 0;
    agentY = 0;
    buildRoute();
    ASSERT_NE(stealth::plannerHeapInUse(), nullptr);
    EXPECT_EQ(routeX.count, 3);
}

}  // namespace
