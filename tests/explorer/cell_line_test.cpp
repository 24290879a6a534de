// The cells of a line between two cells' centres, against the plain geometry of it: a cell is
// on the line when the segment passes through its inside, touching a corner or an edge not.
#include "cell_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<std::int32_t, std::int32_t>>;
using CellSet = std::set<std::pair<std::int32_t, std::int32_t>>;

// a / b with b > 0, compared by cross products: the lines here are short enough to be exact.
struct Fraction {
    std::int64_t num;
    std::int64_t den;
};
// Multiplying crosswise keeps the order only while both denominators are positive. For 1/2 and 2/3
// it compares 1 * 3 = 3 with 2 * 2 = 4, with no rounding.
bool less(const Fraction& a, const Fraction& b) {
    return a.num * b.den < b.num * a.den;
}

// The t in (lo, hi) where the segment's coordinate from a to b is within half a cell of c.
bool axisInterval(std::int64_t a, std::int64_t b, std::int64_t c, Fraction& lo, Fraction& hi) {
    const std::int64_t d = b - a;
    // The coordinate stands still, so the line is in this row or column for its whole length or
    // not at all. The interval -1 to 2 is wider than the segment's 0 to 1, which leaves the
    // decision to the other axis.
    if (d == 0) {
        lo = Fraction{-1, 1};
        hi = Fraction{2, 1};
        return a == c;
    }
    // Solves a + d * t = c - 1/2 and c + 1/2 for t, doubled to stay in whole numbers. From 0 to 4,
    // cell 1 gives 1/8 to 3/8.
    lo = Fraction{2 * (c - a) - 1, 2 * d};
    hi = Fraction{2 * (c - a) + 1, 2 * d};
    // A negative d leaves negative denominators, which less() cannot compare. Flipping both signs
    // keeps the values, and the ends swap because the line runs backwards.
    if (d < 0) {
        lo = Fraction{-lo.num, -lo.den};
        hi = Fraction{-hi.num, -hi.den};
        std::swap(lo, hi);
    }
    return true;
}

// The segment is inside the cell while both coordinates are, so the two intervals are intersected.
// On the line (0,0) to (1,1), cell (1,0) has x from 1/2 and y up to 1/2: nothing lies between, so
// a touched corner does not count.
bool passesInside(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                  std::int32_t cx, std::int32_t cy) {
    Fraction xlo{};
    Fraction xhi{};
    Fraction ylo{};
    Fraction yhi{};
    if (!axisInterval(x0, x1, cx, xlo, xhi) || !axisInterval(y0, y1, cy, ylo, yhi)) {
        return false;
    }
    const Fraction lo = less(xlo, ylo) ? ylo : xlo;
    const Fraction hi = less(xhi, yhi) ? xhi : yhi;
    return less(lo, hi) && less(lo, Fraction{1, 1}) && less(Fraction{0, 1}, hi);
}

Cells walked(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    Cells cells;
    explorer::walkCellLine(x0, y0, x1, y1, [&cells](const explorer::CellLineStep& step) {
        cells.emplace_back(step.x, step.y);
        return true;
    });
    return cells;
}

TEST(CellLine, TheWalkIsEveryCellTheSegmentPassesThroughInOrder) {
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(11);
    std::vector<std::array<std::int32_t, 4>> lines = {
        {0, 0, 0, 0}, {0, 0, 9, 0}, {3, 7, 3, -2}, {0, 0, 6, 6}, {6, 0, 0, 6},
        {0, 0, 4, 2}, {0, 0, 2, 5}, {5, 5, -7, 1}, {1, 2, 2, 1}, {0, 0, 30, 1},
    };
    for (int i = 0; i < 400; ++i) {
        lines.push_back({static_cast<std::int32_t>(random() % 25),
                         static_cast<std::int32_t>(random() % 25),
                         static_cast<std::int32_t>(random() % 25),
                         static_cast<std::int32_t>(random() % 25)});
    }
    for (const auto& [x0, y0, x1, y1] : lines) {
        SCOPED_TRACE(::testing::Message() << "(" << x0 << "," << y0 << ") to (" << x1 << ","
                                          << y1 << ")");
        const Cells cells = walked(x0, y0, x1, y1);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), std::make_pair(x0, y0));
        EXPECT_EQ(cells.back(), std::make_pair(x1, y1));
        // Neighbours may differ on both axes at once, as when the line goes through a corner.
        for (std::size_t k = 1; k < cells.size(); ++k) {
            EXPECT_LE(std::abs(cells[k].first - cells[k - 1].first), 1);
            EXPECT_LE(std::abs(cells[k].second - cells[k - 1].second), 1);
            EXPECT_NE(cells[k], cells[k - 1]);
        }
        // Tests every cell of the box around the two ends. Being a set, it says nothing of
        // repeats, hence the separate comparison of sizes.
        CellSet expected;
        for (std::int32_t cx = std::min(x0, x1); cx <= std::max(x0, x1); ++cx) {
            for (std::int32_t cy = std::min(y0, y1); cy <= std::max(y0, y1); ++cy) {
                if (passesInside(x0, y0, x1, y1, cx, cy)) {
                    expected.emplace(cx, cy);
                }
            }
        }
        EXPECT_EQ(CellSet(cells.begin(), cells.end()), expected);
        EXPECT_EQ(cells.size(), expected.size()) << "no cell twice";
    }
}

TEST(CellLine, AVisitThatSaysStopEndsTheWalk) {
    // The visits are x = 0, 1, 2 and 3. The one that answers false is counted too, which makes 4.
    int visits = 0;
    EXPECT_FALSE(explorer::walkCellLine(0, 0, 10, 0, [&visits](const explorer::CellLineStep& step) {
        ++visits;
        return step.x < 3;
    }));
    EXPECT_EQ(visits, 4);
}

}  // namespace
