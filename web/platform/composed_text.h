// Text that was not drawn whole at build time, composed from the build-time glyphs of its font.
#pragma once

#include "ttf_font.h"

#include <SDL.h>

namespace web {

// TTF_RenderText_Shaded's surface for the text, or null with the reason in SDL_GetError when
// the font's glyphs were not drawn at build time or the text has no width.
SDL_Surface* renderComposedText(const Font& font, const char* text, SDL_Color foreground,
                                SDL_Color background);

}  // namespace web
