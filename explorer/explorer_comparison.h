// The window's comparison of every key: made at once for a small grid, beside the passes for a
// large one, with a line in the panel while it takes longer than half a second.
#pragma once

#include "trace.h"

#include <cstdint>
#include <string>

namespace explorer {

struct ExplorerState;

// Grids of up to this many cells are compared before the trace is shown: in well under a
// frame, so what the window shows never depends on how fast the machine is.
constexpr std::size_t kComparedAtOnceCells = 256 * 256;
// How long a comparison runs before the panel says it is being made, in milliseconds.
constexpr std::uint32_t kComparisonNoticeMs = 500;

// Makes the comparison of run into s.comparison, at once or beside the passes;
// one still being made is stopped first.
void startComparison(ExplorerState& s, TracedRun run);
// Stops a comparison being made (the trace it compares has gone).
void cancelComparison();
bool comparisonPending();

// Each pass: takes a comparison that is done into the state, and asks for the frame that shows
// it, or the notice once it has taken half a second. now is the tick count.
void pollComparison(ExplorerState& s, std::uint32_t now);
// The panel's line while the comparison is being made and the notice is due, else empty.
std::string comparisonNotice(std::uint32_t now);

// Waits for a comparison being made and takes it into the state: how a test steps past it.
void waitForComparison(ExplorerState& s);

}  // namespace explorer
