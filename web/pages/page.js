// The page around one program: hands emscripten the canvas, says when the program has ended,
// on the stealth page keeps the map in the browser's storage, and on the explorer's its grid
// file.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const stealthPage = document.getElementById('open-map') !== null;
  const explorerPage = document.body.dataset.program === 'search_explorer';

  // The desktop program's file and its size.
  const MAP_FILE = '/map';
  const MAP_BYTES = 180000;
  const STORED_MAP = 'stealth_demo/map';
  // Counts the maps kept in this browser, so that a tab can tell when another one kept a map
  // after this one loaded its own.
  const STORED_REVISION = 'stealth_demo/map-revision';
  const MAP_BEFORE_OPEN = 'stealth_demo/map-before-open';
  // Why the map before is kept aside: 'map' when a map was opened over it, else a file that is
  // not a map was.
  const MAP_ASIDE_FOR = 'stealth_demo/map-aside-for';
  const OPENED_MAP = 'stealth_demo/opened-map';

  // In another site's frame (a course page) the browser may refuse the page its storage; it
  // then keeps its files for as long as it is open, in these stand-ins, and says so.
  let storageRefused = '';
  function reachableStorage(name) {
    try {
      return window[name];
    } catch (error) {
      storageRefused = error.message;
      const items = new Map();
      return {
        getItem: (key) => (items.has(key) ? items.get(key) : null),
        setItem: (key, value) => { items.set(key, String(value)); },
        removeItem: (key) => { items.delete(key); },
      };
    }
  }
  const localStorage = reachableStorage('localStorage');
  const sessionStorage = reachableStorage('sessionStorage');

  let running = false;
  let lastError = '';
  // The revision of the kept map this tab's map comes from.
  let mapRevision = 0;
  // Said with the running status: what the page could not put back from storage.
  // Said in the page's words: the browser's own text of the refusal names its internals.
  let notice = storageRefused && (stealthPage || explorerPage)
    ? 'This browser keeps nothing for this page here (it does so in some frames of other ' +
      'sites): the ' + (stealthPage ? 'map' : 'grid file') + ' lasts only while the page is ' +
      'open, and a reload starts afresh.'
    : '';

  function setState(state, text) {
    document.body.dataset.state = state;
    status.textContent = text;
  }

  function loading() {
    return document.body.dataset.state === 'loading';
  }

  // A file of the program that never arrived (its .js, .wasm or .data), or that could not be
  // prepared: said on the page, which would otherwise wait for the program for ever.
  function failLoading(what) {
    if (loading()) {
      running = false;
      setState('failed', 'The program could not be loaded: ' + what +
        '. Reload the page to try again.');
    }
  }

  function fileName(url) {
    return decodeURIComponent(new URL(url, location.href).pathname.split('/').pop());
  }

  window.addEventListener('error', function (event) {
    if (event.target instanceof HTMLScriptElement) {
      failLoading('downloading ' + fileName(event.target.src) + ' failed');
    } else if (event.message) {
      // The data file's download throws from its request's handler, naming its address.
      const file = /[^\s/]+\.data\b/.exec(event.message);
      const text = event.message.replace(/^Uncaught (Error: )?/, '');
      failLoading(file ? 'downloading ' + file[0] + ' failed (' + text + ')' : text);
    }
  }, true);
  window.addEventListener('unhandledrejection', function (event) {
    const reason = event.reason;
    failLoading(String(reason && reason.message ? reason.message : reason));
  });

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) {
      bytes[i] = binary.charCodeAt(i);
    }
    return bytes;
  }

  function showMapMessage(text) {
    const message = document.getElementById('map-message');
    message.textContent = text;
    message.hidden = false;
    return message;
  }

  // The map file as the program last wrote it, or null before it has written one.
  function mapInFileSystem() {
    try {
      return Module.FS.readFile(MAP_FILE);
    } catch (error) {
      return null;
    }
  }

  function storedRevision() {
    return Number(localStorage.getItem(STORED_REVISION)) || 0;
  }

  function tellNewerMap() {
    showMapMessage('Another tab of this page has kept a newer map. This tab no longer keeps ' +
      'its map, so as not to replace that one: reload the page to go on with the newer map ' +
      '(download this one first to keep it as a file).');
  }

  // Saves the running program's map (as it saves at Escape) and keeps the file in storage,
  // unless another tab kept a map after this one loaded its own. Storage is written
  // synchronously, so this also holds when the page is going away.
  function keepMap() {
    if (running) {
      Module._web_saveStealthMap();
    }
    const bytes = mapInFileSystem();
    if (bytes === null) {
      return;
    }
    try {
      const text = toBase64(bytes);
      const revision = storedRevision();
      if (text === localStorage.getItem(STORED_MAP)) {
        mapRevision = revision;
        return;
      }
      if (revision !== mapRevision) {
        tellNewerMap();
        return;
      }
      localStorage.setItem(STORED_MAP, text);
      localStorage.setItem(STORED_REVISION, String(revision + 1));
      mapRevision = revision + 1;
    } catch (error) {
      showMapMessage('The map could not be kept in this browser: ' + error.message);
    }
  }

  function describeBadMap(name, size) {
    const read = size < MAP_BYTES
      ? 'the ' + Math.floor(size / 24) + ' whole cell records it holds were loaded and the ' +
        'other cells are blank'
      : 'its first ' + MAP_BYTES + ' bytes were loaded and the rest was not read';
    return '"' + name + '" is not a map of this program: a map holds ' + MAP_BYTES +
      ' bytes, this file ' + size + '. It was read as the program reads any file: ' + read +
      '. ';
  }

  // The message, with a button that brings back the map kept aside when a file that is not a
  // map was opened.
  function offerRestore(text) {
    const message = showMapMessage(text + 'The map you had before is kept aside. ');
    const restore = document.createElement('button');
    restore.type = 'button';
    restore.id = 'restore-map';
    restore.textContent = 'Restore it';
    restore.addEventListener('click', restoreMapBeforeOpen);
    message.appendChild(restore);
  }

  // The file chosen with #open-map starts the program afresh with it as its map, as the
  // desktop program starts with a map file in its folder. Beyond its first record-sized block
  // the program reads nothing, so only that is read, and one byte more keeps a long file long:
  // a file of any size opens.
  function openMap(file) {
    file.slice(0, MAP_BYTES + 1).arrayBuffer().then(function (buffer) {
      keepMap();
      try {
        keepMapAside(file.size === MAP_BYTES);
        sessionStorage.setItem(OPENED_MAP, JSON.stringify(
          { name: file.name, size: file.size, bytes: toBase64(new Uint8Array(buffer)) }));
      } catch (error) {
        showMapMessage('"' + file.name + '" could not be opened: ' + error.message);
        return;
      }
      running = false;
      location.reload();
    }, function (error) {
      showMapMessage('"' + file.name + '" could not be read: ' + error.message);
    });
  }

  // The map kept aside is the learner's last own map. Opening any file puts the map shown
  // aside, unless the map shown was itself read from a file that is not a map: the one aside
  // before then stays.
  function keepMapAside(openingAMap) {
    const stored = localStorage.getItem(STORED_MAP);
    const aside = localStorage.getItem(MAP_BEFORE_OPEN);
    const shownIsNotAMap = aside !== null && localStorage.getItem(MAP_ASIDE_FOR) !== 'map';
    if (stored === null && !shownIsNotAMap) {
      return;
    }
    if (!shownIsNotAMap) {
      localStorage.setItem(MAP_BEFORE_OPEN, stored);
    }
    localStorage.setItem(MAP_ASIDE_FOR, openingAMap ? 'map' : 'not-a-map');
  }

  function dropMapAside() {
    localStorage.removeItem(MAP_BEFORE_OPEN);
    localStorage.removeItem(MAP_ASIDE_FOR);
  }

  function restoreMapBeforeOpen() {
    const before = localStorage.getItem(MAP_BEFORE_OPEN);
    if (before === null) {
      return;
    }
    sessionStorage.setItem(OPENED_MAP, JSON.stringify(
      { name: 'the map before', size: MAP_BYTES, bytes: before, restored: true }));
    running = false;
    location.reload();
  }

  // This tab's map, which is the kept one unless another tab has kept a newer one.
  function downloadMap() {
    keepMap();
    const bytes = mapInFileSystem();
    if (bytes === null) {
      showMapMessage('There is no map yet: the program writes one when it ends or when ' +
        'the page is hidden.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'map';
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  // Before main runs: the opened or the kept map goes where the program reads "map". Storage
  // that cannot be read is said on the page, and the program starts from a blank map.
  function placeMap() {
    mapRevision = storedRevision();
    const opened = sessionStorage.getItem(OPENED_MAP);
    sessionStorage.removeItem(OPENED_MAP);
    if (opened !== null) {
      let file;
      try {
        file = JSON.parse(opened);
        Module.FS.writeFile(MAP_FILE, fromBase64(file.bytes));
      } catch (error) {
        showMapMessage('The file opened could not be handed to the program (' + error.message +
          '): it starts from a blank map.');
        return;
      }
      if (file.restored) {
        dropMapAside();
      } else if (file.size === MAP_BYTES) {
        if (localStorage.getItem(MAP_BEFORE_OPEN) !== null) {
          offerRestore('"' + file.name + '" is open in place of the map you had. ');
        }
      } else if (file.size !== MAP_BYTES) {
        if (localStorage.getItem(MAP_BEFORE_OPEN) !== null) {
          offerRestore(describeBadMap(file.name, file.size));
        } else {
          showMapMessage(describeBadMap(file.name, file.size));
        }
      }
      return;
    }
    // A map opened over the learner's is offered back only right after; a file that is not a
    // map leaves the offer until the map is restored or a map is opened.
    if (localStorage.getItem(MAP_ASIDE_FOR) === 'map') {
      dropMapAside();
    } else if (localStorage.getItem(MAP_BEFORE_OPEN) !== null) {
      offerRestore('A file that is not a map was opened. ');
    }
    const stored = localStorage.getItem(STORED_MAP);
    if (stored !== null) {
      try {
        Module.FS.writeFile(MAP_FILE, fromBase64(stored));
      } catch (error) {
        showMapMessage('The map kept in this browser is damaged and was not loaded (' +
          error.message + '): the program starts from a blank map, which replaces it when ' +
          'it is kept.');
      }
    }
  }

  // The explorer's grid file, kept in this browser as the desktop keeps it in its folder: put
  // back before main runs, and kept whenever the program has written it (it writes only on
  // Save, through a file renamed into place, so a whole saved grid is all that is ever kept).
  // Save asks the page to keep the file at once (Module.keepGridNow), and a save the page
  // could not keep is no save. The file is also looked at after every pass of the program's
  // loop, by its identity first, so an idle page, whose loop rests, is never woken for it.
  const GRID_FILE = '/grid.txt';
  const STORED_GRID = 'search_explorer/grid.txt';
  // Counts the grids kept in this browser, as the stealth page counts its maps, so that a tab
  // can tell when another one kept a grid after this one's.
  const STORED_GRID_REVISION = 'search_explorer/grid-revision';
  let keptGrid = null;
  let gridRevision = 0;
  let seenGrid = null;

  // The file's node, size and time of change: a save renames a new file into place.
  function gridIdentity() {
    try {
      const stat = Module.FS.stat(GRID_FILE);
      return stat.ino + ':' + stat.size + ':' + new Date(stat.mtime).getTime();
    } catch (error) {
      return null;
    }
  }

  function storedGridRevision() {
    return Number(localStorage.getItem(STORED_GRID_REVISION)) || 0;
  }

  // One line right under the picture, where it is seen without scrolling, with a button when
  // there is something to do about it.
  function showGridMessage(text, button) {
    let message = document.getElementById('grid-message');
    if (message === null) {
      message = document.createElement('p');
      message.id = 'grid-message';
      message.setAttribute('role', 'alert');
      canvas.insertAdjacentElement('afterend', message);
    }
    message.textContent = text;
    message.hidden = false;
    if (button) {
      const action = document.createElement('button');
      action.type = 'button';
      action.id = button.id;
      action.textContent = button.text;
      action.addEventListener('click', button.click);
      message.append(' ', action);
    }
  }

  function hideGridMessage() {
    const message = document.getElementById('grid-message');
    if (message !== null) {
      message.hidden = true;
    }
  }

  // The program's file goes back to what this browser keeps, so that Open reads only a grid
  // that was kept.
  function putBackKeptGrid() {
    try {
      if (keptGrid === null) {
        Module.FS.unlink(GRID_FILE);
      } else {
        Module.FS.writeFile(GRID_FILE, fromBase64(keptGrid));
      }
    } catch (error) {
      // Nothing there to take back.
    }
    seenGrid = gridIdentity();
  }

  // The newer grid another tab kept, into this tab's file and opened, as Open would.
  function loadNewerGrid() {
    keptGrid = localStorage.getItem(STORED_GRID);
    gridRevision = storedGridRevision();
    putBackKeptGrid();
    // The button goes with the message: the keys go back to the picture.
    hideGridMessage();
    canvas.focus();
    Module._web_openGrid();
    // The picture and the panel change at the next pass, which the resting loop would not make.
    Module.wakeLoop();
  }

  function offerNewerGrid() {
    showGridMessage('Another tab of this page has saved a newer grid.txt; this tab keeps it ' +
      'and saves nothing over it until you load it.',
    { id: 'load-grid', text: 'Load it', click: loadNewerGrid });
  }

  function placeGrid() {
    keptGrid = localStorage.getItem(STORED_GRID);
    gridRevision = storedGridRevision();
    if (keptGrid !== null) {
      try {
        Module.FS.writeFile(GRID_FILE, fromBase64(keptGrid));
      } catch (error) {
        notice = 'The grid file kept in this browser is damaged and was not put back (' +
          error.message + '): Open finds no grid file until one is saved.';
      }
    }
    seenGrid = gridIdentity();
  }

  // Keeps the file the program wrote; '' when it is kept, else why not, with the file put back
  // as it is kept and the reason beside the picture.
  function keepGrid() {
    let text;
    try {
      text = toBase64(Module.FS.readFile(GRID_FILE));
    } catch (error) {
      return '';
    }
    if (text === localStorage.getItem(STORED_GRID)) {
      keptGrid = text;
      gridRevision = storedGridRevision();
      return '';
    }
    if (storedGridRevision() !== gridRevision) {
      putBackKeptGrid();
      offerNewerGrid();
      return 'another tab of this page has saved a newer grid.txt';
    }
    try {
      localStorage.setItem(STORED_GRID, text);
      localStorage.setItem(STORED_GRID_REVISION, String(gridRevision + 1));
      gridRevision += 1;
      keptGrid = text;
      hideGridMessage();
      return '';
    } catch (error) {
      putBackKeptGrid();
      showGridMessage('grid.txt was not saved: this browser kept nothing (' + error.message +
        ').');
      return 'this browser kept nothing (' + error.message + ')';
    }
  }

  function keepGridIfWritten() {
    const identity = gridIdentity();
    if (identity !== seenGrid) {
      seenGrid = identity;
      keepGrid();
    }
  }

  // Held keys repeat only where the program turned key repeat on, as on the desktop.
  canvas.addEventListener('keydown', function (event) {
    if (event.repeat && !Module.keyRepeat) {
      event.stopImmediatePropagation();
    }
  }, true);
  // On the explorer's page Escape never ends the program: the lesson and the address stay
  // as they are, and the page says so.
  if (explorerPage) {
    canvas.addEventListener('keydown', function (event) {
      if (event.key === 'Escape') {
        event.stopImmediatePropagation();
        event.preventDefault();
        if (running) {
          status.textContent = 'Escape ends the desktop program; on this page the lesson ' +
            'stays as it is, and the address keeps it.';
        }
      }
    }, true);
  }
  // Keys typed into the picture do not scroll the page.
  canvas.addEventListener('keypress', function (event) { event.preventDefault(); });
  // Nor do the keys without a character, which have no keypress (the explorer steps with them).
  const PAGE_KEYS = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown',
                     'Home', 'End'];
  canvas.addEventListener('keydown', function (event) {
    if (PAGE_KEYS.includes(event.key)) {
      event.preventDefault();
    }
  });
  canvas.addEventListener('mousedown', function () { canvas.focus(); });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  // For whoever drives the page (the tests): how many inputs the canvas has received and how
  // many passes the program's loop had made by the last one (Module.passes); a pass after
  // that one has handled it.
  const inputs = { count: 0, passAtLast: 0 };
  ['mousemove', 'mousedown', 'mouseup', 'keydown', 'keyup'].forEach(function (type) {
    canvas.addEventListener(type, function () {
      inputs.count += 1;
      inputs.passAtLast = Module.passes || 0;
    }, true);
  });
  window.pathdemoInputs = inputs;

  window.Module = {
    // The name the program's messages give, as the desktop program's file name does.
    thisProgram: document.body.dataset.program,
    canvas: canvas,
    keyboardListeningElement: canvas,
    keyRepeat: false,
    preRun: stealthPage ? [placeMap] : explorerPage ? [placeGrid] : [],
    onRuntimeInitialized: function () {
      running = true;
      // A phone has no keys: its user taps the picture and the buttons under it.
      const touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
      // In a course page's frame the line shows only for a notice, which it then says alone.
      const framed = document.documentElement.dataset.embed !== undefined;
      setState('running', framed && notice ? notice : (touch
        ? 'Running. Tap or drag on the picture, and use the buttons under it.'
        : 'Running. Click the picture, then use the mouse and the keys, or the buttons.') +
        (notice ? ' ' + notice : ''));
      // A course page's frame hides the status line while the program runs, but not a notice,
      // which stays under the picture there.
      if (notice) {
        document.body.dataset.notice = '';
      }
      canvas.focus();
    },
    // After main: a program whose loop never started ended at start-up, and its one line says
    // why.
    postRun: [function () {
      if (!Module.loopStarted) {
        running = false;
        setState('failed', 'The program could not start: ' + lastError);
      }
    }],
    onProgramEnded: function (exitStatus) {
      running = false;
      if (stealthPage) {
        keepMap();
      }
      if (explorerPage) {
        keepGrid();
      }
      setState('ended', 'The program has ended' +
        (exitStatus !== 0 ? ' (status ' + exitStatus + ')' : ' (Escape ends it, as on the desktop)') +
        (stealthPage ? ', and its map is saved in this browser' : '') +
        '. Start it again with the button, or reload the page.');
    },
    // Starts the ended program afresh in this page, as the desktop program is started again:
    // from its start-up, with the map it saved (restart.js offers it).
    restartProgram: function () {
      if (running || document.body.dataset.state !== 'ended') {
        return;
      }
      running = true;
      setState('running', 'Running again.' + (notice ? ' ' + notice : ''));
      Module.dropInput();
      Module.callMain([]);
      canvas.focus();
    },
    // A program whose .wasm did not arrive or could not be prepared.
    onAbort: function (what) {
      failLoading((/fetch/.test(String(what)) ? 'downloading ' : 'preparing ') +
        document.body.dataset.program + '.wasm failed (' + what + ')');
    },
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      lastError = text;
      // What the page said of a failed load stays.
      if (document.body.dataset.state !== 'failed') {
        status.textContent = text;
      }
    },
  };

  if (explorerPage) {
    Module.onPass = keepGridIfWritten;
    Module.keepGridNow = function () {
      const why = keepGrid();
      seenGrid = gridIdentity();
      return why;
    };
    window.addEventListener('pagehide', keepGrid);
    window.addEventListener('storage', function (event) {
      if (event.key === STORED_GRID_REVISION && storedGridRevision() !== gridRevision) {
        offerNewerGrid();
      }
    });
  }

  if (stealthPage) {
    document.getElementById('open-map').addEventListener('change', function (event) {
      if (event.target.files.length > 0) {
        openMap(event.target.files[0]);
      }
    });
    document.getElementById('download-map').addEventListener('click', downloadMap);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') {
        keepMap();
      }
    });
    window.addEventListener('pagehide', keepMap);
    window.addEventListener('storage', function (event) {
      if (event.key === STORED_REVISION && storedRevision() !== mapRevision) {
        tellNewerMap();
      }
    });
  }
})();
