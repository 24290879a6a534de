// The check every program's variant test makes of its searchKey: it is the named key of
// search_keys.h, for every direction from a few cells towards a few goals at a few costs.
#pragma once

#include "search_keys.h"
#include "search_log_support.h"
#include "search_variant.h"

#include <gtest/gtest.h>

#include <cstdint>

inline ::testing::AssertionResult searchKeyIs(SearchKeyFunction expected) {
    struct Place {
        std::int32_t x, y, goalX, goalY;
    };
    const Place places[] = {{5, 5, 8, 2}, {0, 0, 31, 19}, {4, 4, 4, 4}, {30, 1, 2, 18}};
    for (const Place& p : places) {
        for (std::int32_t d = 0; d < 8; ++d) {
            for (const float cost : {0.0f, 3.0f, 3.4142141f, 1000.0f}) {
                const float want = expected(p.x, p.y, p.goalX, p.goalY, d, cost);
                const float got = searchKey(p.x, p.y, p.goalX, p.goalY, d, cost);
                if (!sameFloat(want, got)) {
                    return ::testing::AssertionFailure()
                           << "from (" << p.x << "," << p.y << ") to (" << p.goalX << "," << p.goalY
                           << ") d " << d << " cost " << floatText(cost) << ": "
                           << sameFloat(want, got).message();
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}
