// Build-time tool: draws the demos' eight bitmaps in code and writes them as 24-bit BMPs.
//
// Usage: generate_assets <output directory>
// The cell pictures use exact white (255, 255, 255) wherever the cell's grey shade must show
// through, since the programs key white out; every other colour stays clear of pure white.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgb {
    Uint8 r, g, b;
};

constexpr Rgb kKey{255, 255, 255};

// A plain RGB picture in memory; drawing outside it is ignored.
class Canvas {
public:
    Canvas(int width, int height, Rgb fill)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }

    void set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[static_cast<size_t>(x + y * width_)] = c;
        }
    }
    Rgb get(int x, int y) const { return pixels_[static_cast<size_t>(x + y * width_)]; }

    void fillRect(int x, int y, int w, int h, Rgb c) {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                set(i, j, c);
            }
        }
    }

    // A hollow rectangle whose outer edge is (x, y, w, h).
    void frame(int x, int y, int w, int h, int thickness, Rgb c) {
        fillRect(x, y, w, thickness, c);
        fillRect(x, y + h - thickness, w, thickness, c);
        fillRect(x, y, thickness, h, c);
        fillRect(x + w - thickness, y, thickness, h, c);
    }

    // Pixels whose centre lies at a distance in [inner, outer) from (cx, cy). Hard edges on
    // purpose: a soft edge would blend towards white and leave a light fringe that the colour
    // key does not remove.
    void ring(double cx, double cy, double inner, double outer, Rgb c) {
        for (int j = 0; j < height_; ++j) {
            for (int i = 0; i < width_; ++i) {
                const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
                if (d >= inner && d < outer) {
                    set(i, j, c);
                }
            }
        }
    }
    void disc(double cx, double cy, double radius, Rgb c) { ring(cx, cy, -1.0, radius, c); }

    // Rows of '#' (drawn) and '.' (left alone), top row first.
    void glyph(const std::vector<const char*>& rows, int x, int y, Rgb c) {
        for (size_t j = 0; j < rows.size(); ++j) {
            for (int i = 0; rows[j][i] != '\0'; ++i) {
                if (rows[j][i] == '#') {
                    set(x + i, y + static_cast<int>(j), c);
                }
            }
        }
    }

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

Rgb mix(Rgb a, Rgb b, double t) {
    const double u = std::clamp(t, 0.0, 1.0);
    auto channel = [u](Uint8 p, Uint8 q) {
        return static_cast<Uint8>(std::lround(p + (q - p) * u));
    };
    return Rgb{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// ---- Cell pictures, 24 x 24 -------------------------------------------------------------

constexpr int kCell = 24;
constexpr double kCentre = kCell / 2.0;

// The grid line runs along each cell's right and bottom edge, so neighbours share one line.
constexpr Rgb kGridLine{104, 112, 128};

Canvas walkableCell() {
    Canvas c(kCell, kCell, kKey);
    c.fillRect(kCell - 1, 0, 1, kCell, kGridLine);
    c.fillRect(0, kCell - 1, kCell, 1, kGridLine);
    return c;
}

// Open: a green ring, round and thin, with the cell's shade inside and around it.
Canvas openCell() {
    Canvas c = walkableCell();
    const double mid = (kCell - 1) / 2.0;
    c.ring(mid, mid, 7.0, 10.0, Rgb{0, 150, 40});
    c.ring(mid, mid, 7.8, 9.2, Rgb{70, 215, 90});
    return c;
}

// Closed: a heavy blue square frame with filled corners, so it reads as "done" next to the
// round open ring even without telling green from blue.
Canvas closedCell() {
    Canvas c = walkableCell();
    const Rgb dark{20, 50, 170};
    const Rgb light{70, 120, 245};
    c.frame(1, 1, kCell - 3, kCell - 3, 2, dark);
    c.frame(2, 2, kCell - 5, kCell - 5, 1, light);
    // Corner wedges inside the frame, whose inner edge spans lo .. hi on both axes; small
    // enough that most of the cell's shade still shows.
    constexpr int lo = 3;
    constexpr int hi = kCell - 5;
    for (int k = 0; k < 3; ++k) {
        const int n = 3 - k;
        c.fillRect(lo, lo + k, n, 1, dark);
        c.fillRect(hi + 1 - n, lo + k, n, 1, dark);
        c.fillRect(lo, hi - k, n, 1, dark);
        c.fillRect(hi + 1 - n, hi - k, n, 1, dark);
    }
    return c;
}

// Wall: courses of brick 6 pixels high, each course offset by half a brick; the pattern
// wraps at the cell's edges so neighbouring walls join into one masonry.
Canvas wallCell() {
    const Rgb mortar{52, 46, 44};
    const Rgb face{150, 74, 52};
    const Rgb top{182, 102, 76};
    const Rgb bottom{108, 50, 36};
    // A fixed shade per brick keeps the wall from looking flat while staying deterministic.
    const int shade[4][2] = {{0, -14}, {-10, 8}, {10, -6}, {-4, 12}};
    constexpr int kCourse = 6;
    constexpr int kBrick = 12;
    Canvas c(kCell, kCell, mortar);
    for (int course = 0; course < kCell / kCourse; ++course) {
        const int y0 = course * kCourse;
        for (int b = 0; b < kCell / kBrick; ++b) {
            const int x0 = (course % 2) * (kBrick / 2) + b * kBrick;
            const int s = shade[course][b];
            auto tint = [s](Rgb p) {
                auto ch = [s](Uint8 v) { return static_cast<Uint8>(std::clamp(v + s, 0, 250)); };
                return Rgb{ch(p.r), ch(p.g), ch(p.b)};
            };
            // The brick leaves one column of mortar at its right and one row at its bottom.
            for (int j = 0; j < kCourse - 1; ++j) {
                for (int i = 0; i < kBrick - 1; ++i) {
                    Rgb p = face;
                    if (j == 0) {
                        p = top;
                    }
                    if (j == kCourse - 2 || i == kBrick - 2) {
                        p = bottom;
                    }
                    c.set((x0 + i) % kCell, y0 + j, tint(p));
                }
            }
        }
    }
    return c;
}

// Start: a green disc in a dark outline with a pale yellow S.
Canvas startMarker() {
    Canvas c(kCell, kCell, kKey);
    c.disc(kCentre, kCentre, 11.0, Rgb{10, 60, 20});
    c.disc(kCentre, kCentre, 10.0, Rgb{30, 170, 60});
    c.ring(kCentre, kCentre, 8.0, 9.0, Rgb{90, 210, 110});
    // clang-format off
    c.glyph({"..####..",
             ".######.",
             "##....##",
             "###.....",
             ".#####..",
             "..#####.",
             ".....###",
             "##....##",
             ".######.",
             "..####.."},
            8, 7, Rgb{255, 240, 120});
    // clang-format on
    return c;
}

// Goal: a red and cream target in a dark outline, centred where the path ends.
Canvas goalMarker() {
    Canvas c(kCell, kCell, kKey);
    const Rgb red{215, 30, 30};
    const Rgb cream{255, 225, 150};
    c.disc(kCentre, kCentre, 11.0, Rgb{80, 10, 10});
    c.disc(kCentre, kCentre, 10.0, red);
    c.disc(kCentre, kCentre, 7.6, cream);
    c.disc(kCentre, kCentre, 5.4, red);
    c.disc(kCentre, kCentre, 3.2, cream);
    c.disc(kCentre, kCentre, 1.5, red);
    return c;
}

// ---- Buttons, 128 x 64 ------------------------------------------------------------------

constexpr int kButtonWidth = 128;
constexpr int kButtonHeight = 64;

// Signed distance from (px, py) to a rounded rectangle, negative inside.
double roundedBoxDistance(double px, double py, double x0, double y0, double x1, double y1,
                          double radius) {
    const double cx = (x0 + x1) / 2.0;
    const double cy = (y0 + y1) / 2.0;
    const double qx = std::fabs(px - cx) - ((x1 - x0) / 2.0 - radius);
    const double qy = std::fabs(py - cy) - ((y1 - y0) / 2.0 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

struct ButtonLook {
    Rgb faceTop;
    Rgb faceBottom;
    Rgb lightEdge;  // lit side: top and left at rest
    Rgb darkEdge;   // shaded side: bottom and right at rest
    double bevel;   // width of the edge shading inside the outline
    bool sunken;    // swaps the lit and shaded sides, so the face looks pushed in
    double offset;  // how far the face sits down and right of its resting place
    bool shadow;    // a drop shadow below and right of the face
};

// A rounded face on the window's white background. The label is drawn on top by the
// program, black glyphs with white keyed out, and stays put when the button is pressed, so
// the face stays light and it is the face that moves: raised over a drop shadow at rest,
// pushed down into the shadow's place while pressed.
Canvas button(const ButtonLook& look) {
    const Rgb outline{48, 58, 80};
    const Rgb background{255, 255, 255};
    const Rgb shadowColour{150, 158, 176};
    constexpr double kInset = 2.0;
    constexpr double kDrop = 3.0;
    constexpr double kRadius = 9.0;
    const double x0 = kInset + look.offset;
    const double y0 = kInset + look.offset;
    const double x1 = kButtonWidth - kInset - kDrop + look.offset;
    const double y1 = kButtonHeight - kInset - kDrop + look.offset;
    auto distance = [&](double px, double py) {
        return roundedBoxDistance(px, py, x0, y0, x1, y1, kRadius);
    };

    Canvas c(kButtonWidth, kButtonHeight, background);
    for (int j = 0; j < kButtonHeight; ++j) {
        for (int i = 0; i < kButtonWidth; ++i) {
            const double px = i + 0.5;
            const double py = j + 0.5;
            Rgb under = background;
            if (look.shadow) {
                under = mix(background, shadowColour, 0.5 - distance(px - kDrop, py - kDrop));
            }
            const double d = distance(px, py);
            const double depth = -d;  // how far inside the outline
            Rgb p = mix(look.faceTop, look.faceBottom, (py - y0) / (y1 - y0));
            if (depth < 1.0 + look.bevel) {
                // Which way the edge faces: up or left is lit at rest, down or right is shaded.
                const double gx = distance(px + 0.5, py) - distance(px - 0.5, py);
                const double gy = distance(px, py + 0.5) - distance(px, py - 0.5);
                double lit = std::clamp(0.5 - (gx + gy) * 0.5, 0.0, 1.0);
                if (look.sunken) {
                    lit = 1.0 - lit;
                }
                const Rgb edge = mix(look.darkEdge, look.lightEdge, lit);
                // The shading fades into the face over the bevel's width.
                p = mix(edge, p, (depth - 1.0) / look.bevel);
            }
            if (depth < 1.0) {
                p = outline;
            }
            // The outer edge is smoothed: these pictures are never colour keyed.
            c.set(i, j, mix(under, p, 0.5 - d));
        }
    }
    return c;
}

Canvas buttonUp() {
    ButtonLook look{};
    look.faceTop = {246, 248, 252};
    look.faceBottom = {210, 218, 232};
    look.lightEdge = {254, 254, 255};
    look.darkEdge = {118, 130, 156};
    look.bevel = 3.0;
    look.sunken = false;
    look.offset = 0.0;
    look.shadow = true;
    return button(look);
}

// Darker than at rest, but light enough that black text still reads on it.
Canvas buttonDown() {
    ButtonLook look{};
    look.faceTop = {178, 188, 206};
    look.faceBottom = {204, 212, 226};
    look.lightEdge = {226, 232, 242};
    look.darkEdge = {84, 96, 122};
    look.bevel = 4.0;
    look.sunken = true;
    look.offset = 3.0;
    look.shadow = false;
    return button(look);
}

// ---- Output -----------------------------------------------------------------------------

// Writes the picture as a 24-bit surface (no alpha, so white can only be a colour key).
bool save(const Canvas& canvas, const std::string& path) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const Uint32 rmask = 0x00FF0000, gmask = 0x0000FF00, bmask = 0x000000FF;
#else
    const Uint32 rmask = 0x000000FF, gmask = 0x0000FF00, bmask = 0x00FF0000;
#endif
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, canvas.width(), canvas.height(), 24,
                                                rmask, gmask, bmask, 0);
    if (surface == nullptr) {
        std::fprintf(stderr, "generate_assets: cannot create a surface for '%s': %s\n",
                     path.c_str(), SDL_GetError());
        return false;
    }
    // The pitch may pad rows; clear everything so the file is the same on every run.
    std::fill_n(static_cast<Uint8*>(surface->pixels),
                static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h), Uint8{0});
    for (int y = 0; y < canvas.height(); ++y) {
        Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb c = canvas.get(x, y);
            const Uint32 value = SDL_MapRGB(surface->format, c.r, c.g, c.b);
            Uint8* p = row + x * 3;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
            p[0] = static_cast<Uint8>(value);
            p[1] = static_cast<Uint8>(value >> 8);
            p[2] = static_cast<Uint8>(value >> 16);
#else
            p[0] = static_cast<Uint8>(value >> 16);
            p[1] = static_cast<Uint8>(value >> 8);
            p[2] = static_cast<Uint8>(value);
#endif
        }
    }
    const bool ok = SDL_SaveBMP(surface, path.c_str()) == 0;
    if (!ok) {
        std::fprintf(stderr, "generate_assets: cannot write '%s': %s\n", path.c_str(),
                     SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

struct Asset {
    const char* fileName;
    Canvas (*draw)();
};

const Asset kAssets[] = {
    {"gbup.bmp", buttonUp},     {"gbdown.bmp", buttonDown},  {"boxblack.bmp", walkableCell},
    {"boxgreen.bmp", openCell}, {"boxblue.bmp", closedCell}, {"boxwall.bmp", wallCell},
    {"start.bmp", startMarker}, {"goal.bmp", goalMarker},
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_assets <output directory>\n");
        return 2;
    }
    const std::string directory = argv[1];
    for (const Asset& asset : kAssets) {
        if (!save(asset.draw(), directory + "/" + asset.fileName)) {
            return 1;
        }
    }
    return 0;
}
