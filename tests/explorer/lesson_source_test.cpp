// The lesson's link is written again only when what the lesson holds changed, and is then
// exactly the link made from scratch: hover and idle passes encode nothing, every change of
// the grid, the rules, the step, the pace, the brush or the marks once.
#include "lesson_source.h"

#include "explorer_app.h"
#include "explorer_lesson.h"
#include "lesson_link.h"

#include "ascii_setup.h"
#include "explorer_window_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using LessonLinkCacheTest = explorer_test::ExplorerWindowTest;
explorer::ExplorerState& explorerState = explorer_test::windowState();

std::string freshLink() {
    std::string text;
    std::string error;
    return explorer::encodeLesson(explorer::currentExplorerLesson(explorerState), text, error)
               ? text
               : "no link: " + error;
}

std::string cachedLink(explorer::LessonLinkCache& cache) {
    std::string text;
    return cache.link(explorerState, text) ? text : "no link: " + text;
}

// A 40 x 30 grid of open ground: it opens at 16 pixels a cell, where it is painted.
explorer::GridSetup largeGround() {
    explorer::GridSetup setup;
    setup.width = 40;
    setup.height = 30;
    setup.cells.assign(40 * 30, explorer::CellTerrain{1, 1.0f});
    setup.startX = 0;
    setup.startY = 0;
    setup.goalX = 39;
    setup.goalY = 29;
    return setup;
}

struct Change {
    const char* what;
    std::function<void()> make;
};

// Each change is one encoding, giving the link made from scratch; then passes that change
// nothing (the pointer moving over the grid among them) encode nothing more.
void expectOneEncodingEach(const std::vector<Change>& changes) {
    const auto& input = explorer_test::windowInput();
    explorer::LessonLinkCache cache;
    EXPECT_EQ(cachedLink(cache), freshLink());
    EXPECT_EQ(cache.encodings(), 1u);
    for (const Change& change : changes) {
        const std::uint64_t before = cache.encodings();
        const std::string linkBefore = cachedLink(cache);
        change.make();
        input.idlePasses(1);
        EXPECT_EQ(cachedLink(cache), freshLink()) << change.what;
        EXPECT_EQ(cache.encodings(), before + 1) << change.what;
        EXPECT_NE(cachedLink(cache), linkBefore) << change.what << " changed the lesson";
        input.moveTo(100, 100);
        input.idlePasses(3);
        input.moveTo(1000, 300);
        EXPECT_EQ(cachedLink(cache), freshLink()) << change.what;
        EXPECT_EQ(cache.encodings(), before + 1) << "passes after " << change.what;
    }
}

TEST_F(LessonLinkCacheTest, OnALargeGridEachChangeIsEncodedOnceAndNothingElse) {
    const auto& input = explorer_test::windowInput();
    explorer::installSetup(explorerState, largeGround());
    input.idlePasses(1);
    ASSERT_EQ(explorerState.view.zoom().pixels, 16);
    expectOneEncodingEach({
        {"the brush of walls", [&] { input.type('9'); }},
        {"a wall painted", [&] { input.click(5 * 16 + 8, 5 * 16 + 8); }},
        {"another grid of the same size", [&] {
             explorer::GridSetup other = largeGround();
             other.at(20, 20) = explorer::CellTerrain{0, 1.0f};
             explorer::installSetup(explorerState, other);
         }},
        {"the start moved", [&] { input.typeAt(2 * 16 + 8, 3 * 16 + 8, 's'); }},
        {"a search run", [&] { input.key(SDLK_RETURN, 13); }},
        {"a step back", [&] { input.key(SDLK_LEFT, 0); }},
        {"the diagonal rule", [&] { input.type('d'); }},
        {"the pace", [&] { input.type('+'); }},
        {"the cheapest path", [&] { input.type('p'); }},
    });
}

TEST_F(LessonLinkCacheTest, OnTheDemosGridItsOwnEditsAreEncodedOnce) {
    const auto& input = explorer_test::windowInput();
    explorer::installSetup(explorerState, makeAsciiSetup({"S...", "...G"}));
    input.idlePasses(1);
    expectOneEncodingEach({
        {"the brush", [&] { input.type('3'); }},
        {"a cell painted", [&] { input.click(2 * 24 + 12, 1 * 24 + 12); }},
        {"side by side", [&] { input.type('v'); }},
    });
}

}  // namespace
