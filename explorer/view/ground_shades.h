// The grey of ground cells: the demos' own shades for weights up to 10, and for a map with
// heavier ground (the stealth demo's levels reach 20) one scale over all of its levels, so that
// no two of its levels share a shade.
#pragma once

#include "colour.h"
#include "grid_setup.h"

namespace explorer {

class GroundShades {
public:
    explicit GroundShades(const GridSetup& setup);
    Colour of(float weight) const;
    // The heaviest ground the scale reaches: 10 for grids the demos' shades cover.
    float heaviest() const { return heaviest_; }

private:
    float heaviest_ = 10.0f;
};

// The demos' shades stop at this weight; ground up to it keeps them.
constexpr float kDemoShadeWeight = 10.0f;

}  // namespace explorer
