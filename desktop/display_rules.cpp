// The two rules of display_check.h, on the values given.
#include "display_check.h"

#include <strings.h>
#include <cstring>

namespace desktop {

namespace {

// Drivers that draw into no window of a display: SDL's dummy and offscreen ones, and the
// terminal pictures of the classic library, which it picks on its own when nothing else works.
constexpr const char* kWindowlessDrivers[] = {"dummy", "offscreen", "caca", "aalib"};

bool isSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

bool isWindowless(const char* driver) {
    for (const char* windowless : kWindowlessDrivers) {
        if (strcasecmp(driver, windowless) == 0) {
            return true;
        }
    }
    return false;
}

// Whether the comma-separated list names the driver, as SDL compares names: without case.
bool listNames(const char* list, const char* driver) {
    const std::size_t length = std::strlen(driver);
    const char* entry = list;
    while (true) {
        const char* comma = std::strchr(entry, ',');
        const std::size_t entryLength =
            comma != nullptr ? static_cast<std::size_t>(comma - entry) : std::strlen(entry);
        if (entryLength == length && strncasecmp(entry, driver, length) == 0) {
            return true;
        }
        if (comma == nullptr) {
            return false;
        }
        entry = comma + 1;
    }
}

}  // namespace

bool noDisplayNamed(const char* videoDriver, const char* display, const char* waylandDisplay) {
    return !isSet(videoDriver) && !isSet(display) && !isSet(waylandDisplay);
}

bool windowlessDriverUnasked(const char* chosenDriver, const char* videoDriver) {
    if (!isSet(chosenDriver) || !isWindowless(chosenDriver)) {
        return false;
    }
    return !isSet(videoDriver) || !listNames(videoDriver, chosenDriver);
}

}  // namespace desktop
