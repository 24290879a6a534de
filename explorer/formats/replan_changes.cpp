// The replanning's changes file, read with the grid files' own line and word splitting.
#include "replan_changes.h"

#include "grid_file_io.h"
#include "quoted_text.h"
#include "text_lines.h"

namespace explorer {

namespace {

// Turns the text of a changes file into a list of cell changes for one grid, all or nothing. The
// file is read whole under a size limit, split into lines and words by the shared helpers, and the
// three words of a line are checked from left to right against the grid's size and its markers.
// The first bad word ends the parse with its line and column, which the file reader then puts into
// a message together with the path.
constexpr std::size_t kLargestChangesFile = 64u << 20;

bool fail(GridFileError& error, int line, int column, const std::string& message) {
    error.line = line;
    error.column = column;
    error.message = message;
    return false;
}

}  // namespace

bool parseCellChanges(const std::string& text, const GridSetup& setup,
                      std::vector<CellChange>& changes, GridFileError& error) {
    // Gathered apart from the caller's vector, which is replaced only after the last line passes;
    // a refusal leaves it as it was.
    std::vector<CellChange> read;
    for (const TextLine& line : splitTextLines(text)) {
        const std::vector<TextWord> words = splitTextWords(line.text);
        // A '#' opens a comment only at the start of a line's first word: "3 4 wall #x" has four
        // words and is refused.
        if (words.empty() || words[0].text[0] == '#') {
            continue;
        }
        if (words.size() != 3) {
            return fail(error, line.number, words[0].column,
                        "a change is 'x y weight' or 'x y wall'");
        }
        long x = 0;
        long y = 0;
        if (!parseWholeNumber(words[0].text, x) || x < 0 || x >= setup.width) {
            return fail(error, line.number, words[0].column,
                        "x is a column from 0 to " + std::to_string(setup.width - 1) + ", not " +
                            quotedWord(words[0].text));
        }
        if (!parseWholeNumber(words[1].text, y) || y < 0 || y >= setup.height) {
            return fail(error, line.number, words[1].column,
                        "y is a row from 0 to " + std::to_string(setup.height - 1) + ", not " +
                            quotedWord(words[1].text));
        }
        CellChange change{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                          CellTerrain{1, 1.0f}};
        long weight = 0;
        if (words[2].text == "wall") {
            // Only a wall is refused here; a weight of 1 to 9 on the start or the goal is
            // accepted.
            const bool marker =
                (x == setup.startX && y == setup.startY) || (x == setup.goalX && y == setup.goalY);
            if (marker) {
                return fail(error, line.number, words[2].column,
                            "the start and the goal stay ground");
            }
            change.terrain = CellTerrain{0, 10.0f};
        } else if (parseWholeNumber(words[2].text, weight) && weight >= 1 && weight <= 9) {
            change.terrain = CellTerrain{1, static_cast<float>(weight)};
        } else {
            return fail(error, line.number, words[2].column,
                        "a cell becomes 'wall' or weighs 1 to 9, not " + quotedWord(words[2].text));
        }
        // Two lines for one cell both stay in the list, in file order.
        read.push_back(change);
    }
    changes = std::move(read);
    return true;
}

bool readCellChanges(const std::string& path, const GridSetup& setup,
                     std::vector<CellChange>& changes, std::string& message) {
    std::string text;
    std::string reason;
    if (!readTextFile(path, kLargestChangesFile, "a changes file", text, reason)) {
        message = path + ": " + reason;
        return false;
    }
    GridFileError error;
    if (!parseCellChanges(text, setup, changes, error)) {
        message = placedMessage(path, error);
        return false;
    }
    return true;
}

}  // namespace explorer
