// Every refusal that quotes outside text, fed escape sequences and control bytes: the message
// shows them as \xNN, stays on one line and stays short, whatever the words or paths held.
#include "command_line.h"
#include "explorer_startup.h"
#include "gif_run.h"
#include "grid_file.h"
#include "grid_file_io.h"
#include "heuristic_check_run.h"
#include "lab_run.h"
#include "lesson_link.h"
#include "quiz_run.h"
#include "scenario_run.h"

#include "file_bytes.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::ScratchDir;

// Sets the terminal's title and clears the screen when printed raw.
const std::string kHostile = "\x1b]0;owned\x07\x1b[2J";
// Printable filler, so these bytes need no escaping and a message that holds them tests the
// cutting alone.
const std::string kLong(3000, 'n');

// The message of one refusal, made in a scratch folder.
struct Refusal {
    const char* what;
    // Kept as a function and not a ready string, because the files it writes must land in the
    // scratch folder the loop makes just before calling it.
    std::function<std::string()> message;
    // Its longest fair length: the words around the quoted text and the text cut.
    std::size_t longest;
    // Whether the message quotes the text (some only name the byte or the field).
    bool quotes = true;
};

// Runs the text as a scenario file that must be refused as a whole: status 2, nothing on the
// output stream, and the message returned from the error stream.
std::string scenarioRun(const std::string& scenarioText) {
    EXPECT_TRUE(test_support::writeFileText("run.scen", scenarioText));
    explorer::ScenarioRunOptions options;
    options.scenarioPath = "run.scen";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(explorer::runScenarioFile(options, out, err), 2) << out.str() << err.str();
    EXPECT_EQ(out.str(), "");
    return err.str();
}

// The refusal of a headless command on a grid file of that name holding no goal.
std::string command(
    const std::string& gridPath,
    const std::function<int(explorer::ExplorerOptions, std::ostream&, std::ostream&)>& run) {
    EXPECT_TRUE(test_support::writeFileText(gridPath, "....\nstart 0 0\n"));
    explorer::ExplorerOptions options;
    options.gridPath = gridPath;
    std::ostringstream out;
    std::ostringstream err;
    // Any status but 0 will do, since several commands share this helper. The options go to the
    // callback by value, so a callback can add the fields its own command needs.
    EXPECT_NE(run(options, out, err), 0);
    return err.str();
}

// Puts a program name in front, as argv has one, and returns the parser's error. The pointers are
// borrowed from the arguments, which outlive the call.
std::string commandLine(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"search_explorer"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    explorer::ExplorerOptions options;
    std::string error;
    EXPECT_FALSE(
        explorer::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error));
    return error;
}

// The fragment must fail to decode; the error text is what the table examines.
std::string lessonRefusal(const std::string& fragment) {
    explorer::Lesson lesson;
    std::string error;
    EXPECT_FALSE(explorer::decodeLesson(fragment, lesson, error));
    return error;
}

// Writes nothing itself, so it serves both for paths that do not exist and, through gridText, for
// files whose content is refused.
std::string gridLoad(const std::string& path) {
    explorer::GridSetup setup;
    std::string message;
    EXPECT_FALSE(explorer::loadGridFile(path, setup, message));
    return message;
}

std::string gridText(const std::string& name, const std::string& text) {
    EXPECT_TRUE(test_support::writeFileText(name, text));
    return gridLoad(name);
}

// runHeadless takes no error stream, so its message is caught from the process's stderr. The
// status check must not leave early: the capture has to be ended by the last line before another
// can begin.
std::string headless(const explorer::ExplorerOptions& options) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(explorer::runHeadless("search_explorer", options), 1);
    return ::testing::internal::GetCapturedStderr();
}

// The rest of a scenario line after the map's name, leading tab included: width 4, height 3, start
// 0,0, goal 3,0 and length 3. With these fields in order, the name put before them is the only odd
// part.
const std::string kScenarioLine = "\t4\t3\t0\t0\t3\t0\t3\n";
// A complete grid with both start and goal, so a run on it gets as far as its output path.
const std::string kPlainGrid = "....\n....\nstart 0 0\ngoal 3 1\n";

TEST(QuotedMessages, EveryRefusalShowsOutsideTextEscapedOnOneShortLine) {
    // The shared beginning of the lesson cases; each adds one bad part, so that part is what gets
    // refused.
    const std::string lessonGrid = "lesson=1&grid=a640";
    // Each limit counts the message after escaping. The hostile string is 14 bytes, three of them
    // control bytes that grow to four characters each, so it shows as 23. Cases with 3000 bytes of
    // filler can meet their limits only if the text is cut.
    const Refusal refusals[] = {
        {"a grid path that names nothing", [] { return gridLoad("missing" + kHostile + ".txt"); },
         120},
        {"a very long grid path", [] { return gridLoad(kHostile + kLong); }, 300},
        {"a word after the rows", [] { return gridText("g.txt", "....\n" + kHostile + " x\n"); },
         300},
        {"a long word after the rows",
         [] { return gridText("g.txt", "....\nstart 0 " + kHostile + kLong + "\n"); }, 200},
        {"a grid file named with escapes",
         [] { return gridText("g" + kHostile + ".txt", "....\nfoo " + kHostile + "\n"); }, 300},
        {"a benchmark map's word",
         [] {
             // The false in this entry drops only the search for the escape in the message; the
             // checks on raw bytes and length still apply.
             return gridText("m.map", "type octile\nheight 1\nwidth " + kHostile + "\nmap\n.\n");
         },
         200, false},
        {"a .scen map name",
         [] { return scenarioRun("version 1\n0\t" + kHostile + kScenarioLine); }, 120},
        {"a .scen map name of 3000 bytes",
         [] { return scenarioRun("version 1\n0\t" + kHostile + kLong + kScenarioLine); }, 140},
        {"a .scen map name with a folder",
         [] { return scenarioRun("version 1\n0\tmaps/" + kHostile + "/x.map" + kScenarioLine); },
         140},
        {"a .scen field",
         [] { return scenarioRun("version 1\n0\tm.map\t" + kHostile + "\t3\t0\t0\t3\t0\t3\n"); },
         200},
        {"a .scen file's path",
         [] {
             // Goes round scenarioRun, which would write the file first; here the path must name
             // nothing.
             explorer::ScenarioRunOptions options;
             options.scenarioPath = "missing" + kHostile + ".scen";
             std::ostringstream out;
             std::ostringstream err;
             explorer::runScenarioFile(options, out, err);
             return err.str();
         },
         120},
        {"--compare with an escape in a key",
         [] {
             return commandLine({"--compare", "astar,dijkstr" + kHostile});
         },
         300},
        {"--compare with an escape in a rule",
         [] {
             return commandLine({"--compare", "astar,astar:" + kHostile});
         },
         300},
        {"--key",
         [] {
             return commandLine({"--key", kHostile + kLong});
         },
         300},
        {"an unknown argument", [] { return commandLine({kHostile}); }, 120},
        {"a lesson's compared searches with a newline",
         [=] {
             // The newline sits inside the quoted value, so a message that copied it raw would
             // break into two lines. The lambda captures by value for the sake of lessonGrid, a
             // local; the constants at namespace scope need no capture.
             return lessonRefusal(lessonGrid + "&compare=astar,x\n" + kHostile +
                                  kLong.substr(0, 600));
         },
         300},
        {"a lesson's percent-escaped control bytes",
         [=] { return lessonRefusal(lessonGrid + "&key=%1B%5D0%3Bowned%07%0A"); }, 200},
        {"a lesson's unknown part",
         [=] { return lessonRefusal(lessonGrid + "&" + kHostile + "=1"); }, 200},
        {"a lesson's grid byte", [] { return lessonRefusal("lesson=1&grid=\x1b"); }, 200, false},
        {"a save into a folder that is not there",
         [] {
             // The setup is an ordinary 4 by 2 grid, so the missing folder is what makes the save
             // fail.
             explorer::GridSetup setup(4, 2);
             std::string message;
             EXPECT_FALSE(explorer::saveGridFile("no" + kHostile + "/g.txt", setup, message));
             return message;
         },
         300},
        {"a headless run on a grid that is not there",
         [] {
             explorer::ExplorerOptions options;
             options.gridPath = "missing" + kHostile + ".txt";
             options.exportPath = "t.json";
             return headless(options);
         },
         140},
        {"a headless output in a folder that is not there",
         [] {
             // The grid must be written and sound, or the run would be refused for its input
             // before it came to the export path.
             EXPECT_TRUE(test_support::writeFileText("plain.txt", kPlainGrid));
             explorer::ExplorerOptions options;
             options.gridPath = "plain.txt";
             options.exportPath = "no" + kHostile + "/t.json";
             return headless(options);
         },
         300},
        {"a headless grid without a goal",
         [] {
             EXPECT_TRUE(test_support::writeFileText("g" + kHostile + ".txt", "....\nstart 0 0\n"));
             explorer::ExplorerOptions options;
             options.gridPath = "g" + kHostile + ".txt";
             options.exportPath = "t.json";
             return headless(options);
         },
         140},
        // The headless commands name the grid and scenario files as the run does.
        {"the heuristic check on a grid without a goal",
         [] {
             return command("g" + kHostile + ".txt", [](const explorer::ExplorerOptions& options,
                                                        std::ostream& out, std::ostream& err) {
                 return explorer::runHeuristicCheck("search_explorer", options, out, err);
             });
         },
         140},
        {"a quiz on a grid without a goal",
         [] {
             return command("g" + kHostile + ".txt", [](explorer::ExplorerOptions options,
                                                        std::ostream& out, std::ostream& err) {
                 // A well-formed answer list, so that the missing goal is the thing refused and
                 // not the answers.
                 options.answers = "0,0";
                 return explorer::runQuiz("search_explorer", options, out, err);
             });
         },
         140},
        {"an animation of a grid without a goal",
         [] {
             return command("g" + kHostile + ".txt", [](explorer::ExplorerOptions options,
                                                        std::ostream& /*out*/, std::ostream& err) {
                 // This command takes an error stream only, hence the unused output parameter.
                 options.gifPath = "a.gif";
                 return explorer::runGifCommand("search_explorer", options, err);
             });
         },
         140},
        {"a lab over a scenario file that is not there",
         [] {
             explorer::ExplorerOptions options;
             options.scenarioPath = "no" + kHostile + ".scen";
             options.labPath = "lab.csv";
             std::ostringstream err;
             explorer::runLabCommand("search_explorer", options, err, explorer::steadyMilliseconds);
             return err.str();
         },
         300},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // A new folder for each refusal, made before the message is asked for, so files left by
        // one case, such as g.txt, cannot affect the next.
        const ScratchDir dir;
        std::string message = refusal.message();
        // Commands end their message with a newline and the parsers' error strings need not. One
        // is taken off at most, so a second newline still fails the check below.
        if (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
        ASSERT_FALSE(message.empty());
        for (const char c : message) {
            // Plain char may be signed, which would make bytes from 0x80 up negative and spoil the
            // comparison.
            const auto byte = static_cast<unsigned char>(c);
            // Printable ASCII only, from the space to the tilde. A newline is 0x0a and so fails as
            // well, which is how the single line is proved.
            ASSERT_TRUE(byte >= 0x20 && byte < 0x7f)
                << "a raw byte " << static_cast<int>(byte) << " in " << message;
        }
        if (refusal.quotes) {
            // Looks for the four visible characters, a backslash and x1b, not for the escape byte
            // itself.
            EXPECT_NE(message.find("\\x1b"), std::string::npos) << message;
        }
        EXPECT_LE(message.size(), refusal.longest) << message;
    }
}

TEST(QuotedMessages, PathsAreCutAfterTwoHundredBytesAndWordsAfterForty) {
    const ScratchDir dir;
    // At 250 bytes the name is over the cut yet within the 255 that common file systems allow for
    // one name, so the system's reason is a missing file and not a name too long.
    const std::string path = std::string(250, 'p');
    EXPECT_EQ(gridLoad(path),
              std::string(200, 'p') + "... (250 bytes): cannot open it: No such file or directory");
    // The word is foo and 60 letters, 63 bytes in all. The cut keeps 40, which is foo and 37
    // letters, while the size given is that of the whole word. The x after the blank is a word of
    // its own and is not quoted.
    EXPECT_EQ(gridText("g.txt", "....\nfoo" + std::string(60, 'w') + " x\n"),
              "g.txt:2:1: expected 'start X Y', 'goal X Y', 'key K', 'diagonals D', "
              "'heuristic H' or 'weight W', found 'foo" +
                  std::string(37, 'w') + "...' (63 bytes)");
}

}  // namespace
