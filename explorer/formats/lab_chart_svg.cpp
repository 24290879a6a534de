// Writing the lab's chart as SVG text from its layout: the marks in the order they are laid
// over each other, numbers to one decimal.
#include "lab_chart_svg.h"

#include "lab_chart_layout.h"

#include <cstdio>

namespace explorer {

namespace {

// Builds the whole SVG document as one string from a finished layout. Elements are appended in
// painting order, since in SVG a later element covers an earlier one: grid lines, frame, reference
// line, bars and markers, numbers, then the list. Positions come from the layout; what is decided
// here is strokes, font sizes and the markers' outlines. Coordinates are formatted to a fixed
// number of decimals, which relies on a C locale with a dot as its decimal point. The title and
// the list's labels pass through the escaping, while numbers and fixed phrases go in as they are.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// For the few positions the layout sets to whole pixels: 30 is written "30" rather than "30.0".
std::string whole(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// Works byte by byte. The cast to unsigned matters where char is signed: the bytes of a UTF-8
// character would be negative there, count as below 0x20 and turn into '?'. Tabs and line ends do
// become '?'.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control bytes have no place in XML text.
                out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        }
    }
    return out;
}

// All outlined in black, filled white so that a marker over another reads.
std::string marker(ChartShape shape, double x, double y, double size = 1.0) {
    // This text closes the tag, so it has to come last; the shapes using it leave their element
    // open until then.
    const std::string style = " fill=\"white\" stroke=\"black\" stroke-width=\"1.6\"/>\n";
    const double r = markerRadius(size);
    // Corners are offsets from the marker's centre, with y growing downward, so a negative dy is
    // above it.
    auto poly = [&](std::initializer_list<std::pair<double, double>> corners) {
        std::string text = "<polygon points=\"";
        for (const auto& [dx, dy] : corners) {
            text += number(x + dx) + "," + number(y + dy) + " ";
        }
        return text + "\"" + style;
    };
    switch (shape) {
        case ChartShape::Circle:
            return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"" + number(r) +
                   "\"" + style;
        case ChartShape::Square:
            return poly({{-r, -r}, {r, -r}, {r, r}, {-r, r}});
        case ChartShape::Triangle:
            // At size 1 the radius is 5.5, so the tip is 6.5 px above the centre and the base is
            // 13 px wide.
            return poly({{0, -r - 1}, {r + 1, r}, {-r - 1, r}});
        case ChartShape::Diamond:
            // The corners lie 1.5 px beyond the radius, 7 px from the centre at size 1.
            return poly({{0, -r - 1.5}, {r + 1.5, 0}, {0, r + 1.5}, {-r - 1.5, 0}});
        case ChartShape::TriangleDown:
            return poly({{0, r + 1}, {r + 1, -r}, {-r - 1, -r}});
        // The cross. Its two strokes enclose nothing, so unlike the filled shapes it lets whatever
        // lies under it show through.
        default:
            return "<path d=\"M" + number(x - r) + "," + number(y - r) + " L" + number(x + r) +
                   "," + number(y + r) + " M" + number(x - r) + "," + number(y + r) + " L" +
                   number(x + r) + "," + number(y - r) +
                   "\" stroke=\"black\" stroke-width=\"2.4\"/>\n";
    }
}

}  // namespace

// Rows without a single run to show still give a complete document, with axes and an empty list.
std::string labChartSvg(const std::vector<LabRow>& rows, const std::string& title) {
    const LabChartLayout chart = layOutLabChart(rows, title);
    const ChartScale& xs = chart.xs;
    const ChartScale& ys = chart.ys;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        number(chart.width) + "\" height=\"" + number(chart.height) + "\" viewBox=\"0 0 " +
        number(chart.width) + " " + number(chart.height) +
        "\" font-family=\"Liberation Sans, Arial, sans-serif\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + number(chart.titleX) + "\" y=\"" + whole(chart.titleY) +
           "\" font-size=\"17\">" + escaped(chart.title) + "</text>\n";
    // The layout gives either nothing or one fixed sentence without markup characters, so it is
    // not escaped.
    if (!chart.subtitle.empty()) {
        svg += "<text x=\"" + number(chart.titleX) + "\" y=\"" + whole(chart.subtitleY) +
               "\" font-size=\"12\">" + chart.subtitle + "</text>\n";
    }
    // Ticks and a faint grid, then the axes over them.
    for (const ChartTick& tick : chart.xTicks) {
        svg += "<line x1=\"" + number(tick.at) + "\" y1=\"" + number(ys.from) + "\" x2=\"" +
               number(tick.at) + "\" y2=\"" + number(ys.to) +
               "\" stroke=\"#d0d0d0\" stroke-width=\"0.8\"/>\n";
        // The anchor must match the point the layout chose: the middle of the text here, its right
        // end for the counts below.
        svg += "<text x=\"" + number(tick.textX) + "\" y=\"" + number(tick.textY) +
               "\" font-size=\"12\" text-anchor=\"middle\">" + tick.text + "</text>\n";
    }
    for (const ChartTick& tick : chart.yTicks) {
        svg += "<line x1=\"" + number(xs.from) + "\" y1=\"" + number(tick.at) + "\" x2=\"" +
               number(xs.to) + "\" y2=\"" + number(tick.at) +
               "\" stroke=\"#d0d0d0\" stroke-width=\"0.8\"/>\n";
        svg += "<text x=\"" + number(tick.textX) + "\" y=\"" + number(tick.textY) +
               "\" font-size=\"12\" text-anchor=\"end\">" + tick.text + "</text>\n";
    }
    // A rect wants its upper left corner and positive sizes. The vertical scale runs upward, so
    // the corner is at ys.to and the height is ys.from minus ys.to.
    svg += "<rect x=\"" + number(xs.from) + "\" y=\"" + number(ys.to) + "\" width=\"" +
           number(xs.to - xs.from) + "\" height=\"" + number(ys.from - ys.to) +
           "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.2\"/>\n";
    svg += "<text x=\"" + number(chart.xTitleX) + "\" y=\"" + number(chart.xTitleY) +
           "\" font-size=\"14\" text-anchor=\"middle\">" + kChartRatioTitle + "</text>\n";
    // The text sits at the origin, is turned there and then moved into place, so it turns about
    // its own middle. Swapping the two transforms would swing it round the picture's corner.
    svg += "<text transform=\"translate(" + whole(chart.yTitleX) + " " +
           number(chart.yTitleY) + ") rotate(-90)\" font-size=\"14\" text-anchor=\"middle\">" +
           kChartClosedTitle + "</text>\n";
    // The cheapest, dashed so that it reads as a line of reference, not of data.
    svg += "<line x1=\"" + number(chart.cheapestX) + "\" y1=\"" + number(ys.from) + "\" x2=\"" +
           number(chart.cheapestX) + "\" y2=\"" + number(ys.to) +
           "\" stroke=\"black\" stroke-width=\"1.4\" stroke-dasharray=\"6 4\"/>\n";
    svg += "<text x=\"" + number(chart.cheapestWordX) + "\" y=\"" + number(chart.cheapestWordY) +
           "\" font-size=\"12\" font-style=\"italic\">" + kChartCheapestWord + "</text>\n";

    for (const ChartPoint& point : chart.points) {
        if (point.bars) {
            // One bar runs across at the mean count, the other upright at the mean ratio. Both
            // come before the point's own marker, whose white fill hides their crossing.
            svg += "<path d=\"M" + number(point.lowX) + "," + number(point.y) + " H" +
                   number(point.highX) + " M" + number(point.x) + "," + number(point.lowY) +
                   " V" + number(point.highY) + "\" stroke=\"black\" stroke-width=\"1\"/>\n";
            // Caps at the bars' ends, so that a bar along the cheapest line still shows.
            svg += "<path d=\"M" + number(point.lowX) + "," + number(point.y - 3) + " V" +
                   number(point.y + 3) + " M" + number(point.highX) + "," + number(point.y - 3) +
                   " V" + number(point.y + 3) + " M" + number(point.x - 3) + "," +
                   number(point.lowY) + " H" + number(point.x + 3) + " M" + number(point.x - 3) +
                   "," + number(point.highY) + " H" + number(point.x + 3) +
                   "\" stroke=\"black\" stroke-width=\"1.6\"/>\n";
        }
        svg += marker(point.shape, point.x, point.y);
    }
    // A separate pass after the last marker, so that no marker or bar is painted over a number.
    for (const ChartLabel& label : chart.labels) {
        svg += "<text x=\"" + number(label.x) + "\" y=\"" + number(label.y) +
               "\" font-size=\"11\">" + label.text + "</text>\n";
    }
    svg += "<text x=\"" + number(chart.listX) + "\" y=\"" + number(chart.listTitleY) +
           "\" font-size=\"13\" font-weight=\"bold\">" + chart.listTitle + "</text>\n";
    for (const ChartListRow& row : chart.list) {
        svg += "<text x=\"" + number(chart.listNumberX) + "\" y=\"" + number(row.y + 4) +
               "\" font-size=\"11\" text-anchor=\"end\">" + row.number + "</text>\n";
        // At 0.75 the radius is 4.125, which a circle writes as 4.1. The marker is centred on the
        // row's middle, while the texts have their baseline 4 px lower.
        svg += marker(row.shape, chart.listMarkerX, row.y, 0.75);
        svg += "<text x=\"" + number(chart.listLabelX) + "\" y=\"" + number(row.y + 4) +
               "\" font-size=\"11\">" + escaped(row.label) + "</text>\n";
    }
    if (!chart.missing.empty()) {
        svg += "<text x=\"" + number(chart.listX) + "\" y=\"" + number(chart.missingY) +
               "\" font-size=\"11\">" + chart.missing + "</text>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace explorer
