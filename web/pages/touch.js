// The page's own controls for every action the programs give a key: buttons that press the
// same keys the keyboard would, large enough for a finger, usable from the keyboard too. The
// keys that act on the cell under the pointer (start, goal, the agent) arm a mode instead: the
// next cell tapped or clicked, or chosen with the arrow keys and Enter, gets it, and that tap
// paints nothing. The program sees the same events either way (Module.pressKey, pointAt and
// clickAt of browser_events.js).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const program = document.body.dataset.program;

  // Key codes and the characters they type, as the browser gives them; the explorer's come
  // from its key table (explorer_keys.js, made by the build).
  const EXPLORER = window.pathdemoExplorerKeys ??
    { codes: {}, names: {}, steps: [], rules: [], pan: [] };
  const KEYS = { s: [83, 115], g: [71, 103], d: [68, 100], space: [32, 32], ...EXPLORER.codes };
  function digit(n) {
    return [48 + n, 48 + n];
  }

  // The demos' grey of a brush weight (weight 1 white, 28 darker a step).
  function terrainGrey(weight) {
    const g = Math.max(0, 255 - (weight - 1) * 28);
    return `rgb(${g}, ${g}, ${g})`;
  }
  // Black on a light swatch, white on a dark one.
  function inkOn(colour) {
    const [r, g, b] = colour.match(/\d+/g).map(Number);
    return 0.299 * r + 0.587 * g + 0.114 * b > 140 ? '#000' : '#fff';
  }
  const STEALTH_LEVELS = ['rgb(11, 81, 19)', 'rgb(33, 155, 44)', 'rgb(114, 218, 124)',
                          'rgb(119, 84, 59)', 'rgb(128, 128, 128)', 'rgb(0, 0, 0)'];

  // The row of buttons drawn in the picture, 128 pixels wide each at the foot of the window;
  // in the explorer's the buttons that would reach the brush's swatch (at 750) go on past the
  // grid, from the panel's left edge.
  const BUTTON_ROW_Y = 568;
  const BUTTON_WIDTH = 128;
  const SWATCH_LEFT = 750;
  const PANEL_X = 808;
  function pictureButtons(labels) {
    const perSide = Math.floor(SWATCH_LEFT / BUTTON_WIDTH);
    return labels.map((label, i) => ({
      label,
      x: (i < perSide ? i * BUTTON_WIDTH : PANEL_X + (i - perSide) * BUTTON_WIDTH) +
         BUTTON_WIDTH / 2 }));
  }

  const DEMO_BRUSHES = Array.from({ length: 10 }, (_, n) => ({
    key: n, title: `weight ${n + 1}${n === 9 ? ' (wall)' : ''}`, colour: terrainGrey(n + 1) }));
  const PROGRAMS = {
    demo: {
      cell: 24, columns: 32, rows: 20,
      brushes: { name: 'Brush', items: DEMO_BRUSHES },
      places: [{ label: 'Start', key: 's', hint: 'the start' },
               { label: 'Goal', key: 'g', hint: 'the goal' }],
      buttons: pictureButtons(['Go!', 'Slower', 'Faster', 'Clear']),
    },
    stealth_demo: {
      cell: 8, columns: 100, rows: 75,
      toggles: [{ label: 'Edit mode', key: 'd' }],
      brushes: { name: 'Level', items: STEALTH_LEVELS.map((colour, n) => ({
        key: n, title: n === 5 ? 'walls (level 24)' : `level ${(n + 1) * 4}`, colour })) },
      places: [{ label: 'Agent', key: 's', hint: 'the agent' },
               { label: 'Goal', key: 'g', hint: 'the goal' }],
      keys: [{ label: 'Plan and walk', key: 'space' }],
    },
    search_explorer: {
      cell: 24, columns: 32, rows: 20,
      brushes: { name: 'Brush', items: DEMO_BRUSHES },
      places: [{ label: 'Start', key: 's', hint: 'the start' },
               { label: 'Goal', key: 'g', hint: 'the goal' }],
      buttons: pictureButtons(['Direction', 'Distance', 'A*', 'Dijkstra', 'Breadth', 'Weighted',
                               'Open', 'Save']),
      rules: EXPLORER.rules,
      pan: EXPLORER.pan,
      keys: EXPLORER.steps,
    },
  };
  const layout = PROGRAMS[program] ?? PROGRAMS.demo;

  const KEY_NAMES = { space: 'Space', ...EXPLORER.names };

  function press(key) {
    if (window.Module && Module.pressKey) {
      Module.pressKey(key[0], key[1], key[2]);
    }
  }

  // A point of the page at the centre of a picture pixel, as the canvas is shown now.
  function pagePoint(x, y) {
    const rect = canvas.getBoundingClientRect();
    return [window.scrollX + rect.left + (x + 0.5) * rect.width / canvas.width,
            window.scrollY + rect.top + (y + 0.5) * rect.height / canvas.height];
  }

  // Where the grid's cells are on the picture. The explorer draws its grid at any zoom and
  // pan, so there the program says; the demos' cells are always the layout's.
  const view = {
    asked: () => program === 'search_explorer' && window.Module && Module._web_viewCellAt &&
      Module._web_viewColumns() > 0,
    columns: () => (view.asked() ? Module._web_viewColumns() : layout.columns),
    rows: () => (view.asked() ? Module._web_viewRows() : layout.rows),
    side: () => (view.asked() ? Module._web_viewCellPixels() : layout.cell),
    left: (x) => (view.asked() ? Module._web_viewCellLeft(x) : x * layout.cell),
    top: (y) => (view.asked() ? Module._web_viewCellTop(y) : y * layout.cell),
    // The cell under a picture pixel, or null.
    at(x, y) {
      if (view.asked()) {
        const cell = Module._web_viewCellAt(Math.floor(x), Math.floor(y));
        return cell < 0 ? null : [cell % 65536, Math.floor(cell / 65536)];
      }
      return x >= 0 && y >= 0 && x < layout.columns * layout.cell && y < layout.rows * layout.cell
        ? [Math.floor(x / layout.cell), Math.floor(y / layout.cell)] : null;
    },
  };

  function cellCentre(cell) {
    const side = view.side();
    return pagePoint(view.left(cell[0]) + side / 2 - 0.5, view.top(cell[1]) + side / 2 - 0.5);
  }

  // The picture pixel under a point of the page.
  function picturePixel(pageX, pageY) {
    const rect = canvas.getBoundingClientRect();
    return [(pageX - window.scrollX - rect.left) * canvas.width / rect.width,
            (pageY - window.scrollY - rect.top) * canvas.height / rect.height];
  }

  // The cell of a point of the page, held inside the grid.
  function cellAt(pageX, pageY) {
    const [x, y] = picturePixel(pageX, pageY);
    const cell = view.at(x, y);
    if (cell !== null) {
      return cell;
    }
    const side = layout.cell;
    return [Math.min(view.columns() - 1, Math.max(0, Math.floor(x / side))),
            Math.min(view.rows() - 1, Math.max(0, Math.floor(y / side)))];
  }

  function insideGrid(pageX, pageY) {
    return view.at(...picturePixel(pageX, pageY)) !== null;
  }

  function button(label, title, action) {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = label;
    if (title) {
      element.title = title;
      element.setAttribute('aria-label', `${label}: ${title}`);
    }
    element.addEventListener('click', action);
    return element;
  }

  function group(name) {
    const element = document.createElement('div');
    element.className = 'control-group';
    element.setAttribute('role', 'group');
    element.setAttribute('aria-label', name);
    const heading = document.createElement('span');
    heading.className = 'control-name';
    heading.textContent = name;
    heading.setAttribute('aria-hidden', 'true');
    element.appendChild(heading);
    return element;
  }

  const panel = document.createElement('section');
  panel.id = 'touch-controls';
  panel.setAttribute('aria-label', 'Controls');
  const hint = document.createElement('p');
  hint.id = 'place-hint';
  hint.setAttribute('aria-live', 'polite');

  // The cell the keyboard chooses, shown over the picture while a mode is armed.
  const cursor = document.createElement('div');
  cursor.id = 'cell-cursor';
  cursor.hidden = true;
  let cursorCell = [Math.floor(layout.columns / 2), Math.floor(layout.rows / 2)];

  // The chooser's cell held inside the grid shown (another grid may have opened meanwhile).
  function heldCell([x, y]) {
    return [Math.min(view.columns() - 1, Math.max(0, x)), Math.min(view.rows() - 1, Math.max(0, y))];
  }

  function showCursor() {
    const rect = canvas.getBoundingClientRect();
    const host = canvas.offsetParent.getBoundingClientRect();
    const scale = rect.width / canvas.width;
    cursorCell = heldCell(cursorCell);
    cursor.style.left = `${rect.left - host.left + view.left(cursorCell[0]) * scale}px`;
    cursor.style.top = `${rect.top - host.top + view.top(cursorCell[1]) * scale}px`;
    cursor.style.width = cursor.style.height = `${view.side() * scale}px`;
    cursor.hidden = false;
  }

  // The mode armed: what the next chosen cell gets, and its button.
  let armed = null;

  function disarm() {
    if (armed !== null) {
      armed.element.setAttribute('aria-pressed', 'false');
    }
    armed = null;
    cursor.hidden = true;
    hint.textContent = '';
  }

  function arm(mode, element) {
    const again = armed !== null && armed.element === element;
    disarm();
    if (again) {
      return;
    }
    armed = { mode, element };
    element.setAttribute('aria-pressed', 'true');
    hint.textContent = `Tap or click the cell for ${mode.hint}, or choose it with the arrow ` +
      'keys and press Enter (Escape leaves).';
    showCursor();
  }

  // The chosen cell gets what the armed mode gives: the pointer goes there and the key is
  // pressed, or (painting from the keyboard) the cell is clicked.
  function apply(cell) {
    cursorCell = cell;
    const [x, y] = cellCentre(cell);
    if (armed.mode.paint) {
      Module.clickAt(x, y);
      showCursor();
      return;
    }
    Module.pointAt(x, y);
    press(KEYS[armed.mode.key]);
    disarm();
  }

  function onArmedKey(event) {
    if (armed === null) {
      return;
    }
    const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    if (moves[event.key]) {
      const [dx, dy] = moves[event.key];
      cursorCell = heldCell([cursorCell[0] + dx, cursorCell[1] + dy]);
      showCursor();
    } else if (event.key === 'Enter') {
      apply(cursorCell);
    } else if (event.key === 'Escape') {
      disarm();
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  }

  // A tap or click on the grid while a mode is armed chooses the cell and reaches the program
  // as nothing else; the release that follows is not the program's either.
  function onArmedPress(event) {
    if (armed === null || event.target !== canvas) {
      return;
    }
    const point = event.changedTouches ? event.changedTouches[0] : event;
    if (!insideGrid(point.pageX, point.pageY)) {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    apply(cellAt(point.pageX, point.pageY));
  }

  // The explorer's touch modes: a finger paints (Paint) or shows the figures of the cell it
  // taps (Inspect). While a search is shown a tap in Paint inspects too, since painting would
  // drop the search, until Paint is chosen again to paint over it.
  let touchMode = 'paint';
  let paintOverTrace = false;
  const modeButtons = {};
  function traceShown() {
    return document.querySelector('#panel-first [data-section="step"]') !== null;
  }
  function setTouchMode(mode) {
    touchMode = mode;
    paintOverTrace = mode === 'paint' && traceShown();
    for (const [name, element] of Object.entries(modeButtons)) {
      element.setAttribute('aria-pressed', String(name === mode));
    }
    hint.textContent = '';
  }
  function onTouchInspect(event) {
    if (program !== 'search_explorer' || armed !== null || event.target !== canvas) {
      return;
    }
    // While prediction asks, a tap answers: the program takes it as a click.
    if (Module._web_predicting && Module._web_predicting()) {
      return;
    }
    const point = event.changedTouches[0];
    if (!insideGrid(point.pageX, point.pageY)) {
      return;
    }
    if (!traceShown()) {
      paintOverTrace = false;
    }
    const guarded = touchMode === 'paint' && traceShown() && !paintOverTrace;
    if (touchMode !== 'inspect' && !guarded) {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    cursorCell = cellAt(point.pageX, point.pageY);
    Module.pointAt(...cellCentre(cursorCell));
    hint.textContent = guarded ? 'A search is shown: the tap shows the cell\'s figures and ' +
      'paints nothing. Tap Paint to paint over it (the search is then dropped).' : '';
  }

  // The pointer's last cell, where the keyboard's choosing starts.
  function followPointer(event) {
    const point = event.changedTouches ? event.changedTouches[0] : event;
    if (insideGrid(point.pageX, point.pageY)) {
      cursorCell = cellAt(point.pageX, point.pageY);
    }
  }

  function build() {
    for (const toggle of layout.toggles ?? []) {
      const g = group('Mode');
      const element = button(toggle.label, `key ${toggle.key}`, () => {
        press(KEYS[toggle.key]);
        element.setAttribute('aria-pressed',
          element.getAttribute('aria-pressed') === 'true' ? 'false' : 'true');
      });
      element.setAttribute('aria-pressed', 'false');
      // The key typed on the picture turns it too.
      canvas.addEventListener('keydown', (event) => {
        if (event.key === toggle.key && !event.repeat) {
          element.setAttribute('aria-pressed',
            element.getAttribute('aria-pressed') === 'true' ? 'false' : 'true');
        }
      });
      g.appendChild(element);
      panel.appendChild(g);
    }

    const brushes = group(layout.brushes.name);
    const brushButtons = layout.brushes.items.map((item) => {
      const element = button(String(item.key), `${item.title}, key ${item.key}`, () => {
        press(digit(item.key));
        choose(item.key);
      });
      element.className = 'swatch';
      element.style.setProperty('--swatch', item.colour);
      element.style.setProperty('--swatch-ink', inkOn(item.colour));
      element.setAttribute('aria-pressed', 'false');
      brushes.appendChild(element);
      return element;
    });
    function choose(n) {
      brushButtons.forEach((element, i) => element.setAttribute('aria-pressed', String(i === n)));
    }
    // The demos start with brush 0, or the brush of the link's lesson (its weight, 1 to 10:
    // the key one less); the stealth map's brush starts at level 1, of no key.
    const linked = /[#&]brush=(\d+(?:\.\d+)?)(?:&|$)/.exec(location.hash);
    const linkedKey = linked ? Math.round(Number(linked[1])) - 1 : -1;
    choose(program === 'stealth_demo' ? -1
      : linkedKey >= 0 && linkedKey < brushButtons.length ? linkedKey : 0);
    canvas.addEventListener('keydown', (event) => {
      if (/^[0-9]$/.test(event.key) && Number(event.key) < brushButtons.length) {
        choose(Number(event.key));
      }
    });
    panel.appendChild(brushes);

    if (program === 'search_explorer') {
      const modes = group('Touch');
      for (const [mode, label, title] of [
        ['paint', 'Paint', 'a finger paints with the brush'],
        ['inspect', 'Inspect', 'a tap shows the cell\'s figures']]) {
        const element = button(label, title, () => setTouchMode(mode));
        element.setAttribute('aria-pressed', String(mode === touchMode));
        modeButtons[mode] = element;
        modes.appendChild(element);
      }
      panel.appendChild(modes);
    }

    const places = group('Place');
    for (const place of layout.places) {
      const element = button(place.label, `key ${place.key} at a cell`, () => arm(place, element));
      element.setAttribute('aria-pressed', 'false');
      element.addEventListener('keydown', onArmedKey);
      places.appendChild(element);
    }
    const paint = button('Paint a cell', 'with the keyboard: arrow keys and Enter', () =>
      arm({ paint: true, hint: 'painting (Enter paints it, and again)' }, paint));
    paint.setAttribute('aria-pressed', 'false');
    paint.addEventListener('keydown', onArmedKey);
    places.appendChild(paint);
    panel.appendChild(places);

    if (layout.buttons) {
      const row = group('Buttons');
      for (const entry of layout.buttons) {
        row.appendChild(button(entry.label, 'the button in the picture', () => {
          disarm();
          Module.clickAt(...pagePoint(entry.x, BUTTON_ROW_Y));
        }));
      }
      panel.appendChild(row);
    }
    const keyRows = [[program === 'search_explorer' ? 'Steps' : 'Route', layout.keys],
                     ['Rules', layout.rules], ['Pan', layout.pan]];
    for (const [name, entries] of keyRows) {
      if (!entries) {
        continue;
      }
      const row = group(name);
      for (const entry of entries) {
        const element = button(entry.label, `${entry.name ? entry.name + ', ' : ''}key ` +
                               (KEY_NAMES[entry.key] ?? entry.key), () => press(KEYS[entry.key]));
        element.setAttribute('aria-keyshortcuts', KEY_NAMES[entry.key] ?? entry.key);
        if (name === 'Pan') {
          // Off until the panel says part of the grid is out of view.
          element.dataset.pan = '';
          element.disabled = true;
        }
        row.appendChild(element);
      }
      panel.appendChild(row);
    }
    panel.appendChild(hint);

    // The page ships the same controls, built from this code when the site is built, so that
    // it is laid out with them from its first paint: these take their place.
    const shipped = document.getElementById('touch-controls');
    if (shipped !== null) {
      shipped.replaceWith(panel);
    } else {
      canvas.insertAdjacentElement('afterend', panel);
    }
    canvas.insertAdjacentElement('afterend', cursor);
    const host = canvas.parentElement;
    host.addEventListener('mousedown', onArmedPress, true);
    host.addEventListener('touchstart', onArmedPress, { capture: true, passive: false });
    host.addEventListener('touchstart', onTouchInspect, { capture: true, passive: false });
    canvas.addEventListener('mousemove', followPointer);
    canvas.addEventListener('touchstart', followPointer, { passive: true });
    window.addEventListener('resize', () => { if (armed !== null) { showCursor(); } });
  }

  // Built once the program's script has run, so that its code is compiling meanwhile.
  document.addEventListener('DOMContentLoaded', build);
})();
