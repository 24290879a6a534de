// The demos' window: the variant's caption, 800 x 600, and Go!, Slower, Faster and Clear.
#include "button_actions.h"
#include "demo_app.h"
#include "demo_startup.h"
#include "search_variant.h"

namespace {

constexpr ButtonRow kButtons[] = {
    {0, "Go!", onGo},
    {128, "Slower", onSlower},
    {256, "Faster", onFaster},
    {384, "Clear", onClear},
};

}  // namespace

bool demo::startDemo(const char* programName) {
    const WindowLayout layout{kWindowCaption, 800, 600, kButtons,
                              sizeof kButtons / sizeof kButtons[0]};
    if (!demo::startWindow(programName, layout)) {
        return false;
    }
    demo::resetDemoFrame();
    return true;
}
