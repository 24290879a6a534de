// The JSON trace as an output's content: made while it is written, through a small buffer, so
// that exporting a large search needs little more memory than the trace itself.
#pragma once

#include "file_content.h"

#include <cstddef>

namespace explorer {

struct Trace;

// How much of the text is held before it is written.
constexpr std::size_t kTraceJsonBufferBytes = 64 * 1024;

class TraceJsonContent final : public files::FileContent {
public:
    explicit TraceJsonContent(const Trace& trace, const Trace* replan = nullptr)
        : trace_(trace), replan_(replan) {}
    // The bytes traceJson gives (replannedTraceJson with a replanning); an allocation that
    // fails stops the writing with ENOMEM.
    bool writeTo(int fd, int& error) const override;

private:
    const Trace& trace_;
    const Trace* replan_;
};

}  // namespace explorer
