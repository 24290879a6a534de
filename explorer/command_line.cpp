// Reading the arguments: options with a value each, in any order, read through one table.
#include "command_line.h"

#include "explorer_key_docs.h"
#include "generate_options.h"
#include "key_names.h"

#include "quoted_text.h"
#include "two_frontier_search.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace explorer {

namespace {

// Digits only: strtol alone would skip leading blanks (" -1") and take a sign.
bool parseStep(const std::string& text, std::int32_t& step) {
    // The digits test lets no sign, blank or decimal point through, so "-1", "+3" and "2.5" fail
    // here, and whatever gets past holds a number from 0 up. An empty text is refused by a test of
    // its own, as it has no wrong character to find.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Digits alone can still be too large. A number beyond long sets errno to ERANGE, which is why
    // errno is cleared before the call. Where long has 64 bits, 2147483648 converts without error
    // and is caught by the comparison with INT32_MAX. step is written only after this test, so a
    // refused text leaves it as it was.
    if (errno != 0 || *end != '\0' || value > INT32_MAX) {
        return false;
    }
    step = static_cast<std::int32_t>(value);
    return true;
}

// Takes the value of its option into options, or says in one line why the value is refused.
using ApplyValue = bool (*)(const std::string& value, ExplorerOptions& options, std::string& error);

// An option names a file, whose value is kept as given, or has a value that apply reads.
struct ValueOption {
    // One of path and apply is null in each row of kValueOptions. readArguments looks at path
    // first and calls apply only when path is null, so a row with both null would call a null
    // function.
    const char* name;
    std::string ExplorerOptions::*path;
    ApplyValue apply;
};

// The parser gets the whole settings and not a single member, because checkCombination later reads
// the choice of key from several of its flags, such as jumpPoints and replanning. keyGiven is set
// only after a name was accepted; checkLab uses it to refuse --key beside --lab.
bool applyKey(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseKeyName(value, options.settings)) {
        error = "unknown key " + quotedWord(value) + "; choose " + joinedKeyNames(", ", " or ");
        return false;
    }
    options.keyGiven = true;
    return true;
}

bool applyDiagonals(const std::string& value, ExplorerOptions& options, std::string& error) {
    // The raw text is kept before anything is checked, since checkGif and checkCombination look
    // for a comma in it once all arguments are read.
    options.diagonalsList = value;
    // A list is the lab's, read there; anywhere else it is refused with the other options.
    if (value.find(',') != std::string::npos) {
        // For a list, settings.diagonals keeps the value it had, so a run that accepts a list must
        // take its rules from diagonalsList.
        options.diagonalsGiven = true;
        return true;
    }
    // Without a comma the value must be one known rule, and it goes straight into the settings.
    // With --lab a single rule is accepted too, as checkLab does not test diagonalsGiven.
    if (!parseDiagonalRule(value, options.settings.diagonals)) {
        error = "unknown diagonal rule " + quotedWord(value) + "; choose " +
                joinedDiagonalRuleNames(", ", " or ");
        return false;
    }
    options.diagonalsGiven = true;
    return true;
}

bool applyHeuristic(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseHeuristic(value, options.settings.heuristic)) {
        error = "unknown heuristic " + quotedWord(value) + "; choose " +
                joinedHeuristicNames(", ", " or ");
        return false;
    }
    // The flag records that the user chose a distance, which the setting alone cannot show when
    // the choice equals the default. checkLab and the scenario rules of checkCombination refuse on
    // the flag, whatever distance was named.
    options.heuristicGiven = true;
    return true;
}

bool applyWeight(const std::string& value, ExplorerOptions& options, std::string& error) {
    // The limits and the step of 0.5 are parseWeight's to enforce; the message repeats them in
    // words, so the two have to be changed together.
    if (!parseWeight(value, options.settings.weight)) {
        error = "--weight needs 1 to 10 in steps of 0.5, not " + quotedWord(value);
        return false;
    }
    options.weightGiven = true;
    return true;
}

// The list is read again over the grid file's settings; here it is checked as far as it can be.
bool applyCompare(const std::string& value, ExplorerOptions& options, std::string& error) {
    // These searches serve the check alone and are dropped at the end of the function. What lasts
    // is the text in compareList, which also tells the later checks that --compare was given.
    std::vector<SearchSettings> searches;
    if (!parseCompareList(value, options.settings, searches, error)) {
        // The parser has left its reason in error. The right-hand side is put together in full
        // before the assignment, so that reason ends up behind the option's name and value instead
        // of being lost.
        error = "--compare " + quotedWord(value) + ": " + error;
        return false;
    }
    options.compareList = value;
    return true;
}

bool applyCompareBy(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseCompareBy(value, options.compareBy)) {
        error = "--compare-by steps by records or closed, not " + quotedWord(value);
        return false;
    }
    // Lets checkCombination refuse --compare-by without --compare, even when the way of stepping
    // that was named is the one used anyway.
    options.compareByGiven = true;
    return true;
}

bool applyIdaLimit(const std::string& value, ExplorerOptions& options, std::string& error) {
    std::int32_t limit = 0;
    // parseStep accepts 0, so the lower bound is tested here. With limit between 1 and INT32_MAX
    // the cast to unsigned below cannot change the number.
    if (!parseStep(value, limit) || limit < 1) {
        error = "--ida-limit needs a whole number of cells from 1, not " + quotedWord(value);
        return false;
    }
    options.settings.idaLimit = static_cast<std::uint32_t>(limit);
    return true;
}

bool applyStep(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseStep(value, options.step)) {
        error = "--step needs a whole number of records from 0, not " + quotedWord(value);
        return false;
    }
    // 0 is a step the user may ask for, so the number cannot double as a sign that the option was
    // given; the flag says so instead.
    options.stepGiven = true;
    return true;
}

// More threads than this would only wait for each other on any machine this runs on.
constexpr std::int32_t kMostJobs = 256;

bool applyJobs(const std::string& value, ExplorerOptions& options, std::string& error) {
    std::int32_t jobs = 0;
    // Refusing 0 has a second use: checkCombination takes jobs != 0 to mean that --jobs was given.
    // If 0 were let in, --jobs 0 without --scen or --lab would pass unnoticed.
    if (!parseStep(value, jobs) || jobs < 1 || jobs > kMostJobs) {
        error = "--jobs needs a whole number of threads from 1 to " + std::to_string(kMostJobs) +
                ", not " + quotedWord(value);
        return false;
    }
    options.jobs = jobs;
    return true;
}

bool applyQuiz(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseQuizKind(value, options.quiz)) {
        error = "unknown exercise " + quotedWord(value) + "; choose " +
                joinedQuizKindNames(", ", " or ");
        return false;
    }
    options.quizGiven = true;
    return true;
}

bool applyExercise(const std::string& value, ExplorerOptions& options, std::string& error) {
    // Read into a local first, so options.exercise, which checkCombination tests as given or not,
    // is filled only by a value that parsed.
    LessonExercise exercise;
    if (!parseLessonExercise(value, exercise, error)) {
        error = "--exercise: " + error;
        return false;
    }
    options.exercise = exercise;
    return true;
}

// Lists and answers are read where they are used; kept here as given, never taken for files.
bool applyKeysList(const std::string& value, ExplorerOptions& options, std::string& /*error*/) {
    // No flag is needed beside the text: readArguments refuses empty values, so a list that is not
    // empty means the option was given. The same holds for the other lists and for the answers.
    options.keysList = value;
    return true;
}

bool applyHeuristicsList(const std::string& value, ExplorerOptions& options,
                         std::string& /*error*/) {
    options.heuristicsList = value;
    return true;
}

bool applyWeightsList(const std::string& value, ExplorerOptions& options, std::string& /*error*/) {
    options.weightsList = value;
    return true;
}

bool applyAnswers(const std::string& value, ExplorerOptions& options, std::string& /*error*/) {
    options.answers = value;
    return true;
}

bool applyScale(const std::string& value, ExplorerOptions& options, std::string& error) {
    // parseStep writes into options before the range is tested, so --scale 9 leaves 9 there and
    // returns false. Options that came back with false must not be used.
    if (!parseStep(value, options.scale) || options.scale < 1 || options.scale > 8) {
        error = "--scale needs a whole factor from 1 to 8, not " + quotedWord(value);
        return false;
    }
    options.scaleGiven = true;
    return true;
}

bool applyEvery(const std::string& value, ExplorerOptions& options, std::string& error) {
    // As with --jobs, 0 is kept out because checkCombination reads every != 0 as the option having
    // been given.
    if (!parseStep(value, options.every) || options.every < 1) {
        error = "--every needs a number of records from 1, not " + quotedWord(value);
        return false;
    }
    return true;
}

// GIF delays are hundredths of a second, up to 655.35 s.
bool applyPace(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseStep(value, options.paceMs) || options.paceMs < 10 || options.paceMs > 65530) {
        error = "--pace needs milliseconds a frame from 10 to 65530, not " + quotedWord(value);
        return false;
    }
    options.paceGiven = true;
    return true;
}

// K/N with K from 1 to N.
bool applyShard(const std::string& value, ExplorerOptions& options, std::string& error) {
    // Only the first slash splits the value. "3/8" gives k = 3 and n = 8; in "3/8/2" the second
    // part is "8/2", which parseStep refuses for its slash, and "/4" fails on its empty first
    // part. Without a slash the test below stops before substr is reached, so npos is never used
    // as a position.
    const std::size_t slash = value.find('/');
    std::int32_t k = 0;
    std::int32_t n = 0;
    if (slash == std::string::npos || !parseStep(value.substr(0, slash), k) ||
        !parseStep(value.substr(slash + 1), n) || n < 1 || k < 1 || k > n) {
        error = "--shard needs K/N with K from 1 to N, not " + quotedWord(value);
        return false;
    }
    // The index counts from 1, so 4/4 is the last shard, and both numbers are stored only once the
    // pair as a whole is valid.
    options.shardIndex = k;
    options.shardCount = n;
    return true;
}

// A new option with a value needs a row here. One with a path is then also made absolute by
// resolveFileOptions, which walks the same table; if its "-" is to mean standard output, it has to
// be added to kOutputPaths as well. Options without a value have no row and are handled in
// readArguments.
constexpr ValueOption kValueOptions[] = {
    {"--grid", &ExplorerOptions::gridPath, nullptr},
    {"--key", nullptr, applyKey},
    {"--diagonals", nullptr, applyDiagonals},
    {"--heuristic", nullptr, applyHeuristic},
    {"--weight", nullptr, applyWeight},
    {"--export", &ExplorerOptions::exportPath, nullptr},
    {"--png", &ExplorerOptions::pngPath, nullptr},
    {"--step", nullptr, applyStep},
    {"--compare", nullptr, applyCompare},
    {"--compare-by", nullptr, applyCompareBy},
    {"--scen", &ExplorerOptions::scenarioPath, nullptr},
    {"--quiz", nullptr, applyQuiz},
    {"--answers", nullptr, applyAnswers},
    {"--exercise", nullptr, applyExercise},
    {"--lab", &ExplorerOptions::labPath, nullptr},
    {"--lab-chart", &ExplorerOptions::labChartPath, nullptr},
    {"--keys", nullptr, applyKeysList},
    {"--heuristics", nullptr, applyHeuristicsList},
    {"--weights", nullptr, applyWeightsList},
    {"--jobs", nullptr, applyJobs},
    {"--scale", nullptr, applyScale},
    {"--gif", &ExplorerOptions::gifPath, nullptr},
    {"--every", nullptr, applyEvery},
    {"--pace", nullptr, applyPace},
    {"--shard", nullptr, applyShard},
    {"--ida-limit", nullptr, applyIdaLimit},
    {"--replan", &ExplorerOptions::replanPath, nullptr},
    {"--generate", nullptr, applyGenerate},
    {"--seed", nullptr, applySeed},
    {"--size", nullptr, applySize},
    {"--density", nullptr, applyDensity},
    {"--save", &ExplorerOptions::savePath, nullptr},
};

// Names must match in full: neither a shortened name nor the form --step=5 is found, and
// readArguments reports both as unknown. The pointer leads into the constant table, so it stays
// valid and is not to be freed.
const ValueOption* findValueOption(const std::string& name) {
    for (const ValueOption& option : kValueOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

// The file options whose "-" is standard output rather than a file of that name.
constexpr std::string ExplorerOptions::*kOutputPaths[] = {
    &ExplorerOptions::exportPath,   &ExplorerOptions::pngPath, &ExplorerOptions::labPath,
    &ExplorerOptions::labChartPath, &ExplorerOptions::gifPath, &ExplorerOptions::savePath};

// The option matters as much as the value: "-" after --export is standard output, while "-" after
// --grid is a file of that name, which resolveFileOptions puts into the start folder like any
// other.
bool isStandardOutput(std::string ExplorerOptions::*path, const std::string& value) {
    return value == "-" && std::find(std::begin(kOutputPaths), std::end(kOutputPaths), path) !=
                               std::end(kOutputPaths);
}

bool isHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// --help and --version are answered in the order given: the first of them wins.
void noteInfoOption(const std::string& argument, ExplorerOptions& options) {
    if (options.help || options.version) {
        return;
    }
    // The caller passes only the help and version arguments, so exactly one of the two flags
    // becomes true, and the early return above keeps it that way.
    options.help = isHelp(argument);
    options.version = argument == "--version";
}

// Every argument on its own; how they go together is checked afterwards.
bool readArguments(int argc, const char* const* argv, ExplorerOptions& options,
                   std::string& error) {
    // Starts at 1 because argv[0] is the program's name. Reading stops at the first argument that
    // cannot be taken, so error describes that one alone.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (isHelp(argument) || argument == "--version") {
            noteInfoOption(argument, options);
            continue;
        }
        // The options without a value are taken before the table is searched; as rows of the table
        // they would swallow the argument after them.
        if (argument == "--link") {
            options.link = true;
            continue;
        }
        if (argument == "--check-heuristic") {
            options.checkHeuristic = true;
            continue;
        }
        const ValueOption* option = findValueOption(argument);
        if (option == nullptr) {
            error = "unknown argument " + quotedWord(argument);
            return false;
        }
        if (i + 1 >= argc) {
            error = argument + " needs a value";
            return false;
        }
        // Moving i on here consumes the value, so the next round starts behind it. A value that
        // looks like an option, as in --answers --link, is therefore kept as text and not acted
        // on.
        const std::string value = argv[++i];
        // An empty name would mean no option at all: --export "" opened the window.
        if (value.empty()) {
            error = argument + " needs a value, not an empty one";
            return false;
        }
        if (option->path != nullptr) {
            // The member pointer picks the string to fill, so one line serves each file option.
            // Given twice, the last value stays.
            options.*option->path = value;
        } else if (!option->apply(value, options, error)) {
            return false;
        }
    }
    return true;
}

// The modes that print their own report on standard output.
bool checkReportModes(const ExplorerOptions& options, std::string& error) {
    // Compares two yes-or-no facts and refuses when they differ. --quiz alone gives true != false
    // and is refused, as is --answers alone with false != true; both or neither pass.
    if (options.quizGiven != !options.answers.empty()) {
        error =
            "--quiz and --answers go together: --quiz next-pop --answers \"x,y x,y ...\", "
            "--quiz g-after --answers \"3 4.5 ...\"";
        return false;
    }
    // The lab and the animation are not listed, because checkCombination has already returned for
    // --lab and --gif before it calls this function.
    const bool otherModes = !options.exportPath.empty() || !options.pngPath.empty() ||
                            options.link || !options.compareList.empty() ||
                            !options.scenarioPath.empty() || options.stepGiven;
    if (options.quizGiven && (otherModes || options.checkHeuristic)) {
        error =
            "--quiz marks answers on its own; give --export, --png, --link, --compare, "
            "--scen, --step and --check-heuristic without it";
        return false;
    }
    if (options.checkHeuristic && otherModes) {
        error =
            "--check-heuristic prints its report on its own; give --export, --png, --link, "
            "--compare, --scen and --step without it";
        return false;
    }
    // Only a grid file counts here: a grid from --generate leaves gridPath empty and is refused,
    // whereas the --export, --png and --link modes accept one.
    if ((options.quizGiven || options.checkHeuristic) && options.gridPath.empty()) {
        error = "--quiz and --check-heuristic need a grid: --grid FILE";
        return false;
    }
    return true;
}

// Tells whether an option that makes sense only for the lab was used. --shard 1/1 does not show,
// since it is the whole run, the same as no shard. --diagonals and --jobs are left out because
// they also serve other modes.
bool hasLabLists(const ExplorerOptions& options) {
    return !options.labChartPath.empty() || !options.keysList.empty() ||
           !options.heuristicsList.empty() || !options.weightsList.empty() ||
           options.shardCount != 1;
}

// The lab runs on its own, over a grid or a scenario file.
bool checkLab(const ExplorerOptions& options, std::string& error) {
    // The two tests for empty are equal when both files are missing and when both are given, so
    // this one comparison refuses both cases and lets exactly one file through.
    if (options.gridPath.empty() == options.scenarioPath.empty()) {
        error =
            "--lab searches a grid or a scenario file: give --grid FILE or --scen FILE, "
            "not both";
        return false;
    }
    // The single-search options are refused by their given flags, as the lab takes lists in their
    // place. diagonalsGiven is missing on purpose from this test: --diagonals is also how the lab
    // gets its rules.
    if (isHeadless(options) || !options.compareList.empty() || options.quizGiven ||
        options.checkHeuristic || options.stepGiven || options.keyGiven || options.heuristicGiven ||
        options.weightGiven) {
        error =
            "--lab runs on its own; choose its searches with --keys, --heuristics, "
            "--weights and --diagonals, and give --export, --png, --link, --compare, "
            "--quiz, --check-heuristic, --step, --key, --heuristic and --weight without it";
        return false;
    }
    return true;
}

// The animation runs on its own, over a grid.
bool checkGif(const ExplorerOptions& options, std::string& error) {
    if (options.gridPath.empty()) {
        error = "--gif needs a grid: --grid FILE";
        return false;
    }
    // The comma test is repeated here because checkCombination returns this function's answer at
    // once and never gets to its own. A single rule passes, and so do --key, --heuristic and
    // --weight, which shape the one search shown.
    if (isHeadless(options) || !options.compareList.empty() || options.quizGiven ||
        options.checkHeuristic || !options.scenarioPath.empty() || options.stepGiven ||
        options.diagonalsList.find(',') != std::string::npos) {
        error =
            "--gif writes the search's animation on its own; give --export, --png, --link, "
            "--compare, --quiz, --check-heuristic, --scen and --step without it";
        return false;
    }
    return true;
}

// Runs after all arguments are read, so their order on the command line does not matter. The order
// of the rules does: --lab and --gif return early with their own checks, and the rules below those
// points rely on neither being given. The first rule broken supplies the message.
bool checkCombination(const ExplorerOptions& options, std::string& error) {
    // --link makes isHeadless true by itself, so it is tested first: --exercise with --link
    // passes, also with --png beside it, while --exercise with --png alone is refused.
    if (options.exercise &&
        (!options.labPath.empty() || !options.gifPath.empty() || options.quizGiven ||
         options.checkHeuristic || !options.scenarioPath.empty() || !options.compareList.empty() ||
         (!options.link && isHeadless(options)))) {
        error =
            "--exercise starts an exercise in the window or goes into the lesson of --link; "
            "give it alone or with --link";
        return false;
    }
    if (!options.labPath.empty()) {
        return checkLab(options, error);
    }
    // Reached only without --lab, so a lab option found here has nothing to act on.
    if (hasLabLists(options)) {
        error =
            "--lab-chart, --keys, --heuristics, --weights and --shard are the lab's; "
            "give --lab OUT.csv";
        return false;
    }
    if (!options.gifPath.empty()) {
        return checkGif(options, error);
    }
    // Without this, the options would be accepted and do nothing, as a run with --gif has already
    // returned above.
    if ((options.every != 0 || options.paceGiven)) {
        error = "--every and --pace time the frames of --gif; give --gif OUT.gif";
        return false;
    }
    // Only --png needs to be looked for; --scale together with --gif has already left through
    // checkGif.
    if (options.scaleGiven && options.pngPath.empty()) {
        error = "--scale enlarges the picture of --png or --gif; give one of them";
        return false;
    }
    // applyDiagonals let the list through without setting a rule. Going on would search with a
    // rule the user did not name.
    if (options.diagonalsList.find(',') != std::string::npos) {
        error = "--diagonals takes one rule; a list of them is for --lab";
        return false;
    }
    if (!checkReportModes(options, error)) {
        return false;
    }
    if (!checkGenerateCombination(options, error)) {
        return false;
    }
    if (!options.scenarioPath.empty() && (isHeadless(options) || !options.compareList.empty())) {
        error =
            "--scen runs a scenario file on its own; give --export, --png, --link and "
            "--compare without it";
        return false;
    }
    // The scenario file is searched with plain one-sided keys, so any flag that marks another kind
    // of search is refused, and keyNameOf turns the flags back into the name for the message.
    if (!options.scenarioPath.empty() &&
        (options.settings.twoFrontiers || options.settings.jumpPoints ||
         options.settings.iterativeDeepening || options.settings.anyAngle ||
         options.settings.replanning)) {
        error = "--scen runs the one-sided keys; give " + std::string(keyNameOf(options.settings)) +
                " a grid with --grid or --generate";
        return false;
    }
    // Tests that the options were given and not what they say, so even naming the rule or distance
    // that a scenario uses is refused.
    if (!options.scenarioPath.empty() && (options.diagonalsGiven || options.heuristicGiven)) {
        error =
            "--scen searches with both-open diagonals and the octile distance, as the "
            "scenario lengths assume; leave out --diagonals and --heuristic";
        return false;
    }
    if (options.jobs != 0 && options.scenarioPath.empty()) {
        error =
            "--jobs chooses how many threads search the problems of --scen or the lab's "
            "runs; give --scen or --lab";
        return false;
    }
    // Without a window there must be a grid from a file or a generator. The window is let through
    // without either, as the usage text gives it grid.txt to open.
    if (isHeadless(options) && options.gridPath.empty() && !options.generate) {
        error = "--export, --png and --link need a grid: --grid FILE or --generate KIND";
        return false;
    }
    if (!options.compareList.empty() && !options.exportPath.empty()) {
        error = "--export writes one search's trace; leave out --compare";
        return false;
    }
    // The lesson goes to standard output, and a trace or picture sent to "-" would be mixed into
    // the same stream.
    if (options.link && (options.exportPath == "-" || options.pngPath == "-")) {
        error = "--link prints on standard output; give --export and --png files of their own";
        return false;
    }
    if (options.compareByGiven && options.compareList.empty()) {
        error = "--compare-by chooses how the searches of --compare are stepped; give --compare";
        return false;
    }
    // Together with the next rule this means --replan needs both the lpa key and --export; the key
    // is checked first, so its message comes first when both are missing.
    if (!options.replanPath.empty() && !options.settings.replanning) {
        error = "--replan changes cells between the two searches of the lpa key; give --key lpa";
        return false;
    }
    if (!options.replanPath.empty() && options.exportPath.empty()) {
        error = "--replan writes both searches with --export; give --export OUT.json";
        return false;
    }
    // --export does not count here, since it writes the trace as a whole: --step 5 with --export
    // alone is refused, and adding --png or --link makes it pass.
    if (options.stepGiven && options.pngPath.empty() && !options.link) {
        error = "--step chooses the step of --png or --link; give --png OUT.png or --link too";
        return false;
    }
    return true;
}

// Most names are joined from the lists the parsers use, so the help follows them, but jps, ida,
// theta and lpa are written by hand and need editing along with the keys. The layout matters to
// usageSynopsis: command lines begin with "Usage:" or a blank, and the first line of the
// description must not.
std::string composeUsage() {
    return "Usage: search_explorer [--grid FILE] [--key " + joinedSearchNames("|", "|") +
           "|\n"
           "                       " +
           joinedTwoFrontierNames("|", "|") + "|jps|ida|theta|lpa" +
           "]\n"
           "                       [--diagonals " +
           joinedDiagonalRuleNames("|", "|") +
           "]\n"
           "                       [--heuristic " +
           joinedHeuristicNames("|", "|") +
           "]\n"
           "                       [--weight W] [--ida-limit N]\n"
           "                       [--compare KEY[:RULE][:H][:W],KEY...]\n"
           "                       [--compare-by records|closed]\n"
           "       search_explorer --grid FILE [--key KEY] [...] [--export OUT.json]\n"
           "                       [--png OUT.png] [--link] [--step K]\n"
           "       search_explorer --grid FILE --key lpa --replan CHANGES --export OUT.json\n"
           "       search_explorer --scen FILE.scen [--key KEY] [--grid MAP] [--jobs N]\n"
           "       search_explorer --grid FILE [--key KEY] [...] --quiz KIND\n"
           "                       --answers \"ANSWER ANSWER ...\"\n"
           "       search_explorer --grid FILE [--key KEY] [...] [--link]\n"
           "                       --exercise KIND[:N]\n"
           "       search_explorer --grid FILE [--key KEY] [...] --check-heuristic\n"
           "       search_explorer --lab OUT.csv [--lab-chart OUT.svg] (--grid FILE | --scen S)\n"
           "                       [--keys K,...] [--heuristics H,...] [--weights W,...]\n"
           "                       [--diagonals R,...] [--jobs N] [--shard K/N]\n"
           "       search_explorer --grid FILE [--key KEY] [...] --gif OUT.gif [--every N]\n"
           "                       [--pace MS] [--scale S]\n"
           "       search_explorer --generate " +
           joinedGeneratedKindNames("|", "|") +
           " [--seed N] [--size WxH]\n"
           "                       [--density D] [--save OUT.txt] [--export ...] [...]\n"
           "       search_explorer --help | --version\n"
           "Without --export, --png or --link it opens a window; FILE is then the grid that\n"
           "Open reads and Save writes (grid.txt when not given). --export writes the search's\n"
           "trace as JSON, --png the picture of step K (the last step when not given); - for\n"
           "either is standard output. --link prints the lesson of step K as the fragment of\n"
           "the explorer page's address (#lesson=...). W weighs the distance of the weighted\n"
           "key: 1 to 10 in steps of 0.5 (2 when not given). A grid file's own key, diagonals,\n"
           "heuristic and weight lines count unless these options are given. --compare shows\n"
           "2 to 4 searches side by side, each a key with the rule, distance and weight it\n"
           "differs in, stepped together by records or by cells closed; K is then their shared\n"
           "step, and --png writes that picture. --scen searches every problem of a scenario\n"
           "file on its map (MAP, or the one each line names, relative to the scenario file)\n"
           "with both-open diagonals and the octile distance, and compares the lengths; exit\n"
           "status 0 when all match, 1 when any does not, 2 when a file cannot be read. It\n"
           "searches N problems at once (as many as the machine runs when not given) and\n"
           "writes their lines in the file's order.\n"
           "KIND is " +
           joinedQuizKindNames(", ", " or ") +
           ".\n--quiz next-pop marks the answers, in turn, to \"which cell is closed next?\"\n"
           "asked before each cell is closed, from the start's own close on: a line an answer,\n"
           "then N of M right. g-after asks, of each record that sets a parent in turn,\n"
           "the g it gives the cell (a number, as the panel prints it); switch whether it\n"
           "switches the cell's parent (yes or no); wrong-turn the number of the record\n"
           "where the path goes wrong (one number; status 2 when the path is a cheapest one).\n"
           "--exercise starts exercise KIND in the window, its first N questions (all when\n"
           "not given), or with --link puts it in the lesson (&quiz=KIND:N). The window\n"
           "takes a cell for next-pop (a click, or the arrows and Enter), a g typed and Enter\n"
           "for g-after, y or n for switch, and for wrong-turn Enter at the record stepped\n"
           "to; it prints the result to copy (lesson, answers, score) at the end.\n"
           "--check-heuristic prints every cell's true cost to the goal and where W x h\n"
           "exceeds it or drops by more than a move costs. --lab searches every\n"
           "combination of the lists (all keys, all distances, W 1,1.5,2,3,5 and the grid's\n"
           "rule when not given) and writes a CSV row a run (over a scenario file a row a\n"
           "problem and combination), --lab-chart their cells closed against the cost ratio\n"
           "(a PNG picture for a name ending in .png, SVG otherwise);\n"
           "N threads (the machine's cores when not given); shard K of N takes the K-th of N\n"
           "equal runs of rows, and the shards' rows in order are the whole run's. --scale S\n"
           "enlarges the pictures of --png and --gif S times (1 to 8). --gif writes the search\n"
           "as an animated GIF, a frame every N records (about 200 frames when not given),\n"
           "each shown MS milliseconds (100 when not given).\n"
           "--ida-limit caps the cells the ida key may enter (10000000 when not given); past\n"
           "it the search stops without the goal and the exit status is 1.\n"
           "--replan applies the lines of CHANGES ('x y weight' or 'x y wall') after the lpa\n"
           "key's first search and searches again from what it knew; --export gives both,\n"
           "--png the second with the cells whose cost it changed framed.\n"
           "--generate makes a grid instead of reading one: a maze, rooms with doors, random\n"
           "walls and weights, or a spiral, from seed N (1 when not given), WxH cells (32x20\n"
           "when not given); D is the share of walls of a random grid (0.25 when not given)\n"
           "or of a maze's inner walls opened into loops (0). The start is the first ground\n"
           "cell, the goal the one farthest from it. --save writes it as a grid file (the\n"
           "same bytes for the same arguments); without --save, --export, --png or --link it\n"
           "opens in the window, where Save writes grid.txt.\n";
}

}  // namespace

// Turns relative file names into absolute ones, so they keep their meaning if the working folder
// changes. With startFolder null or not absolute there is nothing to build on and the names stay
// as typed. A second call changes nothing, since the names then begin with a slash.
void resolveFileOptions(const char* startFolder, ExplorerOptions& options) {
    if (startFolder == nullptr || startFolder[0] != '/') {
        return;
    }
    std::string folder = startFolder;
    // Adds the slash only where it is missing: "/home" becomes "/home/", and the root "/" does not
    // become "//".
    if (folder.back() != '/') {
        folder += '/';
    }
    for (const ValueOption& option : kValueOptions) {
        if (option.path == nullptr) {
            continue;
        }
        std::string& value = options.*option.path;
        // An empty path means the option was not given and must stay empty; with the folder put
        // before it, it would look like a file the user asked for. With "/data" as start folder,
        // "maps/a.txt" becomes "/data/maps/a.txt", while "/tmp/a.txt" is left alone.
        if (!value.empty() && value[0] != '/' && !isStandardOutput(option.path, value)) {
            value = folder + value;
        }
    }
}

// Covers the outputs that can be combined in one run over a grid. --gif, --lab, --scen and --quiz
// are not part of it, so a caller asking whether a window opens has to look at those separately.
bool isHeadless(const ExplorerOptions& options) {
    return !options.exportPath.empty() || !options.pngPath.empty() || options.link ||
           !options.savePath.empty();
}

const char* usageText() {
    // Put together on the first call and kept until the program ends, so the pointer returned
    // stays valid and the caller must not free it.
    static const std::string text = composeUsage() + "\n" + keysHelpText();
    return text.c_str();
}

// Cuts the synopsis out of the full usage text instead of keeping a second copy. It takes lines
// while they begin with "Usage:" or a blank and stops at the one starting "Without --export".
std::string usageSynopsis() {
    const std::string usage = usageText();
    std::size_t end = 0;
    // The lines of the usage that show the command, before its description.
    while (end < usage.size() && (usage.compare(end, 6, "Usage:") == 0 || usage[end] == ' ')) {
        const std::size_t lineEnd = usage.find('\n', end);
        // Moves to the start of the next line. A last line without a newline sets end to the size
        // of the text, which ends the loop.
        end = lineEnd == std::string::npos ? usage.size() : lineEnd + 1;
    }
    return usage.substr(0, end);
}

bool parseCommandLine(int argc, const char* const* argv, ExplorerOptions& options,
                      std::string& error) {
    // Two stages: each argument by itself, then how they go together. When this returns false,
    // error holds the reason and options may be half filled.
    if (!readArguments(argc, argv, options, error)) {
        return false;
    }
    // Help and the version are answered whatever else the arguments ask.
    return options.help || options.version || checkCombination(options, error);
}

}  // namespace explorer
