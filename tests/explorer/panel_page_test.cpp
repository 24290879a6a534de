// The panel as a page receives it: the same lines the window draws, the parts of the picture
// they go with, in JSON whose strings survive any text a grid file's name or a message holds.
#include "explorer_app.h"
#include "explorer_panel_page.h"
#include "explorer_startup.h"
#include "panel_json.h"
#include "side_by_side_view.h"

#include "ascii_setup.h"
#include "demo_fixture.h"
#include "demo_startup.h"
#include "stepped_clock.h"
#include "test_frame_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The window's state, owned here as the application owns it.
explorer::ExplorerState explorerState;
using explorer::PanelLine;
using explorer::PanelTone;
using explorer::SearchChoice;

// Each row is a text and the exact JSON string expected for it, outer quotes included. The zero
// byte needs the explicit length, or the text would be cut at it.
TEST(PanelJson, StringsKeepEveryByteButEscapeQuotesBackslashesAndControlBytes) {
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"Step 3 of 9", "\"Step 3 of 9\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\grids", "\"C:\\\\grids\""},
        {"a\nb\tc", "\"a\\u000ab\\u0009c\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"esc\x1b[2J del\x7f", "\"esc\\u001b[2J del\\u007f\""},
        {"caf\xc3\xa9 \xff", "\"caf\xc3\xa9 \xff\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(explorer::jsonString(c.text), c.json) << c.text;
    }
}

// The whole output is compared as one string, so the order of the names, the lack of spaces and
// the empty lists are all fixed here. A change to the format has to be made in these literals too.
TEST(PanelJson, APageHoldsItsRegionsColumnsHelpAndPanesInOrder) {
    explorer::PanelPage page;
    page.regions = {{0, 0, 768, 480}};
    page.columns.first = {{"Step 1 of 2", PanelTone::Heading}, {"Open (1,0)"}};
    page.columns.second = {{"pop", PanelTone::Plain, true, 2}};
    page.columns.help = {{"k next key", PanelTone::Quiet}};
    EXPECT_EQ(explorer::panelPageJson(page),
              "{\"sideBySide\":false,\"regions\":[[0,0,768,480]],"
              "\"first\":[{\"text\":\"Step 1 of 2\",\"tone\":\"heading\",\"marked\":false,"
              "\"indent\":0},{\"text\":\"Open (1,0)\",\"tone\":\"plain\",\"marked\":false,"
              "\"indent\":0}],"
              "\"second\":[{\"text\":\"pop\",\"tone\":\"plain\",\"marked\":true,\"indent\":2}],"
              "\"help\":[{\"text\":\"k next key\",\"tone\":\"quiet\",\"marked\":false,"
              "\"indent\":0}],\"panes\":[]}");
    explorer::PanelPage sides;
    sides.sideBySide = true;
    sides.regions = {{0, 0, 384, 240}, {400, 0, 384, 240}};
    sides.panes = {{{"A*", PanelTone::Alert}}, {}};
    EXPECT_EQ(explorer::panelPageJson(sides),
              "{\"sideBySide\":true,\"regions\":[[0,0,384,240],[400,0,384,240]],\"first\":[],"
              "\"second\":[],\"help\":[],\"panes\":[[{\"text\":\"A*\",\"tone\":\"alert\","
              "\"marked\":false,\"indent\":0}],[]]}");
    // An exercise's result comes last, quoted as any text.
    explorer::PanelPage ended;
    // The quotes around right test the escaping inside this field; the other punctuation passes as
    // it is.
    ended.quizResult = "Lesson #lesson=1&grid=a640; answers 0,0; 1 of 1 \"right\"";
    ended.said = "Done";
    EXPECT_EQ(explorer::panelPageJson(ended),
              "{\"sideBySide\":false,\"regions\":[],\"first\":[],\"second\":[],\"help\":[],"
              "\"panes\":[],\"quizResult\":\"Lesson #lesson=1&grid=a640; answers 0,0; 1 of 1 "
              "\\\"right\\\"\",\"said\":\"Done\"}");
}

// Each pass the driver makes runs explorerPass on this file's state. The lambda needs no capture,
// as that state is a namespace variable and outlives each test.
const test_support::FrameDriver input = test_support::testFrameDriver([] { return explorer::explorerPass(explorerState); });

// Opens a real explorer window around this file's own state for each test. That one state serves
// all the tests, so it is reset on the way in and again on the way out.
class PanelPage : public ::testing::Test {
protected:
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
        // A failure here ends SetUp and the test body is not run, but TearDown still is, so
        // TearDown has to cope with a window that did not start.
        ASSERT_TRUE(explorer::startExplorerWindow("search_explorer"));
        explorer::resetExplorerState(explorerState, "grid.txt");
        // Gives the window code a pointer to this file's state. TearDown takes it back with
        // nullptr, so that no later test is left acting on this object.
        explorer::attachWindowState(&explorerState);
        test_support::SteppedClock::install(5000);
        input.moveTo(1000, 300);
    }

    void TearDown() override {
        // Undoes SetUp roughly backwards: the window closes first, and the asset directory goes
        // last, after all that was started while it existed.
        demo::shutdownDemo();
        explorer::resetExplorerState(explorerState, "");
        explorer::attachWindowState(nullptr);
        demo_test::resetProgramState();
        assets_.reset();
    }

    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

// Compares text, tone, mark and indent, the four values the JSON writes for a line. The sizes are
// compared first, which keeps b[i] in range. Two empty lists count as the same. A field added to
// PanelLine must be added here, or a difference in it goes unnoticed.
bool sameLines(const std::vector<PanelLine>& a, const std::vector<PanelLine>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].tone != b[i].tone || a[i].marked != b[i].marked ||
            a[i].indent != b[i].indent) {
            return false;
        }
    }
    return true;
}

TEST_F(PanelPage, OneSearchShowsTheGridsAreaAndTheWindowsOwnPanelLines) {
    explorer::installDemoSetup(makeAsciiSetup({"S..#", "...G"}));
    explorer::runSearch(explorerState, SearchChoice::AStar);
    input.idlePasses(1);
    const explorer::PanelPage page = explorer::currentPanelPage(explorerState);
    EXPECT_FALSE(page.sideBySide);
    ASSERT_EQ(page.regions.size(), 1u);
    EXPECT_EQ(page.regions[0].width, explorer::kGridAreaWidth);
    EXPECT_EQ(page.regions[0].height, explorer::kGridAreaHeight);
    // Built again from the same state with no pass in between, so the lines can differ only if the
    // page puts them together in another way than the window does.
    const explorer::PanelColumns drawn = explorer::explorerPanelColumns(explorerState);
    EXPECT_TRUE(sameLines(page.columns.first, drawn.first));
    EXPECT_TRUE(sameLines(page.columns.second, drawn.second));
    EXPECT_TRUE(sameLines(page.columns.help, drawn.help));
    // Without this, two empty columns would pass as the same lines.
    ASSERT_FALSE(page.columns.first.empty());
    EXPECT_TRUE(page.panes.empty());
}

TEST_F(PanelPage, SideBySideShowsEachSearchsPictureWithTheLinesUnderIt) {
    explorer::installDemoSetup(makeAsciiSetup({"S..#", "...G"}));
    // The key v starts the comparison, and the state is checked before the page is read, so a
    // failure to compare is not mistaken for a wrong page.
    input.type('v');
    input.idlePasses(1);
    ASSERT_TRUE(explorerState.comparing);
    const explorer::PanelPage page = explorer::currentPanelPage(explorerState);
    EXPECT_TRUE(page.sideBySide);
    ASSERT_EQ(page.regions.size(), explorerState.comparedTraces.size());
    // The loop uses one index for both lists, so their sizes must agree before it starts.
    ASSERT_EQ(page.panes.size(), page.regions.size());
    for (std::size_t i = 0; i < page.regions.size(); ++i) {
        // The pictures stand in one row: y stays 0, the size is the same for each, and only the
        // left edge moves with the index.
        EXPECT_EQ(page.regions[i].x, explorer::tileLeft(i));
        EXPECT_EQ(page.regions[i].y, 0);
        EXPECT_EQ(page.regions[i].width, explorer::kTileWidth);
        EXPECT_EQ(page.regions[i].height, explorer::kTileHeight);
        EXPECT_FALSE(page.panes[i].empty());
    }
    // Side by side, the text is in the panes, so the first column stays empty.
    EXPECT_TRUE(page.columns.first.empty());
}

}  // namespace
