// Which steps an animation of a search shows: the same rule for --gif and the page's download.
#pragma once

#include <cstdint>
#include <vector>

namespace explorer {

// About this many frames when --every is not given.
constexpr std::int32_t kAboutGifFrames = 200;

// The records shown, in order: 0, every, 2 every, ... and always the last.
std::vector<std::int32_t> gifFrameSteps(std::int32_t records, std::int32_t every);

// The every that keeps records to about kAboutGifFrames frames.
std::int32_t defaultGifEvery(std::int32_t records);

}  // namespace explorer
