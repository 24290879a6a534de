// The lab's chart as PNG: decoded again, the picture has the layout's size, black marks on
// white only, each marker's outline and white inside where the layout puts it, the dashed
// cheapest line, the plot's frame and its titles' ink; the command picks PNG by the extension.
#include "command_line.h"
#include "grid_file.h"
#include "lab_chart_layout.h"
#include "lab_chart_png.h"
#include "lab_run.h"
#include "lab_sweep.h"

#include "ascii_setup.h"
#include "demo_fixture.h"
#include "file_bytes.h"
#include "png_pixels.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

double noTime() {
    return 0.0;
}

class LabChartPng : public ::testing::Test {
protected:
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
    }
    void TearDown() override {
        demo_test::resetProgramState();
        assets_.reset();
    }
    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> rgb;
    const png_byte* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3];
    }
    bool dark(int x, int y) const { return at(x, y)[0] < 96; }
    bool white(int x, int y) const { return at(x, y)[0] == 255; }
    int darkIn(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                count += dark(x, y) ? 1 : 0;
            }
        }
        return count;
    }
};

int px(double value) {
    return static_cast<int>(std::lround(value));
}

TEST_F(LabChartPng, ThePictureHoldsTheLayoutsMarksInBlackOnWhite) {
    const explorer::GridSetup setup = makeAsciiSetup({"S....", ".##9.", "...#G"});
    explorer::LabProblem problem;
    problem.setup = &setup;
    const auto combinations = explorer::labCombinations(
        explorer::defaultLabChoices(search::DiagonalRule::Always));
    const std::vector<explorer::LabRow> rows = explorer::runLab(
        combinations, {problem}, explorer::labTasks(combinations.size(), 1), 2, noTime);
    std::vector<unsigned char> png;
    std::string reason;
    ASSERT_TRUE(explorer::encodeLabChartPng("search_explorer", rows, "room", png, reason)) << reason;
    ASSERT_TRUE(test_support::writeFileBytes("chart.png", png));
    Picture picture;
    picture.rgb = test_support::decodePng("chart.png", picture.width, picture.height);
    ASSERT_FALSE(picture.rgb.empty());

    const explorer::LabChartLayout chart = explorer::layOutLabChart(rows, "room");
    EXPECT_EQ(picture.width, 960u);
    EXPECT_EQ(picture.height, static_cast<png_uint_32>(std::ceil(chart.height)));
    // Readable in black and white: no pixel has a colour.
    for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
        ASSERT_TRUE(picture.rgb[i] == picture.rgb[i + 1] && picture.rgb[i] == picture.rgb[i + 2])
            << "pixel " << i / 3 << " has a colour";
    }
    EXPECT_TRUE(picture.white(2, 2));

    // The plot's frame at its left and right edges, half way up.
    const int middle = px((chart.ys.from + chart.ys.to) / 2);
    EXPECT_TRUE(picture.dark(px(chart.xs.from), middle));
    EXPECT_TRUE(picture.dark(px(chart.xs.to), middle));
    // The cheapest line dashed: 6 of every 10 pixels down the plot.
    const int top = px(chart.ys.to) + 1;
    const int bottom = px(chart.ys.from) - 1;
    int inked = 0;
    for (int y = top; y <= bottom; ++y) {
        inked += picture.darkIn(px(chart.cheapestX) - 1, y, px(chart.cheapestX) + 1, y) > 0 ? 1 : 0;
    }
    const double share = static_cast<double>(inked) / (bottom - top + 1);
    EXPECT_GT(share, 0.5);
    EXPECT_LT(share, 0.75);

    // Every marker of the list: an outline of ink around a white middle (the cross's middle
    // is its ink).
    ASSERT_EQ(chart.list.size(), 38u);
    for (const explorer::ChartListRow& row : chart.list) {
        SCOPED_TRACE("row " + row.number);
        const int x = px(chart.listMarkerX);
        const int y = px(row.y);
        const int r = px(explorer::markerRadius(0.75));
        if (row.shape == explorer::ChartShape::Cross) {
            EXPECT_TRUE(picture.darkIn(x - 1, y - 1, x + 1, y + 1) > 0);
        } else {
            EXPECT_TRUE(picture.white(x, y));
            EXPECT_GT(picture.darkIn(x - r - 2, y - r - 2, x + r + 2, y + r + 2), 8);
        }
        // Its number to the left and its words to the right carry ink.
        EXPECT_GT(picture.darkIn(px(chart.listNumberX) - 14, y - 5, px(chart.listNumberX), y + 4),
                  3);
        EXPECT_GT(picture.darkIn(px(chart.listLabelX), y - 5, px(chart.listLabelX) + 60, y + 4), 20);
    }
    // The axes' titles: the ratio's under the plot, the count's turned up the left side.
    EXPECT_GT(picture.darkIn(px(chart.xTitleX) - 120, px(chart.xTitleY) - 11,
                             px(chart.xTitleX) + 120, px(chart.xTitleY) + 3),
              150);
    EXPECT_GT(picture.darkIn(px(chart.yTitleX) - 12, px(chart.yTitleY) - 40,
                             px(chart.yTitleX) + 3, px(chart.yTitleY) + 40),
              80);
    EXPECT_EQ(picture.darkIn(px(chart.yTitleX) - 12, 0, px(chart.yTitleX) + 3,
                             px(chart.yTitleY) - 45),
              0)
        << "the turned title is no longer than its words";
}

TEST_F(LabChartPng, TheCommandWritesAPngForAPngPathAndAnSvgOtherwise) {
    ASSERT_TRUE(test_support::writeFileText(
        "g.txt", explorer::formatGridText(makeAsciiSetup({"S....", ".##9.", "...#G"}))));
    const struct {
        const char* chart;
        bool png;
    } cases[] = {{"c.png", true}, {"c.PNG", true}, {"c.svg", false}, {"c.png.txt", false}};
    for (const auto& c : cases) {
        const char* chart = c.chart;
        SCOPED_TRACE(chart);
        const std::vector<const char*> arguments = {"search_explorer", "--lab", "all.csv",
                                                    "--lab-chart", chart, "--grid", "g.txt",
                                                    "--keys", "astar,dijkstra"};
        explorer::ExplorerOptions options;
        std::string error;
        ASSERT_TRUE(explorer::parseCommandLine(static_cast<int>(arguments.size()),
                                               arguments.data(), options, error))
            << error;
        std::ostringstream err;
        ASSERT_EQ(explorer::runLabCommand("search_explorer", options, err, noTime), 0) << err.str();
        const std::vector<std::uint8_t> bytes = test_support::readFileBytes(chart);
        ASSERT_GT(bytes.size(), 8u);
        EXPECT_EQ(bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G', c.png);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5) == "<?xml", !c.png);
    }
}

// Without the font in the working folder the chart is not drawn: status 1 and one line that
// names the file, as the window's start-up says it.
TEST(LabChartPngRefusal, WithoutTheFontOneLineNamesIt) {
    demo_test::resetProgramState();
    test_support::ScratchDir scratch(test_support::ScratchDir::Enter::Yes, "no_font");
    ASSERT_TRUE(test_support::writeFileText(
        "g.txt", explorer::formatGridText(makeAsciiSetup({"S....", ".##9.", "...#G"}))));
    const std::vector<const char*> arguments = {"search_explorer", "--lab", "all.csv",
                                                "--lab-chart", "c.png", "--grid", "g.txt",
                                                "--keys", "astar"};
    explorer::ExplorerOptions options;
    std::string error;
    ASSERT_TRUE(explorer::parseCommandLine(static_cast<int>(arguments.size()), arguments.data(),
                                           options, error));
    std::ostringstream err;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(explorer::runLabCommand("search_explorer", options, err, noTime), 1);
    const std::string said = ::testing::internal::GetCapturedStderr() + err.str();
    EXPECT_NE(said.find("'arial.ttf'"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_TRUE(test_support::readFileBytes("c.png").empty());
    demo_test::resetProgramState();
}

}  // namespace
