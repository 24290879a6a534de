// --grid FILE by what the file holds: our grid text, a benchmark map (opened with the moves its
// scenarios assume) or the stealth demo's map file, each refused clearly when damaged.
#include "grid_file.h"
#include "grid_file_io.h"
#include "stealth_map_file.h"

#include "file_bytes.h"
#include "scratch_dir.h"

#include "grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using explorer::GridFileChoices;
using explorer::GridFileFormat;
using explorer::GridSetup;

// 100 x 75 gives 7500 cells, and the 180000 bytes that the refusals below name make that 24 bytes
// a Cell. A change to the size of Cell therefore breaks these tests.
constexpr int kStealthColumns = 100;
constexpr int kStealthRows = 75;

// Cells as the stealth demo stores them: every reserved and search byte set, to show they are
// not read.
std::string stealthBytes(const std::vector<std::pair<int, Cell>>& changed) {
    // Gives the bytes of a whole map in memory, with ground of level 4 wherever no changed cell is
    // asked for.
    std::vector<Cell> cells(kStealthColumns * kStealthRows);
    for (Cell& cell : cells) {
        // The fill has to come before the two assignments, or it would overwrite them.
        std::memset(&cell, 0x5a, sizeof cell);
        cell.walkable = 1;
        cell.terrainCost = 4.0f;
    }
    // An index counts along the rows, y * 100 + x: 150 is cell (50, 1) and 7499 the last cell,
    // (99, 74). It is not checked, so it must stay below 7500. The cell given replaces the filled
    // one whole, its 0x5a bytes included.
    for (const auto& [index, cell] : changed) {
        cells[static_cast<std::size_t>(index)] = cell;
    }
    // The length is passed along because the records hold zero bytes, at which a string made from
    // a bare pointer would end.
    return std::string(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(Cell));
}

// Fields not named here are zero, unlike the 0x5a of the filled cells, so a map with changed cells
// mixes both kinds.
Cell stealthCell(std::uint8_t walkable, float level) {
    Cell cell{};
    cell.walkable = walkable;
    cell.terrainCost = level;
    cell.parentX = -1;
    cell.parentY = -1;
    return cell;
}

TEST(StealthMapFile, LevelsAreWeightsAndEveryNonPassableByteIsAWall) {
    const std::string bytes = stealthBytes({{0, stealthCell(1, 1.0f)},
                                            {1, stealthCell(0, 24.0f)},
                                            {2, stealthCell(2, 8.0f)},
                                            {7499, stealthCell(1, 20.0f)}});
    ASSERT_TRUE(explorer::looksLikeStealthMap(bytes));
    GridSetup setup;
    std::string reason;
    ASSERT_TRUE(explorer::parseStealthMap(bytes, setup, reason)) << reason;
    EXPECT_EQ(setup.width, 100);
    EXPECT_EQ(setup.height, 75);
    // The format holds cells and nothing else, so a parsed map leaves both ends unset.
    EXPECT_FALSE(setup.hasStart() || setup.hasGoal());
    EXPECT_EQ(setup.at(0, 0), (explorer::CellTerrain{1, 1.0f}));
    EXPECT_EQ(setup.at(1, 0).walkable, 0);
    EXPECT_EQ(setup.at(2, 0).walkable, 0) << "the planner enters only walkable 1";
    // Cell 3 was not replaced: it reads as plain ground of level 4 although its other bytes are
    // 0x5a.
    EXPECT_EQ(setup.at(3, 0), (explorer::CellTerrain{1, 4.0f}));
    EXPECT_EQ(setup.at(99, 74), (explorer::CellTerrain{1, 20.0f}));
}

TEST(StealthMapFile, DamagedFilesAreRefusedAndChangeNothing) {
    // Each text is a part of the reason, not all of it. The first two cases miss the exact size by
    // one byte either way; the others have the right size and one bad level on passable ground.
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {stealthBytes({}).substr(0, 179999), "holds 179999 bytes, not 180000"},
        {stealthBytes({}) + std::string(1, '\0'), "holds 180001 bytes, not 180000"},
        {stealthBytes({{150, stealthCell(1, std::numeric_limits<float>::quiet_NaN())}}),
         "cell (50, 1) is passable ground of level nan"},
        {stealthBytes({{3, stealthCell(1, 28.0f)}}), "cell (3, 0) is passable ground of level 28"},
        {stealthBytes({{4, stealthCell(1, 0.0f)}}), "level 0, which is no terrain level"},
    };
    for (const auto& c : cases) {
        // A 3 x 2 grid differs from any stealth map in size, so a parser that wrote to the setup
        // before it had checked every cell would be caught below.
        GridSetup setup(3, 2);
        const GridSetup before = setup;
        std::string reason;
        EXPECT_FALSE(explorer::parseStealthMap(c.bytes, setup, reason)) << c.says;
        EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
        EXPECT_TRUE(setup == before);
    }
}

// The file's content, not its name, tells the three apart.
TEST(GridFileOnDisk, AnyOfTheThreeFormatsOpensByWhatItHolds) {
    test_support::ScratchDir dir;
    // The names mislead on purpose: the benchmark map is called .txt, the stealth map has no
    // extension and the grid text is called .map.
    ASSERT_TRUE(
        test_support::writeFileText("a.txt", "type octile\nheight 2\nwidth 3\nmap\n.T.\nS@W\n"));
    ASSERT_TRUE(test_support::writeFileText("map", stealthBytes({{5, stealthCell(0, 24.0f)}})));
    ASSERT_TRUE(test_support::writeFileText("grid.map", "..#\n.5.\nstart 0 0\n"));

    // The same setup and choices serve every load, so the widths 3, 100 and 3 also show that each
    // load replaces what the one before it left.
    GridSetup setup;
    GridFileChoices choices;
    std::string message;
    ASSERT_TRUE(explorer::loadGridFile("a.txt", setup, choices, message)) << message;
    EXPECT_EQ(choices.format, GridFileFormat::BenchmarkMap);
    EXPECT_EQ(setup.width, 3);
    EXPECT_EQ(setup.height, 2);
    EXPECT_EQ(setup.at(0, 1).walkable, 1) << "S reads as ground";
    EXPECT_EQ(setup.at(2, 1).walkable, 0) << "W reads as not passable";
    EXPECT_EQ(choices.settings.diagonals, search::DiagonalRule::BothOpen);
    EXPECT_EQ(choices.settings.heuristic, explorer::HeuristicChoice::Octile);
    // The flags tell settings that the file brought from mere defaults: a benchmark map fixes the
    // diagonal rule and the heuristic, but not the key.
    EXPECT_TRUE(choices.diagonalsGiven && choices.heuristicGiven);
    EXPECT_FALSE(choices.keyGiven);

    ASSERT_TRUE(explorer::loadGridFile("map", setup, choices, message)) << message;
    EXPECT_EQ(choices.format, GridFileFormat::StealthMap);
    EXPECT_EQ(setup.width, 100);
    EXPECT_EQ(setup.at(5, 0).walkable, 0);

    ASSERT_TRUE(explorer::loadGridFile("grid.map", setup, choices, message)) << message;
    EXPECT_EQ(choices.format, GridFileFormat::Text);
    EXPECT_EQ(setup.width, 3);
    EXPECT_EQ(setup.at(1, 1).weight, 5.0f);

    ASSERT_TRUE(
        test_support::writeFileText("bad.map", "type octile\nheight 2\nwidth 3\nmap\n.T.\nS@\n"));
    EXPECT_FALSE(explorer::loadGridFile("bad.map", setup, choices, message));
    // Searching back from position 0 can match only at the start, so this checks the file name and
    // line and leaves the wording free.
    EXPECT_EQ(message.rfind("bad.map:6:", 0), 0u) << message;
    // A hundred NUL bytes fit none of the formats, so the message gives both readings: a grid text
    // with a NUL at its first byte, or a stealth map of the wrong size.
    ASSERT_TRUE(test_support::writeFileText("short", std::string(100, '\0')));
    EXPECT_FALSE(explorer::loadGridFile("short", setup, choices, message));
    EXPECT_EQ(message,
              "short:1:1: a NUL byte, which no grid text holds, or a stealth map of 100 bytes, "
              "not 180000");
}

// A byte order mark that an editor put first is no part of the file; a NUL in a grid text is
// named at its place, and the stealth map only as what the file might be.
TEST(GridFileOnDisk, AByteOrderMarkIsSkippedAndANulIsNamedWhereItIs) {
    const test_support::ScratchDir dir;
    const std::string bom = "\xef\xbb\xbf";
    // A leading # opens either a comment or a row of walls, and the mark must not blur the two.
    // Read as a row, "# room" would make the grid 6 wide instead of 3.
    const struct {
        const char* what;
        std::string text;
        GridFileFormat format;
        std::int32_t width;
    } readable[] = {
        {"grid text", bom + "....\n.#..\nstart 0 0\n", GridFileFormat::Text, 4},
        {"a grid text that begins with a comment", bom + "# room\n...\n", GridFileFormat::Text, 3},
        {"a benchmark map", bom + "type octile\nheight 1\nwidth 2\nmap\n.@\n",
         GridFileFormat::BenchmarkMap, 2},
        {"a first row of walls", bom + "###\n.#.\n", GridFileFormat::Text, 3},
    };
    for (const auto& c : readable) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(test_support::writeFileText("file", c.text));
        // Made anew for each case, so a width or format left by the case before cannot pass for
        // this one's.
        GridSetup setup;
        GridFileChoices choices;
        std::string message;
        ASSERT_TRUE(explorer::loadGridFile("file", setup, choices, message)) << message;
        EXPECT_EQ(choices.format, c.format);
        EXPECT_EQ(setup.width, c.width);
    }
    // The explicit lengths keep the NUL inside the string, and the messages repeat them as the
    // file's size. Places count from 1, after a skipped mark: only one mark is skipped, so the
    // second is an unknown cell at 1:1.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } refused[] = {
        {"a NUL in a row", std::string("....\n.\0..\nstart 0 0\n", 18),
         "file:2:2: a NUL byte, which no grid text holds, or a stealth map of 18 bytes, not "
         "180000"},
        {"a NUL first", std::string("\0...\n", 5),
         "file:1:1: a NUL byte, which no grid text holds, or a stealth map of 5 bytes, not 180000"},
        {"a second byte order mark", bom + bom + "...\n",
         "file:1:1: unknown cell byte 0xef (cells are '.', '1' to '9' or '#')"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(test_support::writeFileText("file", c.text));
        GridSetup setup;
        std::string message;
        EXPECT_FALSE(explorer::loadGridFile("file", setup, message));
        // The whole message is compared here, so any change of its wording has to be made in these
        // cases too.
        EXPECT_EQ(message, c.message);
    }
}

}  // namespace
