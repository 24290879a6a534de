// Build-time tool: draws each program's menu icon in code and writes it as PNG files.
//
// Usage: generate_icons <output.png> <design> <#rrggbb> <size>
// Each icon is a small grid of cells after a program's own picture: a start, a
// goal and the way the program's search finds between them, on a tile of the
// given colour. The table of the programs (programs.ini) names each one's design
// and colour.

#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace packaging {
namespace {

struct Rgba {
    double r, g, b, a;  // 0 to 255, straight (not premultiplied) alpha
};

constexpr Rgba kClear{0, 0, 0, 0};

Rgba opaque(double r, double g, double b) {
    return Rgba{r, g, b, 255};
}

// Paints `top` over `under` with the given coverage (0 to 1) of `top`.
Rgba over(Rgba under, Rgba top, double coverage) {
    const double ta = top.a / 255.0 * coverage;
    const double ua = under.a / 255.0;
    const double a = ta + ua * (1.0 - ta);
    if (a <= 0.0) {
        return kClear;
    }
    auto channel = [&](double t, double u) { return (t * ta + u * ua * (1.0 - ta)) / a; };
    return Rgba{channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b),
                a * 255.0};
}

struct Point {
    double x, y;
};

// ---- What an icon shows -----------------------------------------------------------------

constexpr int kCells = 6;

// One picture of a program. Terrain rows: '.' open ground, '~' dear ground, '#' a brick wall,
// '0' to '4' the stealth map's levels 4 to 20, 'k' a black stealth wall. Mark rows: ' ' none,
// 'o' an open cell, 'x' a closed cell, 'S' start, 'G' goal, 'A' the stealth agent, 'B' its goal.
struct Design {
    const char* name;
    std::array<const char*, kCells> terrain;
    std::array<const char*, kCells> marks;
    std::vector<Point> path;  // cells, from the start to the goal
    bool magnifier;           // the explorer looks closely at one step
};

const Design kDesigns[] = {
    // Greedy by direction sign: the way zigzags towards the goal and crosses the dear band.
    {"direction",
     {"......", "..~~..", "..~~..", "..~~..", "..~~..", "......"},
     {"      ", " xx  G", "xxxxx ", "S x  o", "    o ", "      "},
     {{0, 3}, {1, 2}, {2, 3}, {3, 2}, {4, 2}, {5, 1}},
     false},
    // Greedy by distance: straight at the goal, through the band, with few cells looked at.
    {"distance",
     {"......", "..~~..", "..~~..", "..~~..", "..~~..", "......"},
     {"      ", "      ", " ooooo", "SxxxxG", " ooooo", "      "},
     {{0, 3}, {5, 3}},
     false},
    // A*: round the band, cheapest, with a wide fan of closed cells.
    {"astar",
     {"......", "..~~..", "..~~..", "..~~..", "..~~..", "......"},
     {"xxoooo", "xx  xo", "xx  xo", "Sx  xG", "xx  xo", "xxxxxo"},
     {{0, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 4}, {5, 3}},
     false},
    // The stealth map: terrain in the program's colours, a wall with a door, agent and goal.
    {"stealth",
     {"000122", "00k122", "11k234", "11kk33", "22k344", "222344"},
     {"     B", "      ", "      ", "      ", "      ", "A     "},
     {{0, 5}, {1, 4}, {2, 5}, {3, 4}, {4, 3}, {4, 2}, {5, 1}, {5, 0}},
     false},
    // The explorer: a search stopped half way, and a lens over the cell being read.
    {"explorer",
     {"......", "..~~..", "..~~..", "..~~..", "..~~..", "......"},
     {"xo    ", "xo    ", "xo    ", "Sx   G", "xxo   ", "xxo   "},
     {},
     true},
};

const Design* findDesign(const std::string& name) {
    for (const Design& d : kDesigns) {
        if (name == d.name) {
            return &d;
        }
    }
    return nullptr;
}

// ---- Shapes, in icon units: the icon spans 0 to 1 on both axes --------------------------

constexpr double kTileInset = 0.03;
constexpr double kTileRadius = 0.18;
constexpr double kGridOrigin = 0.14;
constexpr double kCellSize = (1.0 - 2 * kGridOrigin) / kCells;

double roundedBoxDistance(Point p, double x0, double y0, double x1, double y1, double radius) {
    const double qx = std::fabs(p.x - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius);
    const double qy = std::fabs(p.y - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) -
           radius;
}

double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0) {
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

Point cellCentre(Point cell) {
    return Point{kGridOrigin + (cell.x + 0.5) * kCellSize,
                 kGridOrigin + (cell.y + 0.5) * kCellSize};
}

Rgba terrainColour(char c) {
    switch (c) {
        case '~':
            return opaque(140, 140, 140);
        case '#':
            return opaque(150, 74, 52);
        case '0':
            return opaque(11, 81, 19);
        case '1':
            return opaque(33, 155, 44);
        case '2':
            return opaque(114, 218, 124);
        case '3':
            return opaque(119, 84, 59);
        case '4':
            return opaque(128, 128, 128);
        case 'k':
            return opaque(0, 0, 0);
        default:
            return opaque(250, 250, 246);
    }
}

// The colour of one point of the icon; every layer drawn with hard edges, which the
// supersampling in render() turns into smooth ones.
Rgba sample(const Design& d, Rgba tileColour, Point p) {
    const double tile =
        roundedBoxDistance(p, kTileInset, kTileInset, 1 - kTileInset, 1 - kTileInset, kTileRadius);
    if (tile > 0.0) {
        return kClear;
    }
    // A lighter top and a dark rim give the tile some depth.
    const double light = 0.25 * (1.0 - p.y);
    Rgba colour = over(tileColour, opaque(255, 255, 255), light);
    if (tile > -0.025) {
        colour = over(colour, opaque(20, 20, 30), 0.55);
    }

    const int cx = static_cast<int>(std::floor((p.x - kGridOrigin) / kCellSize));
    const int cy = static_cast<int>(std::floor((p.y - kGridOrigin) / kCellSize));
    if (cx >= 0 && cy >= 0 && cx < kCells && cy < kCells) {
        // Inside the cell, with a thin line of the tile left between neighbours.
        const Point local{(p.x - kGridOrigin) / kCellSize - cx,
                          (p.y - kGridOrigin) / kCellSize - cy};
        const double gap = 0.06;
        if (local.x > gap && local.y > gap && local.x < 1 - gap && local.y < 1 - gap) {
            colour = terrainColour(d.terrain[static_cast<size_t>(cy)][cx]);
            const Point c = cellCentre(Point{double(cx), double(cy)});
            const double r = std::hypot(p.x - c.x, p.y - c.y) / kCellSize;
            const double edge = std::max(std::fabs(local.x - 0.5), std::fabs(local.y - 0.5));
            switch (d.marks[static_cast<size_t>(cy)][cx]) {
                case 'o':
                    if (r > 0.22 && r < 0.36) {
                        colour = opaque(20, 170, 60);
                    }
                    break;
                case 'x':
                    if (edge > 0.26 && edge < 0.4) {
                        colour = opaque(40, 80, 210);
                    }
                    break;
                default:
                    break;
            }
        }
    }

    // The way found, as the demos draw it: a thick red line from cell centre to cell centre.
    for (size_t i = 1; i < d.path.size(); ++i) {
        if (segmentDistance(p, cellCentre(d.path[i - 1]), cellCentre(d.path[i])) < 0.045) {
            colour = opaque(220, 30, 30);
        }
    }

    // Markers last, so the line ends under them.
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            const Point c = cellCentre(Point{double(x), double(y)});
            const double r = std::hypot(p.x - c.x, p.y - c.y) / kCellSize;
            const double edge = std::max(std::fabs(p.x - c.x), std::fabs(p.y - c.y)) / kCellSize;
            switch (d.marks[static_cast<size_t>(y)][x]) {
                case 'S':
                    if (r < 0.62) {
                        colour = r < 0.5 ? opaque(30, 180, 60) : opaque(10, 60, 20);
                    }
                    break;
                case 'G':
                    if (r < 0.62) {
                        const bool red = r > 0.5 || (r > 0.26 && r < 0.4) || r < 0.13;
                        colour = red ? opaque(215, 30, 30) : opaque(255, 230, 160);
                    }
                    break;
                case 'A':
                    if (edge < 0.55) {
                        colour = opaque(255, 0, 0);
                    }
                    break;
                case 'B':
                    if (edge < 0.55) {
                        colour = opaque(0, 0, 255);
                    }
                    break;
                default:
                    break;
            }
        }
    }

    if (d.magnifier) {
        const Point lens{0.6, 0.5};
        const double r = std::hypot(p.x - lens.x, p.y - lens.y);
        if (r < 0.17) {
            colour = over(colour, opaque(255, 255, 255), 0.35);
        }
        const bool rim = r > 0.17 && r < 0.22;
        const bool handle = segmentDistance(p, Point{0.76, 0.66}, Point{0.9, 0.8}) < 0.05;
        if (rim || handle) {
            colour = opaque(40, 36, 48);
        }
    }
    return colour;
}

// ---- Pixels and files -------------------------------------------------------------------

constexpr int kSamples = 4;  // per axis and pixel

std::vector<unsigned char> render(const Design& d, Rgba tile, int size) {
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Averaged premultiplied, so transparent samples do not darken the edge.
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < kSamples; ++j) {
                for (int i = 0; i < kSamples; ++i) {
                    const Point p{(x + (i + 0.5) / kSamples) / size,
                                  (y + (j + 0.5) / kSamples) / size};
                    const Rgba c = sample(d, tile, p);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            unsigned char* out = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            auto byte = [](double v) {
                return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 255.0)));
            };
            out[0] = a > 0 ? byte(r / a) : 0;
            out[1] = a > 0 ? byte(g / a) : 0;
            out[2] = a > 0 ? byte(b / a) : 0;
            out[3] = byte(a / (kSamples * kSamples));
        }
    }
    return pixels;
}

// An 8-bit RGBA PNG with no time stamp, so the same icon gives the same bytes.
bool writePng(const std::string& path, const std::vector<unsigned char>& pixels, int size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "generate_icons: cannot create '%s': %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    // libpng reports its failures by a long jump back to here.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < size; ++y) {
            png_write_row(png, &pixels[static_cast<size_t>(y) * size * 4]);
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "generate_icons: cannot write '%s'\n", path.c_str());
    }
    return ok;
}

// "#rrggbb" as an opaque colour; false for anything else.
bool parseColour(const char* text, Rgba& colour) {
    if (std::strlen(text) != 7 || text[0] != '#' ||
        std::strspn(text + 1, "0123456789abcdefABCDEF") != 6) {
        return false;
    }
    const unsigned long value = std::strtoul(text + 1, nullptr, 16);
    colour =
        opaque(double((value >> 16) & 0xff), double((value >> 8) & 0xff), double(value & 0xff));
    return true;
}

}  // namespace
}  // namespace packaging

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: generate_icons <output.png> <design> <#rrggbb> <size>\n");
        return 2;
    }
    const packaging::Design* design = packaging::findDesign(argv[2]);
    if (design == nullptr) {
        std::fprintf(stderr, "generate_icons: there is no icon design '%s'\n", argv[2]);
        return 2;
    }
    packaging::Rgba tile{};
    if (!packaging::parseColour(argv[3], tile)) {
        std::fprintf(stderr, "generate_icons: '%s' is not a colour #rrggbb\n", argv[3]);
        return 2;
    }
    const int size = std::atoi(argv[4]);
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "generate_icons: '%s' is not a size from 1 to 1024\n", argv[4]);
        return 2;
    }
    return packaging::writePng(argv[1], packaging::render(*design, tile, size), size) ? 0 : 1;
}
