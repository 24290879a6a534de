// A frame every few records from the start, and the end always, so the path is the last frame.
#include "animation_frames.h"

namespace explorer {

std::vector<std::int32_t> gifFrameSteps(std::int32_t records, std::int32_t every) {
    std::vector<std::int32_t> steps;
    const std::int32_t stride = every < 1 ? 1 : every;
    for (std::int32_t step = 0; step < records; step += stride) {
        steps.push_back(step);
    }
    steps.push_back(records);
    return steps;
}

std::int32_t defaultGifEvery(std::int32_t records) {
    return records <= kAboutGifFrames ? 1 : (records + kAboutGifFrames - 1) / kAboutGifFrames;
}

}  // namespace explorer
