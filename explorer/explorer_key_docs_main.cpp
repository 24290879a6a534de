// A build tool: writes the explorer's key table for a reader outside the window.
//   explorer_key_docs script OUT.js              the web page's list of controls
//   explorer_key_docs man-page PAGE.in OUT.1     the manual page, its @EXPLORER_KEYS@ line
//                                                replaced by the CONTROLS entries
//   explorer_key_docs web-page PAGE.in OUT.html  the web page, its @EXPLORER_KEYS_HTML@ line
//                                                replaced by the table of controls, and its
//                                                lists of keys and of generated grids
//   explorer_key_docs markdown|roff OUT          the docs' table, the roff entries alone
#include "explorer_key_docs.h"
#include "page_choices_html.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool writeText(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "explorer_key_docs: cannot write " << path << "\n";
        return false;
    }
    return true;
}

bool readText(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
        std::cerr << "explorer_key_docs: cannot read " << path << "\n";
        return false;
    }
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if ((what == "man-page" || what == "web-page") && argc == 4) {
        const bool man = what == "man-page";
        const std::string marker = man ? "@EXPLORER_KEYS@\n" : "@EXPLORER_KEYS_HTML@\n";
        std::string page;
        if (!readText(argv[2], page)) {
            return 1;
        }
        const std::size_t at = page.find(marker);
        if (at == std::string::npos) {
            std::cerr << "explorer_key_docs: " << argv[2] << " has no " << marker;
            return 1;
        }
        page.replace(at, marker.size(), man ? explorer::keysRoff() : explorer::keysHtml());
        if (!man) {
            page = explorer::withPageChoices(page);
        }
        return writeText(argv[3], page) ? 0 : 1;
    }
    if (argc == 3 && (what == "script" || what == "markdown" || what == "roff")) {
        const std::string text = what == "script"     ? explorer::keysScript()
                                 : what == "markdown" ? explorer::keysMarkdown()
                                                      : explorer::keysRoff();
        return writeText(argv[2], text) ? 0 : 1;
    }
    std::cerr
        << "usage: explorer_key_docs script|markdown|roff OUT | man-page|web-page PAGE.in OUT\n";
    return 2;
}
