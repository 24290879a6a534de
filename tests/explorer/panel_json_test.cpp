// The panel as a page receives it, in JSON whose strings survive any text a grid file's name
// or a message holds.
#include "panel_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using explorer::PanelTone;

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

TEST(PanelJson, APageHoldsItsRegionsColumnsHelpAndPanesInOrder) {
    explorer::PanelPage page;
    page.regions = {{0, 0, 768, 480}};
    // A line given by its text alone comes out plain, unmarked and with indent 0. The full form
    // below sets text, tone, marked and indent in that order.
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
    // The second pane has no lines and is still written, as [], so that pane i keeps standing for
    // region i.
    sides.panes = {{{"A*", PanelTone::Alert}}, {}};
    EXPECT_EQ(explorer::panelPageJson(sides),
              "{\"sideBySide\":true,\"regions\":[[0,0,384,240],[400,0,384,240]],\"first\":[],"
              "\"second\":[],\"help\":[],\"panes\":[[{\"text\":\"A*\",\"tone\":\"alert\","
              "\"marked\":false,\"indent\":0}],[]]}");
    // An exercise's result comes last, quoted as any text.
    explorer::PanelPage ended;
    // The two pages above leave quizResult and said unset, and their JSON has neither name. Once
    // set, they follow the panes in this order.
    ended.quizResult = "Lesson #lesson=1&grid=a640; answers 0,0; 1 of 1 \"right\"";
    ended.said = "Done";
    EXPECT_EQ(explorer::panelPageJson(ended),
              "{\"sideBySide\":false,\"regions\":[],\"first\":[],\"second\":[],\"help\":[],"
              "\"panes\":[],\"quizResult\":\"Lesson #lesson=1&grid=a640; answers 0,0; 1 of 1 "
              "\\\"right\\\"\",\"said\":\"Done\"}");
}

}  // namespace
