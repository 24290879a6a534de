// Grid files through the system's file calls: regular files only, never blocking on a FIFO.
#include "grid_file_io.h"

#include "grid_file.h"

#include "file_save.h"
#include "outside_file.h"

#include <cstring>

namespace explorer {

namespace {

// A grid file is about 700 bytes; comments may make it longer, but not this long.
constexpr std::size_t kLargestGridFile = 1 << 20;

// The bytes gather in a local string and are swapped into text at the very end, so a failure
// leaves text as it was and sets only reason.
bool readWholeFile(const std::string& path, std::string& text, std::string& reason) {
    const demo::OutsideFile file(path.c_str());
    if (!file.isOpen()) {
        reason = std::string("cannot open it: ") + file.reason();
        return false;
    }
    // Checked before the buffer is allocated, which keeps it to 1048577 bytes at most.
    if (file.size() > kLargestGridFile) {
        reason = "it is far too large for a grid file";
        return false;
    }
    // One byte more than the size, to see a file that grew since it was looked at.
    std::string result(file.size() + 1, '\0');
    std::size_t got = 0;
    int error = 0;
    if (!demo::readFully(file.descriptor(), &result[0], result.size(), got, error)) {
        reason = std::string("cannot read it: ") + std::strerror(error);
        return false;
    }
    // For a file of 700 bytes the buffer has 701, and got reaches 701 only if the file grew.
    if (got > file.size()) {
        reason = "it changed while it was read";
        return false;
    }
    // Drops the spare byte, and more if the file turned out shorter than its size said.
    result.resize(got);
    text.swap(result);
    return true;
}

}  // namespace

// The closing words are added only when an old file existed and was not being written in place,
// since writing in place may already have altered it.
std::string describeSaveFailure(const demo::SaveFailure& failure) {
    return std::string(failure.step) + " '" + failure.file +
           "' failed: " + std::strerror(failure.error) +
           (failure.inPlace || !failure.hadOldFile ? "" : "; the old file stays");
}

// The choices are parsed and then dropped, so this form refuses the same files as the longer one.
bool loadGridFile(const std::string& path, GridSetup& setup, std::string& message) {
    GridFileChoices choices;
    return loadGridFile(path, setup, choices, message);
}

bool loadGridFile(const std::string& path, GridSetup& setup, GridFileChoices& choices,
                  std::string& message) {
    std::string text;
    std::string reason;
    if (!readWholeFile(path, text, reason)) {
        message = path + ": " + reason;
        return false;
    }
    GridFileError error;
    if (!parseGridText(text, setup, choices, error)) {
        message = path + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) +
                  ": " + error.message;
        return false;
    }
    return true;
}

bool saveGridFile(const std::string& path, const GridSetup& setup, std::string& message) {
    return saveGridFile(path, setup, GridFileChoices{}, message);
}

bool saveGridFile(const std::string& path, const GridSetup& setup, const GridFileChoices& choices,
                  std::string& message) {
    std::string reason;
    // Tested before the path is touched: a cell is one character in the file, so ground of weight
    // 2.5 has no digit to stand for it, and refusing here leaves the old file alone.
    if (!fitsGridText(setup, reason)) {
        message = "not saved: " + reason;
        return false;
    }
    const std::string text = formatGridText(setup, choices);
    demo::SaveFailure failure;
    if (!demo::replaceFile(path.c_str(), text.data(), text.size(), failure)) {
        message = path + ": cannot save it: " + describeSaveFailure(failure);
        return false;
    }
    return true;
}

}  // namespace explorer
