// The lesson's fragment: its exact text for a small lesson, the round trip of every cell a
// window can paint on grids of every size, its length and its limit, and the refusal of
// damaged and foreign fragments.
#include "lesson_link.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using explorer::CellTerrain;
using explorer::GridSetup;
using explorer::Lesson;
using explorer::SearchChoice;
using explorer::SearchSettings;

// Writes a lesson that is expected to be writable. The check is an EXPECT because a function with
// a return value can't use ASSERT; after a failure the test goes on with whatever the fragment
// holds, so look at the first message.
std::string encode(const Lesson& lesson) {
    std::string fragment;
    std::string error;
    EXPECT_TRUE(explorer::encodeLesson(lesson, fragment, error)) << error;
    return fragment;
}

// Every state a demo's painting leaves in a cell: ground or wall, holding the brush 1 to 10
// (the brush can be turned while a stroke paints, so walls and ground hold any of them).
CellTerrain anyPaintedCell(std::mt19937& random) {
    // One cell in three is a wall, and the weight is drawn for walls too, since a wall's weight
    // must survive the link. Braces evaluate their values from left to right, so a seed gives the
    // same cells each time.
    return CellTerrain{static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : 1),
                       static_cast<float>(1 + random() % 10)};
}

// Draws a lesson from what the format can carry and nothing else, so a failed round trip is a
// fault and not bad input. The order and number of draws decide every later lesson of a seed;
// adding a draw changes them all.
Lesson randomLesson(std::mt19937& random) {
    Lesson lesson;
    for (CellTerrain& cell : lesson.setup.cells) {
        cell = anyPaintedCell(random);
    }
    // Each marker is missing in about one lesson in four, independently of the other, so links
    // with one marker or none are covered. A marker may land on a wall.
    if (random() % 4 != 0) {
        lesson.setup.startX = static_cast<std::int32_t>(random() % kGridWidth);
        lesson.setup.startY = static_cast<std::int32_t>(random() % kGridHeight);
    }
    if (random() % 4 != 0) {
        lesson.setup.goalX = static_cast<std::int32_t>(random() % kGridWidth);
        lesson.setup.goalY = static_cast<std::int32_t>(random() % kGridHeight);
    }
    lesson.brush = static_cast<float>(1 + random() % 10);
    // About half the lessons have no explorer parts at all. Everything inside this block is drawn
    // only when there are settings.
    if (random() % 2 == 0) {
        explorer::SearchSettings settings;
        settings.choice = explorer::kSearchKinds[random() % explorer::kSearchChoiceCount].choice;
        settings.diagonals = explorer::kDiagonalRules[random() % explorer::kDiagonalRuleCount].rule;
        settings.heuristic = explorer::kHeuristics[random() % explorer::kHeuristicCount].heuristic;
        // Steps of 0.5 from 1.0 to 1.0 + 0.5 x 18 = 10.0, which is the whole range of weights the
        // decoder accepts.
        settings.weight = 1.0f + 0.5f * static_cast<float>(random() % 19);
        lesson.settings = settings;
        lesson.cheapestShown = random() % 2 == 0;
        if (random() % 2 == 0) {
            explorer::SideBySide sideBySide;
            // Gives 2 to 4 searches, the decoder's own limits. The bound n is drawn once, before
            // the loop; drawn in the condition it would change on every pass.
            for (std::uint32_t i = 0, n = 2 + random() % 3; i < n; ++i) {
                SearchSettings search;
                search.choice =
                    explorer::kSearchKinds[random() % explorer::kSearchChoiceCount].choice;
                search.diagonals =
                    explorer::kDiagonalRules[random() % explorer::kDiagonalRuleCount].rule;
                search.weight = 1.0f + 0.5f * static_cast<float>(random() % 19);
                sideBySide.searches.push_back(search);
            }
            sideBySide.by =
                random() % 2 == 0 ? explorer::CompareBy::Records : explorer::CompareBy::Closed;
            lesson.sideBySide = sideBySide;
        }
        lesson.nextPopShown = random() % 2 == 0;
        // Pace is 1 to 2000 ms and never 0, which the decoder refuses; a step of 0 is a proper
        // value and may be drawn.
        lesson.paceMs = static_cast<std::int32_t>(1 + random() % 2000);
        lesson.step = static_cast<std::int32_t>(random() % 5000);
    }
    return lesson;
}

// Written out by hand from the format: a wall run of three at (3, 1) ... (5, 1), one cell of
// weight 5 at (31, 19), the markers, the brush and the explorer's parts.
TEST(LessonLink, ASmallLessonReadsAsTheFormatWritesIt) {
    Lesson lesson;
    // Cells are written row by row, a letter for the kind and a count for the run. Lower case is
    // ground and upper case wall, a or A for weight 1 up to j or J for 10. Cell (3, 1) is number
    // 32 + 3 = 35, so a35 comes first, then J3 for the walls. The cell of weight 5 is the last,
    // number 639, which leaves 639 - 38 = 601 plain cells: a601, then e without a count because it
    // stands alone.
    for (std::int32_t x = 3; x <= 5; ++x) {
        lesson.setup.at(x, 1) = CellTerrain{0, 10.0f};
    }
    lesson.setup.at(31, 19) = CellTerrain{1, 5.0f};
    lesson.setup.startX = 0;
    lesson.setup.startY = 0;
    lesson.setup.goalX = 30;
    lesson.setup.goalY = 19;
    const std::string demoLink = "lesson=1&grid=a35J3a601e&start=0,0&goal=30,19";
    EXPECT_EQ(encode(lesson), demoLink);

    // The key, pace and step appear once they are set, even a step of 0, which is a place in the
    // trace and not the same as no step.
    lesson.brush = 7.0f;
    lesson.settings = explorer::SearchSettings{};
    lesson.settings->choice = SearchChoice::Distance;
    lesson.paceMs = 20;
    lesson.step = 0;
    EXPECT_EQ(encode(lesson), demoLink + "&brush=7&key=distance&pace=20&step=0")
        << "the demos' rules and distance are left out";
    // The parts come out in the format's order whatever order the fields were set in; without
    // that, two equal lessons could give different links.
    lesson.settings->choice = SearchChoice::Weighted;
    lesson.settings->diagonals = search::DiagonalRule::OneOpen;
    lesson.settings->heuristic = explorer::HeuristicChoice::Manhattan;
    lesson.settings->weight = 3.5f;
    lesson.cheapestShown = true;
    lesson.nextPopShown = true;
    const std::string explorerLink = demoLink +
                                     "&brush=7&key=weighted&diagonals=one-open&heuristic="
                                     "manhattan&weight=3.5&pace=20&step=0&cheapest=1&nextpop=1";
    EXPECT_EQ(encode(lesson), explorerLink);
    // A compared search left at its defaults shrinks to its key, "astar", while the other adds its
    // rule, distance and weight after colons. Commas part the searches, so neither sign can be
    // used inside a value.
    lesson.sideBySide = explorer::SideBySide{};
    lesson.sideBySide->searches = {SearchSettings{}, *lesson.settings};
    lesson.sideBySide->by = explorer::CompareBy::Closed;
    EXPECT_EQ(encode(lesson),
              explorerLink + "&compare=astar,weighted:one-open:manhattan:3.5&by=closed");

    // The browser's fragment comes with its '#', which the decoder accepts and the encoder does
    // not write.
    Lesson read;
    std::string error;
    ASSERT_TRUE(explorer::decodeLesson("#" + encode(lesson), read, error)) << error;
    EXPECT_EQ(read, lesson);
    // With neither marker nor settings only the version and the grid are left: 640 cells in a
    // single run.
    EXPECT_EQ(encode(Lesson{}), "lesson=1&grid=a640") << "a blank grid, nothing placed";
}

// An exercise rides at the end of a link; a link without one keeps its bytes and reads as no
// exercise.
TEST(LessonLink, AnExerciseRidesAtTheEndOfTheLink) {
    Lesson lesson;
    lesson.setup.startX = 0;
    lesson.setup.startY = 0;
    lesson.setup.goalX = 3;
    lesson.setup.goalY = 0;
    const std::string plain = "lesson=1&grid=a640&start=0,0&goal=3,0";
    ASSERT_EQ(encode(lesson), plain);
    // A count of 0 stands for no count given, and is written by leaving out the colon and the
    // number. The largest count, 10000, is included because the refusals below start one above it.
    const struct {
        explorer::QuizKind kind;
        std::int32_t count;
        const char* part;
    } cases[] = {
        {explorer::QuizKind::NextPop, 10, "&quiz=next-pop:10"},
        {explorer::QuizKind::NextPop, 0, "&quiz=next-pop"},
        {explorer::QuizKind::GAfter, 1, "&quiz=g-after:1"},
        {explorer::QuizKind::Switch, 10000, "&quiz=switch:10000"},
        {explorer::QuizKind::WrongTurn, 0, "&quiz=wrong-turn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        Lesson withExercise = lesson;
        withExercise.exercise = explorer::LessonExercise{c.kind, c.count};
        // Checked both ways: the exercise must be written to exactly these bytes, and these bytes
        // must read back to an equal lesson, including the 0 for a missing count.
        EXPECT_EQ(encode(withExercise), plain + c.part);
        Lesson read;
        std::string error;
        ASSERT_TRUE(explorer::decodeLesson(plain + c.part, read, error)) << error;
        EXPECT_EQ(read, withExercise);
    }
    Lesson read;
    std::string error;
    ASSERT_TRUE(explorer::decodeLesson(plain, read, error)) << error;
    EXPECT_FALSE(read.exercise.has_value());
    // Before the other parts, as a hand-made link may put it.
    ASSERT_TRUE(explorer::decodeLesson("lesson=1&quiz=switch:2&grid=a640", read, error)) << error;
    EXPECT_EQ(read.exercise, (explorer::LessonExercise{explorer::QuizKind::Switch, 2}));

    // Each part is added to a link known to be good, so the exercise alone can cause the refusal.
    // The counts cover zero, nothing at all, a leading zero, one past the limit, more digits than
    // an integer holds, a second colon and a sign.
    const struct {
        const char* part;
        const char* reason;
    } bad[] = {
        {"&quiz=next-hop:3",
         "the exercise 'next-hop' is none of next-pop, g-after, switch or "
         "wrong-turn"},
        {"&quiz=", "the exercise '' is none of"},
        {"&quiz=next-pop:0", "the exercise's count '0' is not 1 to 10000"},
        {"&quiz=next-pop:", "the exercise's count '' is not 1 to 10000"},
        {"&quiz=next-pop:01", "the exercise's count '01'"},
        {"&quiz=next-pop:10001", "the exercise's count '10001'"},
        {"&quiz=next-pop:99999999999999999999", "the exercise's count '99999999999999999999'"},
        {"&quiz=next-pop:3:4", "the exercise's count '3:4'"},
        {"&quiz=next-pop:-3", "the exercise's count '-3'"},
        {"&quiz=next-pop&quiz=switch", "it gives the quiz twice"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.part);
        // Starts as a blank lesson and must still be one after the refusal: the good parts before
        // the bad one may not leak into it.
        Lesson untouched;
        EXPECT_FALSE(explorer::decodeLesson(plain + c.part, untouched, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(untouched, Lesson{});
    }
}

// Mail and chat programs write a link's commas and colons as %2C and %3A: it reads as it was.
TEST(LessonLink, PercentEscapedCharactersReadAsThemselves) {
    Lesson lesson;
    lesson.setup.startX = 1;
    lesson.setup.startY = 2;
    lesson.setup.goalX = 30;
    lesson.setup.goalY = 19;
    lesson.settings = SearchSettings{};
    lesson.sideBySide = explorer::SideBySide{};
    lesson.sideBySide->searches = {SearchSettings{}, SearchSettings{}};
    lesson.sideBySide->searches[1].choice = SearchChoice::Weighted;
    // A rule other than the default is what brings a colon into the compared searches; with the
    // defaults alone the link would have none to escape.
    lesson.sideBySide->searches[1].diagonals = search::DiagonalRule::OneOpen;
    const std::string link = encode(lesson);
    // Without these two signs in the link the replacements below would change nothing, and the
    // test would pass without testing the escapes.
    ASSERT_NE(link.find(','), std::string::npos);
    ASSERT_NE(link.find(':'), std::string::npos);
    // Both cases of the hex digits are tried. The escaped '=' and '&' separate the parts
    // themselves, so they must be turned back before the fragment is split.
    const struct {
        char character;
        const char* escape;
    } escapes[] = {{',', "%2C"}, {',', "%2c"}, {':', "%3A"}, {'=', "%3D"}, {'&', "%26"}};
    for (const auto& e : escapes) {
        // Replaces every occurrence of the one character, so a link with several commas is escaped
        // throughout.
        std::string escaped;
        for (char c : link) {
            escaped += c == e.character ? std::string(e.escape) : std::string(1, c);
        }
        Lesson read;
        std::string error;
        EXPECT_TRUE(explorer::decodeLesson("#" + escaped, read, error)) << escaped << ": " << error;
        EXPECT_EQ(read, lesson) << escaped;
    }
}

TEST(LessonLink, EveryPaintedLessonComesBackExactlyAndWellUnderAThousandCharacters) {
    // A fixed seed, so a failing round fails again on the next run and the fragment in the message
    // can be reproduced.
    std::mt19937 random(24);
    std::size_t longest = 0;
    for (int round = 0; round < 300; ++round) {
        const Lesson lesson = randomLesson(random);
        const std::string fragment = encode(lesson);
        longest = std::max(longest, fragment.size());
        Lesson read;
        std::string error;
        ASSERT_TRUE(explorer::decodeLesson(fragment, read, error)) << fragment << ": " << error;
        ASSERT_EQ(read, lesson) << fragment;
        // Equal lessons must also give equal text: reading a link and writing it again may not
        // change a byte.
        ASSERT_EQ(encode(read), fragment);
    }
    // Random cells are the longest grids, at most one letter a cell; every other part at its
    // longest (four compared searches with every rule) adds 312, so no lesson reaches 1,000.
    EXPECT_LE(longest, 952u);
}

// A grid of another size than the demos' carries its size; the demos' own never does, so the
// links written before other sizes were carried keep their bytes.
TEST(LessonLink, AGridOfAnySizeComesBackWithItsSizeAndMarkersAnywhere) {
    // The sizes on either side of the demos' 32 x 20 differ from it in one direction each, which
    // shows that both are compared. 2048 is the longest side accepted, and 1 x 1 is the smallest
    // grid.
    const struct {
        std::int32_t width;
        std::int32_t height;
        const char* size;  // the part written, or "" for none
    } cases[] = {
        {32, 20, ""},          {1, 1, "&size=1x1"},         {8, 6, "&size=8x6"},
        {33, 20, "&size=33x20"}, {32, 21, "&size=32x21"},   {100, 75, "&size=100x75"},
        {2048, 1, "&size=2048x1"}, {1, 2048, "&size=1x2048"}, {512, 512, "&size=512x512"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Lesson lesson;
        lesson.setup = GridSetup(c.width, c.height);
        // A wall down the middle column with a door at the bottom, dear ground at the top
        // right, the start and the goal in the two far corners.
        for (std::int32_t y = 0; y + 1 < c.height; ++y) {
            lesson.setup.at(c.width / 2, y) = CellTerrain{0, 10.0f};
        }
        // Set after the wall on purpose: in a grid one column wide the top cell belongs to both,
        // and the dear ground wins. In such a grid the start and the goal also share the bottom
        // cell, which a link can carry.
        lesson.setup.at(c.width - 1, 0) = CellTerrain{1, 7.0f};
        lesson.setup.startX = 0;
        lesson.setup.startY = c.height - 1;
        lesson.setup.goalX = c.width - 1;
        lesson.setup.goalY = c.height - 1;
        lesson.settings = SearchSettings{};
        lesson.step = 3;
        const std::string fragment = encode(lesson);
        // A match at place 0 means the fragment begins this way. As "&grid=" must follow directly,
        // the row with an empty size proves that no size is written for the demos' grid.
        EXPECT_EQ(fragment.rfind(std::string("lesson=1") + c.size + "&grid=", 0), 0u) << fragment;
        // Long runs keep large grids short: at 512 x 512 each wall row takes five characters,
        // "a511J", about 2,600 in all.
        EXPECT_LE(fragment.size(), explorer::kLessonLinkLimit);
        Lesson read;
        std::string error;
        ASSERT_TRUE(explorer::decodeLesson(fragment, read, error)) << fragment << ": " << error;
        EXPECT_EQ(read, lesson);
        EXPECT_EQ(encode(read), fragment);
    }
    // The size may come anywhere, as every other part, and the demos' size written out reads as
    // the demos' grid.
    Lesson read;
    std::string error;
    // 47 cells and one b make the 48 of an 8 x 6 grid, and the b is cell (7, 5). Grid and goal
    // stand before the size here, so neither can be judged until the whole fragment has been
    // split.
    ASSERT_TRUE(explorer::decodeLesson("lesson=1&grid=a47b&goal=7,5&size=8x6", read, error))
        << error;
    EXPECT_EQ(read.setup.width, 8);
    EXPECT_EQ(read.setup.at(7, 5).weight, 2.0f);
    EXPECT_EQ(read.setup.goalX, 7);
    ASSERT_TRUE(explorer::decodeLesson("lesson=1&size=32x20&grid=a640", read, error)) << error;
    // A size that says what is already the default is accepted when read and dropped when written.
    EXPECT_EQ(encode(read), "lesson=1&grid=a640");
}

// A cell of each kind after the other makes the longest text for its cells: the lesson at the
// limit is written and read, one character more is refused both ways, saying the limit.
TEST(LessonLink, ALessonUpToTheLimitIsCarriedAndALongerOneSaysTheLimit) {
    // The first cells alternate between weights 2 and 1, so no two join into a run and each costs
    // one letter; the rest of the grid is one run. The parameter therefore sets the length almost
    // character by character.
    const auto lessonOf = [](std::int32_t mixed) {
        Lesson lesson;
        lesson.setup = GridSetup(2048, 8);
        for (std::int32_t i = 0; i < mixed; ++i) {
            lesson.setup.cells[static_cast<std::size_t>(i)] = CellTerrain{1, i % 2 == 0 ? 2.0f : 1.0f};
        }
        return lesson;
    };
    // Starts safely under the limit. The text before the cells takes 26 characters and the last
    // run 5, and an even number of mixed cells is as long as the odd number before it, because its
    // last cell joins the plain run. So 7968 gives 7,998 characters, 7969 and 7970 both give
    // 8,000, and 7971 gives 8,002: the loop ends at 7970.
    std::int32_t mixed = 7900;
    std::string fragment;
    std::string error;
    while (explorer::writeLesson(lessonOf(mixed + 1), fragment, error) ==
           explorer::LessonWriting::Written) {
        ++mixed;
    }
    ASSERT_EQ(explorer::writeLesson(lessonOf(mixed), fragment, error),
              explorer::LessonWriting::Written)
        << error;
    // The loop only finds where writing stops; this makes sure that it stops at the limit itself
    // and not somewhere below it.
    EXPECT_EQ(fragment.size(), explorer::kLessonLinkLimit);
    Lesson read;
    // The '#' makes this 8,001 characters, and it is still read: the sign is not counted.
    ASSERT_TRUE(explorer::decodeLesson("#" + fragment, read, error)) << error;
    EXPECT_EQ(read, lessonOf(mixed));

    // Holds a known text to show that a refusal leaves the caller's fragment alone.
    std::string untouched = "untouched";
    EXPECT_EQ(explorer::writeLesson(lessonOf(mixed + 1), untouched, error),
              explorer::LessonWriting::TooLong);
    EXPECT_EQ(error,
              "the lesson of this 2048 x 8 grid is longer than the 8,000 characters a link holds");
    EXPECT_EQ(untouched, "untouched");
    EXPECT_FALSE(explorer::encodeLesson(lessonOf(mixed + 1), untouched, error));
    // The 2048 x 2048 grid of mixed cells is refused without all its text being written.
    Lesson largest;
    largest.setup = GridSetup(2048, 2048);
    // Every second cell differs, and since a row has an even number of cells the pattern also
    // holds from one row to the next. No run is longer than one cell, so the full text would need
    // over four million letters.
    for (std::size_t i = 0; i < largest.setup.cellCount(); i += 2) {
        largest.setup.cells[i].weight = 3.0f;
    }
    EXPECT_EQ(explorer::writeLesson(largest, untouched, error), explorer::LessonWriting::TooLong);

    Lesson before;
    // The extra letter would also make one cell too many, but the length is judged first and the
    // message says so.
    EXPECT_FALSE(explorer::decodeLesson(fragment + "b", before, error));
    EXPECT_EQ(error, "it is 8001 characters long, more than a lesson's 8,000");
    EXPECT_EQ(before, Lesson{});
}

// Each case takes a blank lesson, which can be written, and breaks one thing in it, so the reason
// found must come from that change.
TEST(LessonLink, WhatALinkCannotCarryIsRefusedWhenWritten) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; one that needs a
        // capture would not convert to it.
        void (*damage)(Lesson&);
        // Part of the message, not all of it. In the last case the goal's row was never set and
        // shows as -1, the mark of a missing coordinate: a marker needs both or neither.
        const char* reason;
    } cases[] = {
        {"a weight between whole numbers", [](Lesson& l) { l.setup.at(2, 3).weight = 2.5f; },
         "cell (2, 3) holds weight 2.5"},
        {"a weight above 10", [](Lesson& l) { l.setup.at(0, 0).weight = 11.0f; }, "cell (0, 0)"},
        {"a weight below 1", [](Lesson& l) { l.setup.at(0, 0).weight = 0.0f; }, "cell (0, 0)"},
        {"a walkable byte other than 0 and 1", [](Lesson& l) { l.setup.at(1, 0).walkable = 2; },
         "walkable 2"},
        {"a brush of 11", [](Lesson& l) { l.brush = 11.0f; }, "brush"},
        {"a start off the grid", [](Lesson& l) { l.setup.startX = 32, l.setup.startY = 0; },
         "the start (32, 0) is off the grid"},
        {"a goal with one coordinate", [](Lesson& l) { l.setup.goalX = 3; },
         "the goal (3, -1) is off the grid"},
    };
    for (const auto& c : cases) {
        Lesson lesson;
        c.damage(lesson);
        std::string fragment = "untouched";
        std::string error;
        // The refusal has to leave the fragment as it was, so a caller never holds half a link.
        EXPECT_FALSE(explorer::encodeLesson(lesson, fragment, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(fragment, "untouched") << c.what;
    }
}

TEST(LessonLink, DamagedAndForeignFragmentsAreRefusedWithWhatIsWrong) {
    const std::string grid = "&grid=a640";
    // A std::string and not a char pointer, because one case holds a zero byte and passes its
    // length, 23, to keep what follows. Several numbers are picked to look right if they wrapped
    // at 32 bits: 4294967936 is 2^32 + 640, a full grid, and 4294967328 is 2^32 + 32, the demos'
    // width. The step 2147483648 is one more than a signed 32-bit number holds. The 9,014 and
    // 30,015 character cases have bad grids too, yet must be refused for their length.
    const struct {
        std::string fragment;
        const char* reason;
    } cases[] = {
        {"", "has no '='"},
        {"#", "has no '='"},
        {"grid=a640", "not a lesson's link"},
        {"lesson=2" + grid, "version 2, made by a newer page; this page reads version 1"},
        {"lesson=0" + grid, "version '0' is not a number from 1"},
        {"lesson=01" + grid, "version '01'"},
        {"lesson=99999999999999999999" + grid, "version '99999999999999999999'"},
        {"lesson=1", "it has no grid"},
        {"lesson=1&start=1,1", "it has no grid"},
        {"lesson=1&grid=a639", "holds 639 cells, not 640 (it was cut short)"},
        {"lesson=1&grid=a641", "count that is not 1 to 640"},
        {"lesson=1&grid=a600a41", "holds more than its 640 cells"},
        {"lesson=1&grid=a0a640", "count that is not 1 to 640"},
        {"lesson=1&grid=a0640", "count that is not 1 to 640"},
        {"lesson=1&grid=a4294967936", "count that is not 1 to 640"},
        {"lesson=1&grid=", "holds 0 cells"},
        {"lesson=1&grid=k640", "'k' at place 1"},
        {"lesson=1&grid=a639K", "'K' at place 5"},
        {"lesson=1&grid=64a", "'6' at place 1"},
        {"lesson=1&grid=a320%zza320", "'%' at place 5"},
        {"lesson=1&grid=a320%20a320", "' ' at place 5"},
        {std::string("lesson=1&grid=a320\0a320", 23), "byte 0x00 at place 5"},
        {"lesson=1&grid=a320 a320", "' ' at place 5"},
        {"lesson=1" + grid + "&start=32,0", "the start '32,0' is off the 32 x 20 grid"},
        {"lesson=1" + grid + "&goal=0,20", "the goal '0,20' is off the 32 x 20 grid"},
        {"lesson=1" + grid + "&start=-1,0", "the start '-1,0' is not a cell's column,row"},
        {"lesson=1" + grid + "&start=1", "is not a cell's column,row"},
        {"lesson=1" + grid + "&start=1,2,3", "is not a cell's column,row"},
        {"lesson=1" + grid + "&start=1;2", "is not a cell's column,row"},
        {"lesson=1" + grid + "&goal=", "the goal '' is not a cell's column,row"},
        {"lesson=1" + grid + "&start=99999999999,1", "is not a cell's column,row"},
        {"lesson=1" + grid + "&brush=0", "the brush '0' is not a weight from 1 to 10"},
        {"lesson=1" + grid + "&brush=11", "the brush '11'"},
        {"lesson=1" + grid + "&brush=2.5", "the brush '2.5'"},
        {"lesson=1" + grid + "&key=bfs",
         "the key 'bfs' is none of direction, distance, astar, "
         "dijkstra, breadth, weighted, bidi-astar, bidi-dijkstra, bidi-breadth, jps, ida, theta or lpa"},
        {"lesson=1" + grid + "&diagonals=some",
         "the diagonals 'some' are none of always, "
         "one-open, both-open or never"},
        {"lesson=1" + grid + "&heuristic=",
         "the heuristic '' is none of euclidean, octile, "
         "chebyshev, manhattan or zero"},
        {"lesson=1" + grid + "&weight=2.25", "the weight '2.25' is not 1 to 10 in steps of 0.5"},
        {"lesson=1" + grid + "&weight=10.5", "the weight '10.5'"},
        {"lesson=1" + grid + "&weight=0.5", "the weight '0.5'"},
        {"lesson=1" + grid + "&weight=nan", "the weight 'nan'"},
        {"lesson=1" + grid + "&key=astar&key=astar", "gives the key twice"},
        {"lesson=1" + grid + "&cheapest=0", "the part 'cheapest' is '0', not 1"},
        {"lesson=1" + grid + "&nextpop=yes", "the part 'nextpop' is 'yes', not 1"},
        {"lesson=1" + grid + "&compare=astar",
         "the compared searches 'astar' are not right: it "
         "compares at least 2 searches"},
        {"lesson=1" + grid + "&compare=astar,astar,astar,astar,astar", "at most 4 searches"},
        {"lesson=1" + grid + "&compare=astar,a", "'a' is not a key"},
        {"lesson=1" + grid + "&compare=astar,astar:never:never", "'never' in 'astar:never:never'"},
        {"lesson=1" + grid + "&by=closed",
         "it says how compared searches are stepped but "
         "compares none"},
        {"lesson=1" + grid + "&compare=astar,dijkstra&by=cells",
         "stepped by records or closed, "
         "not 'cells'"},
        {"lesson=1" + grid + "&key=", "the key ''"},
        {"lesson=1" + grid + "&pace=0", "the pace '0' is not 1 to 60000 ms"},
        {"lesson=1" + grid + "&pace=60001", "the pace '60001'"},
        {"lesson=1" + grid + "&step=-1", "the step '-1' is not a whole number of records"},
        {"lesson=1" + grid + "&step=2147483648", "the step '2147483648'"},
        {"lesson=1" + grid + "&step=1e3", "the step '1e3'"},
        {"lesson=1" + grid + "&colour=red", "a part 'colour' that a lesson does not have"},
        {"lesson=1" + grid + "&grid=a640", "gives the grid twice"},
        {"lesson=1" + grid + "&start=1,1&start=2,2", "gives the start twice"},
        {"lesson=1" + grid + "&", "the part '' has no '='"},
        {"lesson=1&&grid=a640", "the part '' has no '='"},
        {"lesson=1" + grid + "&key", "the part 'key' has no '='"},
        {"lesson=1" + grid + "&start=" + std::string(100, '9'),
         "the start '"
         "9999999999999999999999999999999999999999"
         "...' (100 bytes) is not"},
        {"lesson=1&grid=" + std::string(9000, 'a'),
         "9014 characters long, more than a "
         "lesson's 8,000"},
        {"lesson=1&grid=a" + std::string(30000, '%'), "30015 characters long"},
        {"lesson=1&size=8x6" + grid, "has a count that is not 1 to 48"},
        {"lesson=1&size=8x6&grid=a40a9", "holds more than its 48 cells"},
        {"lesson=1&size=8x6&grid=a47", "holds 47 cells, not 48 (it was cut short)"},
        {"lesson=1&size=64x40" + grid, "holds 640 cells, not 2560 (it was cut short)"},
        {"lesson=1&size=8x6&grid=a48&start=8,0", "the start '8,0' is off the 8 x 6 grid"},
        {"lesson=1&grid=a48&size=8x6&goal=0,6", "the goal '0,6' is off the 8 x 6 grid"},
        {"lesson=1&size=64x40&grid=a2560&start=32,0&size=64x40", "gives the size twice"},
        {"lesson=1&size=0x20" + grid, "the size '0x20' is not columns x rows (as 64x40), each 1 "
                                      "to 2048"},
        {"lesson=1&size=20x0" + grid, "the size '20x0'"},
        {"lesson=1&size=2049x1" + grid, "the size '2049x1'"},
        {"lesson=1&size=1x2049" + grid, "the size '1x2049'"},
        {"lesson=1&size=4294967328x20" + grid, "the size '4294967328x20'"},
        {"lesson=1&size=99999999999999999999x1" + grid, "the size '99999999999999999999x1'"},
        {"lesson=1&size=2048x2048&grid=a4194305", "count that is not 1 to 4194304"},
        {"lesson=1&size=-8x6" + grid, "the size '-8x6'"},
        {"lesson=1&size=8X6" + grid, "the size '8X6'"},
        {"lesson=1&size=8x6x2" + grid, "the size '8x6x2'"},
        {"lesson=1&size=8,6" + grid, "the size '8,6'"},
        {"lesson=1&size=08x6" + grid, "the size '08x6'"},
        {"lesson=1&size=8x" + grid, "the size '8x'"},
        {"lesson=1&size=x6" + grid, "the size 'x6'"},
        {"lesson=1&size=" + grid, "the size ''"},
    };
    for (const auto& c : cases) {
        Lesson lesson;
        // Sets a value by hand, so that a decoder which cleared or partly filled the lesson before
        // refusing would be caught by the comparison below.
        lesson.brush = 3.0f;
        const Lesson before = lesson;
        std::string error;
        EXPECT_FALSE(explorer::decodeLesson(c.fragment, lesson, error)) << c.fragment;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.fragment << ": " << error;
        EXPECT_EQ(lesson, before) << "a refused fragment leaves the lesson as it was";
    }
}

// Each cut and each changed character of good links: whatever comes out is either refused or a
// lesson inside the grid's bounds, which writes back to a fragment that reads the same.
TEST(LessonLink, CutAndChangedLinksAreReadSafely) {
    std::mt19937 random(7);
    // Picked to land near what the format means: the first and last letters of both cases, k and K
    // just past them, digits, the separators, the escape sign, the x of a size, and a control
    // character.
    const std::string alphabet = "aAjJkK09=&,#%-x\x7f";
    std::vector<std::string> goods;
    for (int round = 0; round < 20; ++round) {
        goods.push_back(encode(randomLesson(random)));
    }
    // Grids of other sizes, whose size part is damaged too.
    goods.push_back("lesson=1&size=8x6&grid=a20B3c25&start=0,5&goal=7,0&key=astar&step=4");
    goods.push_back("lesson=1&size=100x3&grid=J150a150&start=99,2&goal=0,2");
    for (const std::string& good : goods) {
        std::vector<std::string> damaged;
        // The first cut is at 0 and gives the empty fragment. Every third place is enough to end
        // inside names, numbers and runs alike.
        for (std::size_t cut = 0; cut < good.size(); cut += 3) {
            damaged.push_back(good.substr(0, cut));
        }
        for (int change = 0; change < 200; ++change) {
            std::string text = good;
            // The character drawn may be the one already there, so some of these are still good
            // links and take the accepted path below.
            text[random() % text.size()] = alphabet[random() % alphabet.size()];
            damaged.push_back(text);
        }
        for (const std::string& text : damaged) {
            Lesson lesson;
            std::string error;
            // Both outcomes are fine, but a refusal must say why; the remaining checks apply only
            // to what was accepted.
            if (!explorer::decodeLesson(text, lesson, error)) {
                EXPECT_FALSE(error.empty()) << text;
                continue;
            }
            const GridSetup& setup = lesson.setup;
            // The size and the cells come from different parts of the link, so damage to one must
            // not leave a grid whose cell count disagrees with its sides; code that indexes by
            // column and row depends on this.
            EXPECT_EQ(setup.cellCount(), static_cast<std::size_t>(setup.width) *
                                             static_cast<std::size_t>(setup.height))
                << text;
            // A marker is either absent or on the grid. A changed digit can move one past the
            // edge, and such a link has to be refused.
            EXPECT_TRUE(!setup.hasStart() || setup.contains(setup.startX, setup.startY)) << text;
            EXPECT_TRUE(!setup.hasGoal() || setup.contains(setup.goalX, setup.goalY)) << text;
            Lesson again;
            // An accepted lesson must also be one the encoder can write. Lessons are compared and
            // not texts, because a changed link may say the same thing in other words than the
            // encoder would use.
            ASSERT_TRUE(explorer::decodeLesson(encode(lesson), again, error)) << text;
            EXPECT_EQ(again, lesson) << text;
        }
    }
}

}  // namespace
