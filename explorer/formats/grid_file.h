// The text form of a grid setup: optional comment lines ("# ..."), rows of cells of equal
// length, 1 to 2048 of them and 1 to 2048 cells long ('.' or '1' weight 1, '2' to '9' those
// weights, '#' a wall; the demos' grid is 20 rows of 32), then "start X Y" and "goal X Y",
// either of which may be left out, and optional lines of the search's choices: "key weighted",
// "diagonals both-open", "heuristic octile", "weight 2.5". A '#' line of cell characters only
// is a row, not a comment.
#pragma once

#include "grid_setup.h"
#include "search_settings.h"

#include <string>
#include <vector>

namespace explorer {

// Where a text is refused, counted from 1, and why.
struct GridFileError {
    int line = 0;
    int column = 0;
    std::string message;
};

// What a file holds besides the grid: its own comment lines, which a save writes back, and the
// choices its optional lines name (a choice without its line keeps its default).
// What kind of file a grid came from: only our own text can be saved back over its file.
enum class GridFileFormat { Text, BenchmarkMap, StealthMap };

struct GridFileChoices {
    GridFileFormat format = GridFileFormat::Text;
    std::vector<std::string> comments;
    SearchSettings settings;
    bool keyGiven = false;
    bool diagonalsGiven = false;
    bool heuristicGiven = false;
    bool weightGiven = false;
};

// base with each choice the file's lines give in its place.
SearchSettings chosenSettings(const SearchSettings& base, const GridFileChoices& choices);

// Fills setup from text, or leaves it untouched and says where and why the text is refused:
// rows of unequal length or too many, a character that is not a cell, a start or a goal on a
// wall, coordinates outside the grid, a choice that is none of the list, a line that is none
// of these.
bool parseGridText(const std::string& text, GridSetup& setup, GridFileError& error);
bool parseGridText(const std::string& text, GridSetup& setup, GridFileChoices& choices,
                   GridFileError& error);

// False, with the reason, when a setup holds what the text cannot: walkable ground heavier
// than 9 (a stroke whose brush was turned to 10 while it painted ground), or a weight that is
// not a whole number from 1 to 9 on ground, or a start or a goal on a wall.
bool fitsGridText(const GridSetup& setup, std::string& reason);

// The text of a setup that fits. A wall is written '#' whatever weight it holds: the searches
// never read a wall's weight, and it reads back as 10.
// With choices, their comment lines take the place of the standard first line, and a line
// follows the goal for each choice that is not the default.
std::string formatGridText(const GridSetup& setup);
std::string formatGridText(const GridSetup& setup, const GridFileChoices& choices);

}  // namespace explorer
