// search_explorer --gif: the animation decoded frame by frame with giflib, each frame laid over
// the ones before, against the PNG that --png writes of the same step; its frames' steps and
// their number for the default stride.
#include "command_line.h"
#include "explorer_startup.h"
#include "gif_run.h"
#include "grid_file.h"
#include "step_pictures.h"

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

// Checks the animation writer by decoding its output and comparing it with still pictures drawn
// separately for the same steps. The fixture writes the grid to g.txt, which the GIF and PNG
// commands both read; expectFramesArePngs then runs the animation, has decodedFrames rebuild each
// full picture from the partial frames, and asks pngOfStep for the matching still. The remaining
// tests cover the stride between frames, the pixels a cell gets, scaling, refused output paths and
// the size of the written animation.
const std::vector<std::string> kRows = {"S....#", ".##9.#", "...#.G", "..7..."};

class Gif : public ::testing::Test {
protected:
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
        writeGrid(makeAsciiSetup(kRows));
    }
    static void writeGrid(const explorer::GridSetup& setup) {
        ASSERT_TRUE(test_support::writeFileText("g.txt", explorer::formatGridText(setup)));
    }
    void TearDown() override {
        // std::remove merely fails on a file that a test never wrote, so one list serves every
        // test. It runs before assets_ is released.
        for (const char* file : {"g.txt", "a.gif", "step.png"}) {
            std::remove(file);
        }
        demo_test::resetProgramState();
        assets_.reset();
    }
    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

// Both the GIF and the PNG start from these options, and expectFramesArePngs builds its trace with
// the same AStar choice; changing one alone would compare different searches.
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
    // Three bytes a pixel, red, green and blue, starting black. The canvas lives across the loop
    // because a later frame holds only the rectangle that changed.
    std::vector<unsigned char> canvas(static_cast<std::size_t>(width * height * 3), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& desc = image.ImageDesc;
        // A frame's own colour table takes precedence over the animation's shared one.
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        // The loop never restores the canvas between frames, so the rebuilt pictures are right
        // only under this disposal mode.
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        smallerFrames += desc.Width * desc.Height < width * height ? 1 : 0;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const GifColorType colour =
                    map->Colors[image.RasterBits[static_cast<std::size_t>(y * desc.Width + x)]];
                // The frame's pixel is shifted by the rectangle's corner. In a picture 768 wide,
                // the first pixel of a rectangle at left 24, top 48 lands at byte (48 * 768 + 24)
                // * 3 = 110664.
                unsigned char* at =
                    &canvas[static_cast<std::size_t>(((desc.Top + y) * width + desc.Left + x) * 3)];
                at[0] = colour.Red;
                at[1] = colour.Green;
                at[2] = colour.Blue;
            }
        }
        // push_back copies the canvas, so painting the next frame leaves this picture as it is.
        pictures.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return pictures;
}

// Draws one step through the command's own path and decodes the result; step.png is overwritten by
// each call. When size is given it must point to two values, filled with width and then height.
std::vector<unsigned char> pngOfStep(std::int32_t step, int scale, png_uint_32* size = nullptr) {
    ExplorerOptions options = gridOptions();
    options.pngPath = "step.png";
    options.stepGiven = true;
    options.step = step;
    options.scale = scale;
    EXPECT_EQ(explorer::runHeadless("search_explorer", options), 0);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<unsigned char> pixels = test_support::decodePng("step.png", width, height);
    if (size != nullptr) {
        size[0] = width;
        size[1] = height;
    }
    return pixels;
}

// Writes the animation of g.txt and checks each decoded frame against --png of its step.
void expectFramesArePngs(const explorer::GridSetup& setup, int every, int scale, int width,
                         int height) {
    ExplorerOptions options = gridOptions();
    options.gifPath = "a.gif";
    options.every = every;
    options.scale = scale;
    std::ostringstream err;
    ASSERT_EQ(explorer::runGifCommand("search_explorer", options, err), 0) << err.str();
    int gifWidth = 0;
    int gifHeight = 0;
    int smaller = 0;
    const auto frames = decodedFrames("a.gif", gifWidth, gifHeight, smaller);
    EXPECT_EQ(gifWidth, width);
    EXPECT_EQ(gifHeight, height);

    const explorer::Trace trace = explorer::buildTrace(setup, explorer::SearchChoice::AStar);
    // The expected steps are worked out here from the trace's length; an every of 0 stands for the
    // default stride.
    const std::vector<std::int32_t> steps = explorer::gifFrameSteps(
        static_cast<std::int32_t>(trace.steps.size()),
        every > 0 ? every : explorer::defaultGifEvery(static_cast<std::int32_t>(trace.steps.size())));
    // Fatal, because the loop below indexes frames by the positions of steps.
    ASSERT_EQ(frames.size(), steps.size());
    // Only the first frame is whole; the others are the rectangles that changed.
    EXPECT_EQ(smaller, static_cast<int>(frames.size()) - 1);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        png_uint_32 size[2] = {0, 0};
        const std::vector<unsigned char> png = pngOfStep(steps[i], scale, size);
        EXPECT_EQ(size[0], static_cast<png_uint_32>(width));
        EXPECT_EQ(size[1], static_cast<png_uint_32>(height));
        EXPECT_TRUE(frames[i] == png) << "frame " << i << ", step " << steps[i];
    }
}

TEST_F(Gif, EachFrameDecodedIsThePngOfItsStep) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        expectFramesArePngs(makeAsciiSetup(kRows), 3, scale, kGridWidth * kCellSize * scale,
                            kGridHeight * kCellSize * scale);
    }
}

// A grid of another size is drawn as --png draws it, 24 pixels a cell while a side stays
// within 2048, nearer to a pixel a cell beyond; the default stride keeps about 200 frames.
TEST_F(Gif, AGridOfAnySizeIsAnimatedAtThePicturesZoom) {
    // The expected picture is cells times cellPixels times scale: the 6 x 4 rows give 144 x 96,
    // and 288 x 192 at scale 2.
    const struct {
        const char* what;
        explorer::GridSetup setup;
        int every;
        int scale;
        int cellPixels;
    } cases[] = {
        {"the rows' own size", makeSizedAsciiSetup(kRows), 2, 1, 24},
        {"the rows' own size, twice", makeSizedAsciiSetup(kRows), 0, 2, 24},
        {"taller than the demos'",
         makeSizedAsciiSetup({"S.#", "..#", ".9.", "#..", "#.7", "...", "...", "G.#", "..#",
                              "...", "...", "...", "...", "...", "...", "...", "...", "...",
                              "...", "...", "...", "...", "...", "..."}),
         0, 1, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the g.txt that SetUp wrote; both commands read the grid from disk, while the
        // expected trace comes from c.setup.
        writeGrid(c.setup);
        expectFramesArePngs(c.setup, c.every, c.scale, c.setup.width * c.cellPixels * c.scale,
                            c.setup.height * c.cellPixels * c.scale);
    }
}

TEST(GifPictures, ACellTakesTheDemosPixelsUntilASideWouldPass2048) {
    // 85 columns at 24 make 2040 and fit; 86 would make 2064 and drop to 16. 23 would have fitted
    // as well (1978), so the size moves in steps and is not the largest that fits. 1024 at 2 is
    // exactly 2048, which is still allowed.
    const struct {
        std::int32_t columns;
        std::int32_t rows;
        int pixels;
    } cases[] = {{6, 4, 24}, {85, 10, 24}, {86, 10, 16}, {10, 129, 12}, {300, 300, 6},
                 {1024, 1024, 2}, {1025, 3, 1}, {2048, 2048, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(explorer::pictureCellPixels(c.columns, c.rows), c.pixels)
            << c.columns << " x " << c.rows;
    }
}

TEST_F(Gif, ARefusedAnimationIsOneLineAndNoFile) {
    ExplorerOptions options = gridOptions();
    options.gifPath = "no-such-folder/a.gif";
    std::ostringstream err;
    EXPECT_EQ(explorer::runGifCommand("search_explorer", options, err), 1);
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    // The output now names the grid being read, so writing it would destroy the input.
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
    // Twice the side both ways is four times the bytes. It is fatal because the loop's indexes
    // rely on it.
    ASSERT_EQ(two.size(), one.size() * 4);
    int unlike = 0;
    for (int y = 0; y < height * 2; ++y) {
        for (int x = 0; x < width * 2; ++x) {
            // Halving with integer division maps each 2 x 2 block to one source pixel: (5, 3) in
            // the large picture is compared with (2, 1) in the small one.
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
    // An empty result would otherwise pass the upper limit.
    EXPECT_GT(bytes.size(), 0u);
    EXPECT_LT(bytes.size(), 1000000u);
}

TEST(GifFrames, TheStepsRunFromTheStartToTheEndAndTheDefaultKeepsAbout200) {
    // With 7 records the end is not a multiple of 3 and is added; with 6 it already is one and
    // must not appear twice. No records still give the starting step.
    EXPECT_EQ(explorer::gifFrameSteps(7, 3), (std::vector<std::int32_t>{0, 3, 6, 7}));
    EXPECT_EQ(explorer::gifFrameSteps(6, 3), (std::vector<std::int32_t>{0, 3, 6}));
    EXPECT_EQ(explorer::gifFrameSteps(0, 5), (std::vector<std::int32_t>{0}));
    // A 32 x 20 search has up to a few thousand records.
    for (const std::int32_t records : {1, 150, 200, 201, 347, 999, 4000, 12000}) {
        const std::size_t frames =
            explorer::gifFrameSteps(records, explorer::defaultGifEvery(records)).size();
        EXPECT_LE(frames, 202u) << records;
        // A short search has fewer than 100 steps to show, so the floor is the smaller of the two:
        // 1 record must give both its steps, while 150 need at least 100 of their 151.
        EXPECT_GE(frames, std::min<std::size_t>(static_cast<std::size_t>(records) + 1, 100u))
            << records;
    }
}

}  // namespace
