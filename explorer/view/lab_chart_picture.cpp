// Painting the chart: faint grid lines, the plot's frame, the dashed cheapest line, markers as
// a black shape with a white inside (so that one over another still reads), bars with caps,
// and texts rendered in the project's font and placed by their baselines as SVG places them.
#include "lab_chart_picture.h"

#include "draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace explorer {

namespace {

// Paints a finished chart layout onto an SDL surface. Positions come from the layout as doubles
// and are rounded to pixels only when drawn, and y grows downward. Nothing here blends or sorts:
// what is painted later covers what was there, so drawLabChart's order decides what stays visible.
// The shape helpers fill by testing pixel centres, and markers are built by painting a black shape
// and then a smaller white one over it.
constexpr Colour kInk{0, 0, 0, 0};
constexpr Colour kPaper{255, 255, 255, 0};
constexpr Colour kGridLine{208, 208, 208, 0};

// Rounds to the nearest pixel, halves away from zero: 2.5 gives 3, where a plain cast would give
// 2.
int px(double value) {
    return static_cast<int>(std::lround(value));
}

// Which part of the text x names: its left edge, its middle or its right edge.
enum class Anchor { Start, Middle, End };

// The caller must free the surface. Null comes back for a null font, for empty text or when
// rendering fails.
SDL_Surface* renderedText(TTF_Font* font, const std::string& text) {
    const SDL_Color ink{0, 0, 0, 0};
    const SDL_Color paper{255, 255, 255, 0};
    return font == nullptr || text.empty() ? nullptr
                                           : TTF_RenderText_Shaded(font, text.c_str(), ink, paper);
}

// x and baseline as SVG places text; its box of paper covers what is under it.
void drawText(SDL_Surface* surface, TTF_Font* font, const std::string& text, double x,
              double baseline, Anchor anchor) {
    SDL_Surface* rendered = renderedText(font, text);
    if (rendered == nullptr) {
        return;
    }
    // For a text 40 pixels wide the shift is 0, 20 or 40.
    const int shift = anchor == Anchor::Start ? 0
                      : anchor == Anchor::Middle ? rendered->w / 2
                                                 : rendered->w;
    // The rendered box starts one ascent above the baseline: with an ascent of 12 and a baseline
    // of 100 its top is at 88.
    blit(rendered, surface, px(x) - shift, px(baseline) - TTF_FontAscent(font));
    SDL_FreeSurface(rendered);
}

// The text turned a quarter to the left, its baseline's middle at (x, y).
void drawTurnedText(SDL_Surface* surface, TTF_Font* font, const std::string& text, double x,
                    double y) {
    SDL_Surface* rendered = renderedText(font, text);
    if (rendered == nullptr) {
        return;
    }
    // Shaded text is 8 bits a pixel with a palette: each pixel's colour read through it.
    const SDL_Palette* palette = rendered->format->palette;
    const int ascent = TTF_FontAscent(font);
    // Rows of the upright text become columns of the turned one, so the row at the ascent, its
    // baseline, lands on x.
    const int left = px(x) - ascent;
    // The text's width is its height once turned, so half of it centres the text on y.
    const int top = px(y) - rendered->w / 2;
    SDL_LockSurface(rendered);
    for (int row = 0; row < rendered->h; ++row) {
        // Rows are pitch bytes apart, which may be more than the width because of padding.
        const auto* pixels = static_cast<const Uint8*>(rendered->pixels) + row * rendered->pitch;
        for (int column = 0; column < rendered->w; ++column) {
            const SDL_Color c = palette != nullptr ? palette->colors[pixels[column]]
                                                   : SDL_Color{0, 0, 0, 0};
            // A pixel at (column, row) goes to (row, w - 1 - column) of the turned text.
            plotPixel(surface, left + row, top + rendered->w - 1 - column,
                      Colour{c.r, c.g, c.b, 0});
        }
    }
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
}

// A line of the given width in whole pixels, widened sideways to its direction.
void drawWideLine(SDL_Surface* surface, double x1, double y1, double x2, double y2, int width,
                  Colour colour) {
    // A steep line is widened in x and a flat one in y; shifting a line along its own direction
    // would only lengthen it.
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    for (int i = 0; i < width; ++i) {
        // Width 2 gives offsets 0 and 1, width 3 gives -1, 0 and 1.
        const int offset = i - (width - 1) / 2;
        drawLine(surface, px(x1) + (steep ? offset : 0), px(y1) + (steep ? 0 : offset),
                 px(x2) + (steep ? offset : 0), px(y2) + (steep ? 0 : offset), colour);
    }
}

using Corners = std::vector<std::pair<double, double>>;

// Counts the edges crossed by a ray going right from the point; an odd count means inside. j
// starts at the last corner, so the closing edge is counted too.
bool inside(const Corners& corners, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto& [xi, yi] = corners[i];
        const auto& [xj, yj] = corners[j];
        // An edge counts only when its ends lie on different sides of y. This leaves out level
        // edges, so yj - yi is never zero in the division, and a corner exactly at y is not
        // counted twice.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            in = !in;
        }
    }
    return in;
}

// Every pixel whose centre lies in the polygon.
void fillPolygon(SDL_Surface* surface, const Corners& corners, Colour colour) {
    // The polygon must have at least one corner, as the bounds start from the first.
    double x0 = corners[0].first;
    double x1 = x0;
    double y0 = corners[0].second;
    double y1 = y0;
    for (const auto& [x, y] : corners) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // The box is rounded outward so that no pixel at the rim is missed; the test of the centre
    // then decides.
    for (int y = static_cast<int>(std::floor(y0)); y <= static_cast<int>(std::ceil(y1)); ++y) {
        for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(std::ceil(x1)); ++x) {
            if (inside(corners, x + 0.5, y + 0.5)) {
                plotPixel(surface, x, y, colour);
            }
        }
    }
}

void fillDisc(SDL_Surface* surface, double cx, double cy, double r, Colour colour) {
    for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r));
         ++y) {
        for (int x = static_cast<int>(std::floor(cx - r));
             x <= static_cast<int>(std::ceil(cx + r)); ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) {
                plotPixel(surface, x, y, colour);
            }
        }
    }
}

// The corners of a shape of half size r about (x, y), as the SVG writes them.
Corners cornersOf(ChartShape shape, double x, double y, double r) {
    // Corners are listed in order around the outline, as inside joins each to the one before.
    // Since y grows downward, Triangle points up and the default shape points down.
    Corners unit;
    switch (shape) {
        case ChartShape::Square:
            unit = {{-r, -r}, {r, -r}, {r, r}, {-r, r}};
            break;
        case ChartShape::Triangle:
            unit = {{0, -r - 1}, {r + 1, r}, {-r - 1, r}};
            break;
        case ChartShape::Diamond:
            unit = {{0, -r - 1.5}, {r + 1.5, 0}, {0, r + 1.5}, {-r - 1.5, 0}};
            break;
        default:
            unit = {{0, r + 1}, {r + 1, -r}, {-r - 1, -r}};
            break;
    }
    for (auto& corner : unit) {
        corner.first += x;
        corner.second += y;
    }
    return unit;
}

// The same shape drawn smaller by about the stroke's width, for the white inside.
Corners shrunk(const Corners& corners, double x, double y, double r, double stroke) {
    // A negative stroke makes the shape larger: with r = 5, a stroke of 0.8 gives 0.84 and -0.8
    // gives 1.16. The floor of 0 keeps a stroke wider than r from turning the shape inside out. r
    // must not be zero.
    const double factor = std::max(0.0, (r - stroke) / r);
    Corners inner = corners;
    for (auto& corner : inner) {
        corner.first = x + (corner.first - x) * factor;
        corner.second = y + (corner.second - y) * factor;
    }
    return inner;
}

void drawMarker(SDL_Surface* surface, ChartShape shape, double x, double y, double size) {
    const double r = markerRadius(size);
    // The SVG's stroke of 1.6 straddles the outline: 0.8 outside, 0.8 inside.
    const double stroke = 1.6;
    // Cross and Circle return before cornersOf, whose default would make a triangle of them.
    if (shape == ChartShape::Cross) {
        drawWideLine(surface, x - r, y - r, x + r, y + r, 2, kInk);
        drawWideLine(surface, x - r, y + r, x + r, y - r, 2, kInk);
        return;
    }
    if (shape == ChartShape::Circle) {
        // The white disc must come second; what is left of the black one is a ring 1.6 wide.
        fillDisc(surface, x, y, r + stroke / 2, kInk);
        fillDisc(surface, x, y, r - stroke / 2, kPaper);
        return;
    }
    const Corners corners = cornersOf(shape, x, y, r);
    fillPolygon(surface, shrunk(corners, x, y, r, -stroke / 2), kInk);
    fillPolygon(surface, shrunk(corners, x, y, r, stroke / 2), kPaper);
}

void drawDashedUpright(SDL_Surface* surface, double x, double bottom, double top) {
    // Dashes of 6, gaps of 4, from the foot up as SVG draws a line from its first point.
    for (double y = bottom; y > top; y -= 10.0) {
        const double end = std::max(top, y - 6.0);
        drawWideLine(surface, x, y, x, end, 2, kInk);
    }
}

}  // namespace

int chartPixelsWide(const LabChartLayout& chart) {
    return static_cast<int>(std::ceil(chart.width));
}

int chartPixelsHigh(const LabChartLayout& chart) {
    return static_cast<int>(std::ceil(chart.height));
}

void drawLabChart(SDL_Surface* surface, const LabChartLayout& chart, const ChartFonts& fonts) {
    const ChartScale& xs = chart.xs;
    const ChartScale& ys = chart.ys;
    // The paper goes first, as it wipes the whole chart area.
    fillRect(surface, 0, 0, chartPixelsWide(chart), chartPixelsHigh(chart), kPaper);
    drawText(surface, fonts.title, chart.title, chart.titleX, chart.titleY, Anchor::Start);
    drawText(surface, fonts.tick, chart.subtitle, chart.titleX, chart.subtitleY, Anchor::Start);
    for (const ChartTick& tick : chart.xTicks) {
        drawLine(surface, px(tick.at), px(ys.from), px(tick.at), px(ys.to), kGridLine);
        drawText(surface, fonts.tick, tick.text, tick.textX, tick.textY, Anchor::Middle);
    }
    for (const ChartTick& tick : chart.yTicks) {
        drawLine(surface, px(xs.from), px(tick.at), px(xs.to), px(tick.at), kGridLine);
        drawText(surface, fonts.tick, tick.text, tick.textX, tick.textY, Anchor::End);
    }
    const int left = px(xs.from);
    const int right = px(xs.to);
    const int top = px(ys.to);
    const int bottom = px(ys.from);
    // The frame follows the grid lines, so its black covers a grey line that falls on the plot's
    // edge.
    drawLine(surface, left, top, right, top, kInk);
    drawLine(surface, left, bottom, right, bottom, kInk);
    drawLine(surface, left, top, left, bottom, kInk);
    drawLine(surface, right, top, right, bottom, kInk);
    drawText(surface, fonts.axis, kChartRatioTitle, chart.xTitleX, chart.xTitleY, Anchor::Middle);
    drawTurnedText(surface, fonts.axis, kChartClosedTitle, chart.yTitleX, chart.yTitleY);
    drawDashedUpright(surface, chart.cheapestX, ys.from, ys.to);
    drawText(surface, fonts.cheapest, kChartCheapestWord, chart.cheapestWordX, chart.cheapestWordY,
             Anchor::Start);
    for (const ChartPoint& point : chart.points) {
        // Bars come before the point's own marker, whose white inside then hides where they cross.
        if (point.bars) {
            drawLine(surface, px(point.lowX), px(point.y), px(point.highX), px(point.y), kInk);
            drawLine(surface, px(point.x), px(point.lowY), px(point.x), px(point.highY), kInk);
            for (const double end : {point.lowX, point.highX}) {
                drawWideLine(surface, end, point.y - 3, end, point.y + 3, 2, kInk);
            }
            for (const double end : {point.lowY, point.highY}) {
                drawWideLine(surface, point.x - 3, end, point.x + 3, end, 2, kInk);
            }
        }
        drawMarker(surface, point.shape, point.x, point.y, 1.0);
    }
    // Labels wait until all points are drawn, so no marker or bar covers a number.
    for (const ChartLabel& label : chart.labels) {
        drawText(surface, fonts.small, label.text, label.x, label.y, Anchor::Start);
    }
    drawText(surface, fonts.listTitle, chart.listTitle, chart.listX, chart.listTitleY,
             Anchor::Start);
    for (const ChartListRow& row : chart.list) {
        // row.y is the marker's centre; a baseline 4 lower sets the text beside it.
        drawText(surface, fonts.small, row.number, chart.listNumberX, row.y + 4, Anchor::End);
        drawMarker(surface, row.shape, chart.listMarkerX, row.y, 0.75);
        drawText(surface, fonts.small, row.label, chart.listLabelX, row.y + 4, Anchor::Start);
    }
    drawText(surface, fonts.small, chart.missing, chart.listX, chart.missingY, Anchor::Start);
}

}  // namespace explorer
