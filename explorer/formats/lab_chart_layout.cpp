// Laying out the lab's chart: the combinations' points, axes with round ticks, numbers placed
// where they cover no other number or marker, and the list of the combinations.
#include "lab_chart_layout.h"

#include "lab_csv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace explorer {

// Turns the lab's runs into positions and texts for a picture, without drawing anything. Runs are
// first merged into one point for each combination of settings; the points' extremes then fix the
// two scales, and the ticks, markers, bars and numbers are placed through those scales. The boxes
// already taken on the plot pass from one label placing to the next, so markers must be entered
// before the first number is placed. Points, labels and list rows keep the same order, so index i
// means the same combination in each of them.
const char* const kChartRatioTitle = "cost ratio (path cost / cheapest cost)";
const char* const kChartClosedTitle = "cells closed";
const char* const kChartCheapestWord = "cheapest";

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

// While the rows are gathered, ratio and closed hold sums; they become means only once pointsOf
// has divided them by runs.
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

// Pixel rectangle with y growing downward, so y0 is the upper edge. The comparisons are strict:
// boxes that merely share an edge do not overlap.
struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

// The combinations that reached the goal with a known cheapest, in the rows' order.
std::vector<Point> pointsOf(const std::vector<LabRow>& rows) {
    std::vector<Point> points;
    for (const LabRow& row : rows) {
        if (!row.reached || !row.cheapestKnown) {
            continue;
        }
        // A linear search rather than a map keeps the points in the order in which their settings
        // first appear, which is also the numbering the reader sees.
        auto found = std::find_if(points.begin(), points.end(),
                                  [&](const Point& p) { return p.settings == row.settings; });
        const auto closed = static_cast<double>(row.closed);
        if (found == points.end()) {
            Point point;
            point.settings = row.settings;
            // The extremes start from the first run's own values, since a zero start would stay
            // the least for good. The sums start at 0, and this run is added below like the later
            // ones.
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
    // No division by zero here: a point is created together with its first run. Two runs at ratios
    // 1.0 and 1.2 give a marker at 1.1 with bars from 1.0 to 1.2.
    for (Point& point : points) {
        point.ratio /= point.runs;
        point.closed /= point.runs;
    }
    return points;
}

// 1, 2 or 5 times a power of ten, about a fifth of the span.
double tickStep(double span) {
    // The span must be above zero for the logarithm. A span of 0.57 gives rough 0.114 and power
    // 0.1; 0.1 is too small, so the step is 0.2.
    const double rough = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    // Reached when rough lies above five powers: a span of 300 gives rough 60 and power 10, 50 is
    // too small, and the step becomes 100.
    return 10.0 * power;
}

// Writes just the decimals the step needs: 0.05 has a negative logarithm of about 1.3, rounded up
// to 2 decimals. The 1e-9 keeps a step of 0.1 at one decimal when its logarithm comes out a hair
// above 1.
std::string tickText(double value, double step) {
    char text[32];
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The shape follows the key's place in kSearchKinds and repeats after six, so a seventh key would
// share the circle with the first. A choice not in the table also gets the circle.
ChartShape shapeOf(SearchChoice choice) {
    constexpr ChartShape kShapes[] = {ChartShape::Circle,  ChartShape::Square,
                                      ChartShape::Triangle, ChartShape::Diamond,
                                      ChartShape::TriangleDown, ChartShape::Cross};
    for (int i = 0; i < kSearchChoiceCount; ++i) {
        if (kSearchKinds[i].choice == choice) {
            return kShapes[i % 6];
        }
    }
    return kShapes[0];
}

// Names only what affects the search: heuristic and weight where the key reads them, the diagonal
// rule where the charted combinations differ in it.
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
    // Tried in order: close on the right, close on the left, then farther up and down. A negative
    // dx means that the label ends that far left of the marker instead of starting there.
    const double offsets[][2] = {{9, 4},   {9, -8}, {9, 16},   {-9, 4},  {-9, -8}, {-9, 16},
                                 {9, -20}, {9, 28}, {-9, -20}, {-9, 28}, {9, -32}, {9, 40}};
    Box first{};
    for (std::size_t i = 0; i < sizeof offsets / sizeof offsets[0]; ++i) {
        const double dx = offsets[i][0];
        const double left = dx > 0 ? x + dx : x + dx - width;
        // The offset gives the text's baseline; the box reaches 10 px above it and 2 px below.
        // layOutLabChart subtracts the same 2 to get the baseline back.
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
    // With no free place the first candidate is used even if it covers something, so that no point
    // goes without its number. It is recorded too, so later numbers avoid it.
    placed.push_back(first);
    return first;
}

}  // namespace

double markerRadius(double size) {
    return 5.5 * size;
}

LabChartLayout layOutLabChart(const std::vector<LabRow>& rows, const std::string& title) {
    const std::vector<Point> points = pointsOf(rows);
    bool manyRules = false;
    bool spread = false;
    // Starting both at 1 keeps the scales usable when no row can be shown.
    double highRatio = 1.0;
    double highClosed = 1.0;
    for (const Point& point : points) {
        manyRules |= point.settings.diagonals != points.front().settings.diagonals;
        spread |= point.runs > 1;
        highRatio = std::max(highRatio, point.highRatio);
        highClosed = std::max(highClosed, point.highClosed);
    }
    LabChartLayout chart;
    chart.width = kWidth;
    // The list sets the height once it has more than 36 rows: 40 combinations need 60 + 40 + 600 =
    // 700 px.
    chart.height =
        std::max(kLeastHeight, kTop + 40.0 + kListLine * static_cast<double>(points.size()));
    // If every ratio is 1 the span would be 0 and ChartScale::at would divide by zero, hence the
    // least span of 0.1.
    const double ratioSpan = std::max(highRatio - 1.0, 0.1);
    chart.xs = ChartScale{1.0 - 0.06 * ratioSpan, highRatio + 0.08 * ratioSpan, kLeft,
                          kWidth - kRight};
    // The scale runs from the bottom edge to the top one, so larger counts get smaller y values.
    chart.ys = ChartScale{0.0, highClosed * 1.08, chart.height - kBottom, kTop};
    const ChartScale& xs = chart.xs;
    const ChartScale& ys = chart.ys;
    chart.titleX = kLeft;
    chart.titleY = 30;
    chart.title = "Cells closed against cost ratio: " + title;
    chart.subtitleY = 48;
    if (spread) {
        chart.subtitle =
            "each marker the mean of a combination over the problems, its bars from the least "
            "to the most";
    }
    const double xStep = tickStep(xs.high - xs.low);
    // Starts at the first multiple of the step inside the axis: from 0.97 with step 0.2 that is
    // 1.0. The 1e-9 saves a last tick that summing has pushed just past the end.
    for (double v = std::ceil(xs.low / xStep) * xStep; v <= xs.high + 1e-9; v += xStep) {
        chart.xTicks.push_back({xs.at(v), tickText(v, xStep), xs.at(v), ys.from + 18});
    }
    const double yStep = tickStep(ys.high - ys.low);
    for (double v = 0.0; v <= ys.high + 1e-9; v += yStep) {
        chart.yTicks.push_back({ys.at(v), tickText(v, yStep), xs.from - 8, ys.at(v) + 4});
    }
    chart.xTitleX = (xs.from + xs.to) / 2;
    chart.xTitleY = chart.height - 22;
    chart.yTitleX = 24;
    chart.yTitleY = (ys.from + ys.to) / 2;
    const double one = xs.at(1.0);
    chart.cheapestX = one;
    chart.cheapestWordX = one + 4;
    chart.cheapestWordY = ys.to + 14;
    // The first box taken is that of the word beside the cheapest line, so numbers keep off it.
    std::vector<Box> placed{{one + 2, ys.to, one + 62, ys.to + 16}};
    for (const Point& point : points) {
        ChartPoint shown{};
        shown.x = xs.at(point.ratio);
        shown.y = ys.at(point.closed);
        shown.shape = shapeOf(point.settings.choice);
        shown.bars = point.runs > 1;
        shown.lowX = xs.at(point.lowRatio);
        shown.highX = xs.at(point.highRatio);
        shown.lowY = ys.at(point.lowClosed);
        shown.highY = ys.at(point.highClosed);
        chart.points.push_back(shown);
    }

    // Every marker numbered, each number placed clear of the markers and numbers before it;
    // the list beside the plot says what each number is.
    const Box plot{xs.from, ys.to, xs.to, ys.from};
    for (const ChartPoint& point : chart.points) {
        placed.push_back(Box{point.x - 6, point.y - 6, point.x + 6, point.y + 6});
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string label = std::to_string(i + 1);
        const Box box = placeLabel(chart.points[i].x, chart.points[i].y,
                                   kLabelCharWidth * static_cast<double>(label.size()), plot,
                                   placed);
        chart.labels.push_back({box.x0, box.y1 - 2, label});
    }
    chart.listX = kWidth - kRight + 24;
    chart.listTitleY = kTop + 12;
    chart.listNumberX = chart.listX + 18;
    chart.listMarkerX = chart.listX + 30;
    chart.listLabelX = chart.listX + 42;
    chart.listTitle =
        std::to_string(points.size()) + (points.size() == 1 ? " search" : " searches");
    for (std::size_t i = 0; i < points.size(); ++i) {
        chart.list.push_back({kTop + 34 + kListLine * static_cast<double>(i),
                              std::to_string(i + 1), shapeOf(points[i].settings.choice),
                              labelOf(points[i].settings, manyRules)});
    }
    // Counts runs, not combinations, with the opposite of the test by which pointsOf skips rows;
    // the two must change together. A combination with some runs left out is still charted from
    // its others.
    const auto missing = static_cast<long>(std::count_if(
        rows.begin(), rows.end(), [](const LabRow& r) { return !r.reached || !r.cheapestKnown; }));
    if (missing > 0) {
        chart.missing =
            std::to_string(missing) + (missing == 1 ? " run" : " runs") + " without a path not shown";
        chart.missingY = kTop + 34 + kListLine * static_cast<double>(points.size()) + 6;
    }
    return chart;
}

}  // namespace explorer
