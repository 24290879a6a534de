// Drawing the lab's chart: the combinations' points, axes with round ticks, labels placed where
// they cover no other label, and a legend of the keys' shapes.
#include "lab_chart_svg.h"

#include "lab_csv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace explorer {

namespace {

constexpr double kWidth = 960.0;
constexpr double kLeastHeight = 640.0;
constexpr double kListLine = 15.0;  // a line of the list of combinations
constexpr double kLeft = 90.0;
constexpr double kRight = 270.0;  // room for the list of combinations
constexpr double kTop = 60.0;
constexpr double kBottom = 70.0;
constexpr double kLabelCharWidth = 7.0;  // of the 11 px numbers beside the markers, generous
constexpr double kLabelHeight = 12.0;

struct Point {
    SearchSettings settings;
    double ratio = 0.0;
    double closed = 0.0;
    double lowRatio = 0.0;
    double highRatio = 0.0;
    double lowClosed = 0.0;
    double highClosed = 0.0;
    int runs = 0;
};

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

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

// The combinations that reached the goal with a known cheapest, in the rows' order.
std::vector<Point> pointsOf(const std::vector<LabRow>& rows) {
    std::vector<Point> points;
    for (const LabRow& row : rows) {
        if (!row.reached || !row.cheapestKnown) {
            continue;
        }
        auto found = std::find_if(points.begin(), points.end(),
                                  [&](const Point& p) { return p.settings == row.settings; });
        const auto closed = static_cast<double>(row.closed);
        if (found == points.end()) {
            Point point;
            point.settings = row.settings;
            point.lowRatio = point.highRatio = row.ratio;
            point.lowClosed = point.highClosed = closed;
            points.push_back(point);
            found = points.end() - 1;
        }
        found->ratio += row.ratio;
        found->closed += closed;
        found->lowRatio = std::min(found->lowRatio, row.ratio);
        found->highRatio = std::max(found->highRatio, row.ratio);
        found->lowClosed = std::min(found->lowClosed, closed);
        found->highClosed = std::max(found->highClosed, closed);
        ++found->runs;
    }
    for (Point& point : points) {
        point.ratio /= point.runs;
        point.closed /= point.runs;
    }
    return points;
}

// 1, 2 or 5 times a power of ten, about a fifth of the span.
double tickStep(double span) {
    const double rough = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

std::string tickText(double value, double step) {
    char text[32];
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

struct Scale {
    double low, high, from, to;
    double at(double value) const { return from + (value - low) / (high - low) * (to - from); }
};

int keyIndex(SearchChoice choice) {
    for (int i = 0; i < kSearchChoiceCount; ++i) {
        if (kSearchKinds[i].choice == choice) {
            return i;
        }
    }
    return 0;
}

// A shape a key, all outlined in black: circle, square, triangle, diamond, triangle down, cross.
std::string marker(int key, double x, double y, double size = 1.0) {
    const std::string style = " fill=\"white\" stroke=\"black\" stroke-width=\"1.6\"/>\n";
    const double r = 5.5 * size;
    auto poly = [&](std::initializer_list<std::pair<double, double>> corners) {
        std::string text = "<polygon points=\"";
        for (const auto& [dx, dy] : corners) {
            text += number(x + dx) + "," + number(y + dy) + " ";
        }
        return text + "\"" + style;
    };
    switch (key % 6) {
        case 0:
            return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"" + number(r) +
                   "\"" + style;
        case 1:
            return poly({{-r, -r}, {r, -r}, {r, r}, {-r, r}});
        case 2:
            return poly({{0, -r - 1}, {r + 1, r}, {-r - 1, r}});
        case 3:
            return poly({{0, -r - 1.5}, {r + 1.5, 0}, {0, r + 1.5}, {-r - 1.5, 0}});
        case 4:
            return poly({{0, r + 1}, {r + 1, -r}, {-r - 1, -r}});
        default:
            return "<path d=\"M" + number(x - r) + "," + number(y - r) + " L" + number(x + r) +
                   "," + number(y + r) + " M" + number(x - r) + "," + number(y + r) + " L" +
                   number(x + r) + "," + number(y - r) +
                   "\" stroke=\"black\" stroke-width=\"2.4\"/>\n";
    }
}

std::string labelOf(const SearchSettings& settings, bool manyRules) {
    std::string label = searchKind(settings.choice).title;
    if (keyReadsDistance(settings.choice)) {
        label += std::string(" ") + heuristicRow(settings.heuristic).name;
    }
    if (keyReadsWeight(settings.choice)) {
        label += " W " + labNumber(static_cast<double>(settings.weight));
    }
    if (manyRules) {
        label += std::string(" ") + diagonalRuleRow(settings.diagonals).name;
    }
    return label;
}

// The first place beside the marker, inside the plot, where the label covers no label or
// marker placed before it.
Box placeLabel(double x, double y, double width, const Box& plot, std::vector<Box>& placed) {
    const double offsets[][2] = {{9, 4},   {9, -8}, {9, 16},   {-9, 4},  {-9, -8}, {-9, 16},
                                 {9, -20}, {9, 28}, {-9, -20}, {-9, 28}, {9, -32}, {9, 40}};
    Box first{};
    for (std::size_t i = 0; i < sizeof offsets / sizeof offsets[0]; ++i) {
        const double dx = offsets[i][0];
        const double left = dx > 0 ? x + dx : x + dx - width;
        const Box box{left, y + offsets[i][1] - kLabelHeight + 2, left + width,
                      y + offsets[i][1] + 2};
        if (i == 0) {
            first = box;
        }
        const bool inside =
            box.x0 >= plot.x0 && box.x1 <= plot.x1 && box.y0 >= plot.y0 && box.y1 <= plot.y1;
        if (inside && std::none_of(placed.begin(), placed.end(),
                                   [&](const Box& other) { return other.overlaps(box); })) {
            placed.push_back(box);
            return box;
        }
    }
    placed.push_back(first);
    return first;
}

}  // namespace

std::string labChartSvg(const std::vector<LabRow>& rows, const std::string& title) {
    const std::vector<Point> points = pointsOf(rows);
    bool manyRules = false;
    bool spread = false;
    double highRatio = 1.0;
    double highClosed = 1.0;
    for (const Point& point : points) {
        manyRules |= point.settings.diagonals != points.front().settings.diagonals;
        spread |= point.runs > 1;
        highRatio = std::max(highRatio, point.highRatio);
        highClosed = std::max(highClosed, point.highClosed);
    }
    const double height =
        std::max(kLeastHeight, kTop + 40.0 + kListLine * static_cast<double>(points.size()));
    const double ratioSpan = std::max(highRatio - 1.0, 0.1);
    const Scale xs{1.0 - 0.06 * ratioSpan, highRatio + 0.08 * ratioSpan, kLeft, kWidth - kRight};
    const Scale ys{0.0, highClosed * 1.08, height - kBottom, kTop};

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        number(kWidth) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(kWidth) +
        " " + number(height) +
        "\" font-family=\"Liberation Sans, Arial, sans-serif\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + number(kLeft) +
           "\" y=\"30\" font-size=\"17\">Cells closed against cost "
           "ratio: " +
           escaped(title) + "</text>\n";
    if (spread) {
        svg += "<text x=\"" + number(kLeft) +
               "\" y=\"48\" font-size=\"12\">each marker the mean "
               "of a combination over the problems, its bars from the least to the most</text>\n";
    }
    // Ticks and a faint grid, then the axes over them.
    const double xStep = tickStep(xs.high - xs.low);
    for (double v = std::ceil(xs.low / xStep) * xStep; v <= xs.high + 1e-9; v += xStep) {
        const double x = xs.at(v);
        svg += "<line x1=\"" + number(x) + "\" y1=\"" + number(ys.from) + "\" x2=\"" + number(x) +
               "\" y2=\"" + number(ys.to) + "\" stroke=\"#d0d0d0\" stroke-width=\"0.8\"/>\n";
        svg += "<text x=\"" + number(x) + "\" y=\"" + number(ys.from + 18) +
               "\" font-size=\"12\" text-anchor=\"middle\">" + tickText(v, xStep) + "</text>\n";
    }
    const double yStep = tickStep(ys.high - ys.low);
    for (double v = 0.0; v <= ys.high + 1e-9; v += yStep) {
        const double y = ys.at(v);
        svg += "<line x1=\"" + number(xs.from) + "\" y1=\"" + number(y) + "\" x2=\"" +
               number(xs.to) + "\" y2=\"" + number(y) +
               "\" stroke=\"#d0d0d0\" stroke-width=\"0.8\"/>\n";
        svg += "<text x=\"" + number(xs.from - 8) + "\" y=\"" + number(y + 4) +
               "\" font-size=\"12\" text-anchor=\"end\">" + tickText(v, yStep) + "</text>\n";
    }
    svg += "<rect x=\"" + number(xs.from) + "\" y=\"" + number(ys.to) + "\" width=\"" +
           number(xs.to - xs.from) + "\" height=\"" + number(ys.from - ys.to) +
           "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.2\"/>\n";
    svg += "<text x=\"" + number((xs.from + xs.to) / 2) + "\" y=\"" + number(height - 22) +
           "\" font-size=\"14\" text-anchor=\"middle\">cost ratio (path cost / cheapest cost)"
           "</text>\n";
    svg += "<text transform=\"translate(24 " + number((ys.from + ys.to) / 2) +
           ") rotate(-90)\" font-size=\"14\" text-anchor=\"middle\">cells closed</text>\n";
    // The cheapest, dashed so that it reads as a line of reference, not of data.
    const double one = xs.at(1.0);
    svg += "<line x1=\"" + number(one) + "\" y1=\"" + number(ys.from) + "\" x2=\"" + number(one) +
           "\" y2=\"" + number(ys.to) +
           "\" stroke=\"black\" stroke-width=\"1.4\" stroke-dasharray=\"6 4\"/>\n";
    svg += "<text x=\"" + number(one + 4) + "\" y=\"" + number(ys.to + 14) +
           "\" font-size=\"12\" font-style=\"italic\">cheapest</text>\n";
    std::vector<Box> placed{{one + 2, ys.to, one + 62, ys.to + 16}};

    for (const Point& point : points) {
        const double x = xs.at(point.ratio);
        const double y = ys.at(point.closed);
        if (point.runs > 1) {
            svg += "<path d=\"M" + number(xs.at(point.lowRatio)) + "," + number(y) + " H" +
                   number(xs.at(point.highRatio)) + " M" + number(x) + "," +
                   number(ys.at(point.lowClosed)) + " V" + number(ys.at(point.highClosed)) +
                   "\" stroke=\"black\" stroke-width=\"1\"/>\n";
            // Caps at the bars' ends, so that a bar along the cheapest line still shows.
            const double lowX = xs.at(point.lowRatio);
            const double highX = xs.at(point.highRatio);
            const double lowY = ys.at(point.lowClosed);
            const double highY = ys.at(point.highClosed);
            svg += "<path d=\"M" + number(lowX) + "," + number(y - 3) + " V" + number(y + 3) +
                   " M" + number(highX) + "," + number(y - 3) + " V" + number(y + 3) + " M" +
                   number(x - 3) + "," + number(lowY) + " H" + number(x + 3) + " M" +
                   number(x - 3) + "," + number(highY) + " H" + number(x + 3) +
                   "\" stroke=\"black\" stroke-width=\"1.6\"/>\n";
        }
        svg += marker(keyIndex(point.settings.choice), x, y);
    }

    // Every marker numbered, each number placed clear of the markers and numbers before it;
    // the list beside the plot says what each number is.
    const Box plot{xs.from, ys.to, xs.to, ys.from};
    for (const Point& point : points) {
        const double x = xs.at(point.ratio);
        const double y = ys.at(point.closed);
        placed.push_back(Box{x - 6, y - 6, x + 6, y + 6});
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string label = std::to_string(i + 1);
        const Box box =
            placeLabel(xs.at(points[i].ratio), ys.at(points[i].closed),
                       kLabelCharWidth * static_cast<double>(label.size()), plot, placed);
        svg += "<text x=\"" + number(box.x0) + "\" y=\"" + number(box.y1 - 2) +
               "\" font-size=\"11\">" + label + "</text>\n";
    }
    const double legendX = kWidth - kRight + 24;
    svg += "<text x=\"" + number(legendX) + "\" y=\"" + number(kTop + 12) +
           "\" font-size=\"13\" font-weight=\"bold\">" + std::to_string(points.size()) +
           (points.size() == 1 ? " search" : " searches") + "</text>\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double y = kTop + 34 + kListLine * static_cast<double>(i);
        svg += "<text x=\"" + number(legendX + 18) + "\" y=\"" + number(y + 4) +
               "\" font-size=\"11\" text-anchor=\"end\">" + std::to_string(i + 1) + "</text>\n";
        svg += marker(keyIndex(points[i].settings.choice), legendX + 30, y, 0.75);
        svg += "<text x=\"" + number(legendX + 42) + "\" y=\"" + number(y + 4) +
               "\" font-size=\"11\">" + escaped(labelOf(points[i].settings, manyRules)) +
               "</text>\n";
    }
    const auto missing = static_cast<long>(std::count_if(
        rows.begin(), rows.end(), [](const LabRow& r) { return !r.reached || !r.cheapestKnown; }));
    if (missing > 0) {
        svg += "<text x=\"" + number(legendX) + "\" y=\"" +
               number(kTop + 34 + kListLine * static_cast<double>(points.size()) + 6) +
               "\" font-size=\"11\">" + std::to_string(missing) +
               (missing == 1 ? " run" : " runs") + " without a path not shown</text>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace explorer
