// Button labels drawn at build time by the desktop's SDL_ttf with the project's font, so that
// the browser build shows exactly the desktop's glyphs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace web {

// One label as TTF_RenderText_Shaded made it: 8-bit pixels indexing a palette.
struct PrerenderedLabel {
    std::uint64_t fontFingerprint;  // of the font file's bytes (font_fingerprint.h)
    int pointSize;
    int style;
    std::uint8_t foreground[3];
    std::uint8_t background[3];
    const char* text;
    int width;
    int height;
    int paletteSize;
    const std::uint8_t* palette;  // paletteSize entries of red, green, blue
    const std::uint8_t* pixels;   // width x height indices, rows top to bottom
};

// Generated at build time (render_labels).
extern const PrerenderedLabel kPrerenderedLabels[];
extern const std::size_t kPrerenderedLabelCount;

}  // namespace web
