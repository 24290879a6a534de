// search_explorer --gif: the animation decoded frame by frame with giflib, each frame laid over
// the ones before, against the PNG that --png writes of the same step; its frames' steps and
// their number for the default stride.
#include "command_line.h"
#include "explorer_startup.h"
#include "gif_run.h"
#include "grid_file.h"

#include "ascii_setup.h"
#include "demo_fixture.h"
#include "file_bytes.h"
#include "png_pixels.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using explorer::ExplorerOptions;

class Gif : public ::testing::Test {
protected:
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
        explorer::GridSetup setup = makeAsciiSetup({"S....#", ".##9.#", "...#.G", "..7..."});
        ASSERT_TRUE(test_support::writeFileText("g.txt", explorer::formatGridText(setup)));
    }
    void TearDown() override {
        for (const char* file : {"g.txt", "a.gif", "step.png"}) {
            std::remove(file);
        }
        demo_test::resetProgramState();
        assets_.reset();
    }
    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

ExplorerOptions gridOptions() {
    ExplorerOptions options;
    options.gridPath = "g.txt";
    options.settings.choice = explorer::SearchChoice::AStar;
    return options;
}

// The picture after each frame: every frame's rectangle laid over the canvas, as a viewer that
// keeps the frame before (the only disposal the writer uses) shows it.
std::vector<std::vector<unsigned char>> decodedFrames(const char* path, int& width, int& height,
                                                      int& smallerFrames) {
    std::vector<std::vector<unsigned char>> pictures;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path, &error);
    if (gif == nullptr || DGifSlurp(gif) == GIF_ERROR) {
        ADD_FAILURE() << "giflib cannot read the animation";
        return pictures;
    }
    width = gif->SWidth;
    height = gif->SHeight;
    smallerFrames = 0;
    std::vector<unsigned char> canvas(static_cast<std::size_t>(width * height * 3), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& desc = image.ImageDesc;
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        smallerFrames += desc.Width * desc.Height < width * height ? 1 : 0;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const GifColorType colour =
                    map->Colors[image.RasterBits[static_cast<std::size_t>(y * desc.Width + x)]];
                unsigned char* at =
                    &canvas[static_cast<std::size_t>(((desc.Top + y) * width + desc.Left + x) * 3)];
                at[0] = colour.Red;
                at[1] = colour.Green;
                at[2] = colour.Blue;
            }
        }
        pictures.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return pictures;
}

std::vector<unsigned char> pngOfStep(std::int32_t step, int scale) {
    ExplorerOptions options = gridOptions();
    options.pngPath = "step.png";
    options.stepGiven = true;
    options.step = step;
    options.scale = scale;
    EXPECT_EQ(explorer::runHeadless("search_explorer", options), 0);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    return test_support::decodePng("step.png", width, height);
}

TEST_F(Gif, EachFrameDecodedIsThePngOfItsStep) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ExplorerOptions options = gridOptions();
        options.gifPath = "a.gif";
        options.every = 3;
        options.scale = scale;
        std::ostringstream err;
        ASSERT_EQ(explorer::runGifCommand("search_explorer", options, err), 0) << err.str();
        int width = 0;
        int height = 0;
        int smaller = 0;
        const auto frames = decodedFrames("a.gif", width, height, smaller);
        EXPECT_EQ(width, kGridWidth * kCellSize * scale);
        EXPECT_EQ(height, kGridHeight * kCellSize * scale);

        const explorer::Trace trace =
            explorer::buildTrace(makeAsciiSetup({"S....#", ".##9.#", "...#.G", "..7..."}),
                                 explorer::SearchChoice::AStar);
        const std::vector<std::int32_t> steps =
            explorer::gifFrameSteps(static_cast<std::int32_t>(trace.steps.size()), 3);
        ASSERT_EQ(frames.size(), steps.size());
        // Only the first frame is whole; the others are the rectangles that changed.
        EXPECT_EQ(smaller, static_cast<int>(frames.size()) - 1);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_TRUE(frames[i] == pngOfStep(steps[i], scale))
                << "frame " << i << ", step " << steps[i];
        }
    }
}

TEST_F(Gif, ARefusedAnimationIsOneLineAndNoFile) {
    ExplorerOptions options = gridOptions();
    options.gifPath = "no-such-folder/a.gif";
    std::ostringstream err;
    EXPECT_EQ(explorer::runGifCommand("search_explorer", options, err), 1);
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    options.gifPath = "g.txt";
    std::ostringstream same;
    EXPECT_EQ(explorer::runGifCommand("search_explorer", options, same), 1);
    EXPECT_NE(same.str().find("it is the grid file"), std::string::npos) << same.str();
}

TEST_F(Gif, AScaledPictureIsEveryPixelAsASquare) {
    const std::vector<unsigned char> one = pngOfStep(9, 1);
    const std::vector<unsigned char> two = pngOfStep(9, 2);
    const int width = kGridWidth * kCellSize;
    const int height = kGridHeight * kCellSize;
    ASSERT_EQ(two.size(), one.size() * 4);
    int unlike = 0;
    for (int y = 0; y < height * 2; ++y) {
        for (int x = 0; x < width * 2; ++x) {
            const unsigned char* big = &two[static_cast<std::size_t>((y * width * 2 + x) * 3)];
            const unsigned char* small =
                &one[static_cast<std::size_t>(((y / 2) * width + x / 2) * 3)];
            unlike += std::equal(big, big + 3, small) ? 0 : 1;
        }
    }
    EXPECT_EQ(unlike, 0);
}

TEST_F(Gif, TheRoomOfTheReadmeSearchedByAStarTakesLessThanAMegabyte) {
    ExplorerOptions options;
    options.gridPath = PATHDEMO_ROOM_FILE;
    options.gifPath = "a.gif";
    std::ostringstream err;
    ASSERT_EQ(explorer::runGifCommand("search_explorer", options, err), 0) << err.str();
    const std::vector<std::uint8_t> bytes = test_support::readFileBytes("a.gif");
    EXPECT_GT(bytes.size(), 0u);
    EXPECT_LT(bytes.size(), 1000000u);
}

TEST(GifFrames, TheStepsRunFromTheStartToTheEndAndTheDefaultKeepsAbout200) {
    EXPECT_EQ(explorer::gifFrameSteps(7, 3), (std::vector<std::int32_t>{0, 3, 6, 7}));
    EXPECT_EQ(explorer::gifFrameSteps(6, 3), (std::vector<std::int32_t>{0, 3, 6}));
    EXPECT_EQ(explorer::gifFrameSteps(0, 5), (std::vector<std::int32_t>{0}));
    // A 32 x 20 search has up to a few thousand records.
    for (const std::int32_t records : {1, 150, 200, 201, 347, 999, 4000, 12000}) {
        const std::size_t frames =
            explorer::gifFrameSteps(records, explorer::defaultGifEvery(records)).size();
        EXPECT_LE(frames, 202u) << records;
        EXPECT_GE(frames, std::min<std::size_t>(static_cast<std::size_t>(records) + 1, 100u))
            << records;
    }
}

}  // namespace
