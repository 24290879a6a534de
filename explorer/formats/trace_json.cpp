// Writing the trace as JSON text.
#include "trace_json.h"

#include "any_angle_search.h"
#include "float_text.h"
#include "iterative_deepening_search.h"
#include "jump_point_search.h"
#include "key_names.h"
#include "two_frontier_search.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace explorer {

namespace {

std::string pointText(std::int32_t x, std::int32_t y) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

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

// "steps": [...],\n"summary": {...}: what a search and a replanning have alike.
std::string stepsAndSummaryJson(const Trace& trace);

}  // namespace

std::string traceJson(const Trace& trace) {
    return traceHeadingJson(trace) + stepsAndSummaryJson(trace) + "}\n";
}

std::string replannedTraceJson(const Trace& first, const Trace& replan) {
    return traceHeadingJson(first) + stepsAndSummaryJson(first) + ",\n\"replan\": {" +
           stepsAndSummaryJson(replan) +
           ", \"reexpanded\": " + std::to_string(replan.summary.reexpanded) + "}}\n";
}

std::string traceHeadingJson(const Trace& trace) {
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
    return text;
}

namespace {

std::string stepsAndSummaryJson(const Trace& trace) {
    const TraceSummary& summary = trace.summary;
    const SearchSettings& settings = trace.settings;
    std::string text = "\"steps\": [";
    for (std::size_t i = 0; i < trace.steps.size(); ++i) {
        text += i == 0 ? "\n  " : ",\n  ";
        text += stepJson(trace.steps[i], usesTwoFrontiers(settings));
    }
    text += "\n],\n\"summary\": {\"expanded\": " + std::to_string(summary.expanded) +
            ", \"pops\": " + std::to_string(summary.pops) +
            ", \"stale\": " + std::to_string(summary.stale) +
            ", \"reached\": " + (summary.reached ? "true" : "false") +
            ", \"pathCost\": " + (summary.reached ? floatText(summary.pathCost) : "null") +
            ", \"path\": [";
    for (std::size_t i = 0; i < summary.path.size(); ++i) {
        text += (i == 0 ? "" : ", ") + pointText(summary.path[i].x, summary.path[i].y);
    }
    text += "], \"optimalCost\": ";
    text += summary.optimalKnown ? floatText(summary.optimalCost) : "null";
    text += ", \"firstCostlyClose\": ";
    text += summary.firstCostlyClose >= 0 ? std::to_string(summary.firstCostlyClose) : "null";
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
        text += summary.reached ? pointText(summary.meeting.x, summary.meeting.y) : "null";
    }
    text += "}";
    return text;
}

}  // namespace

}  // namespace explorer
