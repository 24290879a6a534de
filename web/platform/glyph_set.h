// The glyphs of one font at one size, as the desktop's SDL_ttf renders them, drawn at build time
// (render_glyphs) so that the browser build can compose any line of text the desktop would.
#pragma once

#include <cstddef>
#include <cstdint>

namespace web {

// One character's glyph: its shaded pixmap and SDL_ttf's metrics of it.
struct GlyphImage {
    std::uint32_t fontIndex;  // the font's glyph number; 0 takes no kerning
    int minX;
    int maxX;
    int minY;  // from the baseline, up
    int maxY;
    int advance;
    int width;  // pixmap columns and rows
    int rows;
    const std::uint8_t* pixels;  // width x rows coverage values, rows top to bottom
};

// The horizontal adjustment between two glyphs, by their font glyph numbers.
struct KerningPair {
    std::uint32_t left;
    std::uint32_t right;
    int shift;  // pixels
};

// Every character that SDL_ttf's Latin-1 calls can be given (1 ... 255; 0 ends a text).
constexpr int kGlyphCodes = 256;

struct GlyphSet {
    std::uint64_t fontFingerprint;  // of the font file's bytes (font_fingerprint.h)
    int pointSize;
    int style;
    int ascent;
    int height;
    int lineSkip;
    const GlyphImage* glyphs;    // kGlyphCodes entries, by character code
    const KerningPair* kerning;  // sorted by left, then right
    std::size_t kerningCount;
};

// Generated at build time (render_glyphs).
extern const GlyphSet kGlyphSets[];
extern const std::size_t kGlyphSetCount;

}  // namespace web
