// The explorer page's controls for what the desktop explorer does, each against the desktop:
//   keys      the key chooser lists every key; each chosen gives the desktop's --key link (or
//             its refusal), k and the keyboard move the list with the key in use;
//   predict   Predict turns prediction on; a click, a tap (also over a search shown, where a tap
//             would otherwise only inspect) and the arrows with Enter answer, marked as the
//             desktop's --quiz marks the same answers;
//   generate  the grid maker's fields make the desktop's --generate grid, which becomes the
//             page's grid and its link; refused fields leave the grid as it was;
//   buttons   Predict, Replan, Heat map, Overestimates and Exercise kind, from the key table,
//             do what their keys do;
//   pan       on a zoomed grid larger than the area the Pan buttons move the picture as Shift
//             with the arrows does, and are off where the whole grid is in view;
//   replan    Replan after painting replans the lpa key as the desktop's --replan does;
//   lab       the Lab panel's chart and downloads are the desktop's --lab-chart and --lab files;
//   layout    every control at 1366 x 768, 390 x 844 and 360 x 640: labelled, reachable by
//             the keyboard, a fingertip high, and no page scrolling sideways.
//   node controls_page_test.mjs --site SITE --scenario NAME --explorer BINARY --run-dir FOLDER
//        --grid ROOM_FILE [--shots FOLDER]
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, runTest, waitForState } from './page_driver.mjs';

const PAGE_LOADS = 30000;
const SAYS = 10000;

function desktop(options, args) {
  return execFileSync(options.explorer, args, { cwd: options['run-dir'], encoding: 'utf8',
                                                stdio: ['ignore', 'pipe', 'pipe'] });
}

// The desktop's answer, or its one line of refusal (exit status 2).
function desktopOrRefusal(options, args) {
  try {
    return { out: desktop(options, args).trim() };
  } catch (error) {
    return { refused: String(error.stderr).trim(), status: error.status };
  }
}

async function openPage(context, siteUrl, fragment = '') {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error(`page: ${error.message}`));
  await page.goto(`${siteUrl}search_explorer.html${fragment}`);
  await waitForState(page, 'running', PAGE_LOADS);
  await page.waitForFunction(() => document.querySelectorAll('#panel .panel-line').length > 3);
  return page;
}

// The page's lesson as its Copy link would give it, or the reason it gives none.
function lessonOf(page) {
  return page.evaluate(() => {
    const linked = window.Module._web_copyLesson();
    const text = window.Module.UTF8ToString(window.Module._web_lessonText());
    return linked ? `#${text}` : `no link: ${text}`;
  });
}

function panelText(page) {
  return page.evaluate(() => document.getElementById('panel').innerText);
}

async function panelSays(page, words, what) {
  await page.waitForFunction((text) => document.getElementById('panel').innerText.includes(text),
    words, { timeout: SAYS })
    .catch(async () => {
      throw new Error(`${what}: the panel does not say "${words}":\n${await panelText(page)}`);
    });
}

async function liveRegionSays(page, start, what) {
  await page.waitForFunction((text) =>
    document.getElementById('quiz-said').textContent.startsWith(text), start, { timeout: SAYS })
    .catch(async () => {
      throw new Error(`${what}: the live region says ` +
        `"${await page.textContent('#quiz-said')}", not "${start}…"`);
    });
}

function pageButton(page, label) {
  return page.locator('#touch-controls button', { hasText: new RegExp(`^${label}$`) });
}

// A cell's centre on the page, as the canvas shows the 24-pixel cells of a 32 x 20 grid.
async function cellPoint(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = box.width / await page.evaluate(() => document.getElementById('canvas').width);
  return [box.x + (x * 24 + 12) * scale, box.y + (y * 24 + 12) * scale];
}

async function keyInUse(page) {
  return page.evaluate(() => window.Module.UTF8ToString(window.Module._web_keyName()));
}

const scenarios = {
  async keys({ options, siteUrl, context }) {
    const room = desktop(options, ['--grid', options.grid, '--link']).trim();
    const page = await openPage(context, siteUrl, room);
    const names = await page.$$eval('#key-choice-list option', (all) => all.map((o) => o.value));
    // The desktop's own list of keys, as its usage names them after --key.
    const usage = desktop(options, ['--help']);
    for (const name of names) {
      if (!new RegExp(`\\b${name.replace('-', '\\-')}\\b`).test(usage)) {
        throw new Error(`the list's key ${name} is not in the desktop's --help`);
      }
    }
    if (names.length !== 13 || new Set(names).size !== 13) {
      throw new Error(`the key chooser lists ${names.join(', ')}`);
    }
    if (await page.inputValue('#key-choice-list') !== await keyInUse(page)) {
      throw new Error('the key chooser does not show the key in use at the start');
    }
    for (const name of names) {
      await page.selectOption('#key-choice-list', name);
      await page.waitForFunction((wanted) =>
        window.Module.UTF8ToString(window.Module._web_keyName()) === wanted, name,
      { timeout: SAYS });
      const run = desktopOrRefusal(options, ['--grid', options.grid, '--key', name, '--link']);
      if (run.out !== undefined) {
        await page.waitForTimeout(200);
        const link = await lessonOf(page);
        if (link !== run.out) {
          throw new Error(`${name}: the page's link is\n${link}\nthe desktop's\n${run.out}`);
        }
      } else {
        // The desktop's one line, after its program name.
        await panelSays(page, run.refused.replace(/^search_explorer: /, ''), name);
      }
    }
    // k on the picture runs the next key; the list follows it.
    await page.selectOption('#key-choice-list', 'astar');
    await page.focus('#canvas');
    await page.keyboard.press('k');
    await page.waitForFunction(() =>
      document.getElementById('key-choice-list').value === 'dijkstra', null, { timeout: SAYS })
      .catch(() => { throw new Error('the key chooser did not follow k to dijkstra'); });
    // The keyboard alone: the list reached by Tab and moved with the arrows.
    await page.focus('#key-choice-list');
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() =>
      window.Module.UTF8ToString(window.Module._web_keyName()) === 'breadth', null,
    { timeout: SAYS })
      .catch(() => { throw new Error('an arrow on the key chooser did not choose the next key'); });
    await panelSays(page, 'Key: breadth-first', 'the arrow on the chooser');
  },

  async predict({ options, siteUrl }) {
    const room = desktop(options, ['--grid', options.grid, '--key', 'astar', '--link']).trim();
    // The right cells of the first questions, as the desktop marks answers.
    const marked = desktop(options, ['--grid', options.grid, '--key', 'astar', '--quiz',
      'next-pop', '--answers', '0,0 0,0 0,0 0,0']).trim().split('\n');
    const right = marked.slice(0, 4).map((line) => line.trim().split(/\s+/)[3]
      .split(',').map(Number));
    const ways = [
      { name: 'mouse', context: { viewport: { width: 1366, height: 768 } },
        answer: async (page, cell) => page.mouse.click(...await cellPoint(page, cell)) },
      // Paint is the touch mode, and a search is shown: a tap would only inspect, but
      // prediction takes it as the answer.
      { name: 'touch', context: { viewport: { width: 390, height: 844 }, hasTouch: true,
        isMobile: true, deviceScaleFactor: 2 },
        answer: async (page, cell) => page.touchscreen.tap(...await cellPoint(page, cell)) },
    ];
    for (const way of ways) {
      const browser = await launchBrowser(way.context);
      try {
        const page = await openPage(browser.context, siteUrl, room);
        const predict = pageButton(page, 'Predict');
        if (way.name === 'touch') {
          await predict.tap();
        } else {
          await predict.click();
        }
        await liveRegionSays(page, 'Which cell is closed next?', `${way.name}: Predict`);
        if (await predict.getAttribute('aria-pressed') !== 'true') {
          throw new Error(`${way.name}: Predict is not shown pressed while it asks`);
        }
        // The answers are given on the picture, which Predict brings into view.
        await page.waitForFunction(() => {
          const box = document.getElementById('canvas').getBoundingClientRect();
          return box.top >= 0 && box.bottom <= window.innerHeight;
        }, null, { timeout: SAYS })
          .catch(() => { throw new Error(`${way.name}: the picture is not in view to answer`); });
        const before = await lessonOf(page);
        await way.answer(page, right[0]);
        await liveRegionSays(page, `Right: (${right[0].join(',')}) is closed next. 1 of 1 right`,
          `${way.name}: the first answer`);
        // A cell that is not the next: wrong, with the real one.
        const wrong = [right[1][0] === 0 ? 1 : 0, 19];
        await way.answer(page, wrong);
        // Told as the desktop tells the same answers, with the score.
        const told = desktop(options, ['--grid', options.grid, '--key', 'astar', '--quiz',
          'next-pop', '--answers', `${right[0].join(',')} ${wrong.join(',')}`]).split('\n')[1]
          .trim().split(/\s+/).slice(4).join(' ');
        await liveRegionSays(page, `Wrong: ${told}. 1 of 2 right`, `${way.name}: a wrong answer`);
        // The arrows move the choosing frame and Enter answers, on the picture.
        if (way.name === 'mouse') {
          await page.focus('#canvas');
          await page.keyboard.press('Enter');
          await liveRegionSays(page, 'Wrong: ', 'Enter on the frame left at the wrong cell');
        }
        // The answers painted nothing: the grid is the lesson's.
        const after = await lessonOf(page);
        const gridOf = (link) => /grid=[^&]*/.exec(link)?.[0];
        if (gridOf(after) !== gridOf(before)) {
          throw new Error(`${way.name}: answering changed the grid`);
        }
        if (way.name === 'touch') {
          await predict.tap();
        } else {
          await predict.click();
        }
        const answers = way.name === 'mouse' ? 3 : 2;
        await panelSays(page, `Prediction off: 1 of ${answers} right`, `${way.name}: Predict again`);
        if (await predict.getAttribute('aria-pressed') !== 'false') {
          throw new Error(`${way.name}: Predict is still shown pressed after it ended`);
        }
      } finally {
        await browser.close();
      }
    }
  },

  // The key table's buttons of this page: each gives the picture and the panel its key gives
  // on the picture, pressed once and twice (the heat map cycles, the others turn off).
  async buttons({ options, siteUrl, context }) {
    const room = desktop(options, ['--grid', options.grid, '--key', 'lpa', '--link']).trim();
    const cases = [
      { label: 'Predict', key: 'q' },
      { label: 'Replan', key: 'r' },
      { label: 'Heat map', key: 'm' },
      { label: 'Overestimates', key: 'a' },
      { label: 'Exercise kind', key: 'e' },
    ];
    const shown = async (page) => {
      await page.waitForTimeout(300);
      return page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        let sum = 0;
        for (let i = 0; i < pixels.data.length; ++i) {
          sum = (sum * 31 + pixels.data[i]) % 1000000007;
        }
        return { pixels: sum, panel: document.getElementById('panel-first').innerText };
      });
    };
    for (const { label, key } of cases) {
      const byButton = await openPage(context, siteUrl, room);
      const byKey = await openPage(context, siteUrl, room);
      const start = await shown(byKey);
      for (const time of [1, 2]) {
        await pageButton(byButton, label).click();
        await byKey.focus('#canvas');
        await byKey.keyboard.press(key);
        const [a, b] = [await shown(byButton), await shown(byKey)];
        if (a.pixels !== b.pixels || a.panel !== b.panel) {
          throw new Error(`${label} pressed ${time}x differs from the key ${key}:\n${a.panel}\n` +
                          `---\n${b.panel}`);
        }
        if (time === 1 && b.pixels === start.pixels && b.panel === start.panel) {
          throw new Error(`the key ${key} changed nothing to compare ${label} with`);
        }
      }
      await byButton.close();
      await byKey.close();
    }
  },

  // A touch user pans a zoomed grid with the buttons, as the keyboard pans it.
  async pan({ options, siteUrl, context }) {
    const link = desktop(options, ['--generate', 'maze', '--seed', '7', '--size', '64x40',
                                   '--link']).trim();
    const picture = (page) => page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const pixels = canvas.getContext('2d').getImageData(0, 0, 768, 480);
      let sum = 0;
      for (let i = 0; i < pixels.data.length; ++i) {
        sum = (sum * 31 + pixels.data[i]) % 1000000007;
      }
      return sum;
    });
    // The two pages' pictures once they agree on one other than the picture before (each
    // draws on its own next pass), or the last two seen.
    const agreed = async (before) => {
      let [a, b] = [0, 1];
      for (const end = Date.now() + SAYS; Date.now() < end; await byKey.waitForTimeout(100)) {
        [a, b] = [await picture(byButton), await picture(byKey)];
        if (a === b && a !== before) {
          break;
        }
      }
      return [a, b];
    };
    const byButton = await openPage(context, siteUrl, link);
    const byKey = await openPage(context, siteUrl, link);
    const directions = [['▶', 'ArrowRight'], ['▼', 'ArrowDown'], ['◀', 'ArrowLeft'],
                        ['▲', 'ArrowUp']];
    // 64 x 40 fills the area at 12 pixels a cell: nothing to pan to.
    for (const [arrow] of directions) {
      if (await pageButton(byButton, `Pan ${arrow}`).isEnabled()) {
        throw new Error(`Pan ${arrow} is on where the whole grid is in view`);
      }
    }
    // Clicked where they are, without a pointer moved (or a page scrolled) over the picture,
    // whose frame of the cell pointed at would tell the pages apart.
    await pageButton(byButton, 'Zoom in').dispatchEvent('click');
    await byKey.focus('#canvas');
    await byKey.keyboard.press('z');
    await byButton.waitForFunction(() => !document.querySelector('button[data-pan]').disabled,
      null, { timeout: SAYS });
    let [before] = await agreed(null);
    for (const [arrow, key] of directions) {
      await pageButton(byButton, `Pan ${arrow}`).dispatchEvent('click');
      await byKey.keyboard.press(`Shift+${key}`);
      const [a, b] = await agreed(before);
      if (a !== b) {
        if (options.shots) {
          await byButton.screenshot({ path: join(options.shots, 'pan-button.png') });
          await byKey.screenshot({ path: join(options.shots, 'pan-key.png') });
        }
        throw new Error(`Pan ${arrow} shows another picture than Shift+${key}`);
      }
      if (a === before) {
        throw new Error(`Pan ${arrow} moved nothing`);
      }
      before = a;
    }
    if (await panelText(byButton) !== await panelText(byKey)) {
      throw new Error('the panned pages\' panels differ');
    }
    // Out again, the whole grid is in view and the buttons go off.
    await pageButton(byButton, 'Zoom out').dispatchEvent('click');
    await byButton.waitForFunction(() => document.querySelector('button[data-pan]').disabled,
      null, { timeout: SAYS });
    await byButton.close();
    await byKey.close();
  },

  async generate({ options, siteUrl, context }) {
    const page = await openPage(context, siteUrl);
    const made = [
      { kind: 'maze', seed: '7', size: '32x20', density: '' },
      { kind: 'rooms', seed: '12', size: '', density: '' },
      { kind: 'random', seed: '3', size: '32x20', density: '0.4' },
      { kind: 'spiral', seed: '1', size: '32x20', density: '' },
      { kind: 'maze', seed: '18446744073709551615', size: '32X20', density: '0.15' },
    ];
    for (const fields of made) {
      const what = `${fields.kind} ${fields.seed} ${fields.size} ${fields.density}`;
      await page.selectOption('#generate-kind', fields.kind);
      await page.fill('#generate-seed', fields.seed);
      await page.fill('#generate-size', fields.size);
      if (fields.density !== '') {
        await page.fill('#generate-density', fields.density);
      } else if (await page.isEnabled('#generate-density')) {
        await page.fill('#generate-density', '');
      }
      // Enter in a field makes the grid, as the button does.
      await page.focus('#generate-seed');
      await page.keyboard.press('Enter');
      const args = ['--generate', fields.kind, '--seed', fields.seed];
      if (fields.size !== '') {
        args.push('--size', fields.size.toLowerCase());
      }
      if (fields.density !== '') {
        args.push('--density', fields.density);
      }
      const link = desktop(options, [...args, '--link']).trim();
      await page.waitForFunction(() =>
        document.getElementById('grid-maker-message').textContent.startsWith('Made '), null,
      { timeout: SAYS });
      if (await lessonOf(page) !== link) {
        throw new Error(`${what}: the page's link is not the desktop's ${link.slice(0, 60)}…`);
      }
      // The address follows the grid shown.
      await page.waitForFunction((wanted) => location.hash === wanted, link, { timeout: SAYS })
        .catch(() => { throw new Error(`${what}: the address did not take the new grid`); });
      await page.evaluate(() => { document.getElementById('grid-maker-message').textContent = ''; });
    }
    const kept = await lessonOf(page);
    const refused = [
      { kind: 'maze', seed: 'seven', size: '32x20', density: '', says: 'Seed: a whole number' },
      { kind: 'maze', seed: '1', size: '0x20', density: '', says: 'Size: W x H' },
      { kind: 'maze', seed: '1', size: '32x20', density: '2', says: 'Density: a share' },
      { kind: 'random', seed: '1', size: '2049x20', density: '', says: 'Size: W x H' },
    ];
    for (const fields of refused) {
      await page.selectOption('#generate-kind', fields.kind);
      await page.fill('#generate-seed', fields.seed);
      await page.fill('#generate-size', fields.size);
      await page.fill('#generate-density', fields.density);
      await page.click('#generate-grid');
      await page.waitForFunction((text) =>
        document.getElementById('grid-maker-message').textContent.startsWith(text), fields.says,
      { timeout: SAYS })
        .catch(async () => {
          throw new Error(`${fields.seed} ${fields.size} ${fields.density}: the page says ` +
            `"${await page.textContent('#grid-maker-message')}"`);
        });
      if (await lessonOf(page) !== kept) {
        throw new Error(`refused fields (${fields.says}) changed the grid`);
      }
    }
    // Painting over a made grid, then making another: asked first, and the painting kept
    // unless the learner agrees. Made grids alone ask nothing (the loop above).
    const painted = async () => {
      await page.focus('#canvas');
      // Weight 5 along a row, of which some cells are ground.
      await page.keyboard.press('4');
      for (let x = 0; x < 32; x += 3) {
        await page.mouse.click(...await cellPoint(page, [x, 1]));
      }
      // Every click handled: a pass of the program's loop after the page took the last one.
      await page.waitForFunction(() =>
        (window.Module.passes ?? 0) > window.pathdemoInputs.passAtLast, null, { timeout: SAYS });
      const gridOf = (link) => /grid=[^&]*/.exec(link)?.[0];
      await page.waitForFunction((before) => {
        window.Module._web_copyLesson();
        const now = window.Module.UTF8ToString(window.Module._web_lessonText());
        return /grid=[^&]*/.exec(now)?.[0] !== before;
      }, gridOf(kept), { timeout: SAYS });
      return lessonOf(page);
    };
    const withPainting = await painted();
    for (const answer of ['dismiss', 'accept']) {
      await page.selectOption('#generate-kind', 'maze');
      await page.fill('#generate-seed', '7');
      await page.fill('#generate-size', '32x20');
      await page.fill('#generate-density', '');
      let asked = '';
      page.once('dialog', (dialog) => { asked = dialog.message(); dialog[answer](); });
      await page.click('#generate-grid');
      await page.waitForFunction(() =>
        document.getElementById('grid-maker-message').textContent !== '', null, { timeout: SAYS });
      if (!asked.includes('changes that are not saved')) {
        throw new Error(`making a grid over painting asked "${asked}"`);
      }
      const now = await lessonOf(page);
      if ((answer === 'dismiss') !== (now === withPainting)) {
        throw new Error(`the painting was ${now === withPainting ? 'kept' : 'dropped'} when ` +
                        `the learner chose to ${answer}`);
      }
      await page.evaluate(() => { document.getElementById('grid-maker-message').textContent = ''; });
    }
    // Kinds that take no density have the field off.
    await page.selectOption('#generate-kind', 'spiral');
    if (await page.isEnabled('#generate-density')) {
      throw new Error('the density field is open for a spiral, which takes none');
    }
    // A grid of another size is shown and searched, as on the desktop.
    await page.selectOption('#generate-kind', 'maze');
    await page.fill('#generate-seed', '2');
    await page.fill('#generate-size', '64x40');
    await page.fill('#generate-density', '');
    await page.click('#generate-grid');
    await panelSays(page, '64 x 40', 'a made grid of 64 x 40');
    await panelSays(page, 'Result', 'a made grid of 64 x 40');
  },

  async replan({ options, siteUrl, context }) {
    const room = desktop(options, ['--grid', options.grid, '--link']).trim();
    const page = await openPage(context, siteUrl, room);
    // Before a search of the lpa key Replan says what it needs.
    await pageButton(page, 'Replan').click();
    await panelSays(page, 'r replans a search of the lpa key', 'Replan before lpa');
    await page.selectOption('#key-choice-list', 'lpa');
    await panelSays(page, 'Key: LPA*', 'lpa chosen');
    // Two walls painted across the path with the brush 9, then Replan.
    const walls = [[5, 3], [5, 4]];
    await page.focus('#canvas');
    await page.keyboard.press('9');
    for (const cell of walls) {
      await page.mouse.click(...await cellPoint(page, cell));
    }
    await pageButton(page, 'Replan').click();
    const folder = await mkdtemp(join(tmpdir(), 'pathdemo-replan-'));
    try {
      const changes = join(folder, 'changes.txt');
      await writeFile(changes, walls.map(([x, y]) => `${x} ${y} wall`).join('\n') + '\n');
      const exported = join(folder, 'trace.json');
      desktop(options, ['--grid', options.grid, '--key', 'lpa', '--replan', changes,
        '--export', exported]);
      const json = JSON.parse(await readFile(exported, 'utf8'));
      await panelSays(page, `Re-expanded ${json.replan.reexpanded}`, 'Replan after painting');
      await panelSays(page, `${walls.length} cells changed since the last search`, 'Replan');
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  },

  async lab({ options, siteUrl }) {
    const browser = await launchBrowser({ acceptDownloads: true,
                                          viewport: { width: 1366, height: 768 } });
    const folder = await mkdtemp(join(tmpdir(), 'pathdemo-lab-'));
    try {
      const page = await openPage(browser.context, siteUrl);
      // A grid with no start refuses, and offers nothing to download.
      await page.click('#run-lab');
      await page.waitForFunction(() => /no start/.test(
        document.getElementById('lab-message').textContent), null, { timeout: SAYS });
      if (await page.isVisible('#lab-csv') || await page.isVisible('#lab-figure')) {
        throw new Error('a refused lab offers a chart or a table');
      }
      // room.txt opened from the device, as the desktop reads it.
      await page.setInputFiles('#open-grid', options.grid);
      await panelSays(page, 'Grid: room.txt', 'room.txt opened');
      await page.click('#run-lab');
      await page.locator('#lab-figure').waitFor({ state: 'visible', timeout: 60000 });
      const csvPath = join(folder, 'lab.csv');
      const svgPath = join(folder, 'lab.svg');
      desktop(options, ['--lab', csvPath, '--lab-chart', svgPath, '--grid', options.grid]);
      const svg = await readFile(svgPath, 'utf8');
      const csv = await readFile(csvPath, 'utf8');
      const download = async (selector) => {
        const [file] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
        return { name: file.suggestedFilename(), text: await readFile(await file.path(), 'utf8') };
      };
      const pageSvg = await download('#lab-svg');
      if (pageSvg.name !== 'lab.svg' || pageSvg.text !== svg) {
        throw new Error(`the chart downloaded (${pageSvg.name}) is not the desktop's --lab-chart`);
      }
      // Every column but the time each search took.
      const withoutTimes = (text) => text.trim().split('\n').map((line) =>
        line.split(',').slice(0, -1).join(','));
      const pageCsv = await download('#lab-csv');
      if (pageCsv.name !== 'lab.csv' ||
          withoutTimes(pageCsv.text).join('\n') !== withoutTimes(csv).join('\n')) {
        throw new Error(`the table downloaded is not the desktop's --lab:\n${pageCsv.text}`);
      }
      // The chart in the page is that SVG: its markers and its list of searches.
      const shown = await page.evaluate(() => {
        const svgShown = document.querySelector('#lab-chart svg');
        return svgShown ? new XMLSerializer().serializeToString(svgShown) : '';
      });
      const searches = /(\d+) searches/.exec(svg)?.[1];
      if (!shown.includes(`${searches} searches`) || !shown.includes('cheapest')) {
        throw new Error('the page shows no chart of the lab\'s searches');
      }
      const box = await page.locator('#lab-chart svg').boundingBox();
      if (Math.round(box.width) !== 960) {
        throw new Error(`the chart is shown ${box.width} px wide, not at its own 960`);
      }
    } finally {
      await browser.close();
      await rm(folder, { recursive: true, force: true });
    }
  },

  async layout({ options, siteUrl }) {
    const room = desktop(options, ['--grid', options.grid, '--link']).trim();
    const screens = [
      { name: '1366x768', viewport: { width: 1366, height: 768 } },
      { name: '390x844', viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
        deviceScaleFactor: 2 },
      { name: '360x640', viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true,
        deviceScaleFactor: 2 },
    ];
    const controls = ['#key-choice-list', '#generate-kind', '#generate-seed', '#generate-size',
      '#generate-density', '#generate-grid', '#run-lab',
      '#touch-controls button:text-is("Predict")', '#touch-controls button:text-is("Replan")'];
    const failures = [];
    for (const { name, ...contextOptions } of screens) {
      const browser = await launchBrowser(contextOptions);
      try {
        const page = await openPage(browser.context, siteUrl, room);
        await page.click('#run-lab');
        await page.locator('#lab-figure').waitFor({ state: 'visible', timeout: 60000 });
        for (const selector of controls) {
          const seen = await page.locator(selector).evaluate((element) => {
            const box = element.getBoundingClientRect();
            const labels = element.labels ? [...element.labels].map((l) => l.textContent) : [];
            return {
              name: (element.getAttribute('aria-label') || labels.join(' ') ||
                     element.textContent).trim(),
              height: box.height, right: box.right, width: document.documentElement.clientWidth,
              font: parseFloat(getComputedStyle(element).fontSize),
              tabbable: element.tabIndex >= 0,
            };
          });
          if (seen.name === '' || seen.height < 44 - 0.5 || seen.right > seen.width + 0.5 ||
              seen.font < 14 || !seen.tabbable) {
            failures.push(`${name}: ${selector} ${JSON.stringify(seen)}`);
          }
        }
        const [scroll, client] = await page.evaluate(() =>
          [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
        if (scroll > client) {
          failures.push(`${name}: the page scrolls sideways (${scroll} > ${client})`);
        }
        if (options.shots) {
          for (const part of ['#key-choice', '#grid-maker', '#lab-panel']) {
            await page.locator(part).scrollIntoViewIfNeeded();
            await page.evaluate((s) => document.querySelector(s).scrollIntoView(), part);
            await page.screenshot({ path: join(options.shots, `controls-${name}-${part.slice(1)}.png`) });
          }
        }
      } finally {
        await browser.close();
      }
    }
    if (failures.length > 0) {
      throw new Error(failures.join('\n'));
    }
  },
};

await runTest(async (test) => {
  const scenario = scenarios[test.options.scenario];
  if (!scenario) {
    throw new Error(`no scenario ${test.options.scenario}`);
  }
  await scenario(test);
});
