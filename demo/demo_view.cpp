// Storage of the demos' Screen and cell bitmaps.
#include "demo_view.h"

Screen* demoScreen = nullptr;
CellBitmaps cellBitmaps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
