// --help and --version, which every program answers on standard output without opening a
// window.
#pragma once

namespace desktop {

// When an argument is --help (or -h) or --version, the first of them is answered: the usage
// text, or "<program> (pathdemo) <version>", on standard output, and true comes back with the
// status main returns at once: 0, or 1 when standard output could not take the text (one line
// on stderr says why). Otherwise false, and the arguments are the program's.
bool answerInfoOption(int argc, const char* const* argv, const char* usage, int& status);

// "<program> (pathdemo) <version>\n", the line --version prints.
const char* versionLine();

// Writes text to standard output and flushes it; gives the status main returns: 0, or 1 with
// one line on stderr when standard output could not take it. For programs that read --help
// and --version among options of their own.
int printInfo(const char* text);

}  // namespace desktop
