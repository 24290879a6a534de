// The window's panel for a page: the same lines the window draws, with the parts of the
// picture the page shows beside them.
#include "explorer_panel_page.h"

#include "explorer_app.h"
#include "pan_keys.h"
#include "side_by_side_text.h"
#include "side_by_side_view.h"

namespace explorer {

PanelPage currentPanelPage(const ExplorerState& s) {
    PanelPage page;
    if (!s.comparing) {
        page.regions.push_back({0, 0, kGridAreaWidth, kGridAreaHeight});
        page.columns = explorerPanelColumns(s);
        page.quizResult = s.exercises.quizResult;
        page.pans = viewPans(s);
        if (s.exercises.quiz.on || !s.exercises.quizResult.empty()) {
            page.said = s.message;
        }
        return page;
    }
    page.sideBySide = true;
    for (std::size_t i = 0; i < s.comparedTraces.size(); ++i) {
        const Trace& trace = s.comparedTraces[i];
        page.regions.push_back({tileLeft(i), 0, kTileWidth, kTileHeight});
        page.panes.push_back(
            sideBySideLines(trace, recordsAtSharedStep(trace, s.sideBySide.by, s.step)));
    }
    return page;
}

}  // namespace explorer
