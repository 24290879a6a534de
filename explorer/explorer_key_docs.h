// The explorer's key table as the other readers take it: the docs' Markdown table, the manual
// page's CONTROLS entries, the web page's list of controls, and the lines --help prints.
#pragma once

#include <string>

namespace explorer {

// "| control | what it does |" and a row for each row of the table that starts a docs row.
std::string keysMarkdown();
// The same rows as the manual page's tagged paragraphs (.TP), in roff.
std::string keysRoff();
// The same rows as the web page's HTML table of controls.
std::string keysHtml();
// A script that gives the page window.pathdemoExplorerKeys: the key codes, the browser's
// names of the keys and the buttons of the page's Steps and Rules groups.
std::string keysScript();
// The panel's help lines, indented, under a heading, for --help.
std::string keysHelpText();

// The text between the line holding begin and the line holding end, both markers excluded;
// false when either is missing.
bool textBetweenMarkers(const std::string& text, const std::string& begin, const std::string& end,
                        std::string& between);

}  // namespace explorer
