// Shaded text and the font's measures from the build-time glyphs (glyph_set.h), for the
// explorer's panel, whose lines change with every step.
#include "composed_text.h"

#include "glyph_set.h"
#include "memory_surface.h"
#include "text_composer.h"

namespace web {

namespace {

// A set matches only when the font file's fingerprint, the point size and the style are all equal;
// there is no nearest-size fallback. The result points into the build-time table, so callers never
// free it.
const GlyphSet* findGlyphs(const Font& font) {
    for (std::size_t i = 0; i < kGlyphSetCount; ++i) {
        const GlyphSet& set = kGlyphSets[i];
        if (set.fontFingerprint == font.fingerprint && set.pointSize == font.pointSize &&
            set.style == font.style) {
            return &set;
        }
    }
    return nullptr;
}

// A null font and a font without a matching set end alike, as null with the error set, so the TTF_
// calls below test only the pointer.
const GlyphSet* glyphsOf(TTF_Font* font) {
    const GlyphSet* glyphs = font != nullptr ? findGlyphs(*asFont(font)) : nullptr;
    if (glyphs == nullptr) {
        SDL_SetError("the font's glyphs were not drawn at build time at this size and style");
    }
    return glyphs;
}

}  // namespace

SDL_Surface* renderComposedText(const Font& font, const char* text, SDL_Color foreground,
                                SDL_Color background) {
    const GlyphSet* glyphs = findGlyphs(font);
    if (glyphs == nullptr) {
        SDL_SetError("the font's glyphs were not drawn at build time at this size and style");
        return nullptr;
    }
    // Measured first because the size decides the surface; a text without width gets its own error
    // here, not createSurface's complaint about the size.
    const TextSize size = measureText(*glyphs, text);
    if (size.width <= 0) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }
    // At 8 bits createSurface ignores the masks and pads rows to four bytes: a width of 5 gives a
    // pitch of 8, which is why composeText is given the pitch.
    SDL_Surface* surface = createSurface(size.width, size.height, 8, 0, 0, 0);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Palette* palette = surface->format->palette;
    palette->ncolors = 256;
    // The pixels hold coverage values rather than colours, so the two text colours enter only
    // through this palette, entry i being the shade for coverage i.
    for (int i = 0; i < 256; ++i) {
        palette->colors[i] = SDL_Color{shadeChannel(background.r, foreground.r, i),
                                       shadeChannel(background.g, foreground.g, i),
                                       shadeChannel(background.b, foreground.b, i), 0};
    }
    composeText(*glyphs, text, static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                surface->h);
    return surface;
}

}  // namespace web

extern "C" {

// On failure w and h are left untouched; either may be null when the caller wants only the other.
int TTF_SizeText(TTF_Font* font, const char* text, int* w, int* h) {
    const web::GlyphSet* glyphs = web::glyphsOf(font);
    if (glyphs == nullptr || text == nullptr) {
        return -1;
    }
    const web::TextSize size = web::measureText(*glyphs, text);
    if (w != nullptr) {
        *w = size.width;
    }
    if (h != nullptr) {
        *h = size.height;
    }
    return 0;
}

// The cast only satisfies glyphsOf's parameter type; without a glyph set the height is 0.
int TTF_FontHeight(const TTF_Font* font) {
    const web::GlyphSet* glyphs = web::glyphsOf(const_cast<TTF_Font*>(font));
    return glyphs != nullptr ? glyphs->height : 0;
}

int TTF_FontAscent(const TTF_Font* font) {
    const web::GlyphSet* glyphs = web::glyphsOf(const_cast<TTF_Font*>(font));
    return glyphs != nullptr ? glyphs->ascent : 0;
}

int TTF_FontLineSkip(const TTF_Font* font) {
    const web::GlyphSet* glyphs = web::glyphsOf(const_cast<TTF_Font*>(font));
    return glyphs != nullptr ? glyphs->lineSkip : 0;
}

}  // extern "C"
