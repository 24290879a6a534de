// Reading benchmark maps: the header, checked before anything is allocated, then the rows.
#include "benchmark_map.h"

#include "character_text.h"
#include "quoted_text.h"
#include "text_lines.h"

#include <cstddef>
#include <utility>

namespace explorer {

namespace {

constexpr CellTerrain kGround{1, 1.0f};
// Walls carry the demos' wall weight, so a map is drawn as the demos draw walls.
constexpr CellTerrain kWall{0, 10.0f};

// Fills all three fields of error and returns false, so a check can end with "return refuse(...)"
// and pass on both the place and the refusal.
bool refuse(GridFileError& error, int line, int column, const std::string& message) {
    error.line = line;
    error.column = column;
    error.message = message;
    return false;
}

// The terrain a map character stands for, or false for a character the format does not have.
// Swamp has no cost in the format: it reads as ground. Water reads as a wall.
bool terrainOf(char c, CellTerrain& terrain) {
    // Characters match exactly, so a lower-case 'g' falls to the default, where terrain is left as
    // it was and must not be stored.
    switch (c) {
        case '.':
        case 'G':
        case 'S':
            terrain = kGround;
            return true;
        case '@':
        case 'O':
        case 'T':
        case 'W':
            terrain = kWall;
            return true;
        default:
            return false;
    }
}

// The sides are long because parseWholeNumber fills a long; they are narrowed to 32 bits after
// readSide has bounded them.
struct Header {
    long width = 0;
    long height = 0;
    std::size_t firstRow = 0;  // index of the first row's line
};

// "NAME VALUE" with VALUE a side of 1 to kMaxMapSide.
bool readSide(const TextLine& line, const char* name, long& side, GridFileError& error) {
    const std::vector<TextWord> words = splitTextWords(line.text);
    if (words.empty() || words[0].text != name) {
        return refuse(error, line.number, words.empty() ? 1 : words[0].column,
                      std::string("expected '") + name + " N'");
    }
    if (words.size() != 2 || !parseWholeNumber(words[1].text, side)) {
        // A missing value is reported just past the line's end, so "height" alone gives column 7;
        // with a third word, as in "height 5 x", the column is that of the 5.
        const int column =
            words.size() >= 2 ? words[1].column : static_cast<int>(line.text.size()) + 1;
        return refuse(error, line.number, column,
                      std::string("expected '") + name + " N' with N a whole number");
    }
    // The upper bound holds the later allocation to 2048 * 2048 = 4194304 cells and lets both
    // sides be cast to 32 bits without loss.
    if (side < 1 || side > kMaxMapSide) {
        return refuse(error, line.number, words[1].column,
                      std::string("a ") + name + " of " + quotedWord(words[1].text) +
                          " is outside 1 to " + std::to_string(kMaxMapSide));
    }
    return true;
}

bool readHeader(const std::vector<TextLine>& lines, Header& header, GridFileError& error) {
    if (lines.empty() || !looksLikeBenchmarkMap(lines[0].text)) {
        return refuse(error, 1, 1, "expected 'type octile' on the first line");
    }
    const std::vector<TextWord> type = splitTextWords(lines[0].text);
    if (type.size() != 2 || type[1].text != "octile") {
        const int column =
            type.size() >= 2 ? type[1].column : static_cast<int>(lines[0].text.size()) + 1;
        return refuse(error, 1, column, "only maps of 'type octile' are read");
    }
    // Height and width may come in either order.
    const int lineCount = static_cast<int>(lines.size());
    // lines[1] to lines[3] are indexed below without another check, so this test has to come
    // first.
    if (lineCount < 4) {
        return refuse(error, lineCount + 1, 1,
                      "the header ends early: expected height, width and 'map'");
    }
    // The first side line decides what the second must be: after "height", another "height" is
    // refused because readSide then expects "width".
    const bool heightFirst = lines[1].text.rfind("height", 0) == 0;
    if (!readSide(lines[1], heightFirst ? "height" : "width",
                  heightFirst ? header.height : header.width, error) ||
        !readSide(lines[2], heightFirst ? "width" : "height",
                  heightFirst ? header.width : header.height, error)) {
        return false;
    }
    const std::vector<TextWord> mapWord = splitTextWords(lines[3].text);
    if (mapWord.size() != 1 || mapWord[0].text != "map") {
        return refuse(error, lines[3].number, 1, "expected 'map' before the rows");
    }
    header.firstRow = 4;
    return true;
}

// Characters are checked before the length, so a row with both faults is reported for its unknown
// character when that lies within the width.
bool readRow(const TextLine& line, long width, std::int32_t y, std::vector<CellTerrain>& cells,
             GridFileError& error) {
    const std::string& text = line.text;
    const std::size_t expected = static_cast<std::size_t>(width);
    // Stopping at the expected width keeps an overlong row from writing into the next row's cells
    // or past the end of the vector.
    for (std::size_t x = 0; x < text.size() && x < expected; ++x) {
        CellTerrain terrain;
        if (!terrainOf(text[x], terrain)) {
            return refuse(error, line.number, static_cast<int>(x) + 1,
                          "unknown terrain " + describeCharacter(text[x]) +
                              " (the map's characters are . G S @ O T W)");
        }
        cells[x + static_cast<std::size_t>(y) * expected] = terrain;
    }
    if (text.size() != expected) {
        // The column is that of the first missing or first surplus cell: with a width of 5, a row
        // of 3 gives column 4 and a row of 7 gives column 6.
        const int column = static_cast<int>(text.size() < expected ? text.size() : expected) + 1;
        return refuse(error, line.number, column,
                      "row " + std::to_string(y + 1) + " has " + std::to_string(text.size()) +
                          " cells, not " + std::to_string(width));
    }
    return true;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

bool looksLikeBenchmarkMap(const std::string& text) {
    // The separator is part of the match, so "types" does not pass; the word after it is left to
    // readHeader.
    return text.rfind("type ", 0) == 0 || text.rfind("type\t", 0) == 0;
}

bool parseBenchmarkMap(const std::string& text, BenchmarkMap& map, GridFileError& error) {
    const std::vector<TextLine> lines = splitTextLines(text);
    Header header;
    if (!readHeader(lines, header, error)) {
        return false;
    }
    std::vector<CellTerrain> cells(static_cast<std::size_t>(header.width) *
                                   static_cast<std::size_t>(header.height));
    std::size_t index = header.firstRow;
    // y counts rows while index counts lines, and both advance together; a text cut short is
    // reported at the line after its last one.
    for (std::int32_t y = 0; y < header.height; ++y, ++index) {
        if (index >= lines.size()) {
            return refuse(
                error, static_cast<int>(lines.size()) + 1, 1,
                "the map has " + std::to_string(y) + " rows, not " + std::to_string(header.height));
        }
        if (!readRow(lines[index], header.width, y, cells, error)) {
            return false;
        }
    }
    // index now stands just past the last row, so empty lines or lines of spaces and tabs may
    // follow, and anything else is a surplus row.
    for (; index < lines.size(); ++index) {
        if (!isBlank(lines[index].text)) {
            return refuse(error, lines[index].number, 1,
                          "more rows than the height of " + std::to_string(header.height));
        }
    }
    // map is assigned only after the last check, which is how a refused text leaves the caller's
    // map as it was.
    map.width = static_cast<std::int32_t>(header.width);
    map.height = static_cast<std::int32_t>(header.height);
    map.cells = std::move(cells);
    return true;
}

}  // namespace explorer
