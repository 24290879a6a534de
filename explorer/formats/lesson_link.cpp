// The lesson's fragment: written part by part, read part by part with every value checked
// against the grid's bounds before anything is kept.
#include "lesson_link.h"

#include "character_text.h"
#include "float_text.h"
#include "key_names.h"
#include "percent_text.h"
#include "quoted_text.h"
#include "two_frontier_search.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace explorer {

namespace {

// Turns a lesson into name=value parts joined by '&', and such a text back into a lesson. Writing
// appends version, size, grid and markers, then the optional parts that differ from their
// defaults, and measures the length at the end. Reading splits the parts, checks the version,
// makes a grid of the right size and then hands each part to its reader from a table. Both
// directions build a local result and give it to the caller only on success; otherwise error holds
// the reason. Part names, cell letters and defaults are shared knowledge of the two halves and
// must change together.
constexpr std::int32_t kHeaviest = 10;
constexpr std::int32_t kLongestPace = 60000;
// The largest 32-bit value, so whatever readNumber accepts fits its result.
constexpr std::int32_t kLastStep = 0x7fffffff;

// "8,000": a limit as a reader reads it.
std::string groupedNumber(std::size_t value) {
    std::string digits = std::to_string(value);
    // Commas go in from the right, so the places still to come do not shift: "1234567" becomes
    // "1234,567", then "1,234,567". The loop ends with three or fewer digits left, so no comma
    // comes first.
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, ",");
    }
    return digits;
}

// --- writing ---

bool cellLetter(const CellTerrain& cell, char& letter) {
    const float w = cell.weight;
    // The range is tested in its positive form and then negated, so that a NaN weight, for which
    // both comparisons are false, is refused as well. This must come before the cast to int below.
    if (cell.walkable > 1 || !(w >= 1.0f && w <= static_cast<float>(kHeaviest)) ||
        w != std::floor(w)) {
        return false;
    }
    // Lower case is ground, upper case is wall, and the place in the alphabet is the weight:
    // ground of weight 10 gives 'j', a wall of weight 3 gives 'C'.
    letter = static_cast<char>((cell.walkable == 1 ? 'a' : 'A') + static_cast<int>(w) - 1);
    return true;
}

// A run of one is the bare letter, which decodeGrid reads as a count of 1. Three ground cells of
// weight 1 and a wall of weight 2 become "a3B".
void appendRun(std::string& text, char letter, std::int32_t count) {
    text += letter;
    if (count > 1) {
        text += std::to_string(count);
    }
}

// Stops once the text is past the limit: a large grid's runs need not all be written to know
// that its lesson is too long for a link.
bool encodeGrid(const GridSetup& setup, std::string& text, std::string& error) {
    // Zero is no cell's letter, so the first cell always opens a new run; its length of 0 keeps an
    // empty run from being written.
    char runLetter = 0;
    std::int32_t runLength = 0;
    const auto cellCount = static_cast<std::int32_t>(setup.cellCount());
    for (std::int32_t i = 0; i < cellCount && text.size() <= kLessonLinkLimit; ++i) {
        char letter = 0;
        if (!cellLetter(setup.cells[static_cast<std::size_t>(i)], letter)) {
            const CellTerrain& cell = setup.cells[static_cast<std::size_t>(i)];
            char buffer[160];
            // Cells are stored row by row, so the remainder is the column and the quotient the
            // row: in a grid 64 wide, index 130 is (2, 2).
            std::snprintf(buffer, sizeof buffer,
                          "cell (%d, %d) holds weight %g (walkable %d), which a link cannot "
                          "carry: weights are whole numbers from 1 to 10",
                          i % setup.width, i / setup.width, static_cast<double>(cell.weight),
                          cell.walkable);
            error = buffer;
            return false;
        }
        if (letter == runLetter) {
            ++runLength;
            continue;
        }
        if (runLength > 0) {
            appendRun(text, runLetter, runLength);
        }
        runLetter = letter;
        runLength = 1;
    }
    // Runs are written when the letter changes, and nothing changes after the last cell, so the
    // last run is written here. There is at least one cell, because writeLesson has checked the
    // size first.
    appendRun(text, runLetter, runLength);
    return true;
}

// The size of a grid that is not the demos', which a link written before it took other sizes
// leaves out.
bool appendSize(std::string& text, const GridSetup& setup, std::string& error) {
    // The sides are checked before they are multiplied, and the cell count must equal their
    // product, since encodeGrid and its messages work out places from the width.
    const bool sized = setup.width >= 1 && setup.width <= kLargestGridSide && setup.height >= 1 &&
                       setup.height <= kLargestGridSide &&
                       setup.cellCount() == static_cast<std::size_t>(setup.width) *
                                                static_cast<std::size_t>(setup.height);
    if (!sized) {
        error = "the grid's size " + std::to_string(setup.width) + " x " +
                std::to_string(setup.height) + " is not 1 to " +
                std::to_string(kLargestGridSide) + " cells a side";
        return false;
    }
    // A text without this part is read into the grid a default lesson has, so the size may be left
    // out only when it is the demos' own.
    if (!setup.isDemoSize()) {
        text += "&size=" + std::to_string(setup.width) + "x" + std::to_string(setup.height);
    }
    return true;
}

// Both coordinates at -1 stand for a marker that is not set, and nothing is written. The name
// serves as the part's name and as the word in the message, so it must be one that kPartReaders
// knows.
bool appendMarker(std::string& text, const GridSetup& setup, const char* name, std::int32_t x,
                  std::int32_t y, std::string& error) {
    if (x == -1 && y == -1) {
        return true;
    }
    if (!setup.contains(x, y)) {
        error = std::string("the ") + name + " (" + std::to_string(x) + ", " + std::to_string(y) +
                ") is off the grid";
        return false;
    }
    text += std::string("&") + name + "=" + std::to_string(x) + "," + std::to_string(y);
    return true;
}

// The key always, the rules and the weight when they are not the demos'.
void appendSettings(std::string& text, const SearchSettings& settings) {
    // The reader starts from the same default settings, so a part left out comes back as it was.
    // Changing a default in SearchSettings would therefore change what links already made mean.
    const SearchSettings plain;
    text += std::string("&key=") + keyNameOf(settings);
    if (settings.diagonals != plain.diagonals) {
        text += std::string("&diagonals=") + diagonalRuleRow(settings.diagonals).name;
    }
    if (settings.heuristic != plain.heuristic) {
        text += std::string("&heuristic=") + heuristicRow(settings.heuristic).name;
    }
    if (settings.weight != plain.weight) {
        text += "&weight=" + floatText(settings.weight);
    }
}

// --- reading ---

// A whole number from 0 to most at text[at], written without a sign or a leading zero; at
// moves past its digits. Stops reading as soon as the value is above most.
bool readNumber(const std::string& text, std::size_t& at, std::int32_t most, std::int32_t& value) {
    const std::size_t first = at;
    std::int64_t sum = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // A second digit after a leading zero is refused, so "0" is a number and "07" is not; each
        // value has one spelling.
        if (at > first && text[first] == '0') {
            return false;
        }
        sum = sum * 10 + (text[at] - '0');
        // Tested after every digit, so the sum stays below ten times most plus ten, and even a
        // very long row of digits cannot overflow the 64 bits.
        if (sum > most) {
            return false;
        }
        ++at;
    }
    if (at == first) {
        return false;
    }
    // Set only on success. The place in at may already have moved when the reading fails, so
    // callers give up then rather than try again from it.
    value = static_cast<std::int32_t>(sum);
    return true;
}

// A value that is one whole number from least to most and nothing else.
bool readWholeValue(const std::string& text, std::int32_t least, std::int32_t most,
                    std::int32_t& value) {
    std::size_t at = 0;
    std::int32_t read = 0;
    // readNumber stops at the first character that is no digit, so "12x" gives 12 with text left
    // over; the test for the end is what refuses it.
    if (!readNumber(text, at, most, read) || at != text.size() || read < least) {
        return false;
    }
    value = read;
    return true;
}

// The grid must already have its final size. Cells are written as the runs are read, so a failure
// leaves them partly filled; that does not reach the caller of decodeLesson, which reads into a
// lesson of its own.
bool decodeGrid(const std::string& text, GridSetup& setup, std::string& error) {
    // At most 2048 x 2048, so the count fits.
    const auto cellCount = static_cast<std::int32_t>(setup.cellCount());
    std::int32_t filled = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char letter = text[at];
        const bool ground = letter >= 'a' && letter < 'a' + kHeaviest;
        const bool wall = letter >= 'A' && letter < 'A' + kHeaviest;
        if (!ground && !wall) {
            error = "the grid has " + describeCharacter(letter) + " at place " +
                    std::to_string(at + 1) + " where a cell's letter (a to j, A to J) belongs";
            return false;
        }
        ++at;
        std::int32_t count = 1;
        // Without a digit after the letter the first two tests end the condition and count stays
        // 1. A written count must be 1 to the number of cells, so "a0" is refused.
        if (at < text.size() && text[at] >= '0' && text[at] <= '9' &&
            (!readNumber(text, at, cellCount, count) || count == 0)) {
            error = "the grid's run at place " + std::to_string(at) +
                    " has a count that is not 1 to " + std::to_string(cellCount);
            return false;
        }
        // Compared with the room that is left, before any cell is written, so the loop below
        // cannot run past the end. With 2500 of 2560 cells filled, a run of 60 fits and one of 61
        // is refused.
        if (count > cellCount - filled) {
            error = "the grid holds more than its " + std::to_string(cellCount) + " cells";
            return false;
        }
        // The reverse of cellLetter: 'C' gives an unwalkable cell of weight 3, 'a' a walkable one
        // of weight 1.
        const CellTerrain cell{static_cast<std::uint8_t>(ground ? 1 : 0),
                               static_cast<float>(letter - (ground ? 'a' : 'A') + 1)};
        for (std::int32_t i = 0; i < count; ++i) {
            setup.cells[static_cast<std::size_t>(filled + i)] = cell;
        }
        filled += count;
    }
    // Too many cells were refused above, so a difference here means too few.
    if (filled != cellCount) {
        error = "the grid holds " + std::to_string(filled) + " cells, not " +
                std::to_string(cellCount) + " (it was cut short)";
        return false;
    }
    return true;
}

bool decodeMarker(const std::string& name, const std::string& text, const GridSetup& setup,
                  std::int32_t& x, std::int32_t& y, std::string& error) {
    std::size_t at = 0;
    std::int32_t readX = 0;
    std::int32_t readY = 0;
    // The order of the tests matters: the first number stops at the comma, the bounds check guards
    // the read of it, and the increment steps past it for the second number. The limit here is
    // just what fits; whether the cell is on the grid is asked below, with its own message.
    const bool read = readNumber(text, at, kLastStep, readX) && at < text.size() &&
                      text[at++] == ',' && readNumber(text, at, kLastStep, readY) &&
                      at == text.size();
    if (!read) {
        error = "the " + name + " " + quotedWord(text) + " is not a cell's column,row";
        return false;
    }
    if (!setup.contains(readX, readY)) {
        error = "the " + name + " " + quotedWord(text) + " is off the " +
                std::to_string(setup.width) + " x " + std::to_string(setup.height) + " grid";
        return false;
    }
    // Both are set together after the last check, so a failure leaves the marker as it was.
    x = readX;
    y = readY;
    return true;
}

// One name=value piece of the text, not yet checked for meaning.
struct Part {
    std::string name;
    std::string value;
};

bool splitParts(const std::string& text, std::vector<Part>& parts, std::string& error) {
    std::size_t begin = 0;
    for (;;) {
        std::size_t end = text.find('&', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string part = text.substr(begin, end - begin);
        // The first '=' divides the part, so a value may itself contain further ones.
        const std::size_t equals = part.find('=');
        if (equals == std::string::npos) {
            error = "the part " + quotedWord(part) + " has no '='";
            return false;
        }
        parts.push_back(Part{part.substr(0, equals), part.substr(equals + 1)});
        // An '&' at the very end does not stop here: one more, empty part follows and is refused
        // for having no '='. An empty text fails the same way, so success means at least one part.
        if (end == text.size()) {
            return true;
        }
        begin = end + 1;
    }
}

bool checkVersion(const std::vector<Part>& parts, std::string& error) {
    // front() needs a part to be there, which splitParts guarantees when it succeeds.
    if (parts.front().name != "lesson") {
        error = "it does not begin with 'lesson=', so it is not a lesson's link";
        return false;
    }
    std::int32_t version = 0;
    if (!readWholeValue(parts.front().value, 1, kLastStep, version)) {
        error = "its version " + quotedWord(parts.front().value) + " is not a number from 1";
        return false;
    }
    if (version != kLessonVersion) {
        error = "it holds a lesson of version " + std::to_string(version) +
                ", made by a newer page; this page reads version " + std::to_string(kLessonVersion);
        return false;
    }
    return true;
}

using ReadPart = bool (*)(const std::string& value, Lesson& lesson, std::string& error);

// "WxH", each side 1 to the largest a grid file may give.
bool readSize(const std::string& value, std::int32_t& width, std::int32_t& height,
              std::string& error) {
    // Reads like "64x40": digits, the letter, digits, the end. The width may be set although the
    // height then fails, so the caller uses neither unless this returns true.
    std::size_t at = 0;
    const bool read = readNumber(value, at, kLargestGridSide, width) && width >= 1 &&
                      at < value.size() && value[at++] == 'x' &&
                      readNumber(value, at, kLargestGridSide, height) && height >= 1 &&
                      at == value.size();
    if (!read) {
        error = "the size " + quotedWord(value) + " is not columns x rows (as 64x40), each 1 to " +
                std::to_string(kLargestGridSide);
        return false;
    }
    return true;
}

// Read before every other part, since the grid and the markers are read against it.
bool readSizePart(const std::string& /*value*/, Lesson& /*lesson*/, std::string& /*error*/) {
    // Does nothing, but its row in the table is needed: without it readParts would refuse "size"
    // as a part that a lesson does not have.
    return true;
}

bool readGridPart(const std::string& value, Lesson& lesson, std::string& error) {
    return decodeGrid(value, lesson.setup, error);
}

bool readStartPart(const std::string& value, Lesson& lesson, std::string& error) {
    return decodeMarker("start", value, lesson.setup, lesson.setup.startX, lesson.setup.startY,
                        error);
}

bool readGoalPart(const std::string& value, Lesson& lesson, std::string& error) {
    return decodeMarker("goal", value, lesson.setup, lesson.setup.goalX, lesson.setup.goalY,
                        error);
}

bool readBrushPart(const std::string& value, Lesson& lesson, std::string& error) {
    std::int32_t brush = 0;
    if (!readWholeValue(value, 1, kHeaviest, brush)) {
        error = "the brush " + quotedWord(value) + " is not a weight from 1 to 10";
        return false;
    }
    lesson.brush = static_cast<float>(brush);
    return true;
}

// The key and the rules are one setting: any of them given makes the others the defaults.
SearchSettings& settingsOf(Lesson& lesson) {
    // The first such part to be read creates the settings; later ones write into the same object
    // rather than start over.
    if (!lesson.settings) {
        lesson.settings = SearchSettings{};
    }
    return *lesson.settings;
}

bool readKeyPart(const std::string& value, Lesson& lesson, std::string& error) {
    if (!parseKeyName(value, settingsOf(lesson))) {
        error = "the key " + quotedWord(value) + " is none of " + joinedKeyNames(", ", " or ");
        return false;
    }
    return true;
}

bool readDiagonalsPart(const std::string& value, Lesson& lesson, std::string& error) {
    if (!parseDiagonalRule(value, settingsOf(lesson).diagonals)) {
        error = "the diagonals " + quotedWord(value) + " are none of " +
                joinedDiagonalRuleNames(", ", " or ");
        return false;
    }
    return true;
}

bool readHeuristicPart(const std::string& value, Lesson& lesson, std::string& error) {
    if (!parseHeuristic(value, settingsOf(lesson).heuristic)) {
        error = "the heuristic " + quotedWord(value) + " is none of " +
                joinedHeuristicNames(", ", " or ");
        return false;
    }
    return true;
}

bool readWeightPart(const std::string& value, Lesson& lesson, std::string& error) {
    if (!parseWeight(value, settingsOf(lesson).weight)) {
        error = "the weight " + quotedWord(value) + " is not 1 to 10 in steps of 0.5";
        return false;
    }
    return true;
}

// Shared by the parts that are simply there or not. The writer puts "=1" or leaves the part out,
// so "0" is refused rather than read as off.
bool readShownPart(const std::string& value, bool& shown, const char* name, std::string& error) {
    if (value != "1") {
        error = std::string("the part '") + name + "' is " + quotedWord(value) + ", not 1";
        return false;
    }
    shown = true;
    return true;
}

bool readComparePart(const std::string& value, Lesson& lesson, std::string& error) {
    SideBySide sideBySide;
    if (!parseCompareList(value, SearchSettings{}, sideBySide.searches, error)) {
        // The parser's own reason in error is taken up at the end of the new message; the right
        // side is built in full before error is overwritten.
        error = "the compared searches " + quotedWord(value) + " are not right: " + error;
        return false;
    }
    // If "by" came first, its choice is kept; otherwise stepping by records is the default, which
    // writeLesson leaves out.
    sideBySide.by = lesson.sideBySide ? lesson.sideBySide->by : CompareBy::Records;
    lesson.sideBySide = sideBySide;
    return true;
}

// How the compared searches are stepped; the list may come before or after it.
bool readByPart(const std::string& value, Lesson& lesson, std::string& error) {
    CompareBy by = CompareBy::Records;
    if (!parseCompareBy(value, by)) {
        error = "the compared searches are stepped by records or closed, not " + quotedWord(value);
        return false;
    }
    if (!lesson.sideBySide) {
        // Reached when "by" comes before "compare". The list of searches is still empty then, and
        // readParts refuses the lesson if it stays so.
        lesson.sideBySide = SideBySide{};
    }
    lesson.sideBySide->by = by;
    return true;
}

bool readCheapestPart(const std::string& value, Lesson& lesson, std::string& error) {
    return readShownPart(value, lesson.cheapestShown, "cheapest", error);
}

bool readNextPopPart(const std::string& value, Lesson& lesson, std::string& error) {
    return readShownPart(value, lesson.nextPopShown, "nextpop", error);
}

bool readPacePart(const std::string& value, Lesson& lesson, std::string& error) {
    std::int32_t pace = 0;
    if (!readWholeValue(value, 1, kLongestPace, pace)) {
        error = "the pace " + quotedWord(value) + " is not 1 to " + std::to_string(kLongestPace) +
                " ms";
        return false;
    }
    lesson.paceMs = pace;
    return true;
}

bool readStepPart(const std::string& value, Lesson& lesson, std::string& error) {
    std::int32_t step = 0;
    // Only the number's form and range are checked; whether the search has that many records is
    // not asked here.
    if (!readWholeValue(value, 0, kLastStep, step)) {
        error = "the step " + quotedWord(value) + " is not a whole number of records";
        return false;
    }
    lesson.step = step;
    return true;
}

bool readQuizPart(const std::string& value, Lesson& lesson, std::string& error) {
    // Read into a local so that the lesson gets a complete exercise or none. The message comes
    // from parseLessonExercise as it is.
    LessonExercise exercise;
    if (!parseLessonExercise(value, exercise, error)) {
        return false;
    }
    lesson.exercise = exercise;
    return true;
}

// A part's name and the function that checks its value and puts it into the lesson.
struct PartReader {
    const char* name;
    ReadPart read;
};

// The names must be those the writer appends. "grid" has to stay the first row, because readParts
// looks at the first flag to see whether a grid was given; the other rows may stand in any order.
constexpr PartReader kPartReaders[] = {
    {"grid", readGridPart},
    {"size", readSizePart},
    {"start", readStartPart},
    {"goal", readGoalPart},
    {"brush", readBrushPart},
    {"key", readKeyPart},
    {"diagonals", readDiagonalsPart},
    {"heuristic", readHeuristicPart},
    {"weight", readWeightPart},
    {"pace", readPacePart},
    {"step", readStepPart},
    {"cheapest", readCheapestPart},
    {"nextpop", readNextPopPart},
    {"compare", readComparePart},
    {"by", readByPart},
    {"quiz", readQuizPart},
};
// Counted from the table, so the flags in readParts grow with each row added.
constexpr std::size_t kPartCount = sizeof kPartReaders / sizeof kPartReaders[0];

// The grid of the size the parts give, the demos' without one.
bool sizedSetup(const std::vector<Part>& parts, GridSetup& setup, std::string& error) {
    const Part* size = nullptr;
    for (const Part& part : parts) {
        if (part.name == "size") {
            // Refused before a grid is made from either size, rather than letting one of the two
            // win.
            if (size != nullptr) {
                error = "it gives the size twice";
                return false;
            }
            size = &part;
        }
    }
    if (size == nullptr) {
        return true;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!readSize(size->value, width, height, error)) {
        return false;
    }
    // Replaces the whole setup, cells and markers included, so it has to happen before any other
    // part is read into it.
    setup = GridSetup(width, height);
    return true;
}

bool readParts(const std::vector<Part>& parts, Lesson& lesson, std::string& error) {
    if (!sizedSetup(parts, lesson.setup, error)) {
        return false;
    }
    // One flag for each row of the table, at the same index, to notice a part given twice.
    bool seen[kPartCount] = {};
    // Part 0 is the version, which checkVersion has dealt with. A second "lesson" part has no row
    // in the table and is refused as unknown.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::size_t reader = 0;
        while (reader < kPartCount && parts[i].name != kPartReaders[reader].name) {
            ++reader;
        }
        // The search ran off the end of the table, so the name matches no row; this must be tested
        // before reader is used as an index.
        if (reader == kPartCount) {
            error = "it has a part " + quotedWord(parts[i].name) + " that a lesson does not have";
            return false;
        }
        if (seen[reader]) {
            error = "it gives the " + parts[i].name + " twice";
            return false;
        }
        seen[reader] = true;
        if (!kPartReaders[reader].read(parts[i].value, lesson, error)) {
            return false;
        }
    }
    if (!seen[0]) {
        error = "it has no grid";
        return false;
    }
    // Can be judged only after the last part, since "compare" may follow "by".
    if (lesson.sideBySide && lesson.sideBySide->searches.empty()) {
        error = "it says how compared searches are stepped but compares none";
        return false;
    }
    return true;
}

}  // namespace

// Refused means that something in the lesson cannot be carried at all, TooLong that only its
// length is in the way. The fragment is touched only when the result is Written.
LessonWriting writeLesson(const Lesson& lesson, std::string& fragment, std::string& error) {
    const GridSetup& setup = lesson.setup;
    std::string text = "lesson=" + std::to_string(kLessonVersion);
    // Comes before the grid, because encodeGrid relies on the sides and the cell count checked
    // here.
    if (!appendSize(text, setup, error)) {
        return LessonWriting::Refused;
    }
    text += "&grid=";
    if (!encodeGrid(setup, text, error) ||
        !appendMarker(text, setup, "start", setup.startX, setup.startY, error) ||
        !appendMarker(text, setup, "goal", setup.goalX, setup.goalY, error)) {
        return LessonWriting::Refused;
    }
    if (lesson.brush != 1.0f) {
        // The letter itself is not used: cellLetter serves as the test that the brush is a whole
        // weight from 1 to 10, which also makes the cast to int below exact.
        char letter = 0;
        if (!cellLetter(CellTerrain{1, lesson.brush}, letter)) {
            error = "the brush is not a weight from 1 to 10";
            return LessonWriting::Refused;
        }
        text += "&brush=" + std::to_string(static_cast<int>(lesson.brush));
    }
    if (lesson.settings) {
        appendSettings(text, *lesson.settings);
    }
    if (lesson.paceMs) {
        text += "&pace=" + std::to_string(*lesson.paceMs);
    }
    if (lesson.step) {
        text += "&step=" + std::to_string(*lesson.step);
    }
    if (lesson.cheapestShown) {
        text += "&cheapest=1";
    }
    if (lesson.nextPopShown) {
        text += "&nextpop=1";
    }
    if (lesson.sideBySide) {
        text += "&compare=" + compareListText(lesson.sideBySide->searches);
        // Records is what readComparePart falls back to, so only another choice needs writing.
        if (lesson.sideBySide->by != CompareBy::Records) {
            text += std::string("&by=") + compareByName(lesson.sideBySide->by);
        }
    }
    if (lesson.exercise) {
        // A count of 0 is let through: it means that none was given, and lessonExerciseText then
        // writes the kind alone.
        if (lesson.exercise->count < 0 || lesson.exercise->count > kMostExerciseQuestions) {
            error = "the exercise's count is not 1 to " + std::to_string(kMostExerciseQuestions);
            return LessonWriting::Refused;
        }
        text += "&quiz=" + lessonExerciseText(*lesson.exercise);
    }
    // Measured last, since every part adds to it. It also catches a grid that encodeGrid stopped
    // writing early, because the text was over the limit at that point and has only grown since.
    if (text.size() > kLessonLinkLimit) {
        error = "the lesson of this " + std::to_string(setup.width) + " x " +
                std::to_string(setup.height) + " grid is longer than the " +
                groupedNumber(kLessonLinkLimit) + " characters a link holds";
        return LessonWriting::TooLong;
    }
    fragment = text;
    return LessonWriting::Written;
}

// For callers that need only yes or no: a refused lesson and one that is too long both give false,
// told apart by the message alone.
bool encodeLesson(const Lesson& lesson, std::string& fragment, std::string& error) {
    return writeLesson(lesson, fragment, error) == LessonWriting::Written;
}

bool parseLessonExercise(const std::string& text, LessonExercise& exercise, std::string& error) {
    // Without a colon this is npos, and the substring below is then the whole text.
    const std::size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    LessonExercise read;
    if (!parseQuizKind(name, read.kind)) {
        error =
            "the exercise " + quotedWord(name) + " is none of " + joinedQuizKindNames(", ", " or ");
        return false;
    }
    // Without a colon the count keeps its default. With one, a number from 1 up must follow, so a
    // colon with nothing after it is refused, and so is a written 0.
    if (colon != std::string::npos &&
        !readWholeValue(text.substr(colon + 1), 1, kMostExerciseQuestions, read.count)) {
        error = "the exercise's count " + quotedWord(text.substr(colon + 1)) + " is not 1 to " +
                std::to_string(kMostExerciseQuestions);
        return false;
    }
    exercise = read;
    return true;
}

// The reverse of parseLessonExercise: the count and its colon appear only when there is a count,
// as in the kind's name followed by ":5".
std::string lessonExerciseText(const LessonExercise& exercise) {
    std::string text = quizKindName(exercise.kind);
    if (exercise.count > 0) {
        text += ":" + std::to_string(exercise.count);
    }
    return text;
}

bool decodeLesson(const std::string& fragment, Lesson& lesson, std::string& error) {
    const std::string text =
        !fragment.empty() && fragment[0] == '#' ? fragment.substr(1) : fragment;
    // A link whose commas or colons a mail program turned into %2C and %3A reads as it was; it
    // may be up to three times as long as it was written.
    const std::size_t longest = 3 * kLessonLinkLimit;
    // A text above three times the limit is not worth decoding: an escape is three characters for
    // one, so it would still be too long. Left as it is, it fails the next test.
    const std::string decoded = text.size() <= longest ? percentDecoded(text) : text;
    // The limit applies to the decoded length, so escapes added on the way do not count against
    // the lesson.
    if (decoded.size() > kLessonLinkLimit) {
        error = "it is " + std::to_string(decoded.size()) +
                " characters long, more than a lesson's " + groupedNumber(kLessonLinkLimit);
        return false;
    }
    std::vector<Part> parts;
    // The version is checked before any other part is interpreted, so a lesson of another version
    // is refused for that and not for a part unknown here.
    if (!splitParts(decoded, parts, error) || !checkVersion(parts, error)) {
        return false;
    }
    // Everything is read into this local, and the caller's lesson is replaced only when the last
    // check has passed.
    Lesson read;
    if (!readParts(parts, read, error)) {
        return false;
    }
    lesson = read;
    return true;
}

}  // namespace explorer
