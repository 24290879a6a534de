// Rounds of randomly damaged grid files: each text is either read into a setup that saves and
// reads back the same, or refused at a place inside it with the setup untouched. The unit tests
// run a few hundred rounds; the fuzz label runs the long series from the same seed.
#pragma once

#include "ascii_setup.h"
#include "grid_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace test_support {

// Runs `rounds` damaged texts from `seed` and counts in `accepted` those that read.
inline void readDamagedGridTexts(std::uint32_t seed, int rounds, int& accepted) {
    using explorer::GridFileError;
    using explorer::GridSetup;
    const std::string good = explorer::formatGridText(makeAsciiSetup({"S.2#", "9..G"}));
    const std::string alphabet = ".123456789#\n\r \tstartgoal-0x\xff";
    std::mt19937 random(seed);
    accepted = 0;
    for (int round = 0; round < rounds; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = text.empty() ? 0 : random() % text.size();
            const char c = random() % 3 == 0 ? static_cast<char>(random() % 256)
                                             : alphabet[random() % alphabet.size()];
            switch (random() % 4) {
                case 0:
                    if (!text.empty()) {
                        text[at] = c;
                    }
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                case 2:
                    text.erase(at, 1 + random() % 40);
                    break;
                default:
                    text.insert(at, text.substr(at / 2, random() % 70));
                    break;
            }
        }
        GridSetup setup = makeAsciiSetup({"G..S"});
        const GridSetup before = setup;
        GridFileError error;
        explorer::GridFileChoices choices;
        if (explorer::parseGridText(text, setup, choices, error)) {
            ++accepted;
            std::string reason;
            ASSERT_TRUE(explorer::fitsGridText(setup, reason))
                << "round " << round << ": " << reason << "\n"
                << text;
            // Saved with its comments and choices, it reads back the same.
            GridSetup back;
            explorer::GridFileChoices backChoices;
            ASSERT_TRUE(explorer::parseGridText(explorer::formatGridText(setup, choices), back,
                                                backChoices, error))
                << "round " << round << ": " << error.message << "\n"
                << text;
            ASSERT_TRUE(back == setup) << "round " << round << "\n" << text;
            continue;
        }
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        ASSERT_TRUE(setup == before) << "round " << round << "\n" << text;
        ASSERT_GE(error.line, 1) << text;
        ASSERT_LE(error.line, lines + 1) << error.message << "\n" << text;
        ASSERT_GE(error.column, 1) << text;
        ASSERT_FALSE(error.message.empty()) << text;
        ASSERT_EQ(error.message.find('\n'), std::string::npos) << error.message;
    }
}

}  // namespace test_support
