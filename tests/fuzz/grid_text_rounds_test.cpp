// The long series of damaged grid files, from the seed the unit test starts with.
#include "damaged_grid_text.h"

#include <gtest/gtest.h>

namespace {

TEST(GridTextRounds, TwentyThousandDamagedFilesAreReadWholeOrRefusedInPlace) {
    int accepted = 0;
    test_support::readDamagedGridTexts(1312, 20000, accepted);
    EXPECT_GT(accepted, 0);
}

}  // namespace
