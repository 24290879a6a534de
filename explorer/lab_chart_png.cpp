// The chart's PNG: a surface of the chart's size painted from its layout, its texts in the
// window's font opened at each size the SVG names, then encoded as every picture is.
#include "lab_chart_png.h"

#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_app.h"
#include "lab_chart_layout.h"
#include "lab_chart_picture.h"
#include "png_file.h"
#include "screen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace explorer {

namespace {

constexpr const char* kChartFontFile = "arial.ttf";

// Slots of the window's screen past the ones its panel uses, so the screen closes them.
struct FontRow {
    int slot;
    int points;
    int style;
    TTF_Font* ChartFonts::*font;
};

constexpr FontRow kChartFonts[] = {
    {8, 17, TTF_STYLE_NORMAL, &ChartFonts::title},
    {9, 14, TTF_STYLE_NORMAL, &ChartFonts::axis},
    {10, 13, TTF_STYLE_BOLD, &ChartFonts::listTitle},
    {11, 12, TTF_STYLE_NORMAL, &ChartFonts::tick},
    {12, 12, TTF_STYLE_ITALIC, &ChartFonts::cheapest},
    {13, 11, TTF_STYLE_NORMAL, &ChartFonts::small},
};

bool drawAndEncode(const LabChartLayout& chart, std::vector<unsigned char>& png,
                   std::string& reason) {
    ChartFonts fonts;
    for (const FontRow& row : kChartFonts) {
        demoScreen->setFont(kChartFontFile, row.slot, row.points, row.style);
        fonts.*row.font = demoScreen->fonts[row.slot];
        if (fonts.*row.font == nullptr) {
            reason = std::string("cannot load '") + kChartFontFile +
                     "' from the working directory: " + SDL_GetError();
            return false;
        }
    }
    const int width = chartPixelsWide(chart);
    const int height = chartPixelsHigh(chart);
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00ff0000,
                                                0x0000ff00, 0x000000ff, 0);
    if (surface == nullptr) {
        reason = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    drawLabChart(surface, chart, fonts);
    const bool encoded = encodePng(surface, 0, 0, width, height, png, reason);
    SDL_FreeSurface(surface);
    return encoded;
}

}  // namespace

bool wantsPngChart(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return end == ".png";
}

bool encodeLabChartPng(const char* programName, const std::vector<LabRow>& rows,
                       const std::string& title, std::vector<unsigned char>& png,
                       std::string& reason) {
    // The font and the primitives need the renderer's start-up, not a window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!demo::startWindow(programName, explorerLayout())) {
        reason.clear();  // the start-up has said why on standard error
        return false;
    }
    const bool encoded = drawAndEncode(layOutLabChart(rows, title), png, reason);
    demo::shutdownDemo();
    return encoded;
}

}  // namespace explorer
