// The page's own input where the session scripts do not reach: the keypad, a drag that leaves
// the picture, the wheel, and the keys the page keeps. Each case plays two ways of doing the
// same thing on a fresh page of a demo, which must end in the same picture, and one that
// visibly differs from the picture the page starts with.
//   node input_page_test.mjs --site SITE
import { canvasPixels, openProgram, runTest } from '../../web/page_driver.mjs';

const PROGRAM = 'simple_heuristic_demo';

// A cell well inside the grid, and one on the same row further right.
const CELL = [228, 300];
const OTHER_CELL = [324, 300];

// The canvas once two readings a little apart agree: the last input has been drawn.
async function settledPixels(page) {
  let before = await canvasPixels(page);
  for (let tries = 0; tries < 100; ++tries) {
    await page.waitForTimeout(100);
    const now = await canvasPixels(page);
    if (Buffer.compare(Buffer.from(before), Buffer.from(now)) === 0) {
      return now;
    }
    before = now;
  }
  throw new Error('the canvas did not settle');
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      ++count;
    }
  }
  return count;
}

async function play(context, siteUrl, actions) {
  const page = await openProgram(context, siteUrl, PROGRAM);
  const box = await page.locator('#canvas').boundingBox();
  const at = ([x, y]) => page.mouse.move(box.x + x, box.y + y);
  const start = await settledPixels(page);
  await actions(page, at, box);
  return { page, start, end: await settledPixels(page) };
}

const CASES = [
  {
    // With Shift the keypad gives its digits here, as with Num Lock on.
    what: 'the keypad\'s 7 sets the brush as the 7 of the main keys does (its code is a g\'s)',
    one: async (page, at) => {
      await at(CELL);
      await page.keyboard.press('Shift+Numpad7');
      await page.mouse.down();
      await page.mouse.up();
    },
    other: async (page, at) => {
      await at(CELL);
      await page.keyboard.press('Digit7');
      await page.mouse.down();
      await page.mouse.up();
    },
  },
  {
    what: 'a drag that leaves the picture ends at its edge, and the held button paints no more',
    one: async (page, at, box) => {
      await page.keyboard.press('9');
      await at(CELL);
      await page.mouse.down();
      await at([CELL[0], CELL[1] - 24]);
      await page.mouse.move(box.x - 20, box.y + CELL[1] - 24);
      await at([OTHER_CELL[0], OTHER_CELL[1] - 24]);
      await at(OTHER_CELL);
      await page.mouse.up();
    },
    other: async (page, at) => {
      await page.keyboard.press('9');
      await at(CELL);
      await page.mouse.down();
      await at([CELL[0], CELL[1] - 24]);
      await page.mouse.up();
      await at([OTHER_CELL[0], OTHER_CELL[1] - 24]);
      await at(OTHER_CELL);
    },
  },
  {
    what: 'a turn of the wheel is a press and a release where the pointer is',
    one: async (page, at) => {
      await page.keyboard.press('9');
      await at(CELL);
      await page.mouse.wheel(0, 100);
    },
    other: async (page, at) => {
      await page.keyboard.press('9');
      await at(CELL);
      await page.mouse.down();
      await page.mouse.up();
    },
  },
];

await runTest(async ({ siteUrl, context }) => {
  const failures = [];
  for (const c of CASES) {
    const one = await play(context, siteUrl, c.one);
    const other = await play(context, siteUrl, c.other);
    const differing = differingPixels(one.end, other.end);
    if (differingPixels(other.start, other.end) === 0) {
      failures.push(`${c.what}: the input changed nothing on the page`);
    } else if (differing !== 0) {
      failures.push(`${c.what}: the two pictures differ in ${differing} pixels`);
    }
  }

  // Tab and Backspace stay with the picture: the page neither moves its focus nor goes back.
  const page = await openProgram(context, siteUrl, PROGRAM);
  const url = page.url();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(200);
  const focused = await page.evaluate(() => document.activeElement?.id ?? '');
  if (focused !== 'canvas' || page.url() !== url) {
    failures.push(`after Tab and Backspace the focus is on "${focused}" at ${page.url()}`);
  }
  if (failures.length > 0) {
    throw new Error(failures.join('\n'));
  }
});
