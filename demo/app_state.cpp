// Storage of the application state.
#include "app_state.h"

AppState appState;

void demo::resetAppState() {
    appState = AppState{};
}
