// Writing the JSON trace through a buffer of fixed size.
#include "trace_json_output.h"

#include "trace_json.h"

#include "outside_file.h"

#include <cerrno>
#include <new>
#include <string>

namespace explorer {

namespace {

// Pieces gathered into the buffer, which is written out whenever it fills; the first failed
// write ends the writing.
class BufferedFile final : public JsonSink {
public:
    BufferedFile(int fd, int& error) : fd_(fd), error_(error) { buffer_.reserve(kBufferBytes); }

    void write(const std::string& piece) override {
        if (failed_) {
            return;
        }
        if (buffer_.size() + piece.size() > kTraceJsonBufferBytes) {
            flush();
        }
        if (piece.size() > kTraceJsonBufferBytes) {
            failed_ = failed_ || !files::writeFully(fd_, piece.data(), piece.size(), error_);
            return;
        }
        buffer_ += piece;
    }

    bool flush() {
        if (!failed_ && !buffer_.empty()) {
            failed_ = !files::writeFully(fd_, buffer_.data(), buffer_.size(), error_);
        }
        buffer_.clear();
        return !failed_;
    }

private:
    static constexpr std::size_t kBufferBytes = kTraceJsonBufferBytes;
    int fd_;
    int& error_;
    bool failed_ = false;
    std::string buffer_;
};

}  // namespace

bool TraceJsonContent::writeTo(int fd, int& error) const {
    try {
        BufferedFile file(fd, error);
        if (replan_ != nullptr) {
            writeReplannedTraceJson(trace_, *replan_, file);
        } else {
            writeTraceJson(trace_, file);
        }
        return file.flush();
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
        return false;
    }
}

}  // namespace explorer
