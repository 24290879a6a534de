// Grid files through the system's file calls: regular files only, never blocking on a FIFO.
#include "grid_file_io.h"

#include "benchmark_map.h"
#include "grid_file.h"
#include "quoted_text.h"
#include "stealth_map_file.h"

#include "file_save.h"
#include "outside_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace explorer {

namespace {

// The largest map or grid, 2048 rows of 2048 cells, each row ended by "\r\n", and room for
// a header or comments.
constexpr std::size_t kLargestMapFile =
    static_cast<std::size_t>(kMaxMapSide) * (kMaxMapSide + 2) + (1 << 16);
// By the sizes above this comes to 2048 * 2050 + 65536 = 4263936 bytes. loadGridFile uses one
// limit for all formats, because it learns the format only after the text is read.
constexpr std::size_t kLargestGridFile = kLargestMapFile;

// Parses into a local map, so a refused text leaves setup and choices as they were.
bool readBenchmarkMap(const std::string& path, const std::string& text, GridSetup& setup,
                      GridFileChoices& choices, std::string& message) {
    BenchmarkMap map;
    GridFileError error;
    if (!parseBenchmarkMap(text, map, error)) {
        message = placedMessage(path, error);
        return false;
    }
    benchmarkMapSetup(std::move(map), setup, choices);
    return true;
}

// A text that holds a NUL but is not the stealth map's size: most likely a grid text with a
// damaged byte, at the first NUL's place; the map is named only as what it might be.
GridFileError nulByteError(const std::string& text) {
    // The text must hold a NUL: the count below uses this place as an offset, which npos would
    // carry past the end.
    const std::size_t at = text.find('\0');
    const std::size_t lineStart = text.rfind('\n', at);
    GridFileError error;
    error.line = 1 + static_cast<int>(std::count(
                         text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    error.column = static_cast<int>(lineStart == std::string::npos ? at + 1 : at - lineStart);
    error.message = "a NUL byte, which no grid text holds, or a stealth map of " +
                    std::to_string(text.size()) + " bytes, not " +
                    std::to_string(stealthMapBytes());
    return error;
}

}  // namespace

// A benchmark map opens with the moves and the distance its scenarios assume.
void benchmarkMapSetup(BenchmarkMap map, GridSetup& setup, GridFileChoices& choices) {
    GridSetup read(map.width, map.height);
    read.cells = std::move(map.cells);
    setup = std::move(read);
    // Starting from fresh choices drops the comments and given flags of a file loaded earlier into
    // the same object.
    choices = GridFileChoices{};
    choices.format = GridFileFormat::BenchmarkMap;
    choices.settings.diagonals = search::DiagonalRule::BothOpen;
    // chosenSettings takes a value only when its flag is set, so the flag must go with the value.
    // Key and weight stay unflagged and keep the caller's settings.
    choices.diagonalsGiven = true;
    choices.settings.heuristic = HeuristicChoice::Octile;
    choices.heuristicGiven = true;
}

// The caller's text is replaced only by the swap at the end; every refusal before it leaves text
// alone and fills reason.
bool readTextFile(const std::string& path, std::size_t largest, const char* what, std::string& text,
                  std::string& reason) {
    const files::OutsideFile file(path.c_str());
    if (!file.isOpen()) {
        reason = std::string("cannot open it: ") + file.reason();
        return false;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (file.size() > largest) {
        reason = std::string("it is far too large for ") + what;
        return false;
    }
    // One byte more than the size, to see a file that grew since it was looked at.
    std::string result(file.size() + 1, '\0');
    std::size_t got = 0;
    int error = 0;
    if (!files::readFully(file.descriptor(), &result[0], result.size(), got, error)) {
        reason = std::string("cannot read it: ") + std::strerror(error);
        return false;
    }
    // For a file of 100 bytes the buffer holds 101: 100 bytes read is the normal case, 101 means
    // that it grew.
    if (got > file.size()) {
        reason = "it changed while it was read";
        return false;
    }
    // Cuts the spare byte, which would otherwise stay as a NUL at the end of the text.
    result.resize(got);
    // Some editors begin a text file with a UTF-8 byte order mark, which no line means.
    static const std::string kByteOrderMark = "\xef\xbb\xbf";
    // Taken off before any format is looked for; left in, it would stand before the first cell and
    // shift the columns of the first line by three. A text shorter than the mark simply compares
    // unequal.
    if (result.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        result.erase(0, kByteOrderMark.size());
    }
    text.swap(result);
    return true;
}

std::string placedMessage(const std::string& path, const GridFileError& error) {
    return shownPath(path) + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) +
           ": " + error.message;
}

// The old file is said to stay only when there was one and the save was not writing in place.
std::string describeSaveFailure(const files::SaveFailure& failure) {
    return std::string(failure.step) + " '" + shownPath(failure.file) +
           "' failed: " + std::strerror(failure.error) +
           (failure.inPlace || !failure.hadOldFile ? "" : "; the old file stays");
}

bool loadGridFile(const std::string& path, GridSetup& setup, std::string& message) {
    GridFileChoices choices;
    return loadGridFile(path, setup, choices, message);
}

// The format is found from the content, not from the file's name. The grid text comes last, as the
// reading for whatever neither of the other two checks claims.
bool loadGridFile(const std::string& path, GridSetup& setup, GridFileChoices& choices,
                  std::string& message) {
    std::string text;
    std::string reason;
    if (!readTextFile(path, kLargestGridFile, "a grid file", text, reason)) {
        message = shownPath(path) + ": " + reason;
        return false;
    }
    GridFileError error;
    if (looksLikeBenchmarkMap(text)) {
        return readBenchmarkMap(path, text, setup, choices, message);
    }
    // Must come before the stealth map is parsed: a wrong size is reported with the place of the
    // NUL, which helps more with a damaged grid text.
    if (looksLikeStealthMap(text) && !hasStealthMapSize(text)) {
        message = placedMessage(path, nulByteError(text));
        return false;
    }
    if (looksLikeStealthMap(text)) {
        GridSetup read;
        if (!parseStealthMap(text, read, reason)) {
            message = shownPath(path) + ": " + reason;
            return false;
        }
        setup = std::move(read);
        choices = GridFileChoices{};
        choices.format = GridFileFormat::StealthMap;
        return true;
    }
    // Writes setup and choices only on success, and choices then carry the Text format.
    if (!parseGridText(text, setup, choices, error)) {
        message = placedMessage(path, error);
        return false;
    }
    return true;
}

// Default choices give the standard first comment line and no choice lines after the markers.
bool saveGridFile(const std::string& path, const GridSetup& setup, std::string& message) {
    return saveGridFile(path, setup, GridFileChoices{}, message);
}

bool saveGridFile(const std::string& path, const GridSetup& setup, const GridFileChoices& choices,
                  std::string& message) {
    std::string reason;
    // formatGridText writes a weight as one digit without checking it: 10 would come out as ':',
    // and 2.5 as '2'. This check has to pass before the text is made, and a refusal leaves the
    // file on disk untouched.
    if (!fitsGridText(setup, reason)) {
        message = "not saved: " + reason;
        return false;
    }
    const std::string text = formatGridText(setup, choices);
    files::SaveFailure failure;
    if (!files::replaceFile(path.c_str(), text.data(), text.size(), failure)) {
        message = shownPath(path) + ": cannot save it: " + describeSaveFailure(failure);
        return false;
    }
    return true;
}

bool loadBenchmarkMapFile(const std::string& path, BenchmarkMap& map, std::string& message) {
    return loadBenchmarkMapFile(path, shownPath(path), map, message);
}

// path opens the file, while shownName appears only in messages. Unlike loadGridFile, this takes
// no other format: any text goes straight to the benchmark map parser.
bool loadBenchmarkMapFile(const std::string& path, const std::string& shownName, BenchmarkMap& map,
                          std::string& message) {
    std::string text;
    std::string reason;
    if (!readTextFile(path, kLargestMapFile, "a map", text, reason)) {
        message = shownName + ": " + reason;
        return false;
    }
    GridFileError error;
    if (!parseBenchmarkMap(text, map, error)) {
        message = shownName + ":" + std::to_string(error.line) + ":" +
                  std::to_string(error.column) + ": " + error.message;
        return false;
    }
    return true;
}

}  // namespace explorer
