// Renders the key table for the readers outside the window, so that none keeps a copy.
#include "explorer_key_docs.h"

#include "explorer_keys.h"
#include "search_choice.h"

#include <algorithm>
#include <vector>

namespace explorer {

namespace {

std::string searchButtonsMarkdown() {
    std::string cell;
    for (const SearchKind& kind : kSearchKinds) {
        if (!cell.empty()) {
            cell += ", ";
        }
        cell += "**";
        for (const char* c = kind.button; *c != '\0'; ++c) {
            // A label such as A* must become **A\***. Unescaped, its star and the first closing
            // star would be read as the pair that ends the bold, leaving a stray star. roffOf and
            // htmlOf take the backslash away again.
            if (*c == '*' || *c == '_' || *c == '\\') {
                cell += '\\';
            }
            cell += *c;
        }
        cell += "**";
    }
    return cell;
}

// Call this after startsDocsRow has accepted the row: without searchButtons, docsKeys is made into
// a string and must not be null.
std::string firstCell(const ExplorerKey& row) {
    return row.searchButtons ? searchButtonsMarkdown() : row.docsKeys;
}

// A row with neither gets no line of its own in the Markdown, roff and HTML lists.
bool startsDocsRow(const ExplorerKey& row) {
    return row.searchButtons || row.docsKeys != nullptr;
}

// Markdown's `code` and **bold** as roff's bold, with roff's own characters escaped.
std::string roffOf(const std::string& markdown) {
    std::string out;
    // One flag serves both marks, since both become bold. Code inside bold text would therefore
    // end the bold, so the table's texts must not nest them.
    bool bold = false;
    for (std::size_t i = 0; i < markdown.size(); ++i) {
        const char c = markdown[i];
        if (c == '`' || (c == '*' && i + 1 < markdown.size() && markdown[i + 1] == '*')) {
            out += bold ? "\\fR" : "\\fB";
            bold = !bold;
            // The loop steps over one character; the second star of a pair is skipped here, while
            // a backtick has no second.
            i += c == '*' ? 1 : 0;
        } else if (c == '\\' && i + 1 < markdown.size()) {
            out += markdown[++i];  // Markdown's escape: the character itself
        } else if (c == '-') {
            out += "\\-";
        } else if (markdown.compare(i, 3, "…") == 0) {
            // The character is three bytes in UTF-8, two skipped below and one by the loop. The \&
            // in front has no width and keeps the dots from being read as a request at the start
            // of a line.
            out += "\\&...";
            i += 2;
        } else if (markdown.compare(i, 2, "×") == 0) {
            out += "\\(mu";
            i += 1;
        } else {
            out += c;
        }
    }
    // A line must not start with a control character.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

// Markdown's `code` as <kbd> and **bold** as <b>, with HTML's own characters escaped.
std::string htmlOf(const std::string& markdown) {
    std::string out;
    // Unlike in roffOf, the two marks have a flag each, because each must be closed by its own
    // tag.
    bool code = false;
    bool bold = false;
    for (std::size_t i = 0; i < markdown.size(); ++i) {
        const char c = markdown[i];
        if (c == '`') {
            out += code ? "</kbd>" : "<kbd>";
            code = !code;
        } else if (c == '*' && i + 1 < markdown.size() && markdown[i + 1] == '*') {
            out += bold ? "</b>" : "<b>";
            bold = !bold;
            ++i;
        } else if (c == '\\' && i + 1 < markdown.size()) {
            out += markdown[++i];
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

// Makes a single-quoted JavaScript string: it's becomes 'it\'s'. Line breaks are not escaped, so
// the text must hold none, and it must not be null.
std::string scriptString(const char* text) {
    std::string out = "'";
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\'' || *c == '\\') {
            out += '\\';
        }
        out += *c;
    }
    return out + "'";
}

std::string pageControls(PageGroup group) {
    std::vector<const PageControl*> controls;
    for (const ExplorerKey& row : kExplorerKeys) {
        if (row.page.group == group) {
            controls.push_back(&row.page);
        }
    }
    // The page's order is separate from the table's; controls of equal order keep the order of
    // their rows, which a plain sort would not promise.
    std::stable_sort(
        controls.begin(), controls.end(),
        [](const PageControl* a, const PageControl* b) { return a->order < b->order; });
    std::string out = "[\n";
    for (const PageControl* control : controls) {
        out +=
            "    { label: " + scriptString(control->label) + ", key: " + scriptString(control->id);
        // Left out when null, so the property is undefined in the script.
        if (control->name != nullptr) {
            out += ", name: " + scriptString(control->name);
        }
        out += " },\n";
    }
    return out + "  ]";
}

}  // namespace

std::string keysMarkdown() {
    std::string out = "| control | what it does |\n|---|---|\n";
    for (const ExplorerKey& row : kExplorerKeys) {
        if (startsDocsRow(row)) {
            // The table's texts are Markdown already and go in unchanged, so a bar inside one
            // needs its own backslash to not split the cell.
            out += "| " + firstCell(row) + " | " + row.docsText + " |\n";
        }
    }
    return out;
}

std::string keysRoff() {
    std::string out;
    for (const ExplorerKey& row : kExplorerKeys) {
        if (startsDocsRow(row)) {
            // .TP takes the next line as the tag and what follows as its indented text, so the
            // keys must stay on one line.
            out += ".TP\n" + roffOf(firstCell(row)) + "\n" + roffOf(row.docsText) + "\n";
        }
    }
    return out;
}

std::string keysHtml() {
    std::string out = "<table>\n<tr><th>control</th><th>what it does</th></tr>\n";
    for (const ExplorerKey& row : kExplorerKeys) {
        if (startsDocsRow(row)) {
            out += "<tr><td>" + htmlOf(firstCell(row)) + "</td><td>" + htmlOf(row.docsText) +
                   "</td></tr>\n";
        }
    }
    return out + "</table>\n";
}

std::string keysScript() {
    std::string codes;
    std::string names;
    for (const ExplorerKey& row : kExplorerKeys) {
        const PageControl& page = row.page;
        if (page.group == PageGroup::None) {
            continue;
        }
        // An entry reads 'id': [key code, character], with a third element, 1, when shift is held:
        // code 65 and character 97 give [65, 97], or [65, 97, 1] with shift.
        codes += "    " + scriptString(page.id) + ": [" + std::to_string(page.keyCode) + ", " +
                 std::to_string(page.character) + (page.shift ? ", 1" : "") + "],\n";
        if (page.keyName != nullptr) {
            names += "    " + scriptString(page.id) + ": " + scriptString(page.keyName) + ",\n";
        }
    }
    return "// The explorer's keys as its key table gives them, made by the build.\n"
           "window.pathdemoExplorerKeys = {\n"
           "  codes: {\n" +
           codes + "  },\n  names: {\n" + names +
           "  },\n  steps: " + pageControls(PageGroup::Steps) +
           ",\n  rules: " + pageControls(PageGroup::Rules) +
           ",\n  pan: " + pageControls(PageGroup::Pan) + ",\n};\n";
}

// Takes the whole help of the demos' view but just the last line of the other view's, so a line
// that differs elsewhere between the two would not show up here.
std::string keysHelpText() {
    std::string out = "In the window:\n";
    for (const PanelLine& line : panelHelpLines(HelpView::DemoPicture)) {
        out += "  " + line.text + "\n";
    }
    // The other view's lines are the demos' but for the last.
    out += "On a grid of another size than 32 x 20:\n  " +
           panelHelpLines(HelpView::OtherView).back().text + "\n";
    return out;
}

// Gives the whole lines between the line holding begin and the one holding end, with their last
// line break: "B\nxy\nE\n" with markers B and E gives "xy\n". When a marker is not found it
// returns false and leaves between untouched.
bool textBetweenMarkers(const std::string& text, const std::string& begin, const std::string& end,
                        std::string& between) {
    const std::size_t first = text.find(begin);
    if (first == std::string::npos) {
        return false;
    }
    const std::size_t start = text.find('\n', first);
    // With no line break after begin, last becomes npos too, so the one test below covers both
    // failures. The search starts at the end of begin's line, so an end marker on that same line
    // does not count.
    const std::size_t last = start == std::string::npos ? start : text.find(end, start);
    if (last == std::string::npos) {
        return false;
    }
    const std::size_t stop = text.rfind('\n', last);
    // For "B\nxy\nE\n" start is 1 and stop is 4, so 3 characters are taken from position 2. With
    // the markers on adjacent lines stop equals start and the text is empty.
    between = text.substr(start + 1, stop + 1 > start + 1 ? stop - start : 0);
    return true;
}

}  // namespace explorer
