// The panel's lines and the parts of the window's picture they go with, as JSON for a page
// that shows the lines as its own text beside the picture.
#pragma once

#include "panel_text.h"

#include <string>
#include <vector>

namespace explorer {

// A part of the window's picture, in its pixels.
struct PictureRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a page shows of one frame: the regions of the picture (the grid, or each search side
// by side) and the lines that go with them.
struct PanelPage {
    bool sideBySide = false;
    std::vector<PictureRegion> regions;
    PanelColumns columns;                       // one search: the panel's two columns, its help
    std::vector<std::vector<PanelLine>> panes;  // side by side: the lines under each search
    // An exercise's result to copy (lesson, answers, score) once it has ended; empty else.
    std::string quizResult;
    // While an exercise is asked or has just ended: its question or its verdict, to be read
    // out; empty else.
    std::string said;
    // Part of the grid is out of view, so the page's Pan buttons have somewhere to go.
    bool pans = false;
};

// {"sideBySide":false,"regions":[[0,0,768,480]],"first":[{"text":"Step 3 of 9",
// "tone":"heading","marked":false,"indent":0},...],"second":[...],"help":[...],"panes":[]},
// with "quizResult":"..." and "said":"..." last when there are any, and "pans":true when the
// view pans.
std::string panelPageJson(const PanelPage& page);

// A JSON string with its quotes; control bytes as \u00XX, other bytes as they are.
std::string jsonString(const std::string& text);

}  // namespace explorer
