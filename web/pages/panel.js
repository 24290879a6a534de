// The explorer's page shows the parts of the program's picture that are pictures (its grid, or
// each search side by side) on the canvas, and writes the panel that the window draws beside
// them as the page's own text, from the same lines (web_panelText). Every page: the picture
// drawn with sharp pixels only where each picture pixel has at least one device pixel.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const explorerPage = document.body.dataset.program === 'search_explorer';
  // Where the canvas shows the picture: regions of the picture ([x, y, width, height]) and
  // where each is placed on the canvas. The tests compare through it.
  const shown = { width: canvas.width, height: canvas.height,
                  placed: [{ x: 0, y: 0, width: canvas.width, height: canvas.height,
                             dx: 0, dy: 0 }] };
  window.pathdemoPicture = shown;

  // Sharp pixels where the picture is shown at one device pixel per pixel or more; below that
  // nearest-neighbour drops whole grid lines, so it is drawn smooth.
  function chooseRendering() {
    const rect = canvas.getBoundingClientRect();
    if (rect.width === 0 || canvas.width === 0) {
      return;
    }
    const scale = rect.width * (window.devicePixelRatio || 1) / canvas.width;
    canvas.style.imageRendering = scale >= 1 ? 'pixelated' : 'auto';
  }
  if (window.ResizeObserver) {
    new ResizeObserver(chooseRendering).observe(canvas);
  }
  window.addEventListener('resize', chooseRendering);

  if (!explorerPage) {
    return;
  }
  const panel = document.getElementById('panel');
  const first = document.getElementById('panel-first');
  const second = document.getElementById('panel-second');
  const panes = document.getElementById('panel-panes');
  const help = document.getElementById('panel-help-lines');
  // The searches side by side, two by two where two fit across (each at least 320 px, a cell
  // of 10 px), else one above the other.
  const TILE_GAP = 8;
  const TWO_ACROSS = 2 * 320 + TILE_GAP;
  // Two by two is held to the screen's height (a phone on its side), so it needs the room in
  // both directions.
  function twoFitAcross() {
    const high = regions.length > 0 ? 2 * regions[0][3] + TILE_GAP : 1;
    const wide = regions.length > 0 ? 2 * regions[0][2] + TILE_GAP : 1;
    return Math.min(canvas.parentElement.clientWidth, window.innerHeight * wide / high) >=
      TWO_ACROSS;
  }
  // Right of the grid, where the window frames no cell: the pointer that leaves the picture.
  const OFF_THE_GRID = [778, 300];

  // The regions of the last picture, kept where they were so that a new arrangement (the
  // page narrowed or widened) is drawn without the program.
  const parts = document.createElement('canvas');
  let regions = [];
  let sideBySide = false;
  let pictureNew = false;

  function arrangement() {
    if (!sideBySide) {
      return regions.map((r) => ({ x: r[0], y: r[1], width: r[2], height: r[3], dx: 0, dy: 0 }));
    }
    const across = twoFitAcross() ? 2 : 1;
    return regions.map((r, i) => ({
      x: r[0], y: r[1], width: r[2], height: r[3],
      dx: (i % across) * (r[2] + TILE_GAP), dy: Math.floor(i / across) * (r[3] + TILE_GAP) }));
  }

  function place() {
    const placed = arrangement();
    if (placed.length === 0) {
      return;
    }
    const width = Math.max(...placed.map((p) => p.dx + p.width));
    const height = Math.max(...placed.map((p) => p.dy + p.height));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      // Searches one above the other are scrolled through: only a picture as wide as it is
      // high, or wider, is held to the screen's height.
      canvas.style.setProperty('--picture-aspect', String(width >= height ? width / height : 1e3));
    }
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#fff';
    context.fillRect(0, 0, width, height);
    for (const p of placed) {
      context.drawImage(parts, p.x, p.y, p.width, p.height, p.dx, p.dy, p.width, p.height);
    }
    shown.width = width;
    shown.height = height;
    shown.placed = placed;
    chooseRendering();
  }

  Module.sizePicture = function (width, height) {
    parts.width = width;
    parts.height = height;
  };

  Module.showPicture = function (picture) {
    // The whole picture, as the other pages put it on their canvas: the regions shown are
    // known only once the panel has been read after this pass.
    parts.getContext('2d').putImageData(picture, 0, 0);
    pictureNew = true;
  };

  function lineElement(line) {
    const element = document.createElement(line.tone === 'heading' ? 'h3' : 'p');
    element.className = `panel-line tone-${line.tone}${line.marked ? ' marked' : ''}`;
    if (line.indent > 0) {
      element.style.paddingLeft = `${line.indent * 1.2}em`;
    }
    element.textContent = line.text;
    return element;
  }

  // The first column's parts, by the heading that starts each: a course page's frame shows
  // only the key, the step and the result.
  const SECTIONS = [[/^Key:/, 'key'], [/^Step /, 'step'], [/^Cell /, 'cell'],
                    [/^Result/, 'result']];
  function writeLines(host, lines) {
    let section = 'other';
    host.replaceChildren(...lines.map((line) => {
      const element = lineElement(line);
      if (line.tone === 'heading') {
        const found = SECTIONS.find(([pattern]) => pattern.test(line.text));
        section = found ? found[1] : 'other';
      }
      element.dataset.section = section;
      return element;
    }));
  }

  // The frame's row of controls, shipped in the page: the keys they stand for.
  const EMBED_KEYS = { enter: [13, 13], left: [37, 0], right: [39, 0], space: [32, 32],
                       k: [75, 107], v: [86, 118] };
  for (const button of document.querySelectorAll('#embed-controls button')) {
    button.addEventListener('click', () => {
      const key = EMBED_KEYS[button.dataset.key];
      if (Module.pressKey && key) {
        Module.pressKey(key[0], key[1]);
      }
    });
  }

  let lastText = '';
  function readPanel() {
    const text = Module.UTF8ToString(Module._web_panelText());
    if (text === lastText) {
      return;
    }
    lastText = text;
    const page = JSON.parse(text);
    sideBySide = page.sideBySide;
    regions = page.regions;
    panel.dataset.view = sideBySide ? 'side-by-side' : 'one';
    writeLines(first, page.first);
    writeLines(second, page.second);
    writeLines(help, page.help);
    panes.replaceChildren(...page.panes.map((lines) => {
      const pane = document.createElement('div');
      pane.className = 'panel-pane';
      lines.forEach((line) => pane.appendChild(lineElement(line)));
      return pane;
    }));
    panes.dataset.across = twoFitAcross() ? '2' : '1';
    for (const button of document.querySelectorAll('button[data-pan]')) {
      button.disabled = !page.pans;
    }
    showQuizResult(page.quizResult || '');
    if (quizSaid.textContent !== (page.said || '')) {
      quizSaid.textContent = page.said || '';
    }
  }

  // An exercise's questions and verdicts read out as they come; its result, once it has ended,
  // to copy for the teacher.
  const quizSaid = document.getElementById('quiz-said');
  const quizResult = document.getElementById('quiz-result');
  const quizResultText = document.getElementById('quiz-result-text');
  function showQuizResult(text) {
    if (quizResultText.value !== text) {
      quizResultText.value = text;
    }
    quizResult.hidden = text === '';
  }
  document.getElementById('copy-quiz-result').addEventListener('click', () => {
    quizResultText.select();
    if (navigator.clipboard) {
      navigator.clipboard.writeText(quizResultText.value).catch(() => {});
    }
  });

  // After each pass that drew: the panel's lines, and the parts of the picture they name.
  const before = Module.onPass;
  Module.onPass = function () {
    if (before) {
      before();
    }
    if (!pictureNew || !Module._web_panelText) {
      return;
    }
    pictureNew = false;
    if (firstPass && Module.pointAt) {
      firstPass = false;
      if (!canvas.matches(':hover')) {
        pointerOffTheGrid();
      }
    }
    readPanel();
    place();
  };

  let across = null;
  window.addEventListener('resize', () => {
    const now = twoFitAcross();
    if (sideBySide && now !== across) {
      panes.dataset.across = now ? '2' : '1';
      place();
    }
    across = now;
  });

  // Files from the device, chosen or dropped on the picture, open as explorer_files.js says;
  // what the window says of them (Opened, or why not) is the panel's message. Download gives
  // the grid file as Save writes it.
  const fileMessage = document.getElementById('grid-file-message');
  document.getElementById('open-grid').addEventListener('change', (event) => {
    window.pathdemoExplorerFiles.open(event.target.files, fileMessage);
  });
  const host = canvas.parentElement;
  host.addEventListener('dragover', (event) => { event.preventDefault(); });
  host.addEventListener('drop', (event) => {
    event.preventDefault();
    window.pathdemoExplorerFiles.open(event.dataTransfer.files, fileMessage);
  });
  document.getElementById('download-grid').addEventListener('click', () => {
    if (!Module._web_gridPath) {
      return;
    }
    // Save first, as the window's w does: the file is then the grid as shown.
    Module.pressKey(87, 119);
    setTimeout(() => {
      const path = Module.UTF8ToString(Module._web_gridPath());
      let bytes;
      try {
        bytes = Module.FS.readFile(`/${path.replace(/^\//, '')}`);
      } catch (error) {
        fileMessage.textContent = 'There is no grid file to download: the panel says why.';
        return;
      }
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
      link.download = path.split('/').pop();
      document.body.appendChild(link);
      link.click();
      link.remove();
    }, 300);
  });

  // Until the pointer first comes over the picture the program takes it to be at (0, 0),
  // where it would frame a cell nobody points at: it starts off the grid.
  let firstPass = true;
  function pointerOffTheGrid() {
    const rect = canvas.getBoundingClientRect();
    Module.pointAt(window.scrollX + rect.left + OFF_THE_GRID[0] * rect.width / canvas.width,
                   window.scrollY + rect.top + OFF_THE_GRID[1] * rect.height / canvas.height);
  }

  // The pointer that leaves the picture leaves the grid: the window's frame and the cell's
  // lines go, as when the desktop's pointer moves over the panel.
  canvas.addEventListener('mouseleave', () => {
    if (!sideBySide && Module.pointAt) {
      pointerOffTheGrid();
    }
  });
})();
