// SDL_ttf for the browser build: a font is known by its bytes' fingerprint, and a rendered
// text is the label drawn at build time for the same font, size, style, colours and text, or
// else composed from the font's build-time glyphs: the browser's own fonts would draw other
// pixels.
#include "composed_text.h"
#include "font_fingerprint.h"
#include "memory_surface.h"
#include "prerendered_label.h"
#include "sdl_stream.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

// Far above any font of the demos.
constexpr std::size_t kMaxFontFileBytes = 64u << 20;

using web::asFont;
using web::Font;

bool sameColour(const std::uint8_t (&rgb)[3], SDL_Color colour) {
    return rgb[0] == colour.r && rgb[1] == colour.g && rgb[2] == colour.b;
}

const web::PrerenderedLabel* findLabel(const Font& font, const char* text, SDL_Color foreground,
                                       SDL_Color background) {
    for (std::size_t i = 0; i < web::kPrerenderedLabelCount; ++i) {
        const web::PrerenderedLabel& label = web::kPrerenderedLabels[i];
        if (font.fingerprint == label.fontFingerprint && font.pointSize == label.pointSize &&
            font.style == label.style && std::strcmp(text, label.text) == 0 &&
            sameColour(label.foreground, foreground) && sameColour(label.background, background)) {
            return &label;
        }
    }
    return nullptr;
}

// The text composed at run time (the explorer's panel, line by line) goes to the page as well,
// which gives it to a screen reader.
// clang-format off
EM_JS(void, tellPageText, (const char* text), {
    if (Module['onProgramText']) {
        Module['onProgramText'](UTF8ToString(text));
    }
});
// clang-format on

}  // namespace

extern "C" {

int TTF_Init(void) {
    return 0;
}

void TTF_Quit(void) {}

TTF_Font* TTF_OpenFontRW(SDL_RWops* stream, int closeWhenDone, int pointSize) {
    std::vector<std::uint8_t> bytes;
    if (!web::readStream(stream, closeWhenDone, kMaxFontFileBytes, bytes)) {
        return nullptr;
    }
    Font* font = new (std::nothrow) Font{web::fontFileBytesFingerprint(bytes.data(), bytes.size()),
                                         pointSize, TTF_STYLE_NORMAL};
    if (font == nullptr) {
        SDL_SetError("out of memory for a font");
    }
    return reinterpret_cast<TTF_Font*>(font);
}

TTF_Font* TTF_OpenFont(const char* file, int pointSize) {
    SDL_RWops* stream = SDL_RWFromFile(file, "rb");
    return stream != nullptr ? TTF_OpenFontRW(stream, 1, pointSize) : nullptr;
}

void TTF_CloseFont(TTF_Font* font) {
    delete asFont(font);
}

void TTF_SetFontStyle(TTF_Font* font, int style) {
    if (font != nullptr) {
        asFont(font)->style = style;
    }
}

SDL_Surface* TTF_RenderText_Shaded(TTF_Font* font, const char* text, SDL_Color foreground,
                                   SDL_Color background) {
    if (font == nullptr || text == nullptr) {
        SDL_SetError("no font or no text");
        return nullptr;
    }
    const web::PrerenderedLabel* label = findLabel(*asFont(font), text, foreground, background);
    if (label == nullptr) {
        tellPageText(text);
        return web::renderComposedText(*asFont(font), text, foreground, background);
    }
    SDL_Surface* surface = web::createSurface(label->width, label->height, 8, 0, 0, 0);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Palette* palette = surface->format->palette;
    palette->ncolors = label->paletteSize;
    for (int i = 0; i < label->paletteSize; ++i) {
        const std::uint8_t* entry = label->palette + i * 3;
        palette->colors[i] = SDL_Color{entry[0], entry[1], entry[2], 0};
    }
    for (int y = 0; y < label->height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    label->pixels + static_cast<std::size_t>(y) * label->width,
                    static_cast<std::size_t>(label->width));
    }
    return surface;
}

}  // extern "C"
