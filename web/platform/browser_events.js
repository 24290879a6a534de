// The page's input for the browser build, linked with --js-library: listeners on the page keep
// what a program may see of each event in one queue, which browser_events.cpp takes one event
// at a time. Only the page's own terms are kept here (key codes, DOM buttons, page
// coordinates); event_translation.cpp gives them SDL 1.2's form.

mergeInto(LibraryManager.library, {
  $webInput: {
    // The kinds, numbered as browser_events.h numbers them.
    PUSHED: 1,
    KEY_DOWN: 2,
    KEY_UP: 3,
    MOUSE_MOTION: 4,
    BUTTON_DOWN: 5,
    BUTTON_UP: 6,
    QUIT: 7,
    // The buttons the wheel's steps are given, as on the desktop: the 4th and 5th.
    WHEEL_UP: 3,
    WHEEL_DOWN: 4,
    // Beyond this many waiting events the newest are dropped, so a page whose program has
    // ended, and no longer reads them, holds no more.
    QUEUE_LIMIT: 10000,

    queue: [],
    // The key down whose typed character the next keypress brings.
    keyAwaitingCharacter: null,
    // The keys held down, released when the page loses the keyboard.
    heldKeys: {},
    // The mouse buttons pressed on the canvas: the release of one pressed elsewhere is not the
    // program's.
    heldButtons: [false, false, false, false, false],
    // Whether key downs may go on to type a character (SDL_EnableUNICODE).
    typesCharacters: false,
    listeningToPage: false,
    listeningToCanvas: false,

    push: function(record) {
      if (webInput.queue.length < webInput.QUEUE_LIMIT) {
        webInput.queue.push(record);
      }
      // A resting loop takes the input up at the next animation frame.
      if (Module['wakeLoop']) {
        Module['wakeLoop']();
      }
    },

    key: function(kind, event) {
      return { kind: kind, keyCode: event.keyCode | 0, location: event.location | 0, character: 0 };
    },

    mouse: function(kind, button, event) {
      return { kind: kind, button: button, pageX: event.pageX, pageY: event.pageY };
    },

    // Tab moves the page's focus out of the picture (to the page's own controls), so that the
    // keyboard alone can reach everything; the programs give it no meaning (no widget of theirs
    // takes the focus), so it is not theirs to see.
    TAB: 9,

    onKeyDown: function(event) {
      if (event.keyCode === webInput.TAB) {
        return;
      }
      // A key down that is let through brings its keypress, and with it the character typed;
      // Backspace never does, so it stays in the picture and does not take the page back.
      if (!webInput.typesCharacters || event.keyCode === 8) {
        event.preventDefault();
      }
      var record = webInput.key(webInput.KEY_DOWN, event);
      webInput.keyAwaitingCharacter = record;
      webInput.heldKeys[record.keyCode + ':' + record.location] = record;
      webInput.push(record);
    },

    onKeyPress: function(event) {
      event.preventDefault();
      // The browser tells the typed character only here; the key down, still in the queue,
      // carries it to the program.
      if (webInput.keyAwaitingCharacter !== null) {
        webInput.keyAwaitingCharacter.character = event.charCode | 0;
        webInput.keyAwaitingCharacter = null;
      }
    },

    onKeyUp: function(event) {
      if (event.keyCode === webInput.TAB) {
        return;
      }
      event.preventDefault();
      var record = webInput.key(webInput.KEY_UP, event);
      delete webInput.heldKeys[record.keyCode + ':' + record.location];
      webInput.push(record);
    },

    // The page no longer has the keyboard, so its releases will not come: every held key is
    // released now, and no modifier stays held.
    releaseHeldKeys: function() {
      for (var name in webInput.heldKeys) {
        var held = webInput.heldKeys[name];
        webInput.push({ kind: webInput.KEY_UP, keyCode: held.keyCode, location: held.location,
                        character: 0 });
      }
      webInput.heldKeys = {};
    },

    onUnload: function() {
      // A closed page ends the program as a closed window does, in one last pass. Newer
      // emscripten keeps the loop in MainLoop, older ones in Browser.mainLoop.
      var loop = typeof MainLoop !== 'undefined' ? MainLoop : Browser.mainLoop;
      if (loop.runner) {
        webInput.push({ kind: webInput.QUIT });
        loop.runner();
      }
    },

    onMouseDown: function(event) {
      event.preventDefault();
      webInput.heldButtons[event.button] = true;
      webInput.push(webInput.mouse(webInput.BUTTON_DOWN, event.button, event));
    },

    onMouseUp: function(event) {
      event.preventDefault();
      if (!webInput.heldButtons[event.button]) {
        return;
      }
      webInput.heldButtons[event.button] = false;
      webInput.push(webInput.mouse(webInput.BUTTON_UP, event.button, event));
    },

    onMouseMove: function(event) {
      event.preventDefault();
      webInput.push(webInput.mouse(webInput.MOUSE_MOTION, 0, event));
    },

    // A drag that leaves the canvas ends at its edge: the release outside would never come.
    onMouseOut: function(event) {
      event.preventDefault();
      for (var button = 0; button < 3; ++button) {
        if (webInput.heldButtons[button]) {
          webInput.heldButtons[button] = false;
          webInput.push(webInput.mouse(webInput.BUTTON_UP, button, event));
        }
      }
    },

    // A finger on the canvas is the left button: it goes down where the finger lands (the
    // pointer moves there first, as a mouse would have), follows the finger and comes up where
    // it leaves. Only the first finger counts; the default actions (scrolling, zooming, the
    // mouse events the browser would make up after a tap) are stopped.
    touchId: null,
    lastTouch: null,

    touchOf: function(event) {
      for (var i = 0; i < event.changedTouches.length; ++i) {
        if (event.changedTouches[i].identifier === webInput.touchId) {
          return event.changedTouches[i];
        }
      }
      return null;
    },

    onTouchStart: function(event) {
      event.preventDefault();
      if (webInput.touchId !== null) {
        return;
      }
      var touch = event.changedTouches[0];
      webInput.touchId = touch.identifier;
      webInput.heldButtons[0] = true;
      webInput.lastTouch = { pageX: touch.pageX, pageY: touch.pageY };
      webInput.push(webInput.mouse(webInput.MOUSE_MOTION, 0, touch));
      webInput.push(webInput.mouse(webInput.BUTTON_DOWN, 0, touch));
    },

    // A finger reports where it is a few times a frame, far apart on a quick swipe; a mouse
    // reports every few pixels. So the finger's way from its last place is given as motion at
    // most this many picture pixels apart, and a wall drawn with it has no gaps: every cell on
    // the line gets the motion that paints it (the smallest cells are 8 pixels).
    TOUCH_STEP: 3,

    onTouchMove: function(event) {
      event.preventDefault();
      var touch = webInput.touchOf(event);
      if (touch === null) {
        return;
      }
      var from = webInput.lastTouch;
      var canvas = Module['canvas'];
      var rect = canvas.getBoundingClientRect();
      var scale = rect.width > 0 ? canvas.width / rect.width : 1;
      var dx = touch.pageX - from.pageX;
      var dy = touch.pageY - from.pageY;
      var steps = Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) * scale / webInput.TOUCH_STEP);
      for (var i = 1; i < steps; ++i) {
        webInput.push(webInput.mouse(webInput.MOUSE_MOTION, 0,
                                     { pageX: from.pageX + dx * i / steps,
                                       pageY: from.pageY + dy * i / steps }));
      }
      webInput.lastTouch = { pageX: touch.pageX, pageY: touch.pageY };
      webInput.push(webInput.mouse(webInput.MOUSE_MOTION, 0, touch));
    },

    onTouchEnd: function(event) {
      event.preventDefault();
      var touch = webInput.touchOf(event);
      if (touch === null) {
        return;
      }
      webInput.touchId = null;
      if (webInput.heldButtons[0]) {
        webInput.heldButtons[0] = false;
        webInput.push(webInput.mouse(webInput.BUTTON_UP, 0, touch));
      }
    },

    // What the page's own controls give the program: a key pressed and released as the
    // keyboard gives it (with the character it types, 0 for none), and the pointer moved to a
    // point of the page, so that the keys that act on the cell under the pointer find it.
    // With shift, the left Shift key is held around the press, as a hand holds it.
    pressKey: function(keyCode, character, shift) {
      if (shift) {
        webInput.push({ kind: webInput.KEY_DOWN, keyCode: 16, location: 1, character: 0 });
      }
      webInput.push({ kind: webInput.KEY_DOWN, keyCode: keyCode | 0, location: 0,
                      character: character | 0 });
      webInput.push({ kind: webInput.KEY_UP, keyCode: keyCode | 0, location: 0, character: 0 });
      if (shift) {
        webInput.push({ kind: webInput.KEY_UP, keyCode: 16, location: 1, character: 0 });
      }
    },

    pointAt: function(pageX, pageY) {
      webInput.push({ kind: webInput.MOUSE_MOTION, button: 0, pageX: pageX, pageY: pageY });
    },

    clickAt: function(pageX, pageY) {
      webInput.pointAt(pageX, pageY);
      webInput.push({ kind: webInput.BUTTON_DOWN, button: 0, pageX: pageX, pageY: pageY });
      webInput.push({ kind: webInput.BUTTON_UP, button: 0, pageX: pageX, pageY: pageY });
    },

    // Each turn of the wheel is a press and release of its button; a turn that is not up (a
    // sideways one too) counts as down.
    onWheel: function(event) {
      event.preventDefault();
      var button = event.deltaY < 0 ? webInput.WHEEL_UP : webInput.WHEEL_DOWN;
      webInput.push(webInput.mouse(webInput.BUTTON_DOWN, button, event));
      webInput.push(webInput.mouse(webInput.BUTTON_UP, button, event));
    },
  },

  web_listenToPage__deps: ['$webInput', '$Browser'],
  web_listenToPage: function() {
    if (webInput.listeningToPage) {
      return;
    }
    webInput.listeningToPage = true;
    var keyboard = Module['keyboardListeningElement'] || document;
    keyboard.addEventListener('keydown', webInput.onKeyDown);
    keyboard.addEventListener('keypress', webInput.onKeyPress);
    keyboard.addEventListener('keyup', webInput.onKeyUp);
    window.addEventListener('blur', webInput.releaseHeldKeys);
    document.addEventListener('visibilitychange', webInput.releaseHeldKeys);
    // pagehide, not unload, which would keep the page out of the back/forward cache: a page
    // kept there goes on where it was when it comes back.
    window.addEventListener('pagehide', function(event) {
      if (!event.persisted) {
        webInput.onUnload();
      }
    });
    // What reached the page after the program ended is not for the program started again.
    Module['dropInput'] = function() { webInput.queue.length = 0; };
    Module['pressKey'] = webInput.pressKey;
    Module['pointAt'] = webInput.pointAt;
    Module['clickAt'] = webInput.clickAt;
  },

  web_listenToCanvas__deps: ['$webInput'],
  web_listenToCanvas: function() {
    if (webInput.listeningToCanvas) {
      return;
    }
    webInput.listeningToCanvas = true;
    var canvas = Module['canvas'];
    canvas.addEventListener('mousedown', webInput.onMouseDown, true);
    canvas.addEventListener('mouseup', webInput.onMouseUp, true);
    canvas.addEventListener('mousemove', webInput.onMouseMove, true);
    canvas.addEventListener('mouseout', webInput.onMouseOut, true);
    canvas.addEventListener('wheel', webInput.onWheel, true);
    canvas.addEventListener('touchstart', webInput.onTouchStart, { capture: true, passive: false });
    canvas.addEventListener('touchmove', webInput.onTouchMove, { capture: true, passive: false });
    canvas.addEventListener('touchend', webInput.onTouchEnd, { capture: true, passive: false });
    canvas.addEventListener('touchcancel', webInput.onTouchEnd, { capture: true, passive: false });
  },

  web_letKeysTypeCharacters__deps: ['$webInput'],
  web_letKeysTypeCharacters: function(allowed) {
    webInput.typesCharacters = allowed !== 0;
  },

  // Takes the first waiting event into fields (kind, key code, location, character, button,
  // x, y) and gives its kind, or 0 when none waits. The position is the canvas pixel under the
  // pointer, read from the canvas's place on the page as it is now.
  web_takeEvent__deps: ['$webInput'],
  web_takeEvent: function(fields) {
    var record = webInput.queue.shift();
    if (record === undefined) {
      return 0;
    }
    var at = fields >> 2;
    HEAP32[at] = record.kind;
    HEAP32[at + 1] = record.keyCode | 0;
    HEAP32[at + 2] = record.location | 0;
    HEAP32[at + 3] = record.character | 0;
    HEAP32[at + 4] = record.button | 0;
    HEAP32[at + 5] = 0;
    HEAP32[at + 6] = 0;
    if (record.pageX !== undefined) {
      var canvas = Module['canvas'];
      var rect = canvas.getBoundingClientRect();
      // The canvas may be shown larger or smaller than its pixels.
      HEAP32[at + 5] = (record.pageX - (window.scrollX + rect.left)) * (canvas.width / rect.width);
      HEAP32[at + 6] = (record.pageY - (window.scrollY + rect.top)) * (canvas.height / rect.height);
    }
    return record.kind;
  },

  web_eventsWaiting__deps: ['$webInput'],
  web_eventsWaiting: function() {
    return webInput.queue.length > 0 ? 1 : 0;
  },

  web_queuePushedMarker__deps: ['$webInput'],
  web_queuePushedMarker: function() {
    webInput.push({ kind: webInput.PUSHED });
  },
});
