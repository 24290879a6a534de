// libFuzzer target: any bytes as the explorer's grid text. What reads is saved with its comments
// and choices and must read back to the same grid, and a second save must write the same text;
// what is refused must be refused at a place inside the text with a one-line message.
#include "grid_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "grid_text_fuzzer: %s\n--- text ---\n%s\n", what, text.c_str());
    std::abort();
}

void require(bool holds, const char* what, const std::string& text) {
    if (!holds) {
        fail(what, text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    explorer::GridSetup setup;
    explorer::GridFileChoices choices;
    explorer::GridFileError error;
    if (!explorer::parseGridText(text, setup, choices, error)) {
        require(error.line >= 1 && error.column >= 1, "a refusal outside the text", text);
        require(!error.message.empty() && error.message.find('\n') == std::string::npos,
                "a refusal without a one-line message", text);
        return 0;
    }
    std::string reason;
    require(explorer::fitsGridText(setup, reason), "a grid that read cannot be written", text);
    const std::string saved = explorer::formatGridText(setup, choices);
    explorer::GridSetup back;
    explorer::GridFileChoices backChoices;
    require(explorer::parseGridText(saved, back, backChoices, error), "the saved text is refused",
            saved);
    require(back == setup, "the saved text reads as another grid", saved);
    require(backChoices.settings == choices.settings, "the saved text reads as other choices",
            saved);
    require(explorer::formatGridText(back, backChoices) == saved, "a second save differs", saved);
    return 0;
}
