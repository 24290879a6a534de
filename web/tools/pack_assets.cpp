// Build-time tool: packs the files the browser build reads at start-up into one file, which
// every page of the site fetches once (web/pages/loading.js unpacks it). The font goes in as
// its stand-in (font_fingerprint.h): the browser build only fingerprints it.
//
// Usage: pack_assets OUTPUT FONT_PATH FILE...
// The pack: the line "pathdemo assets 1", one line "SIZE NAME" per file, an empty line, then
// the files' bytes one after another in that order. The font is named as its file is.
#include "generated_source.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool readFile(const char* path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "pack_assets: cannot read '%s'\n", path);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pack_assets OUTPUT FONT_PATH FILE...\n");
        return 2;
    }
    std::vector<std::string> names;
    std::vector<std::string> contents;
    std::string font;
    if (!readFile(argv[2], font)) {
        return 1;
    }
    names.push_back(baseName(argv[2]));
    contents.push_back(web::fontStandIn(
        web::fontFingerprint(reinterpret_cast<const std::uint8_t*>(font.data()), font.size())));
    for (int i = 3; i < argc; ++i) {
        std::string bytes;
        if (!readFile(argv[i], bytes)) {
            return 1;
        }
        names.push_back(baseName(argv[i]));
        contents.push_back(bytes);
    }
    std::string header = "pathdemo assets 1\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        header += std::to_string(contents[i].size()) + " " + names[i] + "\n";
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << header << "\n";
    for (const std::string& bytes : contents) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "pack_assets: cannot write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
