// Takes the pictures of docs/teach-a-lesson.md from one real run of the pages in Chromium: a
// teacher's first lesson on astar_demo's page (a band painted, start and goal placed, Go!, Copy
// link), the same link in the explorer's page (stepped back, then searches side by side) and
// the demo's picture embedded in a course page.
//   PLAYWRIGHT_HOME=<folder with playwright-core> node tests/web/take_lesson_screenshots.mjs SITE OUT
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';

import { canvasInput, launchBrowser, openProgram, serveSite, settledPixels, waitForState }
  from './page_driver.mjs';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: take_lesson_screenshots.mjs SITE OUTPUT_FOLDER');
  process.exit(2);
}
await mkdir(out, { recursive: true });

const CELL = 24;
// The lesson's room: a band of weight 6 (brush 5), two cells wide, across the middle, the start left of it and
// the goal right of it, so that A* goes round the band's end.
const BAND = { column: 15, from: 3, to: 16, brush: 5 };
const START = [6, 9];
const GOAL = [25, 10];
const centre = ([x, y]) => [x * CELL + CELL / 2, y * CELL + CELL / 2];
const LAPTOP = { width: 1366, height: 768 };
// The rows of buttons under the picture: the brush first, then Start, Goal and Paint a cell.
const GROUP = (n) => `:nth-match(#touch-controls .control-group, ${n})`;

function button(page, label) {
  const exact = label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  return page.locator('#touch-controls button').filter({ hasText: new RegExp(`^${exact}$`) });
}

// Clicks a button of the page and waits until the picture holds still again.
async function press(page, label) {
  await button(page, label).click();
  await settledPixels(page);
}

// Arms Start or Goal with its button and taps the cell, as a finger or a mouse would.
async function place(page, label, cell) {
  await button(page, label).click();
  const box = await page.locator('#canvas').boundingBox();
  const [x, y] = centre(cell);
  await page.mouse.click(box.x + x, box.y + y);
  await settledPixels(page);
}

// The part of the page from the top of the first element to the bottom of the last, with a
// margin; the pictures show what the teacher looks at, not the whole page.
async function shoot(page, name, selectors, margin = 5) {
  const boxes = [];
  for (const selector of selectors) {
    boxes.push(await page.locator(selector).first().boundingBox());
  }
  // Bounding boxes are the viewport's, a full-page clip the page's.
  const [scrollX, scrollY] = await page.evaluate(() => [window.scrollX, window.scrollY]);
  for (const box of boxes) {
    box.x += scrollX;
    box.y += scrollY;
  }
  const left = Math.max(0, Math.min(...boxes.map((b) => b.x)) - margin);
  const top = Math.max(0, Math.min(...boxes.map((b) => b.y)) - margin);
  const right = Math.max(...boxes.map((b) => b.x + b.width)) + margin;
  const bottom = Math.max(...boxes.map((b) => b.y + b.height)) + margin;
  const path = join(out, `${name}.png`);
  await page.screenshot({ path, fullPage: true,
                          clip: { x: left, y: top, width: right - left, height: bottom - top } });
  console.log(`wrote ${path}`);
}

async function shootViewport(page, name) {
  const path = join(out, `${name}.png`);
  await page.screenshot({ path });
  console.log(`wrote ${path}`);
}

// The pointer taken off the picture, where it frames no cell and paints nothing.
async function pointerAway(page) {
  await page.mouse.move(2, 2);
  await settledPixels(page);
}

const server = await serveSite(site);
const browser = await launchBrowser({ viewport: LAPTOP });
let link;
try {
  // The front page, then the demo's page as a teacher first sees it.
  const front = browser.context.pages()[0] ?? await browser.context.newPage();
  await front.goto(server.url);
  await shoot(front, 'lesson-front-page', ['header', 'main'], 24);
  const page = await openProgram(browser.context, server.url, 'astar_demo');
  await settledPixels(page);
  await shootViewport(page, 'lesson-page');

  // A band painted with brush 5 (weight 6): the brush's button, then a drag down the picture.
  await press(page, String(BAND.brush));
  const input = await canvasInput(page);
  // A press paints nothing until the pointer moves: the drag starts a cell above the band.
  await input.move(...centre([BAND.column, BAND.from - 1]));
  await input.down();
  for (let row = BAND.from; row <= BAND.to; ++row) {
    await input.move(...centre([BAND.column, row]));
  }
  for (let row = BAND.to; row >= BAND.from; --row) {
    await input.move(...centre([BAND.column + 1, row]));
  }
  await input.up();
  await input.move(...centre([BAND.column + 3, BAND.to + 2]));
  await settledPixels(page);
  await shoot(page, 'lesson-band', ['#canvas', GROUP(1)]);

  await place(page, 'Start', START);
  await place(page, 'Goal', GOAL);
  await pointerAway(page);
  await shoot(page, 'lesson-start-goal', ['#canvas', GROUP(2)]);

  // Go! at the pace it starts with: one picture half way, one at the end.
  await press(page, 'Go!');
  await page.waitForTimeout(6000);
  await shoot(page, 'lesson-go-playing', ['#canvas'], 4);
  await page.waitForFunction(
    () => /Search finished/.test(document.getElementById('announcer').textContent),
    null, { timeout: 180000 });
  await settledPixels(page);
  await shoot(page, 'lesson-go', ['#canvas'], 4);

  await page.click('#copy-link');
  link = await page.inputValue('#share-link');
  // The page selects the field's text to copy it; the picture shows the address unselected.
  await page.evaluate(() => {
    const field = document.getElementById('share-link');
    field.setSelectionRange(0, 0);
    field.blur();
  });
  await shoot(page, 'lesson-copy-link', ['.lesson-share'], 8);
  console.log(`the lesson's link: ${link}`);
} finally {
  await browser.close();
}

// The same lesson in the explorer's page, seen on a wider screen where its picture is 1:1.
const fragment = link.slice(link.indexOf('#'));
const wide = await launchBrowser({ viewport: { width: 1700, height: 900 } });
try {
  const page = wide.context.pages()[0] ?? await wide.context.newPage();
  await page.goto(`${server.url}search_explorer.html${fragment}`);
  await waitForState(page, 'running');
  await settledPixels(page);
  await press(page, 'A*');
  // Back to the start of the log, then forward ten records at a time to about a third of it.
  await press(page, '|◀ Start');
  for (let i = 0; i < 30; ++i) {
    await press(page, '10 ▶▶');
  }
  await press(page, '◀ 1');
  const box = await page.locator('#canvas').boundingBox();
  // The pointer on a closed cell between the start and the band, so that the panel gives its
  // figures.
  await page.mouse.move(box.x + 10 * CELL + CELL / 2, box.y + 9 * CELL + CELL / 2);
  await settledPixels(page);
  await shoot(page, 'lesson-step-back', ['#canvas', '#panel .panel-columns'], 4);

  // Side by side: the demos' three keys and Dijkstra's on the same grid, by the key v.
  await page.mouse.move(box.x + 778, box.y + 300);
  await page.locator('#canvas').focus();
  await (await canvasInput(page)).press('v');
  await press(page, 'End ▶|');
  await shoot(page, 'lesson-side-by-side', ['#canvas', '#panel-panes'], 4);
} finally {
  await wide.close();
}

// A course page with the demo's picture in a frame 600 pixels wide.
const course = await launchBrowser({ viewport: { width: 900, height: 700 } });
try {
  const page = course.context.pages()[0] ?? await course.context.newPage();
  const address = `${server.url}astar_demo.html?embed${fragment}`;
  await page.setContent(`<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">
<title>Week 3: finding a way</title>
<style>body { font: 16px/1.5 sans-serif; margin: 24px 40px; max-width: 640px; color: #222; }</style>
</head><body>
<h1>Week 3: finding a way</h1>
<p>A* weighs what the way has cost so far. Press <b>Go!</b> and watch it go round the grey
band. Then paint the band longer and try again.</p>
<iframe src="${address}" width="600" height="450" style="border: 0"
        title="A* on a room"></iframe>
</body></html>`);
  await page.frameLocator('iframe').locator('body[data-state="running"]')
    .waitFor({ timeout: 120000 });
  await page.waitForTimeout(1500);
  await shootViewport(page, 'lesson-embed');
} finally {
  await course.close();
  await server.close();
}
