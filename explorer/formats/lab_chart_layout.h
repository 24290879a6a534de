// The lab's chart laid out once for every picture of it (SVG, PNG): cells closed against the
// cost ratio, a numbered marker for each combination (its mean over a scenario's problems,
// with bars for their spread), the cheapest at ratio 1, round ticks, the axes' titles and the
// list of what each number is. Positions are in pixels from the top left.
#pragma once

#include "lab_sweep.h"

#include <string>
#include <vector>

namespace explorer {

struct ChartScale {
    double low, high, from, to;
    double at(double value) const { return from + (value - low) / (high - low) * (to - from); }
};

// A tick: where it is along its axis, and its number with the number's anchor point (the
// middle of a ratio's baseline, the right end of a count's).
struct ChartTick {
    double at;
    std::string text;
    double textX, textY;
};

// A shape a key, told apart without colour: circle, square, triangle, diamond, triangle down,
// cross.
enum class ChartShape { Circle, Square, Triangle, Diamond, TriangleDown, Cross };

struct ChartPoint {
    double x, y;
    ChartShape shape;
    // The spread of a mean over several problems: from the least to the most.
    bool bars;
    double lowX, highX, lowY, highY;
};

// A number beside its marker: its left end and its baseline.
struct ChartLabel {
    double x, y;
    std::string text;
};

struct ChartListRow {
    double y;  // the row's middle; its texts' baseline is 4 below
    std::string number;
    ChartShape shape;
    std::string label;
};

struct LabChartLayout {
    double width = 0.0;
    double height = 0.0;
    // Texts are placed by their baseline's left end unless said otherwise.
    double titleX = 0.0;
    double titleY = 0.0;
    std::string title;  // "Cells closed against cost ratio: room.txt"
    double subtitleY = 0.0;
    std::string subtitle;  // what the markers and bars are, for means; empty otherwise
    ChartScale xs{}, ys{};  // the plot runs from xs.from to xs.to and from ys.to down to ys.from
    std::vector<ChartTick> xTicks, yTicks;
    double xTitleX = 0.0;  // the middle of its baseline
    double xTitleY = 0.0;
    double yTitleX = 0.0;  // the middle of its baseline, turned a quarter to the left
    double yTitleY = 0.0;
    double cheapestX = 0.0;
    double cheapestWordX = 0.0;
    double cheapestWordY = 0.0;
    std::vector<ChartPoint> points;
    std::vector<ChartLabel> labels;
    double listX = 0.0;
    double listTitleY = 0.0;
    std::string listTitle;  // "38 searches", in bold
    double listNumberX = 0.0;  // the right end of the rows' numbers
    double listMarkerX = 0.0;
    double listLabelX = 0.0;
    std::vector<ChartListRow> list;
    std::string missing;  // "2 runs without a path not shown", or empty
    double missingY = 0.0;
};

// title names what was searched: "room.txt", "maze.map.scen".
LabChartLayout layOutLabChart(const std::vector<LabRow>& rows, const std::string& title);

// The half size of a marker in the plot (1) and in the list (0.75).
double markerRadius(double size);

// The axes' titles and the cheapest line's word, as every picture writes them.
extern const char* const kChartRatioTitle;
extern const char* const kChartClosedTitle;
extern const char* const kChartCheapestWord;

}  // namespace explorer
