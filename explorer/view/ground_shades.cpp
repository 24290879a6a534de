// The shade scale of a grid's ground.
#include "ground_shades.h"

#include "grid_renderer.h"

#include <cmath>
#include <cstdint>

namespace explorer {

namespace {

// The heaviest level is drawn this dark, still lighter than the black of parent links.
constexpr double kDarkestShade = 25.0;

}  // namespace

GroundShades::GroundShades(const GridSetup& setup) {
    for (const CellTerrain& cell : setup.cells) {
        if (cell.walkable == 1 && std::isfinite(cell.weight) && cell.weight > heaviest_) {
            heaviest_ = cell.weight;
        }
    }
}

Colour GroundShades::of(float weight) const {
    if (heaviest_ <= kDemoShadeWeight || !std::isfinite(weight)) {
        return demo::terrainShade(weight);
    }
    const double share =
        (static_cast<double>(weight) - 1.0) / (static_cast<double>(heaviest_) - 1.0);
    const double shade = 255.0 - share * (255.0 - kDarkestShade);
    std::uint8_t g = 255;
    if (shade < kDarkestShade) {
        g = static_cast<std::uint8_t>(kDarkestShade);
    } else if (shade < 255.0) {
        g = static_cast<std::uint8_t>(shade);
    }
    return Colour{g, g, g, 0};
}

}  // namespace explorer
