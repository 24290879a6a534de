// Build-time tool: renders button labels with the desktop's SDL_ttf and writes them as a C++
// table for the browser build, which has no FreeType of its own.
//
// Usage: render_labels OUTPUT.cpp FONT_PATH POINTS STYLE RRGGBB RRGGBB TEXT...
// POINTS and STYLE are what the program asks for, the two colours the text's and its
// background's. The labels are known by the font file's fingerprint, so the program finds
// them whatever name it opens the file by.
#include "generated_source.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Fails unless the whole text is one hex number of at most FFFFFF, and leaves colour untouched
// then. The casts keep the low eight bits of each shift: FF8000 gives red 255, green 0x80 = 128
// and blue 0.
bool parseColour(const char* text, SDL_Color& colour) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 16);
    if (end == text || *end != '\0' || value > 0xFFFFFFul) {
        return false;
    }
    colour.r = static_cast<Uint8>(value >> 16);
    colour.g = static_cast<Uint8>(value >> 8);
    colour.b = static_cast<Uint8>(value);
    colour.unused = 0;
    return true;
}

// Makes a C++ string literal of a label's text by putting a backslash before each quote and
// backslash: a"b becomes "a\"b".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    // The program name, six fixed arguments and at least one text. Bad arguments exit with 2,
    // later failures with 1.
    if (argc < 8) {
        std::fprintf(stderr,
                     "usage: render_labels OUTPUT.cpp FONT_PATH POINTS STYLE RRGGBB RRGGBB "
                     "TEXT...\n");
        return 2;
    }
    const char* outputPath = argv[1];
    const char* fontPath = argv[2];
    const int points = std::atoi(argv[3]);
    const int style = std::atoi(argv[4]);
    SDL_Color foreground{};
    SDL_Color background{};
    if (!parseColour(argv[5], foreground) || !parseColour(argv[6], background)) {
        std::fprintf(stderr, "render_labels: colours are six hex digits\n");
        return 2;
    }
    const std::uint64_t fingerprint = web::fontFileFingerprint(fontPath);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "render_labels: cannot start SDL_ttf: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(fontPath, points);
    if (font == nullptr) {
        std::fprintf(stderr, "render_labels: cannot open '%s': %s\n", fontPath, SDL_GetError());
        return 1;
    }
    // The style must be set before the first label is rendered. The same number goes into every
    // row, where findLabel compares it exactly.
    TTF_SetFontStyle(font, style);

    std::ostringstream tables;
    std::ostringstream rows;
    for (int i = 7; i < argc; ++i) {
        SDL_Surface* label = TTF_RenderText_Shaded(font, argv[i], foreground, background);
        // The browser build copies one byte per pixel and looks colours up in a palette, so no
        // other surface format can be stored.
        if (label == nullptr || label->format->BytesPerPixel != 1 ||
            label->format->palette == nullptr) {
            std::fprintf(stderr, "render_labels: cannot render '%s' as an 8-bit label: %s\n",
                         argv[i], SDL_GetError());
            return 1;
        }
        std::string palette;
        const SDL_Palette* colours = label->format->palette;
        for (int c = 0; c < colours->ncolors; ++c) {
            // Three bytes an entry, without the fourth: the browser build reads entry i at i * 3.
            palette += static_cast<char>(colours->colors[c].r);
            palette += static_cast<char>(colours->colors[c].g);
            palette += static_cast<char>(colours->colors[c].b);
        }
        std::string pixels;
        // Surface rows may be padded, the table's are not. With a width of 50 and a pitch of 52,
        // row 2 is read from byte 104 and stored at byte 100.
        for (int y = 0; y < label->h; ++y) {
            pixels.append(static_cast<const char*>(label->pixels) + y * label->pitch,
                          static_cast<std::size_t>(label->w));
        }
        const std::string stem = "label" + std::to_string(i - 7);
        web::writeByteArray(tables, stem + "Palette", palette);
        web::writeByteArray(tables, stem + "Pixels", pixels);
        // The unary plus turns each Uint8 into an int, since the stream would otherwise write it
        // as a character.
        rows << "    {" << fingerprint << "ull, " << points << ", " << style << ", {"
             << +foreground.r << ", " << +foreground.g << ", " << +foreground.b << "}, {"
             << +background.r << ", " << +background.g << ", " << +background.b << "}, "
             << quoted(argv[i]) << ", " << label->w << ", " << label->h << ", " << colours->ncolors
             << ", " << stem << "Palette, " << stem << "Pixels},\n";
        // Freed only after the row is written, because colours points into the surface's format.
        SDL_FreeSurface(label);
    }
    TTF_CloseFont(font);
    TTF_Quit();

    const web::GeneratedIndex index{"render_labels", "prerendered_label.h", "PrerenderedLabel",
                                    "kPrerenderedLabels", "kPrerenderedLabelCount"};
    // The output is written only once every text has rendered, so a failed label returns before
    // this call. Arguments from 7 on are texts, hence argc - 7 rows.
    return web::writeGeneratedSource(outputPath, index, tables.str(), rows.str(), argc - 7) ? 0 : 1;
}
