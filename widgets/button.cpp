// The bitmap push button: two images, a colour-keyed text label and a click callback.
#include "button.h"

#include "bitmap_file.h"
#include "draw.h"
#include "target_format.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace {

SDL_Color toSdlColor(Colour colour) {
    SDL_Color result;
    result.r = colour.r;
    result.g = colour.g;
    result.b = colour.b;
    result.unused = 0;
    return result;
}

// Glyphs in the text colour on a box of the background colour, with that background keyed
// out so only the glyphs show over the bitmap. No font (an empty slot) gives no label.
SDL_Surface* renderLabel(TTF_Font* font, const char* text, Colour textColour,
                         Colour textBackground) {
    if (font == nullptr || text == nullptr) {
        return nullptr;
    }
    SDL_Surface* label =
        TTF_RenderText_Shaded(font, text, toSdlColor(textColour), toSdlColor(textBackground));
    if (label == nullptr) {
        return nullptr;
    }
    SDL_SetColorKey(
        label, SDL_SRCCOLORKEY,
        SDL_MapRGB(label->format, textBackground.r, textBackground.g, textBackground.b));
    return label;
}

}  // namespace

Button::Button(const char* upFile, const char* downFile, int left, int top, const char* text,
               Colour textColour, Colour textBackground, TTF_Font* font, ClickCallback action)
    : upImage(nullptr),
      downImage(nullptr),
      currentImage(nullptr),
      label(nullptr),
      onClick(nullptr) {
    visible = 1;
    upImage = widgets::loadBitmapFile(upFile);
    downImage = widgets::loadBitmapFile(downFile);
    currentImage = upImage;
    label = renderLabel(font, text, textColour, textBackground);
    x = left;
    y = top;
    onClick = action;
}

Button::~Button() {
    // currentImage only ever points at one of the two images.
    SDL_FreeSurface(upImage);
    SDL_FreeSurface(downImage);
    SDL_FreeSurface(label);
}

void Button::convertFor(SDL_Surface* target) {
    const bool showingDown = currentImage != nullptr && currentImage == downImage;
    widgets::convertToFormatOf(upImage, target);
    widgets::convertToFormatOf(downImage, target);
    widgets::convertToFormatOf(label, target);
    currentImage = showingDown ? downImage : upImage;
}

void Button::draw(SDL_Surface* target) {
    if (visible != 1) {
        return;
    }
    blit(currentImage, target, x, y);
    if (label == nullptr) {
        return;
    }
    // Without an image the label is centred on the button's corner.
    const int imageWidth = currentImage != nullptr ? currentImage->w : 0;
    const int imageHeight = currentImage != nullptr ? currentImage->h : 0;
    // Integer division truncates toward zero: a label wider than the image by 3 sits 1 pixel
    // left of the image, not 2.
    const int labelX = x + (imageWidth - label->w) / 2;
    const int labelY = y + (imageHeight - label->h) / 2;
    blit(label, target, labelX, labelY);
}

void Button::press() {
    currentImage = downImage;
}

void Button::release() {
    currentImage = upImage;
    // Last, so the callback already sees the button at rest.
    if (onClick != nullptr) {
        onClick();
    }
}

void Button::keyDown(int, int, int) {}

bool Button::hitTest(int px, int py) {
    if (currentImage == nullptr) {
        return false;
    }
    // The right and bottom edges are outside.
    return x <= px && px < x + currentImage->w && y <= py && py < y + currentImage->h;
}

void Button::reset() {
    currentImage = upImage;
}

bool Button::acceptsFocus() {
    return false;
}

void Button::setFocus(bool) {}
