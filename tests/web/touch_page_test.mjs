// A lesson on a phone: in a touch context of 390 x 844 the picture fits the screen, taps and
// drags on it paint the cells a mouse paints at 1:1, and the page's own buttons set the brush,
// place the start and the goal and run the whole search without a keyboard. Each program's
// lesson is played twice, by touch on the phone and by mouse and keys on a desktop page (whose
// pictures the other tests hold equal to the desktop program's), and the pictures must agree.
//   node touch_page_test.mjs --site SITE --program NAME
import {
  canvasPixels, differingPixels, launchBrowser, openProgram, runTest, settledPixels, touchDrag,
} from './page_driver.mjs';

const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
                deviceScaleFactor: 1 };

// The programs' cells and the lesson played on each. A lesson is a list of steps; each step
// is done by touch (byTouch) and by mouse and keys (byMouseAndKeys); 'picture' compares the
// two, 'result' waits for the words of the live region, 'changed' for the picture to move on.
const GRIDS = { demo: { cell: 24 }, stealth_demo: { cell: 8 },
                search_explorer: { cell: 24 } };

const DEMO_LESSON = [
  ['brush', 9], ['tap', [5, 5]],
  ['brush', 5], ['drag', [[3, 10], [4, 10], [5, 10], [6, 10], [7, 10], [8, 10]]],
  // A quick swipe: the finger reported at its ends only; the mouse through every cell.
  ['brush', 9], ['swipe', [[2, 14], [3, 14], [4, 14], [5, 14], [6, 14], [7, 14], [8, 14],
                           [9, 14], [10, 14], [11, 14], [12, 14], [13, 14], [14, 14]]],
  ['brush', 0], ['place', 'Start', 's', [2, 2]], ['place', 'Goal', 'g', [12, 8]],
  ['picture', 'edited'],
  // Two steps in every frame, so the playback is soon over.
  ['button', 'Faster', [320, 568]], ['button', 'Faster', [320, 568]],
  ['button', 'Faster', [320, 568]], ['button', 'Faster', [320, 568]],
  ['button', 'Go!', [64, 568]], ['result', /^Search finished: a path/], ['picture', 'searched'],
];

const LESSONS = {
  demo: DEMO_LESSON,
  stealth_demo: [
    ['button', 'Edit mode', null, 'd'],
    ['brush', 5], ['tap', [10, 10]],
    ['brush', 2], ['drag', [[20, 30], [21, 30], [22, 30], [23, 30], [24, 31], [25, 32]]],
    ['place', 'Agent', 's', [5, 5]], ['place', 'Goal', 'g', [12, 9]],
    ['picture', 'edited'],
    ['button', 'Plan and walk', null, ' '], ['result', /^Arrived/], ['picture', 'walked'],
  ],
  search_explorer: [
    ['brush', 9], ['drag', [[10, 3], [10, 4], [10, 5], [10, 6], [10, 7], [10, 8]]],
    ['swipe', [[12, 1], [13, 1], [14, 1], [15, 1], [16, 1], [17, 1], [18, 1], [19, 1], [20, 1],
               [21, 1], [22, 1]]],
    ['brush', 0], ['place', 'Start', 's', [2, 5]], ['place', 'Goal', 'g', [20, 6]],
    // The window's button row is not on the explorer page's canvas, which shows the grid: the
    // page's button clicked with the mouse.
    ['button', 'A*', null], ['picture', 'end'],
    ['button', '|◀ Start', null, 'Home'], ['button', '1 ▶', null, 'ArrowRight'],
    ['button', '1 ▶', null, 'ArrowRight'], ['button', '1 ▶', null, 'ArrowRight'],
    ['picture', 'step 3'],
    ['button', '10 ▶▶', null, 'PageDown'], ['picture', 'step 13'],
    // The fastest pace, 10 ms a record, then played to the end of the log.
    ['button', 'Faster', null, 'ArrowUp'], ['button', 'Faster', null, 'ArrowUp'],
    ['button', 'Faster', null, 'ArrowUp'], ['button', 'Faster', null, 'ArrowUp'],
    ['button', 'Play / pause', null, ' '], ['changed'], ['picture', 'played to the end'],
    // A grid of 64 x 40 opens at 12 pixels a cell: the start and the goal go to the cells
    // tapped, not to those of the demos' 24-pixel cells there.
    ['link', 'lesson=1&size=64x40&grid=a2560'], ['cell', 12],
    ['place', 'Start', 's', [30, 20]], ['place', 'Goal', 'g', [44, 32]],
    ['picture', 'placed on 12-pixel cells'],
  ],
};

// The page point of a window pixel, as the canvas is shown.
async function pointOf(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const width = await page.evaluate(() => document.getElementById('canvas').width);
  const scale = box.width / width;
  return [box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale];
}

function centre(grid, [column, row]) {
  return [column * grid.cell + grid.cell / 2, row * grid.cell + grid.cell / 2];
}

function controlButton(page, label) {
  const exactly = new RegExp(`^${label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`);
  return page.locator('#touch-controls button').filter({ hasText: exactly }).first();
}

async function byTouch(page, grid, [what, a, b, c]) {
  switch (what) {
    case 'brush':
      await page.locator('#touch-controls button.swatch').nth(a).tap();
      break;
    case 'tap':
      await page.touchscreen.tap(...await pointOf(page, centre(grid, a)));
      break;
    case 'drag': case 'swipe': {
      const points = [];
      for (const cell of what === 'swipe' ? [a[0], a[a.length - 1]] : a) {
        points.push(await pointOf(page, centre(grid, cell)));
      }
      await touchDrag(page, points);
      break;
    }
    case 'place':
      await controlButton(page, a).tap();
      // The button may have scrolled the picture away: a finger scrolls back to it.
      await page.locator('#canvas').scrollIntoViewIfNeeded();
      await page.touchscreen.tap(...await pointOf(page, centre(grid, c)));
      break;
    case 'button':
      await controlButton(page, a).tap();
      break;
    default:
      break;
  }
}

async function byMouseAndKeys(page, grid, [what, a, b, c]) {
  const box = await page.locator('#canvas').boundingBox();
  const move = ([x, y]) => page.mouse.move(box.x + x, box.y + y);
  switch (what) {
    case 'brush':
      await page.keyboard.press(String(a));
      break;
    case 'tap':
      await move(centre(grid, a));
      await page.mouse.down();
      await page.mouse.up();
      break;
    case 'drag': case 'swipe': {
      // A hand on a mouse moves a little in the cell it pressed, which paints it, as the
      // finger's way does from where it lands.
      const [x, y] = centre(grid, a[0]);
      await move([x, y]);
      await page.mouse.down();
      await move([x + 2, y]);
      for (const cell of a.slice(1)) {
        await page.waitForTimeout(30);
        await move(centre(grid, cell));
      }
      await page.mouse.up();
      break;
    }
    case 'place':
      await move(centre(grid, c));
      await page.keyboard.press(b);
      break;
    case 'button':
      if (b !== null) {
        await move(b);
        await page.mouse.down();
        await page.mouse.up();
      } else if (c === undefined) {
        // The keys go to the picture again afterwards, as after clicking it.
        await controlButton(page, a).click();
        await page.focus('#canvas');
      } else {
        await page.keyboard.press(c === ' ' ? 'Space' : c);
      }
      break;
    default:
      break;
  }
}

async function waitForResult(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(
    document.getElementById('announcer').textContent), pattern.source, { timeout: 60000 });
}

// Waits until the canvas no longer shows the last picture taken.
async function waitForChange(page, last) {
  for (let tries = 0; tries < 300; ++tries) {
    if (differingPixels(last, await canvasPixels(page)) !== 0) {
      return;
    }
    await page.waitForTimeout(100);
  }
  throw new Error('the picture did not change');
}

// Opens a lesson link in the page, over the painting before it.
async function openLink(page, fragment) {
  page.once('dialog', (dialog) => dialog.accept());
  const before = await canvasPixels(page);
  await page.evaluate((text) => { location.hash = text; }, fragment);
  await waitForChange(page, before);
}

// Plays the lesson and gives the picture at each 'picture' step.
async function play(page, cells, lesson, doStep) {
  const grid = { ...cells };
  const pictures = [];
  for (const step of lesson) {
    if (step[0] === 'cell') {
      grid.cell = step[1];
    } else if (step[0] === 'link') {
      await openLink(page, step[1]);
    } else if (step[0] === 'picture') {
      pictures.push({ name: step[1], pixels: await settledPixels(page) });
    } else if (step[0] === 'changed') {
      await waitForChange(page, pictures[pictures.length - 1].pixels);
    } else if (step[0] === 'result') {
      await waitForResult(page, step[1]);
    } else {
      await doStep(page, grid, step);
      await page.waitForTimeout(60);
    }
  }
  return pictures;
}

await runTest(async ({ options, siteUrl, context }) => {
  const program = options.program;
  const kind = GRIDS[program] ? program : 'demo';
  const grid = GRIDS[kind];
  const failures = [];

  const phone = await openProgram(context, siteUrl, program);
  const fit = await phone.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { left: box.left, right: box.right, pageWidth: document.documentElement.scrollWidth };
  });
  if (fit.left < 0 || fit.right > 390 || fit.pageWidth > 390) {
    failures.push(`at 390 px the picture spans ${fit.left} to ${fit.right} and the page ` +
                  `${fit.pageWidth} px`);
  }
  const small = await phone.locator('#touch-controls button').evaluateAll((buttons) =>
    buttons.filter((b) => b.getBoundingClientRect().height < 44 ||
                          b.getBoundingClientRect().width < 44).map((b) => b.textContent));
  if (small.length > 0) {
    failures.push(`buttons smaller than a fingertip: ${small.join(', ')}`);
  }
  const start = await settledPixels(phone);
  const touched = await play(phone, grid, LESSONS[kind], byTouch);

  const desktop = await launchBrowser();
  try {
    const page = await openProgram(desktop.context, siteUrl, program);
    await page.focus('#canvas');
    const keyed = await play(page, grid, LESSONS[kind], byMouseAndKeys);
    for (const [i, picture] of keyed.entries()) {
      const differing = differingPixels(picture.pixels, touched[i].pixels);
      if (differing !== 0) {
        failures.push(`the picture "${picture.name}" by touch differs from the one by mouse ` +
                      `and keys in ${differing} pixels`);
      }
    }
  } finally {
    await desktop.close();
  }
  if (differingPixels(start, touched[0].pixels) === 0) {
    failures.push('the taps and drags changed nothing');
  }
  if (failures.length > 0) {
    throw new Error(failures.join('\n'));
  }
}, PHONE);
