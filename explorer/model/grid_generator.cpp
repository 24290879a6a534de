// Mazes, rooms, random grids and spirals from a seed, each drawn into a grid setup.
#include "grid_generator.h"

#include "named_rows.h"
#include "seeded_random.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace explorer {

namespace {

// Turns a generation request into a finished grid: generateGrid creates the setup, seeds one
// random source, lets the painter of the requested kind write terrain into the cells, and then has
// placeEnds pick start and goal by walking that terrain. The painters that draw numbers share that
// one source, so the count and order of their draws decide the grid; adding, dropping or moving a
// draw changes what an existing seed gives. The parse functions turn typed text into request
// fields and write their output only on success, while generationComment turns a request back into
// text.
const CellTerrain kGround{1, 1.0f};
const CellTerrain kWallCell{0, 10.0f};

// Rooms are split until a side is shorter than this.
constexpr std::int32_t kSmallestRoom = 7;

struct Offset {
    std::int32_t dx;
    std::int32_t dy;
};
// Each entry is a quarter turn on from the one before, which windSpiral relies on when it turns
// with (d + 1) % 4. carveMaze lists its choices in this order too, so reordering would also change
// the maze of every seed.
constexpr Offset kFourWays[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

void fill(GridSetup& setup, const CellTerrain& terrain) {
    std::fill(setup.cells.begin(), setup.cells.end(), terrain);
}

// The recursive backtracker, with a stack of its own: the maze's cells are those of even
// column and row, the cells between two of them its passages. A share of the walls left
// between two maze cells is opened afterwards, so the maze gets loops.
void carveMaze(GridSetup& setup, SeededRandom& random, std::uint32_t loops) {
    fill(setup, kWallCell);
    // Maze cell cx lies at grid column 2 * cx. A width of 33 gives 17 columns, the last on the
    // border at 32; a width of 32 gives 16, the last at 30, and column 31 stays wall.
    const std::int32_t columns = (setup.width + 1) / 2;
    const std::int32_t rows = (setup.height + 1) / 2;
    std::vector<bool> visited(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    auto visit = [&](std::int32_t cx, std::int32_t cy) {
        visited[static_cast<std::size_t>(cx) +
                static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns)] = true;
        setup.at(cx * 2, cy * 2) = kGround;
    };
    auto seen = [&](std::int32_t cx, std::int32_t cy) {
        return visited[static_cast<std::size_t>(cx) +
                       static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns)];
    };
    // Holds the path from the first maze cell to the current one. It can grow to as many entries
    // as there are maze cells, over a million at the largest side, which is why the walk doesn't
    // recurse.
    std::vector<std::pair<std::int32_t, std::int32_t>> stack{{0, 0}};
    visit(0, 0);
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        int choices[4];
        int count = 0;
        for (int d = 0; d < 4; ++d) {
            const std::int32_t nx = cx + kFourWays[d].dx;
            const std::int32_t ny = cy + kFourWays[d].dy;
            if (nx >= 0 && nx < columns && ny >= 0 && ny < rows && !seen(nx, ny)) {
                choices[count++] = d;
            }
        }
        // A dead end: stepping back lets the previous cell be looked at again, since it may still
        // have unvisited neighbours. The walk ends once the first cell has none left.
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const int d = choices[random.below(static_cast<std::uint32_t>(count))];
        const std::int32_t nx = cx + kFourWays[d].dx;
        const std::int32_t ny = cy + kFourWays[d].dy;
        // Neighbouring maze cells are two grid cells apart, so a single offset from the doubled
        // position is the wall between them. Going right from maze cell (3, 1) opens (7, 2) and
        // then visits (8, 2).
        setup.at(cx * 2 + kFourWays[d].dx, cy * 2 + kFourWays[d].dy) = kGround;
        visit(nx, ny);
        stack.emplace_back(nx, ny);
    }
    if (loops == 0) {
        return;
    }
    // A wall between two maze cells lies on an odd column of an even row or the other way.
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            // The bounds tests leave out an odd last column or row, which has no maze cell beyond
            // it: at width 32, x = 31 fails x + 1 < 32.
            const bool between = (x % 2 == 1 && y % 2 == 0 && x + 1 < setup.width) ||
                                 (x % 2 == 0 && y % 2 == 1 && y + 1 < setup.height);
            // The draw comes last in the condition, so only walls still standing use one up.
            // Moving it forward would shift all later draws.
            if (between && setup.at(x, y).walkable != 1 && random.chance(loops)) {
                setup.at(x, y) = kGround;
            }
        }
    }
}

// A region still open inside, with all four bounds inclusive. Its left and top are always even:
// the first chamber starts at 0, and a later one starts either at its parent's corner or just past
// a wall, which lies on an odd line.
struct Chamber {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;  // inclusive
    std::int32_t bottom;
};

// Recursive division: a chamber is split by a wall on an odd offset from its corner, with one
// door on an even offset, so that no later wall closes an earlier door.
void divideRooms(GridSetup& setup, SeededRandom& random) {
    fill(setup, kGround);
    // The chamber pushed last is divided first, so the order of the pushes below is part of what a
    // seed means.
    std::vector<Chamber> chambers{{0, 0, setup.width - 1, setup.height - 1}};
    while (!chambers.empty()) {
        const Chamber room = chambers.back();
        chambers.pop_back();
        const std::int32_t wide = room.right - room.left + 1;
        const std::int32_t high = room.bottom - room.top + 1;
        const bool canSplitColumns = wide >= kSmallestRoom;
        const bool canSplitRows = high >= kSmallestRoom;
        if (!canSplitColumns && !canSplitRows) {
            continue;
        }
        // A chamber with one side long enough is split across that side. With both long enough the
        // longer one is split, and only a square uses a draw to decide.
        bool splitColumns = canSplitColumns;
        if (canSplitColumns && canSplitRows) {
            splitColumns = wide == high ? random.below(2) == 0 : wide > high;
        }
        if (splitColumns) {
            // For a chamber 7 wide, below(3) gives 0 to 2, so the wall stands 1, 3 or 5 columns
            // from the left edge. At least one column remains on either side, so no chamber is
            // ever empty.
            const std::int32_t wallX = room.left + 1 +
                                       2 * static_cast<std::int32_t>(random.below(
                                               static_cast<std::uint32_t>((wide - 1) / 2)));
            // Doors fall on even rows and crossing walls on odd ones, so a later wall can't end
            // against a door. In a chamber one row high the only choice is that row, and no wall
            // cell is laid at all.
            const std::int32_t doorY =
                room.top + 2 * static_cast<std::int32_t>(
                                   random.below(static_cast<std::uint32_t>((high - 1) / 2 + 1)));
            for (std::int32_t y = room.top; y <= room.bottom; ++y) {
                if (y != doorY) {
                    setup.at(wallX, y) = kWallCell;
                }
            }
            chambers.push_back({room.left, room.top, wallX - 1, room.bottom});
            chambers.push_back({wallX + 1, room.top, room.right, room.bottom});
        } else {
            // The same split with the axes exchanged: the wall's row is drawn first, then the
            // door's column.
            const std::int32_t wallY = room.top + 1 +
                                       2 * static_cast<std::int32_t>(random.below(
                                               static_cast<std::uint32_t>((high - 1) / 2)));
            const std::int32_t doorX =
                room.left + 2 * static_cast<std::int32_t>(
                                    random.below(static_cast<std::uint32_t>((wide - 1) / 2 + 1)));
            for (std::int32_t x = room.left; x <= room.right; ++x) {
                if (x != doorX) {
                    setup.at(x, wallY) = kWallCell;
                }
            }
            chambers.push_back({room.left, room.top, room.right, wallY - 1});
            chambers.push_back({room.left, wallY + 1, room.right, room.bottom});
        }
    }
}

// Walls at the density; half the ground of weight 1, the rest of 2 to 9.
void scatter(GridSetup& setup, SeededRandom& random, std::uint32_t walls) {
    // Each cell takes one draw for the wall, and ground takes a second for its weight class and
    // perhaps a third for the weight, where below(8) gives 0 to 7 and so weights 2 to 9. At a
    // density of 250000, 640 cells get about 160 walls, 240 cells of weight 1 and 240 heavier
    // ones.
    for (CellTerrain& cell : setup.cells) {
        if (random.chance(walls)) {
            cell = kWallCell;
        } else if (random.below(2) == 0) {
            cell = kGround;
        } else {
            cell = CellTerrain{1, static_cast<float>(2 + random.below(8))};
        }
    }
}

// A wall wound inwards from the border beside the corner (0, 0), turning right wherever going on
// would close the corridor of one cell beside it: one long corridor from the border to the middle.
void windSpiral(GridSetup& setup) {
    fill(setup, kGround);
    // With a side under 3 no cell lies off the border, so the grid stays plain ground.
    if (setup.width < 3 || setup.height < 3) {
        return;
    }
    auto inside = [&](std::int32_t x, std::int32_t y) {
        return x >= 1 && x <= setup.width - 2 && y >= 1 && y <= setup.height - 2;
    };
    auto isWall = [&](std::int32_t x, std::int32_t y) {
        return setup.contains(x, y) && setup.at(x, y).walkable != 1;
    };
    auto mayStep = [&](std::int32_t x, std::int32_t y, int d) {
        const std::int32_t qx = x + kFourWays[d].dx;
        const std::int32_t qy = y + kFourWays[d].dy;
        // Looking two cells ahead keeps a corridor one cell wide between the wall's windings. On a
        // 7 x 7 grid the wall runs right to (5, 1), down to (5, 5), left to (1, 5), up to (1, 3),
        // as (1, 2) would touch (1, 1), and then right to (3, 3), where it ends.
        return inside(qx, qy) && !isWall(qx, qy) &&
               !isWall(qx + kFourWays[d].dx, qy + kFourWays[d].dy);
    };
    std::int32_t x = 1;
    std::int32_t y = 1;
    int d = 0;
    // The wall begins at the border, so that the corridor round the outside is no ring.
    setup.at(0, 1) = kWallCell;
    setup.at(x, y) = kWallCell;
    // Set after a turn that no step has followed yet. If the new direction is blocked as well, the
    // spiral has reached its middle and the loop stops; without this flag it would turn on the
    // spot forever.
    bool turned = false;
    while (true) {
        if (mayStep(x, y, d)) {
            x += kFourWays[d].dx;
            y += kFourWays[d].dy;
            setup.at(x, y) = kWallCell;
            turned = false;
        } else if (!turned) {
            d = (d + 1) % 4;
            turned = true;
        } else {
            break;
        }
    }
}

// The start and the goal, as generateGrid says.
void placeEnds(GridSetup& setup) {
    const auto first = std::find_if(setup.cells.begin(), setup.cells.end(),
                                    [](const CellTerrain& cell) { return cell.walkable == 1; });
    if (first == setup.cells.end()) {
        return;
    }
    const auto start = static_cast<std::int32_t>(first - setup.cells.begin());
    // -1 marks a cell not yet reached, so this array also serves as the visited set, and each cell
    // enters the queue at most once.
    std::vector<std::int32_t> moves(setup.cellCount(), -1);
    std::vector<std::int32_t> queue{start};
    moves[static_cast<std::size_t>(start)] = 0;
    std::int32_t farthest = start;
    // The queue is read by a moving index and nothing is removed from it. An index stays valid
    // when push_back moves the storage, which an iterator would not.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int32_t index = queue[head];
        const std::int32_t x = index % setup.width;
        const std::int32_t y = index / setup.width;
        const std::int32_t here = moves[static_cast<std::size_t>(index)];
        const std::int32_t best = moves[static_cast<std::size_t>(farthest)];
        // Moves are counted, not weights. Among cells equally far away the lower index wins, which
        // makes the goal the first of them in reading order.
        if (here > best || (here == best && index < farthest)) {
            farthest = index;
        }
        for (const Offset& step : kFourWays) {
            const std::int32_t nx = x + step.dx;
            const std::int32_t ny = y + step.dy;
            if (!setup.contains(nx, ny)) {
                continue;
            }
            const std::size_t next = setup.indexOf(nx, ny);
            if (setup.cells[next].walkable == 1 && moves[next] == -1) {
                moves[next] = here + 1;
                queue.push_back(static_cast<std::int32_t>(next));
            }
        }
    }
    // The start has no ground beside it. Start and goal are set together or not at all, so both
    // keep their -1.
    if (farthest == start) {
        return;
    }
    setup.startX = start % setup.width;
    setup.startY = start / setup.width;
    setup.goalX = farthest % setup.width;
    setup.goalY = farthest / setup.width;
}

}  // namespace

// The rows must stay in the order of the enum, because generatedKindRow uses the kind's value as
// the index.
const GeneratedKindRow kGeneratedKinds[kGeneratedKindCount] = {
    {GeneratedKind::Maze, "maze", "maze", true},
    {GeneratedKind::Rooms, "rooms", "rooms", false},
    {GeneratedKind::Random, "random", "random walls and weights", true},
    {GeneratedKind::Spiral, "spiral", "spiral", false},
};

const GeneratedKindRow& generatedKindRow(GeneratedKind kind) {
    return kGeneratedKinds[static_cast<int>(kind)];
}

bool parseGeneratedKind(const std::string& name, GeneratedKind& kind) {
    const GeneratedKindRow* row = findNamedRow(kGeneratedKinds, name);
    if (row == nullptr) {
        return false;
    }
    kind = row->kind;
    return true;
}

bool parseSeed(const std::string& text, std::uint64_t& seed) {
    // Twenty digits is the length of 2^64 - 1. Checking for digits first matters because strtoull
    // itself accepts leading spaces and a sign, and would wrap "-1" round to a huge value.
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // strtoull sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise refuse a good seed. A value such as 99999999999999999999 passes the length test
    // and is caught here.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') {
        return false;
    }
    seed = value;
    return true;
}

namespace {

bool parseSide(const std::string& text, std::int32_t& side) {
    // Four digits are enough for the largest side and keep atoi from overflowing. Leading zeros
    // are accepted within that length, so "0032" reads as 32, while "0" fails the range test.
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int value = std::atoi(text.c_str());
    if (value < 1 || value > kLargestGridSide) {
        return false;
    }
    side = value;
    return true;
}

}  // namespace

bool parseGridSize(const std::string& text, std::int32_t& width, std::int32_t& height) {
    // The text is cut at the first 'x'; in "32x20x5" the second one stays in the rows part and
    // fails its digit test. Both sides go into locals first, so a bad height leaves the caller's
    // width untouched.
    const std::size_t cross = text.find('x');
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    if (cross == std::string::npos || !parseSide(text.substr(0, cross), columns) ||
        !parseSide(text.substr(cross + 1), rows)) {
        return false;
    }
    width = columns;
    height = rows;
    return true;
}

bool parseDensity(const std::string& text, std::uint32_t& millionths) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string places = point == std::string::npos ? std::string() : text.substr(point + 1);
    const bool digits = whole.find_first_not_of("0123456789") == std::string::npos &&
                        places.find_first_not_of("0123456789") == std::string::npos;
    // ".25" passes with an empty whole part, but "1.", ".", "01" and anything with seven places
    // are refused.
    if (!digits || (whole.empty() && places.empty()) || places.size() > 6 ||
        (point != std::string::npos && places.empty()) || whole.size() > 1) {
        return false;
    }
    // Whole-number arithmetic gives exact millionths: ".25" becomes 200000 + 50000 = 250000. The
    // largest text let through, "9.999999", fits in 32 bits, so the range can be tested
    // afterwards, where "1.000001" fails.
    std::uint32_t value = whole.empty() ? 0 : static_cast<std::uint32_t>(whole[0] - '0') * 1000000;
    std::uint32_t scale = 100000;
    for (char c : places) {
        value += static_cast<std::uint32_t>(c - '0') * scale;
        scale /= 10;
    }
    if (value > 1000000) {
        return false;
    }
    millionths = value;
    return true;
}

std::string joinedGeneratedKindNames(const std::string& separator,
                                     const std::string& lastSeparator) {
    return joinedRowNames(kGeneratedKinds, separator, lastSeparator);
}

GridSetup generateGrid(const GenerationRequest& request) {
    GridSetup setup(request.width, request.height);
    SeededRandom random(request.seed);
    switch (request.kind) {
        case GeneratedKind::Maze:
            carveMaze(setup, random, request.density);
            break;
        case GeneratedKind::Rooms:
            divideRooms(setup, random);
            break;
        case GeneratedKind::Random:
            // densityGiven tells an explicit 0, which means no walls, from a density left out,
            // which takes the default. A maze needs no such test, as its default is 0.
            scatter(setup, random, request.densityGiven ? request.density : kDefaultRandomDensity);
            break;
        case GeneratedKind::Spiral:
            windSpiral(setup);
            break;
    }
    placeEnds(setup);
    return setup;
}

std::string generationComment(const GenerationRequest& request) {
    std::string text = "# " + std::string(generatedKindRow(request.kind).name) + ", seed " +
                       std::to_string(request.seed) + ", " + std::to_string(request.width) + " x " +
                       std::to_string(request.height);
    if (request.densityGiven) {
        const std::uint32_t whole = request.density / 1000000;
        // Adding 1000000 and cutting off the leading 1 keeps the zeros in front: 50000 becomes
        // "1050000", then "050000", and without its trailing zeros "05", so the text reads 0.05.
        std::string places = std::to_string(request.density % 1000000 + 1000000).substr(1);
        while (!places.empty() && places.back() == '0') {
            places.pop_back();
        }
        text += ", density " + std::to_string(whole) + (places.empty() ? "" : "." + places);
    }
    return text;
}

}  // namespace explorer
