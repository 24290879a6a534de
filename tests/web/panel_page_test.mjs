// The explorer's page reads at every width: its panel is text of the page (at least 14 px, 12
// in a course page's frame), nothing scrolls sideways from 360 px up, a cell of the grid is
// never under 10 px (side by side too, the searches one above the other where two do not fit
// across), sharp pixels only at one device pixel per picture pixel or more; and ?embed in a
// 600 px frame shows the key, the step and the result with a row of controls that step the
// search by touch. On a phone a tap reads a cell without painting over a search; a link's
// brush marks its swatch; a file from the device opens as the grid file (a scenario with its
// map, chosen or dropped together or one after the other); the contrast box ticks only where
// the palette can be kept.
//   node panel_page_test.mjs --site SITE --grid GRID_FILE --explorer BINARY --run-dir FOLDER
//        [--shots FOLDER]   (a screenshot of each width, to look at)
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, runTest, waitForState } from './page_driver.mjs';

const SCREENS = [
  { name: '1024x768', viewport: { width: 1024, height: 768 } },
  { name: '1366x768', viewport: { width: 1366, height: 768 } },
  { name: '1920x1080', viewport: { width: 1920, height: 1080 } },
  { name: '390x844', viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
    deviceScaleFactor: 2 },
  { name: '360x640', viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true,
    deviceScaleFactor: 2 },
  { name: '844x390', viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true,
    deviceScaleFactor: 2 },
];

// What a reader meets on the page as it is now.
function measure() {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  const page = document.documentElement;
  const lines = [...document.querySelectorAll('#panel .panel-line')]
    .filter((line) => line.getClientRects().length > 0);
  const sizes = lines.map((line) => parseFloat(getComputedStyle(line).fontSize));
  const placed = window.pathdemoPicture.placed;
  // A pane of side by side holds the grid at half its pixels: 12 a cell, 24 in one search.
  const cellPixels = placed.length > 1 ? 12 : 24;
  return {
    scrollWidth: page.scrollWidth, clientWidth: page.clientWidth,
    cell: cellPixels * box.width / canvas.width,
    height: box.height, viewportHeight: window.innerHeight,
    smallest: sizes.length > 0 ? Math.min(...sizes) : 0,
    lines: lines.length,
    text: document.getElementById('panel').innerText,
    rendering: canvas.style.imageRendering,
    devicePixels: box.width * window.devicePixelRatio / canvas.width,
    sideBySide: placed.length > 1,
  };
}

function check(failures, where, shown, { minimumFont, wantText }) {
  if (shown.scrollWidth > shown.clientWidth) {
    failures.push(`${where}: the page scrolls sideways (${shown.scrollWidth} > ${shown.clientWidth})`);
  }
  if (shown.cell < 10 - 1e-9) {
    failures.push(`${where}: a cell is ${shown.cell.toFixed(2)} px`);
  }
  if (shown.lines === 0 || shown.smallest < minimumFont) {
    failures.push(`${where}: ${shown.lines} panel lines, the smallest ${shown.smallest} px`);
  }
  for (const words of wantText) {
    if (!shown.text.includes(words)) {
      failures.push(`${where}: the panel does not say "${words}"`);
    }
  }
  const sharp = shown.devicePixels >= 1;
  if ((shown.rendering === 'pixelated') !== sharp) {
    failures.push(`${where}: ${shown.rendering} at ${shown.devicePixels.toFixed(2)} device ` +
                  'pixels a picture pixel');
  }
}

async function openPage(browser, url) {
  const page = await browser.context.newPage();
  page.on('pageerror', (error) => console.error(`page: ${error.message}`));
  await page.goto(url);
  await waitForState(page, 'running');
  // The first picture and its panel.
  await page.waitForFunction(() => document.querySelectorAll('#panel .panel-line').length > 3);
  return page;
}

await runTest(async ({ options, siteUrl }) => {
  const link = (args) => execFileSync(options.explorer, ['--grid', options.grid, ...args, '--link'],
    { cwd: options['run-dir'], encoding: 'utf8' }).trim();
  const one = link(['--key', 'astar', '--step', '40']);
  const sides = link(['--compare', 'direction,distance,astar,dijkstra']);
  const failures = [];
  for (const screen of SCREENS) {
    const { name, ...contextOptions } = screen;
    const browser = await launchBrowser(contextOptions);
    try {
      const page = await openPage(browser, `${siteUrl}search_explorer.html${one}`);
      const shown = await page.evaluate(measure);
      check(failures, name, shown, { minimumFont: 14, wantText: ['Step 40 of', 'Key: A*'] });
      if (shown.height > shown.viewportHeight + 0.5) {
        failures.push(`${name}: the picture is ${shown.height} px high on a screen of ` +
                      `${shown.viewportHeight}`);
      }
      if (options.shots) {
        await page.screenshot({ path: join(options.shots, `explorer-${name}.png`) });
      }
      // Another fragment alone would not load the page again.
      await page.goto('about:blank');
      await page.goto(`${siteUrl}search_explorer.html${sides}`);
      await waitForState(page, 'running');
      await page.waitForFunction(() => window.pathdemoPicture.placed.length === 4);
      await page.waitForTimeout(200);
      const paired = await page.evaluate(measure);
      check(failures, `${name}, side by side`, paired,
            { minimumFont: 14, wantText: ['A* (cost + distance)', 'Dijkstra'] });
      if (options.shots) {
        await page.screenshot({ path: join(options.shots, `side-by-side-${name}.png`),
                                fullPage: true });
      }
    } finally {
      await browser.close();
    }
  }

  // On a phone with a search shown, a tap in Paint shows the cell's figures and keeps the
  // search; Inspect does so always; Paint chosen again paints over it.
  const phone = await launchBrowser(SCREENS[3]);
  try {
    const page = await openPage(phone, `${siteUrl}search_explorer.html${one}`);
    const tapCell = async (x, y) => {
      const box = await page.locator('#canvas').boundingBox();
      const scale = box.width / 768;
      await page.touchscreen.tap(box.x + (x * 24 + 12) * scale, box.y + (y * 24 + 12) * scale);
    };
    const panelSays = (words) => page.waitForFunction((text) =>
      document.getElementById('panel').innerText.includes(text), words, { timeout: 10000 })
      .then(() => true, () => false);
    await tapCell(20, 15);
    if (!await panelSays('Cell (20,15)') || !await panelSays('Step 40 of')) {
      failures.push('a tap in Paint with a search shown did not show the cell and keep the search');
    }
    await page.locator('#touch-controls button', { hasText: /^Inspect$/ }).tap();
    await tapCell(21, 16);
    if (!await panelSays('Cell (21,16)') || !await panelSays('Step 40 of')) {
      failures.push('a tap in Inspect did not show the cell and keep the search');
    }
    await page.locator('#touch-controls button.swatch').nth(9).tap();
    await page.locator('#touch-controls button', { hasText: /^Paint$/ }).tap();
    await tapCell(22, 17);
    await page.waitForFunction(() =>
      !document.getElementById('panel').innerText.includes('Step 40 of'), null, { timeout: 10000 })
      .catch(() => failures.push('Paint chosen again did not paint over the search'));
  } finally {
    await phone.close();
  }

  // Files from the device open as the grid file, with the desktop's messages for a bad one.
  const files = await launchBrowser();
  try {
    const page = await openPage(files, `${siteUrl}search_explorer.html`);
    const folder = await mkdtemp(join(tmpdir(), 'pathdemo-open-'));
    const bad = join(folder, 'bad.txt');
    await writeFile(bad, 'hello\n');
    for (const [path, words] of [[options.grid, 'Opened room.txt'],
                                 [bad, "bad.txt:1:1: unknown cell 'h'"],
                                 [options.grid, 'Grid: room.txt']]) {
      await page.setInputFiles('#open-grid', path);
      await page.waitForFunction((text) =>
        document.getElementById('panel').innerText.includes(text), words, { timeout: 10000 })
        .catch(() => failures.push(`opening ${path}: the panel does not say "${words}"`));
    }

    // A scenario opened alone names the map to open with it; the map chosen next opens it, and
    // both chosen together open it at once; the problem buttons step through its problems.
    const map = join(folder, 'small.map');
    const scenario = join(folder, 'small.scen');
    await writeFile(map, 'type octile\nheight 3\nwidth 4\nmap\n....\n.@..\n..T.\n');
    await writeFile(scenario, 'version 1\n0\tsmall.map\t4\t3\t0\t0\t3\t0\t3\n' +
                    '1\tsmall.map\t4\t3\t1\t0\t3\t1\t2.41421356\n');
    const says = (selector, words) => page.waitForFunction(([where, text]) =>
      document.querySelector(where).innerText.includes(text), [selector, words], { timeout: 10000 })
      .then(() => true, () => false);
    await page.setInputFiles('#open-grid', scenario);
    if (!await says('#grid-file-message', 'Open the map "small.map" with "small.scen"')) {
      failures.push('a scenario opened alone does not name the map to open with it');
    }
    await page.setInputFiles('#open-grid', map);
    if (!await says('#panel', 'Scenario small.scen: problem 1 of 2, bucket 0') ||
        !await says('#panel', 'Expected 3 by the file: the same')) {
      failures.push('the map opened after its scenario does not show the first problem');
    }
    await page.setInputFiles('#open-grid', options.grid);
    await page.setInputFiles('#open-grid', [scenario, map]);
    if (!await says('#panel', 'Scenario small.scen: problem 1 of 2') ||
        !await says('#grid-file-message', 'Opened "small.scen"')) {
      failures.push('a scenario chosen with its map does not open');
    }
    await page.locator('button[aria-keyshortcuts=">"]').first().click();
    if (!await says('#panel', 'problem 2 of 2, bucket 1') ||
        !await says('#panel', 'Expected 2.414214 by the file: the same')) {
      failures.push('the next problem button does not show the second problem');
    }
    await page.locator('button[aria-keyshortcuts="<"]').first().click();
    if (!await says('#panel', 'problem 1 of 2, bucket 0')) {
      failures.push('the previous problem button does not go back to the first problem');
    }
    // Dropped together on the picture, the map first, as the picker gives them.
    await page.setInputFiles('#open-grid', options.grid);
    await says('#panel', 'Grid: room.txt');
    await page.evaluate(([mapText, scenarioText]) => {
      const files = new DataTransfer();
      files.items.add(new File([mapText], 'small.map'));
      files.items.add(new File([scenarioText], 'small.scen'));
      document.getElementById('canvas').dispatchEvent(
        new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
    }, [await readFile(map, 'utf8'), await readFile(scenario, 'utf8')]);
    if (!await says('#panel', 'Scenario small.scen: problem 1 of 2')) {
      failures.push('a scenario dropped with its map does not open');
    }
    await rm(folder, { recursive: true, force: true });
  } finally {
    await files.close();
  }

  // A demo's link with the brush of walls marks the swatch of walls, its digit readable.
  const desk = await launchBrowser();
  try {
    const page = await desk.context.newPage();
    await page.goto(`${siteUrl}astar_demo.html#lesson=1&grid=a640&brush=10`);
    await waitForState(page, 'running');
    const swatch = await page.evaluate(() => {
      const pressed = [...document.querySelectorAll('#touch-controls button.swatch')]
        .filter((b) => b.getAttribute('aria-pressed') === 'true');
      const light = document.querySelectorAll('#touch-controls button.swatch')[0];
      return { pressed: pressed.map((b) => b.textContent), lightInk: getComputedStyle(light).color };
    });
    if (swatch.pressed.join() !== '9' || swatch.lightInk !== 'rgb(0, 0, 0)') {
      failures.push(`after brush=10 the swatches pressed are ${swatch.pressed} and the digit ` +
                    `on the white swatch is ${swatch.lightInk}`);
    }
    // With storage that keeps nothing the contrast box does not tick for nothing.
    const blocked = await desk.context.newPage();
    await blocked.addInitScript(() => {
      Storage.prototype.setItem = () => { throw new Error('the storage is full'); };
    });
    await blocked.goto(`${siteUrl}astar_demo.html`);
    await waitForState(blocked, 'running');
    await blocked.click('#contrast-palette');
    const box = await blocked.evaluate(() => [document.getElementById('contrast-palette').checked,
      document.querySelector('.palette-choice').textContent]);
    if (box[0] || !box[1].includes('the palette cannot change')) {
      failures.push(`with storage refused the contrast box is ${box[0]}: "${box[1]}"`);
    }
  } finally {
    await desk.close();
  }

  // A course page's frame 600 px wide, on a touch screen.
  const tablet = await launchBrowser({ viewport: { width: 800, height: 1000 }, hasTouch: true });
  try {
    const course = await tablet.context.newPage();
    await course.setContent(`<!DOCTYPE html><p>A course page.</p>
      <iframe id="lesson" src="${siteUrl}search_explorer.html?embed${one}"
              style="border: 0; width: 600px; height: 640px"></iframe>`);
    const frame = await (await course.$('#lesson')).contentFrame();
    await frame.waitForFunction(() => document.body.dataset.state === 'running' &&
      document.querySelectorAll('#panel .panel-line').length > 3, null, { timeout: 60000 });
    // A course page's frame is never isolated, however the site is served: one thread.
    const frameBuild = await frame.evaluate(() => document.documentElement.dataset.code);
    if (frameBuild !== 'search_explorer') {
      failures.push(`in a course page's frame the page ran ${frameBuild}`);
    }
    const framed = await frame.evaluate(measure);
    check(failures, '?embed in 600 px', framed,
          { minimumFont: 12, wantText: ['Key: A*', 'Step 40 of'] });
    if (framed.text.includes('Open list')) {
      failures.push('?embed shows the open list');
    }
    await frame.locator('#embed-controls button', { hasText: '1 ▶' }).tap();
    await frame.waitForFunction(() =>
      document.getElementById('panel').innerText.includes('Step 41 of'), null, { timeout: 10000 })
      .catch(() => failures.push('?embed: the 1 ▶ button did not step forward'));
    const small = await frame.locator('#embed-controls button').evaluateAll((buttons) =>
      buttons.filter((b) => b.getBoundingClientRect().height < 44).map((b) => b.textContent));
    if (small.length > 0) {
      failures.push(`?embed: buttons smaller than a fingertip: ${small.join(', ')}`);
    }
    if (options.shots) {
      await course.screenshot({ path: join(options.shots, 'embed-600.png'), fullPage: true });
    }
  } finally {
    await tablet.close();
  }
  if (failures.length > 0) {
    throw new Error(failures.join('\n'));
  }
});
