// The page's link and its course-page form:
//   link     a lesson set up by mouse and keys, Copy link, and the link opened in a fresh
//            browser shows the same canvas pixels;
//   damaged  a damaged fragment is refused with a message, and the page starts as without it;
//   desktop  the desktop explorer's --link opened on the page shows its --png picture, of one
//            search and of searches side by side, and the page's own link is the desktop's;
//   exercise the desktop's --link with --exercise opens the page at the exercise's first
//            question; answered by Enter, it ends with the result to copy; a g-after
//            exercise takes a g typed and Enter;
//   embed    ?embed in a 600 px frame fills it, and the cells clicked in it are the cells the
//            full page paints at the same place;
//   refused  in a sandboxed frame, which keeps nothing, the page says so in its own words
//            under the picture.
//   node lesson_page_test.mjs --site SITE --scenario NAME --program NAME
//        [--script SESSION [--expect PART_OF_THE_LINK]] [--explorer BINARY --run-dir FOLDER]
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { canvasPixels, differenceFromPng, launchBrowser, openProgram, playScript,
  OFF_THE_GRID, pointOffTheGrid, runTest, waitForState } from './page_driver.mjs';

const PAGE_LOADS = 30000;

function sameBytes(a, b) {
  return a.length === b.length && a.every((value, i) => value === b[i]);
}

// How many RGBA pixels differ, and where the first few are, on a canvas of this width.
function describeDifference(shown, expected, width) {
  let count = 0;
  const first = [];
  for (let i = 0; i < expected.length; i += 4) {
    if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] ||
        shown[i + 2] !== expected[i + 2]) {
      if (first.length < 4) {
        first.push(`(${(i / 4) % width}, ${Math.floor(i / 4 / width)})`);
      }
      ++count;
    }
  }
  return `${count} pixels differ, e.g. at ${first.join(' ')}`;
}

// Waits until the canvas shows these RGBA pixels (the lesson is drawn by the program's next
// frame); fails with how many differ.
async function expectCanvas(page, expected, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const pixels = await canvasPixels(page);
    if (sameBytes(pixels, expected)) {
      return;
    }
    if (Date.now() > deadline) {
      const width = await page.evaluate(() => document.getElementById('canvas').width);
      throw new Error(`${what}: ${describeDifference(pixels, expected, width)}`);
    }
    await page.waitForTimeout(100);
  }
}

async function copyLink(page) {
  await page.click('#copy-link');
  const link = await page.inputValue('#share-link');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  if (copied !== link) {
    throw new Error(`the clipboard holds "${copied}", the field "${link}"`);
  }
  return link;
}

// Opens an address in a browser of its own, with a fresh profile, and gives its canvas.
async function inFreshBrowser(address, body) {
  const fresh = await launchBrowser();
  try {
    const page = await fresh.context.newPage();
    page.on('pageerror', (error) => console.error(`fresh page: ${error.message}`));
    await page.goto(address);
    await waitForState(page, 'running', PAGE_LOADS);
    return await body(page);
  } finally {
    await fresh.close();
  }
}

async function grantClipboard(context, siteUrl) {
  await context.grantPermissions(['clipboard-read', 'clipboard-write'],
                                 { origin: new URL(siteUrl).origin });
}

const scenarios = {
  async link({ options, siteUrl, context }) {
    await grantClipboard(context, siteUrl);
    const page = await openProgram(context, siteUrl, options.program);
    await playScript(page, options.script, null);
    const link = await copyLink(page);
    const prefix = `${siteUrl}${options.program}.html#lesson=1&grid=`;
    if (!link.startsWith(prefix) || link.length > prefix.length + 300 ||
        !link.includes(options.expect ?? '')) {
      throw new Error(`the link is "${link}"`);
    }
    const shown = await canvasPixels(page);
    await inFreshBrowser(link, async (fresh) => {
      await pointOffTheGrid(fresh);
      await expectCanvas(fresh, shown, `${link} in a fresh browser`);
      if (!(await fresh.locator('#lesson-message').isHidden())) {
        throw new Error(`the fresh page says "${await fresh.textContent('#lesson-message')}"`);
      }
      await grantClipboard(fresh.context(), siteUrl);
      const again = await copyLink(fresh);
      if (again !== link) {
        throw new Error(`the fresh page's link is "${again}", not "${link}"`);
      }
    });
  },

  async damaged({ options, siteUrl, context }) {
    const plain = await openProgram(context, siteUrl, options.program);
    await plain.mouse.move(0, 0);
    const blank = await canvasPixels(plain);
    const cases = [
      ['lesson=1&grid=a639', 'the grid holds 639 cells, not 640 (it was cut short)'],
      ['lesson=1&grid=a640&start=40,2', "the start '40,2' is off the 32 x 20 grid"],
      ['lesson=7&grid=a640', 'it holds a lesson of version 7, made by a newer page'],
      [`lesson=1&grid=${'a'.repeat(100000)}`,
       'it is 100014 characters long, more than a lesson\'s 8,000'],
      ['lesson=1&size=0x6&grid=a48', "the size '0x6' is not columns x rows"],
      ['lesson=1&size=8x6&grid=a48&goal=8,5', "the goal '8,5' is off the 8 x 6 grid"],
    ];
    // The demos' grid has one size; the explorer opens any.
    if (options.program !== 'search_explorer') {
      cases.push(['lesson=1&size=8x6&grid=a48',
                  "its grid is 8 x 6 cells, and this program's is 32 x 20"]);
    }
    for (const [fragment, reason] of cases) {
      const page = await context.newPage();
      await page.goto(`${siteUrl}${options.program}.html#${fragment}`);
      await waitForState(page, 'running', PAGE_LOADS);
      const message = await page.textContent('#lesson-message');
      if (!message.includes(`could not be opened: ${reason}`) ||
          !message.includes('started without it') ||
          await page.locator('#lesson-message').isHidden()) {
        throw new Error(`for #${fragment.slice(0, 40)} the page says "${message}"`);
      }
      await expectCanvas(page, blank, `#${fragment.slice(0, 40)}`);
      await page.close();
    }
  },

  // One search, and searches side by side stepped by cells closed: the page at the desktop's
  // link shows the desktop's picture, and gives back the same link.
  async desktop({ options, siteUrl, context }) {
    await grantClipboard(context, siteUrl);
    const folder = await mkdtemp(join(tmpdir(), 'pathdemo-lesson-'));
    try {
      const rows = Array.from({ length: 20 }, (_, y) =>
        y === 6 ? '.....#######' + '.'.repeat(20)
          : y === 12 ? '7777777' + '.'.repeat(25) : '.'.repeat(32));
      const grid = join(folder, 'room.txt');
      await writeFile(grid, `# made on the desktop\n${rows.join('\n')}\nstart 2 2\ngoal 28 17\n`);
      // Grids of other sizes: a long corridor with a wall, and a room of 64 x 40.
      const wide = join(folder, 'wide.txt');
      await writeFile(wide, Array.from({ length: 9 }, (_, y) =>
        '.'.repeat(20) + (y === 0 ? '.' : '#') + '.'.repeat(24)).join('\n') +
        '\nstart 44 8\ngoal 0 8\n');
      const room = join(folder, 'room64.txt');
      await writeFile(room, Array.from({ length: 40 }, (_, y) =>
        y === 20 ? '#'.repeat(50) + '.'.repeat(14) : '.'.repeat(30) + '3'.repeat(4) +
          '.'.repeat(30)).join('\n') + '\nstart 1 1\ngoal 60 38\n');
      const runs = [
        { what: 'one search', args: ['--key', 'distance', '--step', '25'],
          link: /^#lesson=1&grid=[^\s]*&key=distance&step=25$/ },
        { what: 'side by side',
          args: ['--compare', 'astar,dijkstra:never,weighted:octile:3,breadth', '--compare-by',
                 'closed', '--step', '40'],
          link: /&step=40&compare=astar,dijkstra:never,weighted:octile:3,breadth&by=closed$/ },
        // The picture of one search on another size is the grid at its own size, not the
        // window's view of it: only the link is compared.
        { what: 'one search on 45 x 9', grid: wide, args: ['--step', '30'], picture: false,
          link: /^#lesson=1&size=45x9&grid=[^\s]*&start=44,8&goal=0,8&key=astar&step=30$/ },
        { what: 'side by side on 64 x 40', grid: room,
          args: ['--compare', 'astar,dijkstra', '--step', '200'],
          link: /^#lesson=1&size=64x40&grid=.*&step=200&compare=astar,dijkstra$/ },
      ];
      for (const run of runs) {
        const png = join(folder, 'step.png');
        const printed = execFileSync(options.explorer,
          ['--grid', run.grid ?? grid, ...run.args, '--link', '--png', png],
          { cwd: options['run-dir'], encoding: 'utf8' }).trim();
        if (!run.link.test(printed)) {
          throw new Error(`${run.what}: --link printed "${printed}"`);
        }
        const page = await context.newPage();
        await page.goto(`${siteUrl}search_explorer.html${printed}`);
        await waitForState(page, 'running', PAGE_LOADS);
        await pointOffTheGrid(page);
        const differing =
          run.picture === false ? 0 : await differenceFromPng(page, await readFile(png));
        if (differing !== 0) {
          throw new Error(`${run.what}: the page at ${printed} differs from --png in ` +
                          `${differing} pixels`);
        }
        const link = await copyLink(page);
        if (new URL(link).hash !== printed) {
          throw new Error(`${run.what}: the page's link is "${link}", the desktop's "${printed}"`);
        }
        await page.close();
      }

      // A grid whose lesson is longer than a link holds: Copy link says so, naming the limit.
      const mixed = join(folder, 'mixed.txt');
      await writeFile(mixed, Array.from({ length: 256 }, () => '.7'.repeat(128)).join('\n') +
        '\n');
      const page = await context.newPage();
      await page.goto(`${siteUrl}search_explorer.html`);
      await waitForState(page, 'running', PAGE_LOADS);
      await page.setInputFiles('#open-grid', mixed);
      await page.waitForFunction(() =>
        document.getElementById('panel').innerText.includes('Opened mixed.txt'), null,
      { timeout: 10000 });
      await page.click('#copy-link');
      const said = 'This picture cannot be put in a link: the lesson of this 256 x 256 grid ' +
        'is longer than the 8,000 characters a link holds.';
      await page.waitForFunction((text) =>
        document.getElementById('lesson-message').textContent === text, said, { timeout: 10000 })
        .catch(async () => {
          throw new Error(`Copy link on a 256 x 256 grid says ` +
                          `"${await page.textContent('#lesson-message')}"`);
        });
      await page.close();
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  },

  async exercise({ options, siteUrl, context }) {
    await grantClipboard(context, siteUrl);
    const folder = await mkdtemp(join(tmpdir(), 'pathdemo-exercise-'));
    try {
      const rows = Array.from({ length: 20 }, () => '.'.repeat(32));
      const grid = join(folder, 'room.txt');
      await writeFile(grid, `${rows.join('\n')}\nstart 2 2\ngoal 9 2\n`);
      const printed = execFileSync(options.explorer,
        ['--grid', grid, '--link', '--exercise', 'next-pop:2'],
        { cwd: options['run-dir'], encoding: 'utf8' }).trim();
      if (!printed.endsWith('&quiz=next-pop:2')) {
        throw new Error(`--link --exercise printed "${printed}"`);
      }
      const page = await context.newPage();
      await page.goto(`${siteUrl}search_explorer.html${printed}`);
      await waitForState(page, 'running', PAGE_LOADS);
      await pointOffTheGrid(page);
      if (await page.locator('#quiz-result').isVisible()) {
        throw new Error('the result shows before the exercise has ended');
      }
      // The choosing frame starts on the start: right for the start's own close, then wrong.
      const asked = await page.textContent('#quiz-said');
      if (!asked.includes('Which cell is closed next?')) {
        throw new Error(`the live region says "${asked}" at the first question`);
      }
      await page.focus('#canvas');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() =>
        document.getElementById('quiz-said').textContent.startsWith('Right: (2,2) is closed next'),
      null, { timeout: 10000 });
      await page.keyboard.press('Enter');
      await page.locator('#quiz-result').waitFor({ state: 'visible', timeout: 10000 });
      const result = await page.inputValue('#quiz-result-text');
      const expected = `Lesson ${printed}; answers 2,2 2,2; 1 of 2 right; missed 2`;
      if (result !== expected) {
        throw new Error(`the result is "${result}", not "${expected}"`);
      }
      await page.click('#copy-quiz-result');
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      if (copied !== expected) {
        throw new Error(`the clipboard holds "${copied}"`);
      }
      await page.close();

      // The other kinds take their own keys on the page as in the window: a g typed, Enter.
      const typed = execFileSync(options.explorer,
        ['--grid', grid, '--link', '--exercise', 'g-after:1'],
        { cwd: options['run-dir'], encoding: 'utf8' }).trim();
      const gPage = await context.newPage();
      await gPage.goto(`${siteUrl}search_explorer.html${typed}`);
      await waitForState(gPage, 'running', PAGE_LOADS);
      const question = await gPage.textContent('#quiz-said');
      if (!question.startsWith('What g does')) {
        throw new Error(`the live region says "${question}" at the g-after question`);
      }
      await gPage.focus('#canvas');
      for (const key of ['2', 'Backspace', '1', 'Enter']) {
        await gPage.keyboard.press(key);
      }
      await gPage.locator('#quiz-result').waitFor({ state: 'visible', timeout: 10000 });
      const verdict = await gPage.textContent('#quiz-said');
      if (!verdict.startsWith('Right: g 1. Done: 1 of 1 right')) {
        throw new Error(`the live region says "${verdict}" after the answer`);
      }
      const gResult = await gPage.inputValue('#quiz-result-text');
      if (gResult !== `Lesson ${typed}; answers 1; 1 of 1 right`) {
        throw new Error(`the g-after result is "${gResult}"`);
      }
      await gPage.close();
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  },

  // In a sandboxed frame the browser refuses the page its storage: the page says so in its own
  // words, under the picture, covering none of the grid.
  async refused({ options, siteUrl, context }) {
    const course = await context.newPage();
    await course.setContent(`<!DOCTYPE html><p>A course page.</p>
      <iframe id="lesson" sandbox="allow-scripts" src="${siteUrl}${options.program}.html?embed"
              width="600" height="900" style="border: 0"></iframe>`);
    const frame = await (await course.$('#lesson')).contentFrame();
    await frame.waitForFunction(() => document.body.dataset.state === 'running', null,
                                { timeout: PAGE_LOADS });
    const notice = await frame.evaluate(() => {
      const status = document.getElementById('status');
      const shown = status.getClientRects().length > 0;
      return { shown, text: status.textContent,
               statusTop: status.getBoundingClientRect().top,
               canvasBottom: document.getElementById('canvas').getBoundingClientRect().bottom };
    });
    if (!notice.shown || !/keeps nothing for this page here/.test(notice.text) ||
        /Error|DOMException|denied|Failed|sandbox|'localStorage'/.test(notice.text) ||
        notice.statusTop < notice.canvasBottom) {
      throw new Error(`in a sandboxed frame: ${JSON.stringify(notice)}`);
    }
  },

  async embed({ options, siteUrl, context }) {
    // The frame is as high as the picture's proportions make it at 600 wide.
    const course = await context.newPage();
    await course.setContent(`<!DOCTYPE html><p>A course page.</p>
      <iframe id="lesson" src="${siteUrl}${options.program}.html?embed" width="600"
              height="600" style="border: 0"></iframe>`);
    const frame = await (await course.$('#lesson')).contentFrame();
    // Running, and its loop started: the program listens to the page from then on.
    await frame.waitForFunction(() => document.body.dataset.state === 'running' &&
                                      window.Module.loopStarted, null, { timeout: PAGE_LOADS });
    const [width, height] = await frame.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return [canvas.width, canvas.height];
    });
    // The explorer's frame holds its key, step and result and a row of controls under the
    // picture (panel_page_test.mjs reads them); here only the picture's fit counts.
    const explorer = options.program === 'search_explorer';
    // A notice (this frame's browser keeps nothing) is said under the picture: room for it.
    const noticeHeight = await frame.evaluate(() => (document.body.dataset.notice === undefined
      ? 0 : document.getElementById('status').offsetHeight));
    await course.evaluate((frameHeight) => {
      document.getElementById('lesson').height = String(frameHeight);
    }, 600 * height / width + (explorer ? 400 : 0) + noticeHeight);
    await course.waitForTimeout(100);
    const fit = await frame.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      const page = document.documentElement;
      const shown = (selector) => [...document.querySelectorAll(selector)]
        .filter((element) => element.getClientRects().length > 0).length;
      return { left: box.left, top: box.top, width: box.width, height: box.height,
               scrollWidth: page.scrollWidth, scrollHeight: page.scrollHeight,
               clientWidth: page.clientWidth, clientHeight: page.clientHeight,
               others: shown('header, aside, .lesson-share') +
                 shown('body:not([data-notice]) #status') };
    });
    const frameHeight = 600 * height / width;
    if (fit.left !== 0 || fit.top !== 0 || fit.width !== 600 || fit.height !== frameHeight ||
        fit.scrollWidth > 600 ||
        fit.scrollHeight > frameHeight + (explorer ? 400 : 0) + noticeHeight ||
        fit.others !== 0) {
      throw new Error(`in a 600 px frame: ${JSON.stringify(fit)}`);
    }
    // Cells clicked in the frame, at its scale, and on the full page at 1:1, with the brush of
    // walls (the stealth demo's edit mode and walls): the same cells are painted.
    const brushKeys = options.program === 'stealth_demo' ? ['d', '5'] : ['9'];
    const cells = [[3, 2], [4, 2], [10, 7], [31, 19], [0, 0]];
    const frameBox = await (await course.$('#lesson')).boundingBox();
    const scale = 600 / width;
    await course.mouse.click(frameBox.x + 1, frameBox.y + 1);
    for (const key of brushKeys) {
      await course.keyboard.press(key);
    }
    for (const [x, y] of cells) {
      await course.mouse.click(frameBox.x + (x * 24 + 12) * scale, frameBox.y + (y * 24 + 12) * scale);
      await course.waitForTimeout(40);
    }
    await course.mouse.move(frameBox.x + OFF_THE_GRID[0] * scale,
                            frameBox.y + OFF_THE_GRID[1] * scale);
    const full = await openProgram(context, siteUrl, options.program);
    // A tab in the background gets no animation frames, and so no passes of the program.
    await full.bringToFront();
    const box = await full.locator('#canvas').boundingBox();
    await full.mouse.click(box.x + 1, box.y + 1);
    for (const key of brushKeys) {
      await full.keyboard.press(key);
    }
    for (const [x, y] of cells) {
      await full.mouse.click(box.x + x * 24 + 12, box.y + y * 24 + 12);
      await full.waitForTimeout(40);
    }
    await pointOffTheGrid(full);
    await full.waitForTimeout(300);
    const expected = await canvasPixels(full);
    const deadline = Date.now() + 10000;
    for (;;) {
      // A frame reads its canvas as a page does.
      const shown = await canvasPixels(frame);
      if (sameBytes(shown, expected)) {
        break;
      }
      if (Date.now() > deadline) {
        throw new Error('the cells clicked in the frame are not those clicked on the page: ' +
                        describeDifference(shown, expected, width));
      }
      await course.waitForTimeout(100);
    }
  },
};

await runTest(async (test) => {
  const scenario = scenarios[test.options.scenario];
  if (!scenario) {
    throw new Error(`no scenario "${test.options.scenario}"`);
  }
  await scenario(test);
});
