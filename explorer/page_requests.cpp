// The page's requests, each a change the window already makes for a key or an option.
#include "page_requests.h"

#include "explorer_app.h"
#include "key_names.h"
#include "quoted_text.h"

namespace explorer {

// Carries out what a page asks for by name or by typed fields, using the window's own search and
// grid changes. Fields are first read into a request by parseGenerationFields, and
// installGenerated then makes the grid and searches it. Both readers work on a copy and hand it
// over only when everything was accepted, so a refusal leaves the settings or the request as they
// were. Refusals and results reach the user as one line of text.
std::vector<std::string> keyNamesInCycleOrder() {
    SearchSettings settings;
    parseKeyName(kSearchKinds[0].name, settings);
    const std::string first = keyNameOf(settings);
    std::vector<std::string> names;
    // The first name is stored before the test, so it appears once at the head of the list. The
    // loop ends only because cycleKey comes round to that name again; a step that never led back
    // to it would keep it running.
    do {
        names.push_back(keyNameOf(settings));
        cycleKey(settings);
    } while (keyNameOf(settings) != first);
    return names;
}

bool chooseKeyByName(ExplorerState& s, const std::string& name) {
    SearchSettings chosen = s.settings;
    if (!parseKeyName(name, chosen)) {
        s.message = "unknown key " + quotedWord(name) + "; choose " + joinedKeyNames(", ", " or ");
        s.redraw = true;
        return false;
    }
    runSearch(s, chosen);
    return true;
}

bool parseGenerationFields(const std::string& kind, const std::string& seed,
                           const std::string& size, const std::string& density,
                           GenerationRequest& request, std::string& error) {
    GenerationRequest read;
    if (!parseGeneratedKind(kind, read.kind)) {
        error =
            "Grid: " + quotedWord(kind) + " is none of " + joinedGeneratedKindNames(", ", " or ");
        return false;
    }
    if (!parseSeed(seed, read.seed)) {
        error = "Seed: a whole number from 0 to 18446744073709551615, not " + quotedWord(seed);
        return false;
    }
    // An empty size skips the parsing, so the width and height a new GenerationRequest starts with
    // stay.
    if (!size.empty() && !parseGridSize(size, read.width, read.height)) {
        error = "Size: W x H as in 32x20, each 1 to " + std::to_string(kLargestGridSide) +
                ", not " + quotedWord(size);
        return false;
    }
    if (!density.empty()) {
        // This looks up the row of the kind read above, so the kind has to be parsed before the
        // density.
        if (!generatedKindRow(read.kind).takesDensity) {
            error = std::string("Density shapes random grids and mazes, not ") +
                    generatedKindRow(read.kind).name + ": leave it empty";
            return false;
        }
        if (!parseDensity(density, read.density)) {
            error =
                "Density: a share from 0 to 1 with up to six decimals, not " + quotedWord(density);
            return false;
        }
        // Tells a density that was typed from an empty field, even when the typed value equals the
        // default.
        read.densityGiven = true;
    }
    request = read;
    return true;
}

void installGenerated(ExplorerState& s, const GenerationRequest& request) {
    const GridSetup setup = generateGrid(request);
    // The grid file still holds what it held: the made grid is not saved until Save, as a
    // lesson's grid is not.
    const GridSetup inFile = s.savedSetup;
    dropTrace(s);
    installSetup(s, setup);
    // Put back after installSetup, so that what counts as saved is the setup from before, whatever
    // that call records.
    s.savedSetup = inFile;
    s.sourceFormat = GridFileFormat::Text;
    const std::string comment = generationComment(request);
    s.fileComments = {comment};
    // Drops the comment's leading hash signs and blanks so that the rest reads on after "Made".
    // The comment must hold some other character: without one the position found is npos, and
    // substr throws.
    std::string said = "Made " + comment.substr(comment.find_first_not_of("# "));
    if (!setup.hasStart() || !setup.hasGoal()) {
        said += ": it has no start and goal to search between";
    } else {
        runSearch(s, s.settings);
        // A key that refuses the grid (jps on weights) says why after it.
        if (!s.message.empty()) {
            said += "; " + s.message;
        }
    }
    // Set last, because runSearch may write its own message; that one has been added to the text
    // by now.
    s.message = said;
}

}  // namespace explorer
