// Lines of text composed from build-time glyphs the way the desktop's SDL_ttf composes them in
// TTF_SizeText and TTF_RenderText_Shaded (normal style), so the browser shows the same pixels.
#pragma once

#include "glyph_set.h"

#include <cstdint>

namespace web {

struct TextSize {
    int width;
    int height;
};

// The size of the surface TTF_RenderText_Shaded makes for the Latin-1 text.
TextSize measureText(const GlyphSet& glyphs, const char* text);

// The text's coverage values (0 background ... 255 text) written into an 8-bit picture of the
// measured size whose rows are pitch bytes apart and which starts zeroed; where a glyph would
// fall outside the picture's bytes it is cut off.
void composeText(const GlyphSet& glyphs, const char* text, std::uint8_t* pixels, int pitch,
                 int height);

// Entry i of the 256 shades from background (0) to foreground (255).
std::uint8_t shadeChannel(std::uint8_t background, std::uint8_t foreground, int index);

}  // namespace web
