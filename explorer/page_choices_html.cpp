// The page's choices from the key names and the generator's table, so that neither is copied.
#include "page_choices_html.h"

#include "grid_generator.h"
#include "key_names.h"
#include "page_requests.h"

namespace explorer {

namespace {

// Builds option lines from the explorer's key names and generated kinds, then writes them into a
// page in place of its marker lines. For the keys, each name from keyNamesInCycleOrder is parsed
// back into settings to find its label; the kinds come straight from kGeneratedKinds.
// withPageChoices joins the two halves and works on its own copy of the page.
std::string escapedHtml(const std::string& text) {
    std::string out;
    // The input is read once and the result built apart from it, so the ampersand that begins an
    // entity just written is not escaped again.
    for (const char c : text) {
        out += c == '&'   ? "&amp;"
               : c == '<' ? "&lt;"
               : c == '>' ? "&gt;"
               : c == '"' ? "&quot;"
                          : std::string(1, c);
    }
    return out;
}

void replaceLine(std::string& page, const std::string& marker, const std::string& text) {
    // The line end is part of the match and goes with the marker, so the text put in must bring
    // its own.
    const std::string line = marker + "\n";
    for (std::size_t at = page.find(line); at != std::string::npos; at = page.find(line, at)) {
        page.replace(at, line.size(), text);
        // The search goes on after the text put in, so a marker inside that text could not be
        // replaced again without end.
        at += text.size();
    }
}

}  // namespace

std::string keyChoiceOptionsHtml() {
    std::string out;
    for (const std::string& name : keyNamesInCycleOrder()) {
        SearchSettings settings;
        parseKeyName(name, settings);
        out += "<option value=\"" + escapedHtml(name) + "\">" + escapedHtml(name) + ": " +
               escapedHtml(keyLabelOf(settings)) + "</option>\n";
    }
    return out;
}

std::string generatedKindOptionsHtml() {
    std::string out;
    for (const GeneratedKindRow& row : kGeneratedKinds) {
        out += std::string("<option value=\"") + row.name + "\" data-density=\"" +
               (row.takesDensity ? "yes" : "no") + "\">" + row.name +
               (std::string(row.what) != row.name ? " (" + escapedHtml(row.what) + ")" : "") +
               "</option>\n";
    }
    return out;
}

std::string withPageChoices(std::string page) {
    replaceLine(page, "@EXPLORER_KEY_OPTIONS@", keyChoiceOptionsHtml());
    replaceLine(page, "@EXPLORER_GENERATED_KINDS@", generatedKindOptionsHtml());
    return page;
}

}  // namespace explorer
