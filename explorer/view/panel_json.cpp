// The panel's lines as JSON: the page builds its own text from the lines the window draws.
#include "panel_json.h"

#include <cstdio>

namespace explorer {

namespace {

// Writes a panel page as one JSON object by joining strings, with no JSON library. Free text goes
// through jsonString, while tone names and keys are fixed words that need no escaping. Each list
// places its own commas, before every item but the first. A new tone needs a case here, or it is
// sent as "plain".
const char* toneName(PanelTone tone) {
    switch (tone) {
        case PanelTone::Heading:
            return "heading";
        case PanelTone::Quiet:
            return "quiet";
        case PanelTone::Alert:
            return "alert";
        default:
            return "plain";
    }
}

std::string linesJson(const std::vector<PanelLine>& lines) {
    std::string json = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PanelLine& line = lines[i];
        json += i == 0 ? "" : ",";
        json += "{\"text\":" + jsonString(line.text) + ",\"tone\":\"" + toneName(line.tone) +
                "\",\"marked\":" + (line.marked ? "true" : "false") +
                ",\"indent\":" + std::to_string(line.indent) + "}";
    }
    return json + "]";
}

}  // namespace

// Returns the text with its quotes, so callers add none. Bytes from 0x80 up pass unchanged, so the
// text must already be UTF-8 for the JSON to be valid.
std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string panelPageJson(const PanelPage& page) {
    std::string json =
        std::string("{\"sideBySide\":") + (page.sideBySide ? "true" : "false") + ",\"regions\":[";
    for (std::size_t i = 0; i < page.regions.size(); ++i) {
        const PictureRegion& r = page.regions[i];
        // A region is four bare numbers, so the reader depends on the order x, y, width, height.
        json += (i == 0 ? "[" : ",[") + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                std::to_string(r.width) + "," + std::to_string(r.height) + "]";
    }
    json += "],\"first\":" + linesJson(page.columns.first) +
            ",\"second\":" + linesJson(page.columns.second) +
            ",\"help\":" + linesJson(page.columns.help) + ",\"panes\":[";
    for (std::size_t i = 0; i < page.panes.size(); ++i) {
        json += (i == 0 ? "" : ",") + linesJson(page.panes[i]);
    }
    json += "]";
    // The keys from here on are left out when there is nothing to say, so a reader must accept
    // their absence.
    if (!page.quizResult.empty()) {
        json += ",\"quizResult\":" + jsonString(page.quizResult);
    }
    if (!page.said.empty()) {
        json += ",\"said\":" + jsonString(page.said);
    }
    if (page.pans) {
        json += ",\"pans\":true";
    }
    return json + "}";
}

}  // namespace explorer
