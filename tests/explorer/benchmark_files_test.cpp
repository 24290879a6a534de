// Benchmark maps and scenario files: what reads, into which terrain, and what is refused where.
#include "benchmark_map.h"
#include "scenario_file.h"

#include "file_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using explorer::BenchmarkMap;
using explorer::GridFileError;
using explorer::ScenarioProblem;

std::string mapText(const std::string& size, const std::vector<std::string>& rows) {
    std::string text = "type octile\n" + size + "map\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

TEST(BenchmarkMap, EachCharacterReadsAsGroundOrWallAndRowsRunFromTheTop) {
    BenchmarkMap map;
    GridFileError error;
    ASSERT_TRUE(
        explorer::parseBenchmarkMap(mapText("height 2\nwidth 4\n", {".G@O", "TSW."}), map, error))
        << error.message;
    ASSERT_EQ(map.width, 4);
    ASSERT_EQ(map.height, 2);
    // Row 0 is ".G@O": '.' and 'G' are ground, '@' and 'O' are walls. Row 1 is "TSW.": only 'S'
    // and '.' are ground. The two rows differ, so a map read from the bottom up would fail here.
    const char* expected[2] = {"11..", ".1.1"};  // 1 = passable
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < 4; ++x) {
            const bool passable = expected[y][x] == '1';
            SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(map.at(x, y).walkable, passable ? 1 : 0);
            // A wall has a weight of its own, 10, besides being unwalkable. Both weights are exact
            // as floats, so plain equality will do.
            EXPECT_EQ(map.at(x, y).weight, passable ? 1.0f : 10.0f);
        }
    }
}

TEST(BenchmarkMap, WidthMayComeBeforeHeightAndLinesMayEndInCarriageReturns) {
    BenchmarkMap map;
    GridFileError error;
    // The carriage returns have to go before words are compared and cells are counted: left in
    // place, the row "..@\r" would have 4 cells against a width of 3.
    ASSERT_TRUE(explorer::parseBenchmarkMap("type octile\r\nwidth 3\r\nheight 1\r\nmap\r\n..@\r\n",
                                            map, error))
        << error.message;
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 1);
    // The wall is the last cell of the row, so this also shows that the final character was read
    // as terrain and not lost with the line ending.
    EXPECT_EQ(map.at(2, 0).walkable, 0);
}

TEST(BenchmarkMap, DamagedTextIsRefusedAtItsPlace) {
    struct Case {
        const char* what;
        std::string text;
        // Line and column both count from 1. The column is where the trouble starts: in "type hex"
        // it is 6, the 'h', and in "height x" it is 8, the 'x'.
        int line;
        int column;
        const char* message;
    };
    // One more than the largest side, and no rows follow: the size is refused on its own line,
    // before the missing rows could be reported.
    const std::string big = "type octile\nheight 2049\nwidth 1\nmap\n";
    const Case cases[] = {
        {"empty", "", 1, 1, "expected 'type octile' on the first line"},
        {"other type", "type hex\nheight 1\nwidth 1\nmap\n.\n", 1, 6,
         "only maps of 'type octile' are read"},
        {"header cut", "type octile\nheight 1\n", 3, 1,
         "the header ends early: expected height, width and 'map'"},
        {"height not a number", "type octile\nheight x\nwidth 1\nmap\n.\n", 2, 8,
         "expected 'height N' with N a whole number"},
        {"too tall", big, 2, 8, "a height of '2049' is outside 1 to 2048"},
        {"zero wide", "type octile\nheight 1\nwidth 0\nmap\n", 3, 7,
         "a width of '0' is outside 1 to 2048"},
        {"no map line", "type octile\nheight 1\nwidth 1\nrows\n.\n", 4, 1,
         "expected 'map' before the rows"},
        {"short row", mapText("height 2\nwidth 3\n", {"...", ".."}), 6, 3,
         "row 2 has 2 cells, not 3"},
        {"long row", mapText("height 1\nwidth 3\n", {"...."}), 5, 4, "row 1 has 4 cells, not 3"},
        {"unknown terrain", mapText("height 1\nwidth 3\n", {".\x1b."}), 5, 2,
         "unknown terrain byte 0x1b (the map's characters are . G S @ O T W)"},
        {"too few rows", mapText("height 3\nwidth 1\n", {".", "."}), 7, 1,
         "the map has 2 rows, not 3"},
        {"too many rows", mapText("height 1\nwidth 1\n", {".", "."}), 6, 1,
         "more rows than the height of 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BenchmarkMap map;
        // A mark to recognise the old map by: no case in the table has a width of 7, so a parser
        // that wrote into the map before it was sure of the text would change it.
        map.width = 7;
        GridFileError error;
        // These are EXPECT and not ASSERT, so one wrong case still shows its line, column and
        // message, and the later cases still run.
        EXPECT_FALSE(explorer::parseBenchmarkMap(c.text, map, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(map.width, 7) << "a refused map leaves the old one";
    }
}

TEST(BenchmarkMap, TheLargestSideReads) {
    // Only the width is at the limit of 2048. A height of 2 keeps the text small and gives 2 *
    // 2048 = 4096 cells to count.
    const std::string row(2048, '.');
    std::string text = "type octile\nheight 2\nwidth 2048\nmap\n" + row + "\n" + row + "\n";
    BenchmarkMap map;
    GridFileError error;
    ASSERT_TRUE(explorer::parseBenchmarkMap(text, map, error)) << error.message;
    EXPECT_EQ(map.cells.size(), 4096u);
}

TEST(ScenarioFile, ProblemsReadWithTabsOrSpacesAndBothVersionLines) {
    for (const char* version : {"version 1", "version 1.0"}) {
        SCOPED_TRACE(version);
        // The first problem is separated by tabs and the second by spaces. The blank line between
        // them yields no problem but still counts as a line: version on 1, first problem on 2,
        // blank on 3, second problem on 4.
        const std::string text = std::string(version) +
                                 "\n0\trooms.map\t64\t32\t1\t2\t3\t4\t2.82842712\n\n"
                                 "3 maps/maze.map 256 256 10 11 200 201 404.5\n";
        std::vector<ScenarioProblem> problems;
        GridFileError error;
        ASSERT_TRUE(explorer::parseScenarioText(text, problems, error)) << error.message;
        // The test must stop here on a wrong count, because both elements are indexed below.
        ASSERT_EQ(problems.size(), 2u);
        const ScenarioProblem& first = problems[0];
        EXPECT_EQ(first.bucket, 0);
        EXPECT_EQ(first.mapPath, "rooms.map");
        EXPECT_EQ(first.mapWidth, 64);
        EXPECT_EQ(first.mapHeight, 32);
        EXPECT_EQ(first.startX, 1);
        EXPECT_EQ(first.startY, 2);
        EXPECT_EQ(first.goalX, 3);
        EXPECT_EQ(first.goalY, 4);
        // The length is a decimal read into a double, so the comparison allows for the last few
        // bits of rounding.
        EXPECT_DOUBLE_EQ(first.optimalLength, 2.82842712);
        EXPECT_EQ(first.line, 2);
        EXPECT_EQ(problems[1].mapPath, "maps/maze.map");
        EXPECT_EQ(problems[1].line, 4);
    }
}

TEST(ScenarioFile, DamagedTextIsRefusedAtItsPlace) {
    struct Case {
        const char* what;
        std::string text;
        int line;
        int column;
        std::string message;
    };
    const std::string v = "version 1\n";
    // A bad value is marked at the first character of its field: in "0 a.map 1 1 x" the 'x' is at
    // column 13. Too few fields are marked just past the end of the line, too many at the first
    // extra field. Whole numbers fail in two ways: '-' or 'x' is no number, while '-5' and
    // '2147483648' are numbers outside 0 to 2147483647. For the optimal length, a negative value
    // and one too large for a double, such as 1e999, both count as not a number.
    const Case cases[] = {
        {"no version", "0 a.map 1 1 0 0 0 0 0\n", 1, 1, "expected 'version 1' on the first line"},
        {"version 2", "version 2\n", 1, 1, "expected 'version 1' on the first line"},
        {"eight fields", v + "0 a.map 1 1 0 0 0 0\n", 2, 20,
         "expected nine fields (bucket, map, width, height, start x, start y, goal x, goal y, "
         "optimal length), found 8"},
        {"ten fields", v + "0 a.map 1 1 0 0 0 0 1 9\n", 2, 23,
         "expected nine fields (bucket, map, width, height, start x, start y, goal x, goal y, "
         "optimal length), found 10"},
        {"start x a word", v + "0 a.map 1 1 x 0 0 0 1\n", 2, 13,
         "the start x 'x' is not a whole number"},
        {"length a word", v + "0 a.map 1 1 0 0 0 0 far\n", 2, 21,
         "the optimal length 'far' is not a number"},
        {"length infinite", v + "0 a.map 1 1 0 0 0 0 1e999\n", 2, 21,
         "the optimal length '1e999' is not a number"},
        {"length negative", v + "0 a.map 1 1 0 0 0 0 -1\n", 2, 21,
         "the optimal length '-1' is not a number"},
        {"escape in a field", v + "0 a.map 1 1 \x1b]0;x 0 0 0 1\n", 2, 13,
         "the start x '\\x1b]0;x' is not a whole number"},
        {"a start past 32 bits", v + "0 a.map 1 1 99999999999 0 0 0 1\n", 2, 13,
         "the start x '99999999999' is out of its range (0 to 2147483647)"},
        {"a width just past 32 bits", v + "0 a.map 2147483648 1 0 0 0 0 1\n", 2, 9,
         "the map width '2147483648' is out of its range (0 to 2147483647)"},
        {"a negative height", v + "0 a.map 9999999 -5 0 0 0 0 1\n", 2, 17,
         "the map height '-5' is out of its range (0 to 2147483647)"},
        {"a negative goal", v + "0 a.map 1 1 0 0 0 -1 1\n", 2, 19,
         "the goal y '-1' is out of its range (0 to 2147483647)"},
        {"a bucket past 32 bits", v + "4294967296 a.map 1 1 0 0 0 0 1\n", 2, 1,
         "the bucket '4294967296' is out of its range (0 to 2147483647)"},
        {"a lone sign", v + "0 a.map 1 1 - 0 0 0 1\n", 2, 13,
         "the start x '-' is not a whole number"},
        {"no problems", v, 2, 1, "the file holds no problems after its version line"},
        {"no problems but blank lines", v + "\n  \n", 4, 1,
         "the file holds no problems after its version line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with one default problem, so that a parser which cleared or filled the list
        // before refusing the text would change the size checked at the end.
        std::vector<ScenarioProblem> problems(1);
        GridFileError error;
        EXPECT_FALSE(explorer::parseScenarioText(c.text, problems, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(problems.size(), 1u) << "a refused file leaves the old problems";
    }
}

}  // namespace

namespace {

// The folder is set by the build and must come without a closing slash. The bytes become the text
// one for one, so the parsers get the line endings that readFileBytes returned.
std::string readShipped(const std::string& name) {
    const std::vector<std::uint8_t> bytes =
        test_support::readFileBytes(std::string(PATHDEMO_MAPS_DIR) + "/" + name);
    return std::string(bytes.begin(), bytes.end());
}

TEST(ShippedMaps, EveryMapAndScenarioInDocsReadsAndEachProblemLiesOnGroundOfItsMap) {
    for (const char* name : {"rooms", "maze", "field"}) {
        SCOPED_TRACE(name);
        BenchmarkMap map;
        GridFileError error;
        // A map that fails to parse ends the whole test, since the problems below are checked
        // against its size and cells.
        ASSERT_TRUE(
            explorer::parseBenchmarkMap(readShipped(std::string(name) + ".map"), map, error))
            << error.line << ":" << error.column << " " << error.message;
        std::vector<ScenarioProblem> problems;
        ASSERT_TRUE(explorer::parseScenarioText(readShipped(std::string(name) + ".map.scen"),
                                                problems, error))
            << error.line << ":" << error.column << " " << error.message;
        // Without this, an empty list would skip the loop and pass with nothing checked.
        ASSERT_FALSE(problems.empty());
        for (const ScenarioProblem& p : problems) {
            // The scenario names its map by file name alone, without a folder, and must repeat
            // that map's true size. A map edited to another size needs its scenario file changed
            // as well.
            EXPECT_EQ(p.mapPath, std::string(name) + ".map");
            EXPECT_EQ(p.mapWidth, map.width);
            EXPECT_EQ(p.mapHeight, map.height);
            // The bounds come first and stop the test, so at() is only asked about cells inside
            // the map.
            ASSERT_TRUE(map.contains(p.startX, p.startY) && map.contains(p.goalX, p.goalY));
            EXPECT_EQ(map.at(p.startX, p.startY).walkable, 1);
            EXPECT_EQ(map.at(p.goalX, p.goalY).walkable, 1);
        }
    }
}

}  // namespace
