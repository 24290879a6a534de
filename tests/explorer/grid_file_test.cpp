// Grid files: what reads, what is refused and where, and what a save writes and reads back.
#include "grid_file.h"
#include "grid_file_io.h"

#include "ascii_setup.h"
#include "damaged_grid_text.h"
#include "file_bytes.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using explorer::GridFileError;
using explorer::GridSetup;

// 20 rows of ground, with the given rows put first.
std::string gridText(const std::vector<std::string>& firstRows, const std::string& tail) {
    std::string text;
    for (int y = 0; y < kGridHeight; ++y) {
        text += y < static_cast<int>(firstRows.size()) ? firstRows[static_cast<std::size_t>(y)]
                                                       : std::string(kGridWidth, '.');
        text += '\n';
    }
    return text + tail;
}

// A full row of ground, which the refused cases shorten or splice so that the fault falls on a
// known column.
const std::string kGround(kGridWidth, '.');

TEST(GridFile, ReadsWeightsWallsCommentsAndBothMarkers) {
    // The eleven characters of the prefix are made up to a full row, since a row of another length
    // would be refused.
    const std::string row0 = "#.123456789" + std::string(kGridWidth - 11, '.');
    // The text also mixes in a bare "#" line, a blank line and a comment after the rows, and one
    // marker line ending in \r\n, all of which must be passed over without shifting a row.
    const std::string text = "# a room\n#\n" + gridText({row0, std::string(kGridWidth, '#')},
                                                        "\n# markers\nstart 1 0\r\ngoal 31 19\n");
    GridSetup setup;
    GridFileError error;
    ASSERT_TRUE(explorer::parseGridText(text, setup, error))
        << error.line << ":" << error.column << " " << error.message;
    EXPECT_EQ(setup.at(0, 0), (explorer::CellTerrain{0, 10.0f}));
    EXPECT_EQ(setup.at(1, 0), (explorer::CellTerrain{1, 1.0f}));
    // The digit 1 and the dot read as the same ground.
    EXPECT_EQ(setup.at(2, 0), (explorer::CellTerrain{1, 1.0f}));
    // Digit w stands at column w + 1, after the wall, the dot and the 1: the 9 is at column 10.
    for (int w = 2; w <= 9; ++w) {
        EXPECT_EQ(setup.at(w + 1, 0), (explorer::CellTerrain{1, static_cast<float>(w)})) << w;
    }
    // A whole row of walls is a row, not a comment.
    EXPECT_EQ(setup.at(5, 1), (explorer::CellTerrain{0, 10.0f}));
    EXPECT_EQ(setup.at(31, 19), (explorer::CellTerrain{1, 1.0f}));
    EXPECT_EQ(setup.startX, 1);
    EXPECT_EQ(setup.startY, 0);
    EXPECT_EQ(setup.goalX, 31);
    EXPECT_EQ(setup.goalY, 19);
}

// Rows of any equal length, as many as a file gives: the size comes from the rows.
TEST(GridFile, AGridTakesTheSizeOfItsRows) {
    // A lone "#" before the rows is a comment even where a grid one cell wide could take it as a
    // wall, so the first case has height 1. "#." holds another cell character and is a row. A
    // blank line between rows is skipped. In the last case the second line is all walls but as
    // long as the first row, so it counts as a row.
    const struct {
        std::string text;
        std::int32_t width;
        std::int32_t height;
    } cases[] = {
        {"#\n.\nstart 0 0\n", 1, 1},
        {"#.\n.3\n", 2, 2},
        {"# comment\n...#\n\n#...\n2...\ngoal 3 2\n", 4, 3},
        {std::string(explorer::kLargestGridSide, '.') + "\n" +
             std::string(explorer::kLargestGridSide, '#') + "\nstart 2047 0\n",
         explorer::kLargestGridSide, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        GridSetup setup;
        GridFileError error;
        ASSERT_TRUE(explorer::parseGridText(c.text, setup, error))
            << error.line << ":" << error.column << " " << error.message;
        EXPECT_EQ(setup.width, c.width);
        EXPECT_EQ(setup.height, c.height);
        ASSERT_EQ(setup.cells.size(), static_cast<std::size_t>(c.width * c.height));
        GridSetup back;
        // Writing the setup out and reading it again must keep a size that differs from the demos'
        // 32 x 20.
        ASSERT_TRUE(explorer::parseGridText(explorer::formatGridText(setup), back, error))
            << error.message;
        EXPECT_TRUE(back == setup);
    }
    GridSetup tall;
    GridFileError error;
    std::string column;
    // Exactly the largest number of rows is still accepted, with the marker on the last of them;
    // the refused cases go one row further. The 4 at y = 5 shows that rows are not shifted on the
    // way.
    for (int y = 0; y < explorer::kLargestGridSide; ++y) {
        column += y == 5 ? "4\n" : ".\n";
    }
    ASSERT_TRUE(explorer::parseGridText(column + "goal 0 2047\n", tall, error)) << error.message;
    EXPECT_EQ(tall.width, 1);
    EXPECT_EQ(tall.height, explorer::kLargestGridSide);
    EXPECT_EQ(tall.at(0, 5), (explorer::CellTerrain{1, 4.0f}));
    EXPECT_EQ(tall.goalY, 2047);
}

TEST(GridFile, EitherMarkerMayBeLeftOut) {
    GridSetup setup;
    GridFileError error;
    ASSERT_TRUE(explorer::parseGridText(gridText({}, "goal 0 0\n"), setup, error));
    EXPECT_FALSE(setup.hasStart());
    EXPECT_TRUE(setup.hasGoal());
    // Parsed into the same setup on purpose: the goal set by the text before must be gone, so a
    // successful read replaces the markers and does not merge them.
    ASSERT_TRUE(explorer::parseGridText(gridText({}, ""), setup, error));
    EXPECT_FALSE(setup.hasStart());
    EXPECT_FALSE(setup.hasGoal());
}

// A text that must be refused and where. Lines and columns count from 1, and words need only occur
// somewhere in the message.
struct BadFile {
    const char* what;
    std::string text;
    int line;
    int column;
    const char* words;  // part of the message
};

TEST(GridFile, BadFilesAreRefusedAtTheirLineAndColumnAndChangeNothing) {
    std::string tooManyRows;
    // The <= makes one row more than the limit, 2049, so the refusal falls on the extra line.
    for (int y = 0; y <= explorer::kLargestGridSide; ++y) {
        tooManyRows += ".\n";
    }
    // A wall in the top left cell, for markers that are placed at 0 0.
    const std::string wallStart = "#" + kGround.substr(1);
    const std::vector<BadFile> cases = {
        {"unknown cell", gridText({kGround.substr(0, 16) + "x" + kGround.substr(17)}, ""), 1, 17,
         "unknown cell 'x'"},
        {"control byte", gridText({}, "").replace(33 * 3 + 4, 1, "\x01"), 4, 5, "byte 0x01"},
        {"short first row", gridText({kGround.substr(1)}, ""), 2, 32,
         "row 2 has 32 cells, not 31 as the first row"},
        {"short row", gridText({kGround, kGround.substr(1)}, ""), 2, 32, "has 31 cells"},
        {"long row", gridText({}, "").insert(33 * 2, "."), 3, 33, "has 33 cells"},
        {"empty file", "", 1, 1, "the file holds no rows of cells"},
        {"markers only", "# a room\nstart 0 0\n", 2, 1, "no rows of cells before this"},
        {"row after the markers", gridText({}, "start 0 0\n" + kGround + "\n"), 22, 1,
         "rows come first"},
        {"too many rows", tooManyRows, explorer::kLargestGridSide + 1, 1, "more than 2048 rows"},
        {"too long a row", std::string(explorer::kLargestGridSide + 1, '.') + "\n", 1, 2049,
         "more than 2048 cells"},
        {"start on a wall", gridText({wallStart}, "start 0 0\n"), 21, 7, "on a wall"},
        {"column outside", gridText({}, "start 32 0\n"), 21, 7, "outside the grid"},
        {"row outside", gridText({}, "goal 0 20\n"), 21, 8, "outside the grid"},
        {"negative", gridText({}, "goal -1 3\n"), 21, 6, "outside the grid"},
        {"huge", gridText({}, "goal 99999999999999999999 3\n"), 21, 6, "outside the grid"},
        {"not a number", gridText({}, "start 1 x\n"), 21, 9, "not a whole number"},
        {"missing row", gridText({}, "start 1\n"), 21, 8, "expected 'start X Y'"},
        {"extra word", gridText({}, "goal 1 2 3\n"), 21, 10, "expected 'goal X Y'"},
        {"second start", gridText({}, "start 1 1\nstart 2 2\n"), 22, 1, "a second 'start'"},
        {"unknown line", gridText({}, "finish 1 1\n"), 21, 1, "found 'finish'"},
        {"goal on a wall", gridText({wallStart}, "start 3 3\ngoal 0 0\n"), 22, 6,
         "the goal (0, 0) is on a wall"},
        {"unknown key", gridText({}, "key greedy\n"), 21, 5,
         "unknown key 'greedy'; choose direction, distance, astar, dijkstra, breadth, weighted, "
         "bidi-astar, bidi-dijkstra, bidi-breadth, jps, ida, theta or lpa"},
        {"unknown rule", gridText({}, "diagonals sometimes\n"), 21, 11,
         "choose always, one-open, both-open or never"},
        {"unknown distance", gridText({}, "heuristic taxicab\n"), 21, 11, "unknown heuristic"},
        {"weight off the steps", gridText({}, "weight 2.25\n"), 21, 8, "1 to 10 in steps of 0.5"},
        {"weight too high", gridText({}, "weight 11\n"), 21, 8, "unknown weight '11'"},
        {"choice without a word", gridText({}, "key\n"), 21, 4, "expected 'key' and one word"},
        {"choice with two words", gridText({}, "key astar now\n"), 21, 11, "and one word"},
        {"second choice", gridText({}, "weight 2\nweight 3\n"), 22, 1, "a second 'weight'"},
    };
    for (const BadFile& bad : cases) {
        // Starts from a setup with cells and both markers of its own, so that anything a refused
        // text leaves behind shows up in the comparison.
        GridSetup setup = makeAsciiSetup({"S.G"});
        const GridSetup before = setup;
        GridFileError error;
        EXPECT_FALSE(explorer::parseGridText(bad.text, setup, error)) << bad.what;
        EXPECT_EQ(error.line, bad.line) << bad.what << ": " << error.message;
        EXPECT_EQ(error.column, bad.column) << bad.what << ": " << error.message;
        EXPECT_NE(error.message.find(bad.words), std::string::npos)
            << bad.what << ": " << error.message;
        // The caller's setup must be untouched even when the fault comes after rows that were read
        // without trouble, as in the marker cases.
        EXPECT_TRUE(setup == before) << bad.what;
    }
}

// A message quotes words of the file: every byte that is not printable ASCII comes out as
// \xNN, so no escape sequence reaches the terminal and no NUL cuts the message, and a word
// of any length comes out in a few dozen bytes.
TEST(GridFile, MessagesQuoteTheFilesWordsEscapedAndCut) {
    const std::string longWord(500000, 'w');
    // The NUL case gives std::string an explicit length, since a plain character pointer would end
    // at the NUL inside the word. A doubled backslash in the expected text is how a literal one is
    // told apart from an escape. The cut words still state their full length: "1" and 500000 zeros
    // are 500001 bytes.
    const struct {
        const char* what;
        std::string tail;
        std::string words;
    } cases[] = {
        {"an escape sequence", "start \x1b]0;owned\x07 1\n", "'\\x1b]0;owned\\x07' is not"},
        {"a NUL inside a word", std::string("goal 1 a\0b\n", 12), "'a\\x00b' is not a whole"},
        {"a backslash", "goal 1 \\x41\n", "'\\\\x41' is not"},
        {"a bytes above ASCII", "start \xc3\xa9 1\n", "'\\xc3\\xa9' is not"},
        // (A line of no keyword after the rows reads as a row of a grid of another size.)
        {"a 500 KB word", "start " + longWord + " 1\n",
         "'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww...' (500000 bytes) is not"},
        {"a 500 KB number", "goal 1" + std::string(500000, '0') + " 3\n",
         "column 1000000000000000000000000000000000000000... (500001 bytes) is outside"},
    };
    for (const auto& c : cases) {
        GridSetup setup;
        GridFileError error;
        EXPECT_FALSE(explorer::parseGridText(gridText({}, c.tail), setup, error)) << c.what;
        EXPECT_NE(error.message.find(c.words), std::string::npos)
            << c.what << ": " << error.message;
        // The bound holds for the half-megabyte words too, so the message's length does not grow
        // with the input.
        EXPECT_LT(error.message.size(), 200u) << c.what;
        for (const char byte : error.message) {
            // char may be signed; without the cast a byte such as 0xc3 would be reported as -61
            // and not as 195.
            const auto value = static_cast<unsigned char>(byte);
            EXPECT_TRUE(value >= 0x20 && value < 0x7f) << c.what << ": byte " << int{value};
        }
    }
}

// The optional lines set the choices they name and leave the others at their defaults; the
// file's own comments are kept, and a save writes them back with the choices that differ from
// the defaults.
TEST(GridFile, ChoicesAndCommentsReadAndWriteBack) {
    // The four choices stand in a different order from the one a save uses, and one comment
    // follows the markers, so the checks below see both being rearranged.
    const std::string text = "# my room\n# for the lesson\n" +
                             gridText({},
                                      "start 1 1\ngoal 5 5\n# after\nkey weighted\n"
                                      "diagonals both-open\nweight 2.5\nheuristic octile\n");
    GridSetup setup;
    explorer::GridFileChoices choices;
    GridFileError error;
    ASSERT_TRUE(explorer::parseGridText(text, setup, choices, error)) << error.message;
    EXPECT_EQ(choices.comments,
              (std::vector<std::string>{"# my room", "# for the lesson", "# after"}));
    EXPECT_EQ(choices.settings.choice, explorer::SearchChoice::Weighted);
    EXPECT_EQ(choices.settings.diagonals, search::DiagonalRule::BothOpen);
    EXPECT_EQ(choices.settings.heuristic, explorer::HeuristicChoice::Octile);
    EXPECT_EQ(choices.settings.weight, 2.5f);
    EXPECT_TRUE(choices.keyGiven && choices.diagonalsGiven && choices.heuristicGiven &&
                choices.weightGiven);

    const std::string saved = explorer::formatGridText(setup, choices);
    // Everything before the first full row of ground is the header. The start is at (1, 1) and no
    // weights are set, so row 0 is that row; the comment that followed the markers has moved up
    // here with the others.
    EXPECT_EQ(saved.substr(0, saved.find(std::string(kGridWidth, '.'))),
              "# my room\n# for the lesson\n# after\n");
    // A save has its own fixed order, heuristic before weight, whatever order the lines were read
    // in.
    EXPECT_NE(saved.find("goal 5 5\nkey weighted\ndiagonals both-open\nheuristic octile\n"
                         "weight 2.5\n"),
              std::string::npos)
        << saved;
    GridSetup back;
    explorer::GridFileChoices backChoices;
    ASSERT_TRUE(explorer::parseGridText(saved, back, backChoices, error)) << error.message;
    EXPECT_TRUE(back == setup);
    EXPECT_TRUE(backChoices.settings == choices.settings);
    EXPECT_EQ(backChoices.comments, choices.comments);

    // A file without them reads as the defaults, and the defaults write no line.
    explorer::GridFileChoices plain;
    ASSERT_TRUE(explorer::parseGridText(gridText({}, "start 1 1\n"), setup, plain, error));
    // The defaults alone could also come from lines that spell them out, so the given flags are
    // checked as well: they record which lines were present.
    EXPECT_TRUE(plain.settings == explorer::SearchSettings{});
    EXPECT_FALSE(plain.keyGiven || plain.diagonalsGiven || plain.heuristicGiven ||
                 plain.weightGiven);
    EXPECT_EQ(explorer::formatGridText(setup, plain), explorer::formatGridText(setup));
    // Only the lines a file gives replace what was chosen before.
    explorer::SearchSettings before;
    before.choice = explorer::SearchChoice::Breadth;
    before.weight = 4.0f;
    explorer::GridFileChoices some;
    ASSERT_TRUE(explorer::parseGridText(gridText({}, "weight 3\n"), setup, some, error));
    // Only the weight was given, so it turns from 4 to 3, while the key stays Breadth and is not
    // reset to the default held in some.
    const explorer::SearchSettings after = explorer::chosenSettings(before, some);
    EXPECT_EQ(after.choice, explorer::SearchChoice::Breadth);
    EXPECT_EQ(after.weight, 3.0f);

    // A two-frontier key is a key line like any other, and a file's key line replaces it.
    explorer::GridFileChoices bidi;
    ASSERT_TRUE(explorer::parseGridText(gridText({}, "key bidi-dijkstra\n"), setup, bidi, error))
        << error.message;
    // One word in the text sets two fields, the search and the two-frontier flag, and a save must
    // join them into the same word again.
    EXPECT_TRUE(bidi.settings.twoFrontiers);
    EXPECT_EQ(bidi.settings.choice, explorer::SearchChoice::Dijkstra);
    EXPECT_NE(explorer::formatGridText(setup, bidi).find("\nkey bidi-dijkstra\n"),
              std::string::npos);
    // The flag belongs to the key: a file saying astar has to switch off two frontiers chosen
    // earlier, or the search run would not be the one named.
    explorer::SearchSettings twoSided = before;
    twoSided.twoFrontiers = true;
    explorer::GridFileChoices oneSided;
    ASSERT_TRUE(explorer::parseGridText(gridText({}, "key astar\n"), setup, oneSided, error));
    EXPECT_FALSE(explorer::chosenSettings(twoSided, oneSided).twoFrontiers);
}

TEST(GridFile, TextOfASetupReadsBackTheSame) {
    GridSetup setup = makeAsciiSetup({"S.2#", "9..G"});
    // The short rows are padded to the demos' size, so a cell far outside them exists and can be
    // given a weight.
    setup.at(20, 10) = explorer::CellTerrain{1, 5.0f};
    std::string reason;
    // Checked before formatting, because only a setup that passes has a character for each of its
    // cells.
    ASSERT_TRUE(explorer::fitsGridText(setup, reason)) << reason;
    GridSetup back;
    GridFileError error;
    ASSERT_TRUE(explorer::parseGridText(explorer::formatGridText(setup), back, error))
        << error.message;
    EXPECT_TRUE(back == setup);
}

TEST(GridFile, SetupsTheTextCannotHoldAreNamed) {
    struct Case {
        const char* what;
        explorer::CellTerrain cell;
        const char* words;
    };
    // Ground is written as a dot or one digit, so only whole weights from 1 to 9 have a character;
    // 10 needs two digits and 2.5 has none.
    const std::vector<Case> cases = {
        {"ground of weight 10", {1, 10.0f}, "cell (4, 2) is ground of weight 10"},
        {"ground of weight 2.5", {1, 2.5f}, "weight 2.5"},
    };
    for (const Case& c : cases) {
        GridSetup setup;
        setup.at(4, 2) = c.cell;
        std::string reason;
        EXPECT_FALSE(explorer::fitsGridText(setup, reason)) << c.what;
        EXPECT_NE(reason.find(c.words), std::string::npos) << c.what << ": " << reason;
    }
    GridSetup wallStart;
    wallStart.startX = 3;
    wallStart.startY = 3;
    // The first value, 0, is what makes the cell a wall; its weight of 4 plays no part in the
    // refusal.
    wallStart.at(3, 3) = explorer::CellTerrain{0, 4.0f};
    std::string reason;
    EXPECT_FALSE(explorer::fitsGridText(wallStart, reason));
    EXPECT_NE(reason.find("on a wall"), std::string::npos) << reason;
    GridSetup wallGoal;
    wallGoal.goalX = 5;
    wallGoal.goalY = 1;
    wallGoal.at(5, 1) = explorer::CellTerrain{0, 10.0f};
    EXPECT_FALSE(explorer::fitsGridText(wallGoal, reason));
    // The whole text is compared although reason still held the start's message, so a refusal must
    // overwrite it and not append to it.
    EXPECT_EQ(reason, "the goal (5, 1) is on a wall; move it first");
    // A wall of any weight is written as a wall.
    GridSetup lightWall;
    lightWall.at(0, 0) = explorer::CellTerrain{0, 4.0f};
    EXPECT_TRUE(explorer::fitsGridText(lightWall, reason));
    const std::string text = explorer::formatGridText(lightWall);
    // With no comments of its own the setup is saved under one standard comment line, so cell (0,
    // 0) is the first character after the first line end.
    EXPECT_EQ(text[text.find('\n') + 1], '#');
}

TEST(GridFileOnDisk, SavedFileLoadsBackAndARefusedLoadKeepsTheSetup) {
    test_support::ScratchDir dir;
    const GridSetup setup = makeAsciiSetup({"S..", "#9G"});
    std::string message;
    ASSERT_TRUE(explorer::saveGridFile("room.txt", setup, message)) << message;
    GridSetup back;
    ASSERT_TRUE(explorer::loadGridFile("room.txt", back, message)) << message;
    EXPECT_TRUE(back == setup);

    // Nothing of the old file is lost when a save is refused.
    const std::vector<std::uint8_t> saved = test_support::readFileBytes("room.txt");
    GridSetup heavy = setup;
    // Ground of weight 10 has no character in the text, which is what makes the save fail.
    heavy.at(1, 0) = explorer::CellTerrain{1, 10.0f};
    EXPECT_FALSE(explorer::saveGridFile("room.txt", heavy, message));
    EXPECT_NE(message.find("not saved"), std::string::npos) << message;
    EXPECT_EQ(test_support::readFileBytes("room.txt"), saved);

    ASSERT_TRUE(test_support::writeFileText("bad.txt", "start 1 1\n"));
    GridSetup kept = setup;
    EXPECT_FALSE(explorer::loadGridFile("bad.txt", kept, message));
    EXPECT_EQ(message, "bad.txt:1:1: the file holds no rows of cells before this");
    EXPECT_TRUE(kept == setup);
}

TEST(GridFileOnDisk, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    test_support::ScratchDir dir;
    // Opening a FIFO to read normally blocks until something opens it to write. Nothing here does,
    // so a load that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    ASSERT_EQ(mkdir("folder", 0700), 0);
    struct Case {
        const char* path;
        const char* words;
    };
    for (const Case& c : {Case{"fifo", "not a regular file"}, Case{"folder", "not a regular file"},
                          Case{"missing.txt", "cannot open it"}}) {
        GridSetup setup;
        std::string message;
        EXPECT_FALSE(explorer::loadGridFile(c.path, setup, message)) << c.path;
        // rfind with position 0 matches only at the very start, so the message has to begin with
        // the path and not just contain it.
        EXPECT_EQ(message.rfind(std::string(c.path) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.words), std::string::npos) << message;
    }
}

// Damaged files of every kind (the fuzz label runs the long series from the same seed). The
// sanitizers of the test build watch every read.
TEST(GridFile, DamagedTextIsReadWholeOrRefusedAtAPlaceInsideIt) {
    int accepted = 0;
    test_support::readDamagedGridTexts(1312, 400, accepted);
    // Some damage leaves a readable file (a changed weight, a removed comment).
    EXPECT_GT(accepted, 0);
}

}  // namespace

namespace {

// Reads text, writes it back with its comments and choices, and reads that again: the same grid.
void expectSaveReopens(const std::string& text) {
    // The assertions are fatal but return only from this helper. A caller that loops has to ask
    // HasFatalFailure itself if it wants to stop.
    GridSetup setup;
    explorer::GridFileChoices choices;
    GridFileError error;
    ASSERT_TRUE(explorer::parseGridText(text, setup, choices, error)) << error.message << "\n"
                                                                      << text;
    const std::string saved = explorer::formatGridText(setup, choices);
    GridSetup back;
    explorer::GridFileChoices backChoices;
    ASSERT_TRUE(explorer::parseGridText(saved, back, backChoices, error))
        << error.line << ":" << error.column << ": " << error.message << "\nread from\n"
        << text << "\nsaved as\n"
        << saved;
    ASSERT_TRUE(back == setup) << saved;
    // Compared separately from the grid, since the settings are held in the choices and not in the
    // setup.
    ASSERT_TRUE(backChoices.settings == choices.settings) << saved;
    // Every comment comes back (a file without any gets the standard first line).
    ASSERT_EQ(backChoices.comments.size(), std::max<std::size_t>(choices.comments.size(), 1))
        << saved;
    // A second save writes what the first wrote.
    ASSERT_EQ(explorer::formatGridText(back, backChoices), saved);
}

TEST(GridFileSave, ACommentThatCouldReadAsARowIsWrittenAsAComment) {
    // A line of walls whose length differs from the first row's is kept as a comment: six walls
    // after rows of four cells. A save moves comments to the top, where a bare "######" could be
    // taken for the first row and set the width, so it gains a space after its "#". Stray \r bytes
    // at the end are dropped, but a trailing space stays. A lone "#" needs no change.
    const struct {
        const char* text;
        const char* savedFirstLine;
    } cases[] = {
        {"# my room\n....\n.#..\n######\nstart 0 0\ngoal 3 1\n", "# my room\n"},
        {"....\n.#..\n######\nstart 0 0\n", "# ######\n"},
        {"....\n.#..\n###\r\r\nstart 0 0\n", "# ###\n"},
        {"###\r\r\n....\n", "# ###\n"},
        {"....\n##\n", "# ##\n"},
        {"#\n....\n", "#\n"},
        {"# spaced \r\n....\n", "# spaced \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        expectSaveReopens(c.text);
        GridSetup setup;
        explorer::GridFileChoices choices;
        GridFileError error;
        ASSERT_TRUE(explorer::parseGridText(c.text, setup, choices, error));
        const std::string saved = explorer::formatGridText(setup, choices);
        EXPECT_EQ(saved.substr(0, saved.find('\n') + 1), c.savedFirstLine) << saved;
    }
}

// Random grids with comment lines of cell characters, spaces and line ends before, between and
// after the rows: whatever reads, saved, reads back to the same grid.
TEST(GridFileSave, EveryReadableTextSavesToATextThatReadsBackTheSame) {
    // mt19937 gives the same numbers for a seed on every platform, and they are reduced with %
    // rather than a library distribution, whose results may differ, so a failing round can be
    // repeated.
    std::mt19937 random(2027);
    const std::string cellBytes = ".#123456789";
    // "#" appears three times and \r twice among the ten characters, so lines that look like walls
    // or end in stray \r come up often.
    const std::string commentBytes = "#.#1# \t\r\rx";
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        const int width = 1 + static_cast<int>(random() % 7);
        const int height = 1 + static_cast<int>(random() % 5);
        std::vector<std::string> lines;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                row += cellBytes[random() % cellBytes.size()];
            }
            lines.push_back(row);
        }
        // The start is picked without looking at the cell, so it may fall on a wall; such a text
        // is refused and skipped below.
        lines.push_back("start " + std::to_string(random() % width) + " " +
                        std::to_string(random() % height));
        const int comments = static_cast<int>(random() % 4);
        for (int i = 0; i < comments; ++i) {
            std::string comment = "#";
            const int length = static_cast<int>(random() % 9);
            for (int k = 0; k < length; ++k) {
                comment += commentBytes[random() % commentBytes.size()];
            }
            // The + 1 lets a comment also land after the last line, behind the start marker.
            const std::size_t at = random() % (lines.size() + 1);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), comment);
        }
        std::string text;
        for (const std::string& line : lines) {
            // About one line in four ends in \r\n, so both endings occur within one text.
            text += line + (random() % 4 == 0 ? "\r\n" : "\n");
        }
        GridSetup setup;
        explorer::GridFileChoices choices;
        GridFileError error;
        // A refusal is no failure here: a comment such as "#.1" may read as a row of the wrong
        // length. Only texts that read have to survive a save.
        if (!explorer::parseGridText(text, setup, choices, error)) {
            continue;
        }
        ++read;
        expectSaveReopens(text);
        // A fatal failure in the helper does not end this loop; without the check the remaining
        // rounds would go on after the first bad text.
        if (HasFatalFailure()) {
            return;
        }
    }
    // Guards against a loop that skips nearly everything and passes without testing: over a third
    // of the 3000 texts must have been read.
    EXPECT_GT(read, 1000);
}

}  // namespace
