// The page's own input where the session scripts do not reach: the keypad, a drag that leaves
// the picture, the wheel, the page's buttons from the keyboard alone, and the keys the page
// keeps or lets go. Each case plays two ways of doing the
// same thing on a fresh page of a demo, which must end in the same picture, and one that
// visibly differs from the picture the page starts with.
//   node input_page_test.mjs --site SITE
import { differingPixels, openProgram, runTest, settledPixels } from './page_driver.mjs';

const PROGRAM = 'simple_heuristic_demo';

// A cell well inside the grid, and one on the same row further right.
const CELL = [228, 300];
const OTHER_CELL = [324, 300];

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
  {
    // The page's Start button arms the mode; the frame starts on the middle cell (16, 10), the
    // arrow keys take it to (12, 8) and Enter puts the start there, as s does under the pointer.
    what: 'the keyboard alone places the start through the page\'s Start button',
    one: async (page) => {
      await page.focus('#touch-controls button[aria-label^="Start:"]');
      await page.keyboard.press('Enter');
      for (const key of ['ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowUp',
                         'ArrowUp']) {
        await page.keyboard.press(key);
      }
      await page.keyboard.press('Enter');
    },
    other: async (page, at) => {
      await at([12 * 24 + 12, 8 * 24 + 12]);
      await page.keyboard.press('s');
    },
  },
  {
    what: 'the keyboard alone paints a cell through Paint a cell, with the brush\'s button',
    one: async (page) => {
      await page.focus('#touch-controls button[aria-label^="9:"]');
      await page.keyboard.press('Enter');
      await page.focus('#touch-controls button[aria-label^="Paint a cell:"]');
      await page.keyboard.press('Enter');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Enter');
    },
    other: async (page, at) => {
      await page.keyboard.press('9');
      await at([17 * 24 + 12, 10 * 24 + 12]);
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

  // Backspace stays with the picture (the page does not go back); Tab takes the focus out of
  // it to the page's first button, with a focus that shows, and Shift+Tab brings it back.
  const page = await openProgram(context, siteUrl, PROGRAM);
  const url = page.url();
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(200);
  const before = await page.evaluate(() => document.activeElement?.id ?? '');
  await page.keyboard.press('Tab');
  const focus = await page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return { first: element === document.querySelector('#touch-controls button'),
             outline: `${style.outlineStyle} ${style.outlineWidth}` };
  });
  await page.keyboard.press('Shift+Tab');
  const back = await page.evaluate(() => document.activeElement?.id ?? '');
  if (before !== 'canvas' || page.url() !== url) {
    failures.push(`after Backspace the focus is on "${before}" at ${page.url()}`);
  }
  if (!focus.first || /^none|\b0px$/.test(focus.outline)) {
    failures.push(`Tab gives the focus, outlined "${focus.outline}", to ` +
                  `${focus.first ? 'the first button' : 'something else than the first button'}`);
  }
  if (back !== 'canvas') {
    failures.push(`Shift+Tab gives the focus to "${back}", not to the picture`);
  }
  if (failures.length > 0) {
    throw new Error(failures.join('\n'));
  }
});
