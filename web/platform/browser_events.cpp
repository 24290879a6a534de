// The page's event queue, kept by browser_events.js, read from C++.
#include "browser_events.h"

extern "C" {
void web_listenToPage();
void web_listenToCanvas();
void web_letKeysTypeCharacters(int allowed);
int web_takeEvent(int* fields);
int web_eventsWaiting();
void web_queuePushedMarker();
}

namespace web {

void listenToPage() {
    web_listenToPage();
}

void listenToCanvas() {
    web_listenToCanvas();
}

void letKeysTypeCharacters(bool allowed) {
    web_letKeysTypeCharacters(allowed ? 1 : 0);
}

BrowserEventKind nextBrowserEvent(BrowserEvent& event) {
    // In the order web_takeEvent writes them; the first is the kind it returns.
    int fields[7] = {};
    event = BrowserEvent{};
    event.kind = static_cast<BrowserEventKind>(web_takeEvent(fields));
    event.keyCode = fields[1];
    event.location = fields[2];
    event.character = fields[3];
    event.button = fields[4];
    event.x = fields[5];
    event.y = fields[6];
    return event.kind;
}

bool browserEventsWaiting() {
    return web_eventsWaiting() != 0;
}

void queuePushedEvent() {
    web_queuePushedMarker();
}

}  // namespace web
