// Writing the trace as JSON text.
#include "trace_json.h"

#include "any_angle_search.h"
#include "float_text.h"
#include "heuristic_summary_json.h"
#include "iterative_deepening_search.h"
#include "jump_point_search.h"
#include "key_names.h"
#include "two_frontier_search.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace explorer {

namespace {

// Writes a trace, or a first search with its replanning, as JSON text piece by piece into a sink.
// The settings with the start and goal come first, then the steps one a line, then a summary whose
// fields depend on the kind of search. The functions that return a string run the same writers
// into a sink that gathers the pieces, so both ways give the same text. The helpers leave the
// outer object open between calls, so the heading must come first and the caller must write the
// closing brace.
std::string pointText(std::int32_t x, std::int32_t y) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

// The fields follow the kind: an open step has only its cell, a closed one adds "stale", and the
// others add the parent, g and key. A closed step of a search with one frontier reads {"kind":
// "close", "x": 3, "y": 4, "stale": false}.
std::string stepJson(const TraceStep& step, bool twoFrontiers) {
    const StepRecord& r = step.record;
    std::string text = "{\"kind\": ";
    switch (r.kind) {
        case StepOpen:
            text += "\"open\"";
            break;
        case StepClose:
            text += "\"close\"";
            break;
        // Any other kind is written as "parent", and the last branch below gives it the parent's
        // fields to match; a new kind would need a change in both places.
        default:
            text += "\"parent\"";
            break;
    }
    if (twoFrontiers) {
        text += step.record.backward ? ", \"frontier\": \"goal\"" : ", \"frontier\": \"start\"";
    }
    text += ", \"x\": " + std::to_string(r.x) + ", \"y\": " + std::to_string(r.y);
    if (r.kind == StepClose) {
        text += step.record.stale ? ", \"stale\": true" : ", \"stale\": false";
    } else if (r.kind != StepOpen) {
        text += ", \"parent\": " + pointText(r.parentX, r.parentY) +
                ", \"g\": " + floatText(step.g) + ", \"key\": " + floatText(step.key);
    }
    return text + "}";
}

// The whole text in one string.
class WholeText final : public JsonSink {
public:
    void write(const std::string& piece) override { text += piece; }
    std::string text;
};

// {"key": ..., ..., "goal": [x, y],\n: the first lines of a trace and of a replanned one.
void writeHeading(const Trace& trace, JsonSink& sink) {
    // The text ends with a comma and an open object, so the steps must follow it for the JSON to
    // be valid.
    const GridSetup& setup = trace.setup;
    const SearchSettings& settings = trace.settings;
    std::string text = "{\"key\": \"";
    text += keyNameOf(settings);
    text += "\", \"diagonals\": \"";
    text += diagonalRuleRow(settings.diagonals).name;
    text += "\", \"heuristic\": \"";
    text += heuristicRow(settings.heuristic).name;
    text += "\", \"weight\": " + floatText(settings.weight);
    text += ", \"start\": " + pointText(setup.startX, setup.startY) +
            ", \"goal\": " + pointText(setup.goalX, setup.goalY) + ",\n";
    sink.write(text);
}

// "steps": [...],\n"summary": {...}: what a search and a replanning have alike, one step's
// line at a time.
void writeStepsAndSummary(const Trace& trace, JsonSink& sink) {
    const TraceSummary& summary = trace.summary;
    const SearchSettings& settings = trace.settings;
    sink.write("\"steps\": [");
    // The separator goes before a step rather than after it, so no comma trails the last one. Each
    // step is a write of its own, which lets a sink pass long traces on without holding them
    // whole.
    for (std::size_t i = 0; i < trace.steps.size(); ++i) {
        sink.write((i == 0 ? "\n  " : ",\n  ") +
                   stepJson(trace.steps[i], usesTwoFrontiers(settings)));
    }
    // The cost is null when the goal was not reached, so a reader can tell that from a path of
    // cost 0.
    std::string text =
        "\n],\n\"summary\": {\"expanded\": " + std::to_string(summary.expanded) +
        ", \"pops\": " + std::to_string(summary.pops) +
        ", \"stale\": " + std::to_string(summary.stale) +
        ", \"reached\": " + (summary.reached ? "true" : "false") +
        ", \"pathCost\": " + (summary.reached ? floatText(summary.pathCost) : "null") +
        ", \"path\": [";
    sink.write(text);
    for (std::size_t i = 0; i < summary.path.size(); ++i) {
        sink.write((i == 0 ? "" : ", ") + pointText(summary.path[i].x, summary.path[i].y));
    }
    text = "], \"optimalCost\": ";
    text += summary.optimalKnown ? floatText(summary.optimalCost) : "null";
    text += ", \"firstCostlyClose\": ";
    // 0 is a valid value here and only a negative one means that there is none, hence the test
    // against 0 rather than for truth.
    text += summary.firstCostlyClose >= 0 ? std::to_string(summary.firstCostlyClose) : "null";
    // The blocks from here on are independent of each other, and a search may get several. Each
    // begins with its own comma, so any of them can be left out.
    if (usesDeepening(settings)) {
        text += ", \"visited\": " + std::to_string(summary.visited) +
                ", \"limitReached\": " + (summary.limitReached ? "true" : "false") +
                ", \"recordsCut\": " + (summary.recordsCut ? "true" : "false") +
                ", \"iterations\": [";
        for (std::size_t i = 0; i < trace.iterations.size(); ++i) {
            text += std::string(i == 0 ? "" : ", ") +
                    "{\"threshold\": " + floatText(trace.iterations[i].threshold) +
                    ", \"visited\": " + std::to_string(trace.iterations[i].visited) + "}";
        }
        text += "]";
    }
    if (usesAnyAngle(settings)) {
        text += ", \"eightConnectedRule\": \"both-open\"";
    }
    if (usesJumpPoints(settings)) {
        text += ", \"scanned\": " + std::to_string(summary.scanned) +
                ", \"pruned\": " + std::to_string(summary.pruned);
    }
    if (usesTwoFrontiers(settings)) {
        text += ", \"meeting\": ";
        // A search that did not reach the goal has no meeting cell to name, but the field stays,
        // as null.
        text += summary.reached ? pointText(summary.meeting.x, summary.meeting.y) : "null";
    }
    // Appended with no separator, so this text has to bring its own leading comma when it is not
    // empty.
    text += heuristicSummaryFields(trace);
    text += "}";
    sink.write(text);
}

}  // namespace

std::string traceJson(const Trace& trace) {
    WholeText whole;
    writeTraceJson(trace, whole);
    // The text is a member of a local object, which a plain return would copy; the move hands over
    // the whole string instead.
    return std::move(whole.text);
}

void writeTraceJson(const Trace& trace, JsonSink& sink) {
    writeHeading(trace, sink);
    writeStepsAndSummary(trace, sink);
    sink.write("}\n");
}

std::string replannedTraceJson(const Trace& first, const Trace& replan) {
    WholeText whole;
    writeReplannedTraceJson(first, replan, whole);
    return std::move(whole.text);
}

// The heading is written once, from the first search, so the replanning's own settings, start and
// goal do not appear. Its steps and summary still decide their optional fields by the replanning's
// settings.
void writeReplannedTraceJson(const Trace& first, const Trace& replan, JsonSink& sink) {
    writeHeading(first, sink);
    writeStepsAndSummary(first, sink);
    sink.write(",\n\"replan\": {");
    writeStepsAndSummary(replan, sink);
    // The first brace closes "replan", the second the object the heading opened.
    sink.write(", \"reexpanded\": " + std::to_string(replan.summary.reexpanded) + "}}\n");
}

}  // namespace explorer
