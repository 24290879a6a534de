// The lab's chart drawn as pixels from the layout the SVG is written from, with the project's
// drawing primitives and font: the same marks, numbers and words, black on white.
#pragma once

#include "lab_chart_layout.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace explorer {

// The fonts of the chart's texts, each at the size the SVG gives it; a null font leaves its
// texts out.
struct ChartFonts {
    TTF_Font* title = nullptr;     // 17
    TTF_Font* axis = nullptr;      // 14
    TTF_Font* listTitle = nullptr; // 13, bold
    TTF_Font* tick = nullptr;      // 12
    TTF_Font* cheapest = nullptr;  // 12, italic
    TTF_Font* small = nullptr;     // 11: the markers' numbers and the list
};

// The surface's size for the chart: its width and height rounded up.
int chartPixelsWide(const LabChartLayout& chart);
int chartPixelsHigh(const LabChartLayout& chart);

// Draws the whole chart at the surface's top left.
void drawLabChart(SDL_Surface* surface, const LabChartLayout& chart, const ChartFonts& fonts);

}  // namespace explorer
