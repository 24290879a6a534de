// The calls behind the explorer page's "Download GIF": the frames of the search shown, each
// drawn as --gif draws it (its steps, its picture, its pace), for the page's own encoder.
#include "animation_frames.h"
#include "explorer_app.h"
#include "search_choice.h"
#include "step_pictures.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The --gif default: each frame shown 100 milliseconds.
constexpr int kFrameMilliseconds = 100;

struct PageAnimation {
    std::unique_ptr<explorer::StepPictures> pictures;
    std::vector<std::int32_t> steps;
    // The search the frames are of, to notice when another replaced it between two calls.
    explorer::SearchSettings settings;
    std::size_t records = 0;
    explorer::RgbPicture frame;
};

PageAnimation animation;

explorer::ExplorerState* shownSearch() {
    explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr && state->hasTrace && !state->comparing ? state : nullptr;
}

bool stillShown(const explorer::ExplorerState* state) {
    return state != nullptr && animation.pictures != nullptr &&
           state->trace.settings == animation.settings &&
           state->trace.steps.size() == animation.records;
}

}  // namespace

extern "C" {

// The number of frames of the search shown, 0 when none is (nothing, or searches side by
// side). Until web_gifEnd the frames are drawn on request.
EMSCRIPTEN_KEEPALIVE int web_gifBegin() {
    animation = PageAnimation{};
    explorer::ExplorerState* state = shownSearch();
    if (state == nullptr) {
        return 0;
    }
    animation.pictures = std::make_unique<explorer::StepPictures>(state->trace);
    std::string reason;
    if (!animation.pictures->ready(reason)) {
        animation = PageAnimation{};
        return 0;
    }
    const auto records = static_cast<std::int32_t>(state->trace.steps.size());
    animation.steps = explorer::gifFrameSteps(records, explorer::defaultGifEvery(records));
    animation.settings = state->trace.settings;
    animation.records = state->trace.steps.size();
    return static_cast<int>(animation.steps.size());
}

EMSCRIPTEN_KEEPALIVE int web_gifWidth() {
    return animation.pictures != nullptr ? animation.pictures->width() : 0;
}

EMSCRIPTEN_KEEPALIVE int web_gifHeight() {
    return animation.pictures != nullptr ? animation.pictures->height() : 0;
}

EMSCRIPTEN_KEEPALIVE int web_gifFrameMilliseconds() {
    return kFrameMilliseconds;
}

// Frame i as RGB rows of web_gifWidth x web_gifHeight pixels, valid until the next call; null
// past the last frame or once the search shown is another.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_gifFrame(int index) {
    explorer::ExplorerState* state = shownSearch();
    if (!stillShown(state) || index < 0 || static_cast<std::size_t>(index) >= animation.steps.size()) {
        return nullptr;
    }
    animation.frame = animation.pictures->rgb(animation.steps[static_cast<std::size_t>(index)], 1);
    // The demos' grid was drawn for the frame: the window draws its own step again.
    state->redraw = true;
    return animation.frame.rgb.data();
}

// The file's name: the key's, as the key list names it ("astar.gif").
EMSCRIPTEN_KEEPALIVE const char* web_gifName() {
    static std::string name;
    const explorer::ExplorerState* state = shownSearch();
    name = std::string(state != nullptr ? explorer::searchKind(state->trace.settings.choice).name
                                        : "search") +
           ".gif";
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_gifEnd() {
    animation = PageAnimation{};
    if (explorer::ExplorerState* state = explorer::attachedWindowState()) {
        state->redraw = true;
    }
}

}  // extern "C"
