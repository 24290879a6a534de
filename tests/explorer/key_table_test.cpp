// The explorer's key table and its readers: every key reaches its row's action, no key is
// claimed twice, and the docs' table and the manual page are the table's.
#include "explorer_key_actions.h"
#include "explorer_key_docs.h"
#include "explorer_keys.h"

#include "command_line.h"
#include "file_bytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using explorer::ExplorerKey;
using explorer::kExplorerKeys;
using explorer::KeyPress;

std::string readText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = test_support::readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A press names a key symbol or a typed character. An entry with neither is an empty place in a
// row's list, and the tests pass over it.
bool isPress(const KeyPress& press) {
    return press.sym != SDLK_UNKNOWN || press.unicode != 0;
}

// Builds the event that the lookup would get for a table entry. The remaining fields, such as the
// modifiers, stay zero.
SDL_keysym keysymOf(const KeyPress& press) {
    SDL_keysym key{};
    key.sym = press.sym;
    // A key that has a symbol types something else or nothing; the table's own characters
    // come with no symbol of theirs.
    key.unicode = press.unicode;
    // With this symbol the lookup can find the row only through the character, which is what a
    // press without a symbol has to prove.
    if (press.sym == SDLK_UNKNOWN) {
        key.sym = SDLK_WORLD_95;  // a symbol no row claims
    }
    return key;
}

TEST(KeyTable, EveryKeyOfARowReachesThatRowsActionAndNoKeyIsClaimedTwice) {
    // Symbols and characters are kept in separate sets because their numbers overlap: in SDL,
    // SDLK_k has the same value as the letter 'k'. One shared set would report clashes between
    // different kinds of press.
    std::set<int> syms;
    std::set<int> characters;
    for (const ExplorerKey& row : kExplorerKeys) {
        for (const KeyPress& press : row.presses) {
            if (!isPress(press)) {
                continue;
            }
            const std::string name = press.sym != SDLK_UNKNOWN
                                         ? SDL_GetKeyName(press.sym)
                                         : std::string(1, static_cast<char>(press.unicode));
            // This stops the test at a row without an action. Otherwise the comparison below could
            // pass with null on both sides.
            ASSERT_NE(row.action, nullptr) << name << " has a row but no action";
            EXPECT_EQ(explorer::keyAction(keysymOf(press)), row.action) << name;
            if (press.sym != SDLK_UNKNOWN) {
                // insert gives false in second when the value is already in the set, so a repeat
                // within one row fails as well.
                EXPECT_TRUE(syms.insert(press.sym).second) << name << " is in two rows";
            } else {
                EXPECT_TRUE(characters.insert(press.unicode).second) << name << " is in two rows";
            }
        }
    }
    // An unclaimed key must find nothing. Its character is 0, the same as in the empty entries, so
    // this also shows that the lookup does not take an empty entry for a match.
    SDL_keysym other{};
    other.sym = SDLK_F5;
    EXPECT_EQ(explorer::keyAction(other), nullptr);
}

TEST(KeyTable, TheSymbolOfAKeyGoesBeforeTheCharacterItTypes) {
    // Shift+k types 'K' and is still the k key; '+' typed on the = key is the pace.
    SDL_keysym key{};
    key.sym = SDLK_k;
    key.unicode = 'K';
    EXPECT_EQ(explorer::keyAction(key), &explorer::runNextKey);
    key.sym = SDLK_EQUALS;
    key.unicode = '+';
    EXPECT_EQ(explorer::keyAction(key), &explorer::playFaster);
}

TEST(KeyTable, ThePagesButtonsHaveAnActionACodeAndANameOfTheirOwn) {
    std::set<std::string> ids;
    for (const ExplorerKey& row : kExplorerKeys) {
        // Rows of group None have no button on the page, so their id and key code are not checked.
        if (row.page.group == explorer::PageGroup::None) {
            continue;
        }
        // The id has to be present before it goes into the set, since a std::string can't be made
        // from a null pointer.
        ASSERT_NE(row.page.id, nullptr);
        EXPECT_NE(row.action, nullptr) << row.page.id;
        EXPECT_GT(row.page.keyCode, 0) << row.page.id;
        EXPECT_TRUE(ids.insert(row.page.id).second) << row.page.id << " names two buttons";
    }
    const std::string script = explorer::keysScript();
    for (const std::string& id : ids) {
        // Looks for each button's id in the script, quotes included, so that an id which is only
        // the start of a longer one does not count as found.
        EXPECT_NE(script.find("key: '" + id + "'"), std::string::npos) << id;
    }
}

// The docs hold the table between their markers, in the explorer's page of the handbook.
TEST(KeyTable, TheDocsTableIsTheKeyTable) {
    const std::string begin = "<!-- keys begin -->";
    const std::string end = "<!-- keys end -->";
    const std::string source = "docs/explorer.md";
    std::string between;
    ASSERT_TRUE(explorer::textBetweenMarkers(
        readText(std::string(PATHDEMO_SOURCE_DIR) + "/" + source), begin, end, between))
        << source << " holds no " << begin << " and " << end;
    // Blank lines next to the markers are free: those in front are removed, and those at the end
    // are cut down to a single newline. "\n\n| a |\n\n" becomes "| a |\n" before the comparison.
    while (!between.empty() && between.front() == '\n') {
        between.erase(0, 1);
    }
    // The size test keeps the index size() - 2 from wrapping when one character or none is left.
    while (between.size() > 1 && between[between.size() - 2] == '\n') {
        between.pop_back();
    }
    EXPECT_EQ(between, explorer::keysMarkdown())
        << "write the table between the markers of " << source << " as:\n"
        << explorer::keysMarkdown();
}

TEST(KeyTable, TheManualPagesControlsAndTheUsageComeFromTheTable) {
    const std::string page =
        readText(std::string(PATHDEMO_SOURCE_DIR) + "/packaging/man/search_explorer.1.in");
    // The placeholder must stand directly under the heading on a line of its own; keys written
    // into the page by hand at that place fail here.
    EXPECT_NE(page.find(".SH CONTROLS\n@EXPLORER_KEYS@\n"), std::string::npos)
        << "the manual page's controls are written from the key table at build time";
    const std::string roff = explorer::keysRoff();
    const std::string usage = explorer::usageText();
    // Every help line of both views must appear in the usage text as a whole line, indented by two
    // spaces, so a changed indent there fails too.
    for (const explorer::HelpView view :
         {explorer::HelpView::DemoPicture, explorer::HelpView::OtherView}) {
        for (const explorer::PanelLine& line : explorer::panelHelpLines(view)) {
            EXPECT_NE(usage.find("  " + line.text + "\n"), std::string::npos) << line.text;
        }
    }
    for (const ExplorerKey& row : kExplorerKeys) {
        if (row.docsKeys != nullptr) {
            // docsKeys is the Markdown form of the keys. It must not follow a .TP line unchanged,
            // as its markup would then show in the manual page.
            EXPECT_EQ(roff.find(".TP\n" + std::string(row.docsKeys)), std::string::npos)
                << "Markdown left in the roff: " << row.docsKeys;
        }
    }
}

}  // namespace
