// The explorer's lesson: the link of a window opens the same picture in a fresh one, a lesson it
// cannot show changes nothing, and the desktop's --link is the link of the window the same
// options open.
#include "explorer_lesson.h"
#include "explorer_app.h"
#include "explorer_startup.h"
#include "window_exercises.h"

#include "app_state.h"
#include "ascii_setup.h"
#include "corridor_setup.h"
#include "demo_fixture.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_window_fixture.h"
#include "file_bytes.h"
#include "grid_file.h"
#include "screen.h"
#include "search_settings_of.h"
#include "stepped_clock.h"
#include "test_frame_driver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// One state object serves every test here, so whatever a test leaves in it would reach the next
// one; freshWindow puts it back before each body runs.
explorer::ExplorerState& explorerState = explorer_test::windowState();
const test_support::FrameDriver& input = explorer_test::windowInput();
using explorer::Lesson;
using explorer::SearchChoice;

// A room with a wall to go round and dear ground, 30 to 60 records for each key.
const std::vector<std::string> kRoom = {
    "S.....#.....",
    "..###.#.55..",
    "....#...55.G",
    "....#.#.....",
};

// The whole window's pixels as the next pass would show them.
std::vector<Uint8> windowPixels() {
    // Drawing first matters: the surface otherwise still holds the last frame drawn, and two
    // states would compare equal or different by what was painted before.
    explorer::drawExplorer(explorerState);
    SDL_Surface* surface = demoScreen->surface;
    SDL_LockSurface(surface);
    const auto* first = static_cast<const Uint8*>(surface->pixels);
    // The copy spans pitch times height bytes, so it takes in whatever padding a row ends with. It
    // has to be made between lock and unlock, because the pixel pointer is good just for that
    // time.
    std::vector<Uint8> pixels(first, first + surface->pitch * surface->h);
    SDL_UnlockSurface(surface);
    return pixels;
}

// The helper returns a value, so it checks with EXPECT_TRUE; gtest's ASSERT macros work only in
// functions returning void. A lesson that fails to encode therefore marks the test failed and the
// caller goes on with whatever fragment holds.
std::string encode(const Lesson& lesson) {
    std::string fragment;
    std::string error;
    EXPECT_TRUE(explorer::encodeLesson(lesson, fragment, error)) << error;
    return fragment;
}

// Gives each test a blank window and a way to open a link in another blank one. Both windows are
// the same global state reset in between, so a test must save the picture, link or step it wants
// to compare before it opens the link.
class ExplorerLesson : public explorer_test::ExplorerWindowTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since freshWindow works on the window state that the base
        // class is there to look after.
        ExplorerWindowTest::SetUp();
        freshWindow();
    }

    void TearDown() override {
        // Just some of the tests write room.txt. Where it does not exist the call fails and its
        // result is ignored, so the removal can stand here for all of them.
        std::remove("room.txt");
        ExplorerWindowTest::TearDown();
    }

    // As a page that has just started: a blank grid, nothing chosen.
    static void freshWindow() {
        // Three holders of state are reset, not one: the demos' global state, the grid installed
        // in it and the explorer's own state. Leaving one out would let the window a link came
        // from show through and make a comparison pass for the wrong reason.
        demo::resetAppState();
        explorer::installDemoSetup(explorer::GridSetup{});
        explorer::resetExplorerState(explorerState, "grid.txt");
        explorer::attachWindowState(&explorerState);
    }

    // Opens a fragment in a fresh window, as a page opens its address.
    static bool openInFreshWindow(const std::string& fragment, std::string& error) {
        // The reset comes before decoding, so the old window is gone even when the fragment is
        // bad. After a failed decode the && skips the opening, and error keeps the decoder's
        // reason.
        freshWindow();
        Lesson lesson;
        return explorer::decodeLesson(fragment, lesson, error) &&
               explorer::openExplorerLesson(explorerState, lesson, error);
    }
};

TEST_F(ExplorerLesson, TheLinkOfAWindowShowsTheSamePictureInAFreshOne) {
    // One window to link to. The settings, the step, the pace, the brush and the marks vary
    // together, so that each of them has to travel through the link.
    struct Case {
        const char* what;
        explorer::SearchSettings settings;
        int steps;  // how far from the end the window is stepped back; -1: no search shown
        int paceChanges;
        float brush;
        bool marks;  // the cheapest path and the next pop drawn
    };
    // The grid gives 30 to 60 records for each key, so stepping back 11 or 7 lands inside the
    // search, while 100000 is far past its start.
    const Case cases[] = {
        {"the end of A*", settingsOf(SearchChoice::AStar), 0, 0, 1.0f, false},
        {"distance stepped back, faster, brush 6", settingsOf(SearchChoice::Distance), 11, 2, 6.0f,
         false},
        {"direction at its start, slowest", settingsOf(SearchChoice::DirectionSign), 100000, -3,
         10.0f, false},
        {"no search, a brush of walls", settingsOf(SearchChoice::Distance), -1, 0, 10.0f, false},
        {"weighted A* 3.5 by Manhattan without corner cutting, marks drawn",
         settingsOf(SearchChoice::Weighted, search::DiagonalRule::BothOpen,
                    explorer::HeuristicChoice::Manhattan, 3.5f),
         0, 0, 1.0f, true},
        {"breadth-first four-connected, mid-search with the next pop",
         settingsOf(SearchChoice::Breadth, search::DiagonalRule::Never,
                    explorer::HeuristicChoice::Zero),
         7, 1, 2.0f, true},
    };
    for (const Case& c : cases) {
        freshWindow();
        explorer::installDemoSetup(makeAsciiSetup(kRoom));
        appState.brush = c.brush;
        // The whole settings go in before the run, because runSearch is handed just the key; the
        // diagonal rule, the heuristic and the weight have to be in place by then.
        explorerState.settings = c.settings;
        explorer::runSearch(explorerState, c.settings.choice);
        // The search is run and then dropped even for the case without one, so its window has a
        // chosen key but no trace, and the link must keep the two apart.
        if (c.steps < 0) {
            explorer::dropTrace(explorerState);
        } else {
            // With 100000 steps the target is far below zero and the case leans on goToStep to
            // keep the step in range. That is why the step is read back below instead of being
            // worked out here.
            explorer::goToStep(explorerState, explorerState.step - c.steps);
        }
        // The index is moved directly, with no range check here, so a new case must pick a change
        // that stays within the list of paces.
        explorerState.paceIndex += c.paceChanges;
        explorerState.cheapestShown = c.marks;
        explorerState.nextPopShown = c.marks;
        // Picture, link and step are all taken now, because opening the link resets the very state
        // they are read from.
        const std::vector<Uint8> shown = windowPixels();
        const std::string fragment = encode(explorer::currentExplorerLesson(explorerState));
        const std::int32_t step = explorerState.step;

        std::string error;
        ASSERT_TRUE(openInFreshWindow(fragment, error)) << c.what << ": " << error;
        EXPECT_EQ(explorerState.step, step) << c.what;
        EXPECT_EQ(explorerState.hasTrace, c.steps >= 0) << c.what;
        EXPECT_EQ(explorerState.settings, c.settings) << c.what;
        // Comparing inside EXPECT_TRUE keeps a failure short: EXPECT_EQ would try to print the two
        // pixel vectors. The fragment is shown instead, which is enough to open the case by hand.
        EXPECT_TRUE(windowPixels() == shown) << c.what << ": " << fragment;
        // Encoding the reopened window again catches a value that the link carries but the picture
        // does not show.
        EXPECT_EQ(encode(explorer::currentExplorerLesson(explorerState)), fragment) << c.what;
    }
}

TEST_F(ExplorerLesson, SearchesSideBySideComeBackAtTheirSharedStep) {
    for (const explorer::CompareBy by :
         {explorer::CompareBy::Records, explorer::CompareBy::Closed}) {
        freshWindow();
        explorer::installDemoSetup(makeAsciiSetup(kRoom));
        // The three searches differ in how much the link has to spell out. In the fragment checked
        // below, the rule Never is written as astar:never, the heuristic and weight as
        // weighted:octile:4, and the rule Always of the third search does not appear.
        explorerState.sideBySide.searches = {
            settingsOf(SearchChoice::Breadth),
            settingsOf(SearchChoice::AStar, search::DiagonalRule::Never),
            settingsOf(SearchChoice::Weighted, search::DiagonalRule::Always,
                       explorer::HeuristicChoice::Octile, 4.0f)};
        explorerState.sideBySide.by = by;
        explorer::startComparing(explorerState);
        // Comparing starts with the window at the last shared step, so the step read here is also
        // the number of shared steps. The refusal message at the end of the loop confirms it.
        const std::int32_t end = explorerState.step;
        // Halfway, rounded down: with 41 shared steps this would be step 20. A step away from both
        // ends shows that the link's step is really used.
        explorer::goToStep(explorerState, end / 2);
        const std::vector<Uint8> shown = windowPixels();
        const std::string fragment = encode(explorer::currentExplorerLesson(explorerState));
        EXPECT_NE(fragment.find("&compare=breadth,astar:never,weighted:octile:4"),
                  std::string::npos)
            << fragment;

        std::string error;
        ASSERT_TRUE(openInFreshWindow(fragment, error)) << error;
        EXPECT_TRUE(explorerState.comparing);
        EXPECT_EQ(explorerState.step, end / 2);
        EXPECT_TRUE(windowPixels() == shown) << fragment;

        // Everything but the step comes from the window just opened, so the step is the one reason
        // to refuse the lesson. The end itself is a valid step, which makes end + 1 the smallest
        // bad one.
        Lesson pastEnd = explorer::currentExplorerLesson(explorerState);
        pastEnd.step = end + 1;
        EXPECT_FALSE(explorer::openExplorerLesson(explorerState, pastEnd, error));
        EXPECT_EQ(error, "its step " + std::to_string(end + 1) +
                             " is past the end of the searches, which have " + std::to_string(end) +
                             " shared steps");
    }
}

// v shows the demos' three keys and Dijkstra's side by side under the rules in use, b steps
// them by cells closed, the stepping keys move them together, and v goes back to one search.
TEST_F(ExplorerLesson, TheWindowsKeysCompareStepAndLeaveTheSearchesSideBySide) {
    explorer::installDemoSetup(makeAsciiSetup(kRoom));
    // Set before v is pressed, so that the added Dijkstra search can be checked for having taken
    // over the rule in use.
    explorerState.settings.diagonals = search::DiagonalRule::Never;
    explorer::runSearch(explorerState, SearchChoice::Distance);
    input.key(SDLK_v, 0);
    ASSERT_TRUE(explorerState.comparing);
    // This has to stop the test on failure, as the next check indexes the fourth search.
    ASSERT_EQ(explorerState.sideBySide.searches.size(), 4u);
    EXPECT_EQ(explorerState.sideBySide.searches[3],
              settingsOf(SearchChoice::Dijkstra, search::DiagonalRule::Never));
    const std::int32_t byRecords = explorerState.step;
    // The count is worked out from the traces themselves, so the check holds for whatever number
    // of records this grid gives.
    EXPECT_EQ(byRecords, explorer::sharedStepCount(explorerState.comparedTraces,
                                                   explorer::CompareBy::Records));
    input.key(SDLK_b, 0);
    EXPECT_EQ(explorerState.sideBySide.by, explorer::CompareBy::Closed);
    EXPECT_EQ(explorerState.step,
              explorer::sharedStepCount(explorerState.comparedTraces, explorer::CompareBy::Closed));
    // Home followed by one step right must give exactly 1, which shows that both keys move the
    // shared step while searches are compared.
    input.key(SDLK_HOME, 0);
    input.key(SDLK_RIGHT, 0);
    EXPECT_EQ(explorerState.step, 1);
    input.key(SDLK_v, 0);
    EXPECT_FALSE(explorerState.comparing);
    EXPECT_EQ(explorerState.settings.choice, SearchChoice::Distance) << "the search in use again";
    input.key(SDLK_v, 0);
    ASSERT_TRUE(explorerState.comparing);
    // An edit of the grid drops them, as it drops one search.
    input.key(SDLK_9, '9');
    // The point lies four pixels inside cell 5,3. That cell is open ground between two walls of
    // the bottom row, so the click meets neither a wall nor a marker.
    input.click(5 * kCellSize + 4, 3 * kCellSize + 4);
    EXPECT_FALSE(explorerState.comparing);
    EXPECT_FALSE(explorerState.hasTrace);
}

TEST_F(ExplorerLesson, ALessonTheWindowCannotShowChangesNothingAndSaysWhy) {
    explorer::installDemoSetup(makeAsciiSetup(kRoom));
    explorer::runSearch(explorerState, SearchChoice::AStar);
    // A search of n records has the steps 0 to n, where n is the picture after the last record. So
    // n + 1 is refused below, and n itself is accepted at the end of the test.
    const std::int32_t records = static_cast<std::int32_t>(explorerState.trace.steps.size());
    // Each refused lesson is this good one with a single thing spoiled, so the reason checked can
    // come from nothing else.
    Lesson good = explorer::currentExplorerLesson(explorerState);
    Lesson noGoal = good;
    noGoal.setup.goalX = -1;
    noGoal.setup.goalY = -1;
    Lesson pastEnd = good;
    pastEnd.step = records + 1;
    Lesson oddPace = good;
    // 30 ms falls between two paces on offer, 50 and 20, so the lesson must be refused and not
    // moved to a near one.
    oddPace.paceMs = 30;
    Lesson reached = good;
    reached.step = records;
    const struct {
        const char* what;
        Lesson lesson;
        std::string reason;
    } cases[] = {
        {"a step without a goal", noGoal, "it shows a search but has no start and goal"},
        {"a step past the end", pastEnd,
         "its step " + std::to_string(records + 1) + " is past the end of the search, which has " +
             std::to_string(records) + " records"},
        {"a pace not offered", oddPace,
         "the pace 30 ms is not one the explorer offers (1000, 500, 250, 100, 50, 20 or 10 ms)"},
    };
    for (const auto& c : cases) {
        freshWindow();
        // The window holds another grid and another key than the lessons do. Anything applied
        // before the refusal would then change the picture or the link.
        explorer::installDemoSetup(makeAsciiSetup({"S..G"}));
        explorer::runSearch(explorerState, SearchChoice::Distance);
        const std::vector<Uint8> before = windowPixels();
        // The link is compared as well as the pixels, since it can tell of a changed setting that
        // is not drawn.
        const std::string beforeLink = encode(explorer::currentExplorerLesson(explorerState));
        std::string error;
        EXPECT_FALSE(explorer::openExplorerLesson(explorerState, c.lesson, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
        EXPECT_EQ(encode(explorer::currentExplorerLesson(explorerState)), beforeLink) << c.what;
        EXPECT_TRUE(windowPixels() == before) << c.what;
    }
    std::string error;
    EXPECT_TRUE(explorer::openExplorerLesson(explorerState, reached, error))
        << "the end itself: " << error;
}

// A link's exercise starts in the window it opens, at the first question, asks as many
// questions as it says, and ends with the result to copy: the lesson, the answers, the score.
TEST_F(ExplorerLesson, ALinksExerciseStartsInTheWindowAndEndsWithItsResult) {
    // No step is set, so where the window stands after opening is decided by the exercise alone.
    Lesson lesson;
    lesson.setup = makeAsciiSetup(kRoom);
    lesson.settings = explorer::SearchSettings{};
    lesson.exercise = explorer::LessonExercise{explorer::QuizKind::NextPop, 3};
    const std::string link = encode(lesson);
    // The expected ending is 16 characters long, hence the 16 in substr; a longer name or count
    // needs both changed.
    ASSERT_EQ(link.substr(link.size() - 16), "&quiz=next-pop:3");
    std::string error;
    ASSERT_TRUE(openInFreshWindow(link, error)) << error;
    // This refers to the quiz inside the shared state, so after the second link is opened below it
    // shows that link's quiz.
    explorer::QuizSession& quiz = explorerState.exercises.quiz;
    ASSERT_TRUE(quiz.on);
    ASSERT_EQ(quiz.questions.size(), 3u);
    EXPECT_EQ(explorerState.step, quiz.questions[0].record);
    // A copy is needed: the last answer ends the session inside the loop, and the cells are still
    // wanted for the expected result.
    const std::vector<explorer::QuizQuestion> questions = quiz.questions;
    ::testing::internal::CaptureStdout();
    // Cell 11,3 is the bottom right corner, just below the goal. The test relies on it not being
    // the answer to the first question.
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // The first answer wrong, the others right.
        explorerState.exercises.choice = i == 0 ? explorer::CellPosition{11, 3} : questions[i].cell;
        // The key press is built by hand and given straight to the quiz, without the window's
        // event loop. The braces zero the fields that are not set here.
        SDL_Event enter{};
        enter.type = SDL_KEYDOWN;
        enter.key.keysym.sym = SDLK_RETURN;
        EXPECT_TRUE(explorer::takeQuizEvent(explorerState, enter));
    }
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(quiz.on);
    const auto pair = [](explorer::CellPosition cell) {
        return std::to_string(cell.x) + "," + std::to_string(cell.y);
    };
    // One wrong answer out of three leaves 2 right. The wrong cell is listed as it was given, so
    // the result shows what was answered and not what was asked for.
    const std::string result = "Lesson #" + link + "; answers 11,3 " + pair(questions[1].cell) +
                               " " + pair(questions[2].cell) + "; 2 of 3 right; missed 1";
    EXPECT_EQ(printed, result + "\n");
    // The message is searched, not compared whole, because it may hold more text around the
    // result. The printed line above has to match exactly.
    EXPECT_NE(explorerState.message.find("Done: 2 of 3 right; missed 1. To copy: " + result),
              std::string::npos)
        << explorerState.message;

    // Every kind starts from its link, at its first question.
    lesson.exercise = explorer::LessonExercise{explorer::QuizKind::Switch, 2};
    ASSERT_TRUE(openInFreshWindow(encode(lesson), error)) << error;
    EXPECT_TRUE(quiz.on);
    EXPECT_EQ(quiz.kind, explorer::QuizKind::Switch);
    // This kind of question keeps its places in records, where the next-pop exercise used
    // questions, so the count is checked there.
    ASSERT_EQ(quiz.records.size(), 2u);
    EXPECT_EQ(explorerState.step, explorer::askedStep(quiz, explorerState.trace));
    EXPECT_NE(explorerState.message.find("switch a parent? y or n"), std::string::npos)
        << explorerState.message;

    // An exercise needs one search to ask about.
    Lesson noGoal = lesson;
    noGoal.setup.goalX = -1;
    noGoal.setup.goalY = -1;
    freshWindow();
    EXPECT_FALSE(explorer::openExplorerLesson(explorerState, noGoal, error));
    EXPECT_EQ(error, "it shows a search but has no start and goal");
    Lesson sideBySide = lesson;
    // The side by side part is optional in a lesson, so it needs a value before its searches can
    // be filled in.
    sideBySide.sideBySide = explorer::SideBySide{};
    sideBySide.sideBySide->searches = {explorer::SearchSettings{}, explorer::SearchSettings{}};
    EXPECT_FALSE(explorer::openExplorerLesson(explorerState, sideBySide, error));
    EXPECT_EQ(error, "its exercise asks about one search, but it shows searches side by side");
}

// --link with --exercise prints the lesson with its exercise and without a step: the
// exercise begins at the start of the search.
TEST_F(ExplorerLesson, TheDesktopsLinkCarriesTheExercise) {
    // The grid goes through the file format and back on its way to the link, so this also fails if
    // writing or reading loses a part of it.
    ASSERT_TRUE(
        test_support::writeFileText("room.txt", explorer::formatGridText(makeAsciiSetup(kRoom))));
    explorer::ExplorerOptions options;
    options.gridPath = "room.txt";
    options.link = true;
    options.exercise = explorer::LessonExercise{explorer::QuizKind::NextPop, 10};
    ::testing::internal::CaptureStdout();
    const int status = explorer::runHeadless("search_explorer", options);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, EXIT_SUCCESS);
    Lesson expected;
    expected.setup = makeAsciiSetup(kRoom);
    // Empty file choices stand for a grid file that names no settings of its own, as the one
    // written above is made from a bare setup.
    expected.settings = explorer::settingsFor(options, explorer::GridFileChoices{});
    expected.exercise = options.exercise;
    // The leading # and the newline belong to the printed line, not to the encoded fragment.
    EXPECT_EQ(printed, "#" + encode(expected) + "\n");
}

// The desktop's --link for a grid file, a key and a step is the link the window gives once it
// has opened that file, run that key and gone to that step.
TEST_F(ExplorerLesson, TheDesktopsLinkIsTheLinkOfTheWindowTheSameOptionsOpen) {
    ASSERT_TRUE(
        test_support::writeFileText("room.txt", explorer::formatGridText(makeAsciiSetup(kRoom))));
    for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
        // -1 stands for no step given, 0 is the start, and 9 lies inside the search for every key,
        // since each has at least 30 records on this grid.
        for (const int step : {-1, 0, 9}) {
            explorer::ExplorerOptions options;
            options.gridPath = "room.txt";
            options.settings.choice = kind.choice;
            options.keyGiven = true;
            options.link = true;
            options.stepGiven = step >= 0;
            options.step = step;
            ::testing::internal::CaptureStdout();
            ::testing::internal::CaptureStderr();
            const int status = explorer::runHeadless("search_explorer", options);
            const std::string printed = ::testing::internal::GetCapturedStdout();
            // Errors are captured too, so that a warning printed beside a correct link still fails
            // the test.
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
            ASSERT_EQ(status, EXIT_SUCCESS) << kind.name;

            freshWindow();
            // The window gets the grid directly, without the file, so the two links are reached by
            // separate ways and agree just when the file, the key and the step are all read
            // correctly.
            explorer::installDemoSetup(makeAsciiSetup(kRoom));
            explorer::runSearch(explorerState, kind.choice);
            // Without a step the window stays where runSearch left it, and the desktop's link must
            // say the same.
            if (step >= 0) {
                explorer::goToStep(explorerState, step);
            }
            EXPECT_EQ(printed, "#" + encode(explorer::currentExplorerLesson(explorerState)) + "\n")
                << kind.name << " step " << step;
        }
    }
}

TEST_F(ExplorerLesson, AGridWithoutMarkersLinksWithoutASearch) {
    explorer::GridSetup bare = makeAsciiSetup({"...."});
    // A start alone is set. A search needs both markers, so this grid keeps one of them in its
    // link and still cannot show a search.
    bare.startX = 2;
    bare.startY = 0;
    ASSERT_TRUE(test_support::writeFileText("room.txt", explorer::formatGridText(bare)));
    explorer::ExplorerOptions options;
    options.gridPath = "room.txt";
    options.link = true;
    options.settings.choice = SearchChoice::Distance;
    options.keyGiven = true;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(explorer::runHeadless("search_explorer", options), EXIT_SUCCESS);
    // The expected link is written out in full here, with no encoder involved, so a change to the
    // format of links shows up in this check.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "#lesson=1&grid=a4J636&start=2,0&key=distance\n");

    // Asking for a step turns the missing goal into an error, as a step means nothing without a
    // search. The message names the file and the line that would mend it.
    options.stepGiven = true;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(explorer::runHeadless("search_explorer", options), EXIT_FAILURE);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "search_explorer: room.txt: the grid has no goal; add a line 'goal X Y'\n");
}

}  // namespace

// A grid of another size: the desktop's --link of its file opens in a fresh window as that
// grid at that step, whose own link is the same; a lesson of the demos' size then puts the
// window back on the demos' grid.
TEST_F(ExplorerLesson, ALessonOnAGridOfAnySizeOpensAsTheDesktopLinkedIt) {
    // The wall down column 20.
    explorer::GridSetup wide = test_support::corridorSetup(45, 9);
    // One cell differs from the rest of the ground, so that terrain as well as walls has to come
    // through the file and the link.
    wide.at(30, 4) = explorer::CellTerrain{1, 6.0f};
    ASSERT_TRUE(test_support::writeFileText("room.txt", explorer::formatGridText(wide)));
    explorer::ExplorerOptions options;
    options.gridPath = "room.txt";
    options.link = true;
    options.stepGiven = true;
    options.step = 12;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(explorer::runHeadless("search_explorer", options), EXIT_SUCCESS);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // rfind with position 0 can match at the very start alone, which makes this a test for a
    // prefix. The size is written because the grid is not the demos' size.
    ASSERT_EQ(printed.rfind("#lesson=1&size=45x9&grid=", 0), 0u) << printed;

    std::string error;
    // Just the newline is cut off; the # stays. Links from encode come without it, so the decoder
    // has to take both forms.
    ASSERT_TRUE(openInFreshWindow(printed.substr(0, printed.size() - 1), error)) << error;
    EXPECT_TRUE(explorerState.largeGrid);
    // The comparison is with the setup built above, so a loss on the way into the file would be
    // seen as well as one in the link.
    EXPECT_TRUE(explorer::currentSetup(explorerState) == wide);
    EXPECT_EQ(explorerState.step, 12);
    EXPECT_EQ(explorerState.view.columns(), 45);
    EXPECT_TRUE(explorer::gridUnsaved(explorerState)) << "what the file holds stays as it was";
    EXPECT_EQ("#" + encode(explorer::currentExplorerLesson(explorerState)) + "\n", printed);

    Lesson demoSized;
    demoSized.setup = makeAsciiSetup(kRoom);
    // The lesson is opened over the large grid, with no fresh window in between, because the way
    // back from one size to the other is what is being tested.
    ASSERT_TRUE(explorer::openExplorerLesson(explorerState, demoSized, error)) << error;
    EXPECT_FALSE(explorerState.largeGrid);
    // The grid is read back from the demos' own state, which shows that it was installed there and
    // is not merely held by the explorer.
    EXPECT_TRUE(explorer::captureDemoSetup() == demoSized.setup);
    EXPECT_TRUE(explorerState.view.isDemoView());
}
