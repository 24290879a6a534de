// Build-time tool: writes the font's stand-in for the browser build (font_fingerprint.h), so
// the page need not download the font itself.
//
// Usage: write_font_stand_in OUTPUT FONT_PATH
#include "generated_source.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_font_stand_in OUTPUT FONT_PATH\n");
        return 2;
    }
    std::ifstream font(argv[2], std::ios::binary);
    if (!font) {
        std::fprintf(stderr, "write_font_stand_in: cannot read '%s'\n", argv[2]);
        return 1;
    }
    font.close();
    const std::string bytes = web::fontStandIn(web::fontFileFingerprint(argv[2]));
    std::ofstream out(argv[1], std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "write_font_stand_in: cannot write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
