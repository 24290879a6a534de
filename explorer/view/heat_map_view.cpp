// Drawing heat maps: a sequential scale from pale yellow to deep violet, whose lightness falls
// all the way, so that the order of the figures survives a grey print.
#include "heat_map_view.h"

#include "screen.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace explorer {

namespace {

// Turns one figure per cell into colours on the grid and draws the legend that reads them. The map
// and the legend each work out the least and the most from the list they are handed, so they agree
// only when both get the same list. NaN means "no figure" throughout. Marked cells are drawn apart
// from the figures, in a colour the caller picks.
constexpr Colour kScale[] = {
    {255, 247, 188, 0}, {254, 196, 79, 0}, {236, 112, 20, 0}, {153, 52, 4, 0}, {60, 16, 70, 0},
};
constexpr int kScaleStops = sizeof kScale / sizeof kScale[0];
constexpr Colour kLegendBack{255, 255, 255, 0};
constexpr Colour kLegendInk{0, 0, 0, 0};

// NaN is skipped. When nothing else is found the result is false and low and high stay as the
// caller set them.
bool range(const std::vector<double>& values, double& low, double& high) {
    bool any = false;
    for (const double value : values) {
        if (std::isnan(value)) {
            continue;
        }
        // The first figure replaces the caller's value, so {5, 7} gives a least of 5 and not the 0
        // that low started from.
        low = any ? std::min(low, value) : value;
        high = any ? std::max(high, value) : value;
        any = true;
    }
    return any;
}

std::string figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The rendered surface belongs to this function, which frees it after the blit. A null font or
// empty text draws nothing.
void drawText(Screen& screen, TTF_Font* font, const std::string& text, int x, int y) {
    if (font == nullptr || text.empty()) {
        return;
    }
    const SDL_Color fore{kLegendInk.r, kLegendInk.g, kLegendInk.b, 0};
    const SDL_Color back{kLegendBack.r, kLegendBack.g, kLegendBack.b, 0};
    SDL_Surface* surface = TTF_RenderText_Shaded(font, text.c_str(), fore, back);
    if (surface != nullptr) {
        screen.blit(surface, x, y);
        SDL_FreeSurface(surface);
    }
}

int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (font == nullptr || TTF_SizeText(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

}  // namespace

// For t = 0.6, place is 2.4, so the colour lies 0.4 of the way from stop 2 to stop 3: red goes
// from 236 toward 153 and comes out as 203.
Colour heatColour(double t) {
    // clamp would hand NaN straight through, and turning NaN into an int below is undefined.
    const double clamped = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    const double place = clamped * (kScaleStops - 1);
    // At t = 1 place is 4, the last stop, which has none after it. Holding below at 3 makes part 1
    // and still gives the last colour exactly.
    const int below = std::min(static_cast<int>(place), kScaleStops - 2);
    const double part = place - below;
    const Colour& a = kScale[below];
    const Colour& b = kScale[below + 1];
    const auto mix = [part](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * part));
    };
    return Colour{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 0};
}

void drawHeatMap(Screen& screen, const GridView& view, const GridSetup& setup,
                 const std::vector<double>& values) {
    double low = 0.0;
    double high = 0.0;
    // The size check keeps every indexOf below inside the list.
    if (values.size() != setup.cellCount() || !range(values, low, high)) {
        return;
    }
    // A cell is drawn at least one pixel wide, whatever the zoom.
    const int size = std::max(view.zoom().pixels, 1);
    const std::int64_t areaWidth = view.areaWidth();
    const std::int64_t areaHeight = view.areaHeight();
    for (std::int32_t y = 0; y < setup.height; ++y) {
        const std::int64_t top = view.cellTop(y);
        // Only rows wholly outside are skipped: with size 16, a top of -16 is left out and -15 is
        // still drawn in part.
        if (top + size <= 0 || top >= areaHeight) {
            continue;
        }
        for (std::int32_t x = 0; x < setup.width; ++x) {
            // The start and the goal keep their markers.
            const bool marker =
                (x == setup.startX && y == setup.startY) || (x == setup.goalX && y == setup.goalY);
            // A marker cell is treated as having no figure, though its figure still counted toward
            // the least and the most.
            const double value = marker ? std::nan("") : values[setup.indexOf(x, y)];
            const std::int64_t left = view.cellLeft(x);
            if (std::isnan(value) || left + size <= 0 || left >= areaWidth) {
                continue;
            }
            // When all figures are equal there is no span to divide by, and each cell gets the
            // lightest colour.
            const double t = high > low ? (value - low) / (high - low) : 0.0;
            screen.fillRect(static_cast<int>(left), static_cast<int>(top), size, size,
                            heatColour(t));
        }
    }
}

void drawHeatLegend(Screen& screen, TTF_Font* font, const std::string& title,
                    const std::vector<double>& values, int areaWidth, int areaHeight) {
    double low = 0.0;
    double high = 0.0;
    const bool any = range(values, low, high);
    // Without a font the box and the bar are still drawn, with 16 as the line height.
    const int skip = font != nullptr ? TTF_FontLineSkip(font) : 16;
    const int barWidth = 160;
    const std::string lowText = any ? figure(low) : "";
    const std::string highText = any ? figure(high) : "";
    const std::string heading = any ? title : title + ": nothing to show yet";
    const int width = std::max(textWidth(font, heading), textWidth(font, lowText) + barWidth +
                                                             textWidth(font, highText) + 16) +
                      12;
    const int height = any ? 2 * skip + 10 : skip + 6;
    const int left = 4;
    const int top = areaHeight - height - 4;
    // The ink box is one pixel larger on each side, so the paper drawn over it next leaves a thin
    // border.
    screen.fillRect(left - 1, top - 1, std::min(width, areaWidth - 6) + 2, height + 2, kLegendInk);
    screen.fillRect(left, top, std::min(width, areaWidth - 6), height, kLegendBack);
    drawText(screen, font, heading, left + 6, top + 3);
    if (!any) {
        return;
    }
    const int barLeft = left + 6 + textWidth(font, lowText) + 6;
    const int barTop = top + 3 + skip + 2;
    drawText(screen, font, lowText, left + 6, barTop);
    for (int i = 0; i < barWidth; ++i) {
        // Dividing by barWidth - 1 makes the last column exactly t = 1.
        screen.fillRect(barLeft + i, barTop + 2, 1, skip - 6,
                        heatColour(static_cast<double>(i) / (barWidth - 1)));
    }
    drawText(screen, font, highText, barLeft + barWidth + 6, barTop);
}

void drawMarkedCells(Screen& screen, const GridView& view, const std::vector<CellPosition>& cells,
                     Colour colour) {
    const int size = view.zoom().pixels;
    for (const CellPosition& cell : cells) {
        const auto left = static_cast<int>(view.cellLeft(cell.x));
        const auto top = static_cast<int>(view.cellTop(cell.y));
        // A frame needs room for its edges and an inside; here a dot of 3 by 3 pixels takes its
        // place.
        if (view.zoom().cells > 1 || size < 4) {
            screen.fillRect(static_cast<int>(view.centreX(cell.x)) - 1,
                            static_cast<int>(view.centreY(cell.y)) - 1, 3, 3, colour);
            continue;
        }
        // With size 16 the edges cover pixels 1 to 2 and 13 to 14, so the outermost pixel on each
        // side stays free.
        screen.fillRect(left + 1, top + 1, size - 2, 2, colour);
        screen.fillRect(left + 1, top + size - 3, size - 2, 2, colour);
        screen.fillRect(left + 1, top + 1, 2, size - 2, colour);
        screen.fillRect(left + size - 3, top + 1, 2, size - 2, colour);
    }
}

}  // namespace explorer
