#include "text_composer.h"

#include <algorithm>
#include <cstddef>

namespace web {

namespace {

const GlyphImage& glyphOf(const GlyphSet& glyphs, char c) {
    return glyphs.glyphs[static_cast<unsigned char>(c)];
}

// The shift SDL_ttf adds between two glyphs; none after the first or around glyph 0.
int kerningShift(const GlyphSet& glyphs, std::uint32_t previous, std::uint32_t current) {
    if (previous == 0 || current == 0) {
        return 0;
    }
    const KerningPair* begin = glyphs.kerning;
    const KerningPair* end = glyphs.kerning + glyphs.kerningCount;
    const KerningPair* found =
        std::lower_bound(begin, end, KerningPair{previous, current, 0},
                         [](const KerningPair& a, const KerningPair& b) {
                             return a.left != b.left ? a.left < b.left : a.right < b.right;
                         });
    return found != end && found->left == previous && found->right == current ? found->shift : 0;
}

}  // namespace

TextSize measureText(const GlyphSet& glyphs, const char* text) {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int x = 0;
    std::uint32_t previous = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        const GlyphImage& glyph = glyphOf(glyphs, *c);
        x += kerningShift(glyphs, previous, glyph.fontIndex);
        minX = std::min(minX, x + glyph.minX);
        maxX = std::max(maxX, x + std::max(glyph.advance, glyph.maxX));
        x += glyph.advance;
        minY = std::min(minY, glyph.minY);
        previous = glyph.fontIndex;
    }
    return TextSize{maxX - minX, std::max(glyphs.ascent - minY, glyphs.height)};
}

void composeText(const GlyphSet& glyphs, const char* text, std::uint8_t* pixels, int pitch,
                 int height) {
    const long total = static_cast<long>(pitch) * height;
    int x = 0;
    std::uint32_t previous = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        const GlyphImage& glyph = glyphOf(glyphs, *c);
        // A pixmap wider than its ink is trimmed to the ink.
        const int width = std::min(glyph.width, glyph.maxX - glyph.minX);
        x += kerningShift(glyphs, previous, glyph.fontIndex);
        // A first glyph that reaches left of its origin is moved right to fit.
        if (c == text && glyph.minX < 0) {
            x -= glyph.minX;
        }
        for (int row = 0; row < glyph.rows; ++row) {
            const int y = row + glyphs.ascent - glyph.maxY;
            if (y < 0 || y >= height) {
                continue;
            }
            const std::uint8_t* source = glyph.pixels + static_cast<std::size_t>(row) * glyph.width;
            // Rows are addressed as one run of bytes, so a glyph past a row's end goes on at
            // the start of the next, as on the desktop; nothing lands outside the picture.
            const long start = static_cast<long>(y) * pitch + x + glyph.minX;
            for (int column = 0; column < width; ++column) {
                const long at = start + column;
                if (at >= 0 && at < total) {
                    pixels[at] |= source[column];
                }
            }
        }
        x += glyph.advance;
        previous = glyph.fontIndex;
    }
}

std::uint8_t shadeChannel(std::uint8_t background, std::uint8_t foreground, int index) {
    const int difference = static_cast<int>(foreground) - static_cast<int>(background);
    return static_cast<std::uint8_t>(background + index * difference / 255);
}

}  // namespace web
