// Build-time tool: renders every Latin-1 character of a font with the desktop's SDL_ttf, with
// its metrics and the font's kerning pairs, and writes them as a C++ table from which the
// browser build composes text as the desktop does (text_composer.h).
//
// Usage: render_glyphs OUTPUT.cpp FONT_PATH POINTS...
// Each size is drawn in the normal style. The glyphs are known by the font file's fingerprint,
// so the program finds them whatever name it opens the file by.
#include "generated_source.h"
#include "glyph_set.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The character map SDL_ttf chooses, so glyph numbers are the ones it kerns by.
void chooseCharmap(FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
}

// A glyph's coverage: rendered white on black, its palette indices are the coverage values.
std::string glyphPixels(TTF_Font* font, Uint16 code, int& width, int& rows) {
    width = 0;
    rows = 0;
    const SDL_Color white{255, 255, 255, 0};
    const SDL_Color black{0, 0, 0, 0};
    SDL_Surface* image = TTF_RenderGlyph_Shaded(font, code, white, black);
    std::string pixels;
    if (image == nullptr) {
        return pixels;
    }
    if (image->format->BytesPerPixel == 1 && image->pixels != nullptr) {
        width = image->w;
        rows = image->h;
        for (int y = 0; y < rows; ++y) {
            pixels.append(static_cast<const char*>(image->pixels) + y * image->pitch,
                          static_cast<std::size_t>(width));
        }
    }
    SDL_FreeSurface(image);
    return pixels;
}

bool writeSet(std::ostream& tables, std::ostream& rows, FT_Library library, const char* path,
              std::uint64_t fingerprint, int points, int number) {
    TTF_Font* font = TTF_OpenFont(path, points);
    FT_Face face = nullptr;
    if (font == nullptr || FT_New_Face(library, path, 0, &face) != 0 ||
        FT_Set_Char_Size(face, 0, points * 64, 0, 0) != 0) {
        std::fprintf(stderr, "render_glyphs: cannot open '%s' at %d points\n", path, points);
        return false;
    }
    chooseCharmap(face);
    const std::string stem = "set" + std::to_string(number);
    std::vector<FT_UInt> indices(web::kGlyphCodes, 0);
    std::ostringstream glyphs;
    glyphs << "const GlyphImage " << stem << "Glyphs[] = {\n";
    for (int code = 0; code < web::kGlyphCodes; ++code) {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        int width = 0;
        int height = 0;
        std::string pixels;
        // Code 0 ends a text and is never drawn.
        if (code != 0) {
            indices[code] = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
            if (TTF_GlyphMetrics(font, static_cast<Uint16>(code), &minX, &maxX, &minY, &maxY,
                                 &advance) != 0) {
                std::fprintf(stderr, "render_glyphs: no metrics for character %d\n", code);
                return false;
            }
            pixels = glyphPixels(font, static_cast<Uint16>(code), width, height);
        }
        const std::string name = stem + "Glyph" + std::to_string(code);
        web::writeByteArray(tables, name, pixels);
        glyphs << "    {" << indices[code] << "u, " << minX << ", " << maxX << ", " << minY << ", "
               << maxY << ", " << advance << ", " << width << ", " << height << ", " << name
               << "},\n";
    }
    glyphs << "};\n";
    tables << glyphs.str();

    std::size_t pairs = 0;
    tables << "const KerningPair " << stem << "Kerning[] = {\n";
    if (FT_HAS_KERNING(face)) {
        // Sorted by glyph number, as the composer searches them.
        std::vector<FT_UInt> sorted;
        for (FT_UInt index : indices) {
            if (index != 0) {
                sorted.push_back(index);
            }
        }
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (FT_UInt left : sorted) {
            for (FT_UInt right : sorted) {
                FT_Vector delta{};
                if (FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &delta) == 0 &&
                    (delta.x >> 6) != 0) {
                    tables << "    {" << left << "u, " << right << "u, " << (delta.x >> 6)
                           << "},\n";
                    ++pairs;
                }
            }
        }
    }
    if (pairs == 0) {
        tables << "    {0u, 0u, 0},\n";
    }
    tables << "};\n";
    rows << "    {" << fingerprint << "ull, " << points << ", " << TTF_STYLE_NORMAL << ", "
         << TTF_FontAscent(font) << ", " << TTF_FontHeight(font) << ", " << TTF_FontLineSkip(font)
         << ", " << stem << "Glyphs, " << stem << "Kerning, " << pairs << "},\n";
    FT_Done_Face(face);
    TTF_CloseFont(font);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_glyphs OUTPUT.cpp FONT_PATH POINTS...\n");
        return 2;
    }
    const char* outputPath = argv[1];
    const char* fontPath = argv[2];
    const std::uint64_t fingerprint = web::fontFileFingerprint(fontPath);
    FT_Library library = nullptr;
    if (TTF_Init() != 0 || FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "render_glyphs: cannot start SDL_ttf and FreeType\n");
        return 1;
    }
    std::ostringstream tables;
    std::ostringstream rows;
    for (int i = 3; i < argc; ++i) {
        const int points = std::atoi(argv[i]);
        if (points <= 0 || !writeSet(tables, rows, library, fontPath, fingerprint, points, i - 3)) {
            return 1;
        }
    }
    FT_Done_FreeType(library);
    TTF_Quit();

    const web::GeneratedIndex index{"render_glyphs", "glyph_set.h", "GlyphSet", "kGlyphSets",
                                    "kGlyphSetCount"};
    return web::writeGeneratedSource(outputPath, index, tables.str(), rows.str(), argc - 3) ? 0 : 1;
}
