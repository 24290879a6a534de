// The grid map every program searches and draws: cells, the grid that owns them, and the
// eight-neighbour tables of the searches.
#pragma once

#include <cstddef>
#include <cstdint>

// One square of the map. The field order and widths are the stored record of the map file,
// so the layout is checked at compile time below.
struct Cell {
    std::uint8_t closed;   // the search has expanded this cell
    std::uint8_t open;     // shown as being on the open list
    float pathCost;        // cost of the best known route from the start
    std::int32_t parentX;  // cell this one was reached from; -1 = none
    std::int32_t parentY;
    std::uint8_t walkable;  // 1 = passable ground; anything else is a wall to the searches
    float terrainCost;      // weight of entering this cell
};

static_assert(sizeof(Cell) == 24, "the map file stores 24-byte cell records");
static_assert(offsetof(Cell, closed) == 0 && offsetof(Cell, open) == 1 &&
                  offsetof(Cell, pathCost) == 4 && offsetof(Cell, parentX) == 8 &&
                  offsetof(Cell, parentY) == 12 && offsetof(Cell, walkable) == 16 &&
                  offsetof(Cell, terrainCost) == 20,
              "Cell must keep the stored record's field offsets");

// A row-major array of width x height cells; cell (x, y) is cells[x + y * width].
// Creation leaves the cells undefined until a reset fills them.
class Grid {
public:
    Grid(std::int32_t columns, std::int32_t rows);
    ~Grid();
    // A grid owns its array; copies would free it twice.
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    Cell& at(std::int32_t x, std::int32_t y) { return cells[x + y * width]; }
    const Cell& at(std::int32_t x, std::int32_t y) const { return cells[x + y * width]; }
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
    // Whether all eight neighbours of (x, y) lie inside the grid, so that a search can step to
    // them without testing each.
    bool containsNeighbours(std::int32_t x, std::int32_t y) const {
        return x > 0 && x < width - 1 && y > 0 && y < height - 1;
    }

    Cell* cells;
    std::int32_t width;
    std::int32_t height;
};

struct NeighbourOffset {
    std::int32_t dx;
    std::int32_t dy;
};

constexpr int kDirectionCount = 8;

// The order is the order in which the searches visit neighbours: the four orthogonal
// directions (above, right, below, left), then the diagonals.
constexpr NeighbourOffset kNeighbourOffsets[kDirectionCount] = {
    {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1},
};

// How far each neighbour lies from a cell in the cell array of a grid `width` cells wide, in
// the order of kNeighbourOffsets.
struct NeighbourSteps {
    explicit NeighbourSteps(std::int32_t width) {
        for (int d = 0; d < kDirectionCount; ++d) {
            step[d] = static_cast<std::ptrdiff_t>(kNeighbourOffsets[d].dx) +
                      static_cast<std::ptrdiff_t>(kNeighbourOffsets[d].dy) * width;
        }
    }
    std::ptrdiff_t step[kDirectionCount];
};

// The diagonal factor is the decimal 1.414214 rounded to single precision (1.41421402),
// deliberately not the float nearest to sqrt(2): every stored cost depends on it.
constexpr float kStepCosts[kDirectionCount] = {
    1.0f, 1.0f, 1.0f, 1.0f, 1.414214f, 1.414214f, 1.414214f, 1.414214f,
};

// The cost of a route that enters `entered` from `from` in direction d: the entered cell's
// weight times the step factor, plus the cost of the route so far. Formed in double from the
// 32-bit values; the searches compare it in double and store it rounded to 32 bits.
inline double costOfStep(const Cell& from, const Cell& entered, int d) {
    return static_cast<double>(entered.terrainCost) * static_cast<double>(kStepCosts[d]) +
           static_cast<double>(from.pathCost);
}

// Clears the search bookkeeping of every cell: closed, open, pathCost and the parent link.
// Walls and terrain stay.
void resetSearchState(Grid& grid);
