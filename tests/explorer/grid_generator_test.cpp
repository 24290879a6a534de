// Grids made from a seed: the same bytes for the same request on every build, and each kind of
// the shape it promises.
#include "grid_generator.h"
#include "seeded_random.h"

#include "grid_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using explorer::GeneratedKind;
using explorer::GenerationRequest;
using explorer::GridSetup;

// Density stays at its default here. A test that wants its own share of walls sets density, in
// millionths, and densityGiven together afterwards.
GenerationRequest request(GeneratedKind kind, std::uint64_t seed, std::int32_t width,
                          std::int32_t height) {
    GenerationRequest r;
    r.kind = kind;
    r.seed = seed;
    r.width = width;
    r.height = height;
    return r;
}

// Generates the grid afresh on each call, so comparing two calls for one request also checks that
// generation repeats itself.
std::string textOf(const GenerationRequest& r) {
    explorer::GridFileChoices choices;
    choices.comments.push_back(explorer::generationComment(r));
    return explorer::formatGridText(explorer::generateGrid(r), choices);
}

// The bounds test comes first and short-circuits, so callers may ask about neighbours off the
// edge, such as x - 1 at column 0, and simply get false.
bool ground(const GridSetup& setup, std::int32_t x, std::int32_t y) {
    return setup.contains(x, y) && setup.at(x, y).walkable == 1;
}

// Ground cells, the four-way links between them, and how many of them the start reaches.
struct GroundCount {
    int cells = 0;
    int links = 0;
    int reached = 0;
    int mostNeighbours = 0;
};

// A breadth-first walk from the start gives the reached count, then a separate scan over the whole
// grid counts cells and links, including ground the walk never came to.
GroundCount countGround(const GridSetup& setup) {
    GroundCount count;
    std::vector<bool> seen(setup.cellCount());
    std::vector<std::pair<std::int32_t, std::int32_t>> queue;
    // A grid without a start leaves the queue empty, so the walk ends at once and reached stays 0.
    if (setup.hasStart()) {
        queue.emplace_back(setup.startX, setup.startY);
        seen[setup.indexOf(setup.startX, setup.startY)] = true;
    }
    // The queue grows while it is being walked, hence the index instead of an iterator, and the
    // position is copied out because emplace_back may move the storage.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto [x, y] = queue[head];
        const std::int32_t steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const std::int32_t nx = x + step[0];
            const std::int32_t ny = y + step[1];
            if (ground(setup, nx, ny) && !seen[setup.indexOf(nx, ny)]) {
                // Marked when queued, not when visited. Otherwise a cell next to two queued cells
                // would enter twice and be counted twice in reached.
                seen[setup.indexOf(nx, ny)] = true;
                queue.emplace_back(nx, ny);
            }
        }
    }
    // Nothing is ever taken out of the queue, so its length is the number of distinct cells the
    // walk found.
    count.reached = static_cast<int>(queue.size());
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            if (!ground(setup, x, y)) {
                continue;
            }
            ++count.cells;
            // Looking only right and down counts each link once, from its left or upper cell. An
            // open 2 x 2 block gives 2 + 1 + 1 + 0 = 4 links.
            count.links += (ground(setup, x + 1, y) ? 1 : 0) + (ground(setup, x, y + 1) ? 1 : 0);
            const int neighbours =
                (ground(setup, x + 1, y) ? 1 : 0) + (ground(setup, x - 1, y) ? 1 : 0) +
                (ground(setup, x, y + 1) ? 1 : 0) + (ground(setup, x, y - 1) ? 1 : 0);
            count.mostNeighbours = std::max(count.mostNeighbours, neighbours);
        }
    }
    return count;
}

TEST(SeededRandom, GivesTheSameNumbersAsTheGeneratorItIsWrittenFrom) {
    // The splitmix sequence of seed 0, as published with the generator.
    explorer::SeededRandom random(0);
    // Each call moves the generator on, so these three expectations depend on their order.
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ULL);
    EXPECT_EQ(random.next(), 0x06c45d188009454fULL);
}

TEST(SeededRandom, ARangeIsCoveredAndNeverLeft) {
    for (const std::uint32_t bound : {1u, 2u, 3u, 7u, 1000000u}) {
        explorer::SeededRandom random(bound);
        // Only values below 16 are tallied. For the bound of a million the tally just keeps the
        // vector small, and that bound tests the upper limit alone.
        std::vector<int> hits(std::min<std::uint32_t>(bound, 16), 0);
        for (int i = 0; i < 2000; ++i) {
            const std::uint32_t value = random.below(bound);
            ASSERT_LT(value, bound);
            if (value < hits.size()) {
                ++hits[value];
            }
        }
        // 2000 draws give each of 7 values roughly 285 hits, but cannot cover a million values, so
        // the large bound is left out of this check.
        if (bound <= 16) {
            for (std::size_t v = 0; v < hits.size(); ++v) {
                EXPECT_GT(hits[v], 0) << "bound " << bound << " never gave " << v;
            }
        }
    }
}

// The page builds the same code with another C++ library: these texts are what both give.
TEST(GridGenerator, TheSameRequestGivesTheseBytesOnEveryBuild) {
    struct Case {
        GenerationRequest request;
        const char* text;
    };
    GenerationRequest random = request(GeneratedKind::Random, 5, 8, 4);
    random.density = 300000;
    random.densityGiven = true;
    // The expected goals can be traced by hand. In the random grid the start at 0 0 reaches only
    // the 7, 5 and 9 to its right and the 9 below the 7, so the farthest cell is 3 0, three steps
    // away.
    const Case cases[] = {
        {request(GeneratedKind::Maze, 5, 11, 7),
         "# maze, seed 5, 11 x 7\n"
         ".....#.....\n"
         "####.#.#.#.\n"
         ".....#.#.#.\n"
         ".#######.#.\n"
         ".#.......#.\n"
         ".###.#####.\n"
         ".....#.....\n"
         "start 0 0\n"
         "goal 6 6\n"},
        {request(GeneratedKind::Rooms, 5, 15, 9),
         "# rooms, seed 5, 15 x 9\n"
         ".#.....#.......\n"
         ".#.....#.######\n"
         ".......#.......\n"
         "######.#.....#.\n"
         "...#...#.....#.\n"
         "...#...#.....#.\n"
         "...#...#.....#.\n"
         "...#...###.####\n"
         "...............\n"
         "start 0 0\n"
         "goal 14 0\n"},
        {random,
         "# random, seed 5, 8 x 4, density 0.3\n"
         ".759####\n"
         "#9##.597\n"
         ".##6.35#\n"
         "9##7#.58\n"
         "start 0 0\n"
         "goal 3 0\n"},
        {request(GeneratedKind::Spiral, 1, 9, 7),
         "# spiral, seed 1, 9 x 7\n"
         ".........\n"
         "########.\n"
         ".......#.\n"
         ".#####.#.\n"
         ".#.....#.\n"
         ".#######.\n"
         ".........\n"
         "start 0 0\n"
         "goal 2 4\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textOf(c.request), c.text);
        // Two fresh generations within one process must agree, which would fail if a run left
        // state behind for the next.
        EXPECT_EQ(textOf(c.request), textOf(c.request)) << "made twice";
    }
}

TEST(GridGenerator, ASavedGridReadsBackAsTheSameGrid) {
    for (const GeneratedKind kind : {GeneratedKind::Maze, GeneratedKind::Rooms,
                                     GeneratedKind::Random, GeneratedKind::Spiral}) {
        const GenerationRequest r = request(kind, 42, 57, 33);
        const GridSetup made = explorer::generateGrid(r);
        GridSetup read;
        explorer::GridFileError error;
        // Asserted, because comparing the grids means nothing once parsing has failed. The first
        // failure therefore ends the test for the remaining kinds too.
        ASSERT_TRUE(explorer::parseGridText(textOf(r), read, error))
            << explorer::generatedKindRow(kind).name << ": " << error.message;
        EXPECT_EQ(read, made) << explorer::generatedKindRow(kind).name;
    }
}

TEST(GridGenerator, EachKindHasTheShapeItPromises) {
    for (const std::uint64_t seed : {1u, 2u, 99u}) {
        // Even and odd sides, a wide flat grid and a single column, so that a generator relying on
        // odd sizes or on room for walls is caught.
        for (const auto& size : {std::pair<int, int>{32, 20}, {31, 21}, {64, 9}, {1, 5}}) {
            const GenerationRequest base =
                request(GeneratedKind::Maze, seed, size.first, size.second);
            const GroundCount maze = countGround(explorer::generateGrid(base));
            // This needs the reached check beside it. A 2 x 2 block plus one isolated cell also
            // has 5 cells and 4 links, yet it holds a loop; only a connected grid with cells - 1
            // links is a tree.
            EXPECT_EQ(maze.links, maze.cells - 1)
                << "a maze without loops is a tree: seed " << seed << ", " << size.first;
            EXPECT_EQ(maze.reached, maze.cells) << "every cell of a maze is reached";

            GenerationRequest loops = base;
            loops.density = 500000;
            loops.densityGiven = true;
            // Leaves out the 1 x 5 grid, where a single column has no way to form a loop however
            // many walls are opened.
            if (size.first > 8 && size.second > 8) {
                const GroundCount looped = countGround(explorer::generateGrid(loops));
                EXPECT_GT(looped.links, looped.cells - 1) << "opened walls make loops";
            }

            GenerationRequest rooms = base;
            rooms.kind = GeneratedKind::Rooms;
            const GroundCount roomCount = countGround(explorer::generateGrid(rooms));
            // Only reachability is checked for rooms, since open floor is full of small loops and
            // the tree count would not hold.
            EXPECT_EQ(roomCount.reached, roomCount.cells) << "every room has a door";

            GenerationRequest spiral = base;
            spiral.kind = GeneratedKind::Spiral;
            const GroundCount spiralCount = countGround(explorer::generateGrid(spiral));
            EXPECT_EQ(spiralCount.reached, spiralCount.cells) << "one corridor";
        }
    }
    const GridSetup spiral = explorer::generateGrid(request(GeneratedKind::Spiral, 1, 40, 30));
    const GroundCount corridor = countGround(spiral);
    EXPECT_EQ(corridor.links, corridor.cells - 1) << "the corridor never branches";
    // Within five columns of 20, half the width of 40.
    EXPECT_GE(spiral.goalX, 15);
    EXPECT_LE(spiral.goalX, 25) << "the goal lies in the middle";

    GenerationRequest sparse = request(GeneratedKind::Random, 3, 200, 100);
    GenerationRequest dense = sparse;
    dense.density = 600000;
    dense.densityGiven = true;
    const GroundCount fewWalls = countGround(explorer::generateGrid(sparse));
    const GroundCount manyWalls = countGround(explorer::generateGrid(dense));
    // 15000 ground cells of 20000 are expected. With independent draws the standard deviation
    // would be about 61, so a margin of 400 is wide, and the fixed seed gives the same count on
    // each run.
    EXPECT_NEAR(fewWalls.cells, 20000 * 0.75, 400) << "a quarter walls unless told";
    EXPECT_NEAR(manyWalls.cells, 20000 * 0.4, 400);
}

TEST(GridGenerator, TheEndsAreTheFirstGroundCellAndTheFarthestFromIt) {
    const GridSetup maze = explorer::generateGrid(request(GeneratedKind::Maze, 5, 11, 7));
    EXPECT_EQ(maze.startX, 0);
    EXPECT_EQ(maze.startY, 0);

    GenerationRequest walls = request(GeneratedKind::Random, 1, 6, 6);
    // A million millionths is a density of 1, which turns every cell into wall.
    walls.density = 1000000;
    walls.densityGiven = true;
    const GridSetup solid = explorer::generateGrid(walls);
    EXPECT_FALSE(solid.hasStart()) << "no ground, no start";
    EXPECT_FALSE(solid.hasGoal());

    // The only cell is the start itself, so there is no other cell to serve as goal.
    const GridSetup single = explorer::generateGrid(request(GeneratedKind::Maze, 1, 1, 1));
    EXPECT_FALSE(single.hasGoal()) << "a start that reaches nothing gets no goal";
}

TEST(GridGenerator, ValuesAreReadExactlyOrRefused) {
    struct DensityCase {
        const char* text;
        bool accepted;
        std::uint32_t millionths;
    };
    // Six decimals are the finest step, so 0.000001 reads as 1, while a seventh digit is refused
    // instead of rounded.
    const DensityCase densities[] = {
        {"0.3", true, 300000}, {"1", true, 1000000},   {".25", true, 250000},   {"0", true, 0},
        {"0.000001", true, 1}, {"1.0", true, 1000000}, {"1.5", false, 0},       {"", false, 0},
        {"0.", false, 0},      {"-0.1", false, 0},     {"0.1234567", false, 0}, {"10", false, 0},
        {"0,3", false, 0},     {" 0.3", false, 0},
    };
    for (const DensityCase& c : densities) {
        // A marker that none of the accepted texts yields: it must survive a refusal untouched and
        // be overwritten on success.
        std::uint32_t value = 77;
        EXPECT_EQ(explorer::parseDensity(c.text, value), c.accepted) << "'" << c.text << "'";
        EXPECT_EQ(value, c.accepted ? c.millionths : 77u) << "'" << c.text << "'";
    }
    struct SizeCase {
        const char* text;
        bool accepted;
    };
    // The pairs 2048 and 2049 pin the largest side from both directions, and 0x5 the smallest.
    // Only acceptance is compared, not the width and height read.
    const SizeCase sizes[] = {{"32x20", true},   {"2048x1", true}, {"0x5", false},
                              {"2049x1", false}, {"x5", false},    {"5x", false},
                              {"5X5", false},    {"+5x5", false},  {"5x5x5", false}};
    for (const SizeCase& c : sizes) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        EXPECT_EQ(explorer::parseGridSize(c.text, width, height), c.accepted) << c.text;
    }
    std::uint64_t seed = 0;
    EXPECT_TRUE(explorer::parseSeed("18446744073709551615", seed));
    EXPECT_EQ(seed, 18446744073709551615ULL);
    // One more than the largest 64-bit value. It has to be refused, as a reader that let the sum
    // wrap would return 0.
    EXPECT_FALSE(explorer::parseSeed("18446744073709551616", seed)) << "past 64 bits";
    EXPECT_FALSE(explorer::parseSeed("-1", seed));
    EXPECT_FALSE(explorer::parseSeed("", seed));
}

}  // namespace
