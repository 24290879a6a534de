// The explorer's page against unlucky users: a full storage never reads as a save, two tabs
// never overwrite each other's grid.txt, and a lesson link changed in the open page opens.
//   node explorer_page_test.mjs --site SITE --scenario full|tabs|fragment
import { canvasInput, openProgram, runTest, WAIT, waitForState } from './page_driver.mjs';

const STORED_GRID = 'search_explorer/grid.txt';
// A cell of the demos' grid in the picture, in canvas pixels.
const cellCentre = (x, y) => [x * 24 + 12, y * 24 + 12];

// Collects the panel's lines as the program composes them, from now on.
async function watchPanel(page) {
  await page.evaluate(() => {
    window.panelLines = [];
    const before = Module.onProgramText;
    Module.onProgramText = (text) => {
      window.panelLines.push(text);
      if (before) {
        before(text);
      }
    };
  });
}

async function waitForPanelLine(page, pattern) {
  await page.waitForFunction((source) => window.panelLines.some((line) =>
    new RegExp(source).test(line)), pattern.source, { timeout: WAIT });
}

async function panelSaid(page, pattern) {
  return page.evaluate((source) => window.panelLines.filter((line) =>
    new RegExp(source).test(line)), pattern.source);
}

// Places the start at a cell and saves with w.
async function placeStartAndSave(page, x, y) {
  const input = await canvasInput(page);
  await input.move(...cellCentre(x, y));
  await input.press('s');
  await input.press('w');
}

async function storedGrid(page) {
  return page.evaluate((key) => {
    const kept = localStorage.getItem(key);
    return kept === null ? null : atob(kept);
  }, STORED_GRID);
}

async function gridFile(page) {
  return page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/grid.txt'));
    } catch (error) {
      return null;
    }
  });
}

// The message right under the picture: seen in a laptop's view without scrolling.
async function expectMessageByPicture(page, pattern) {
  const where = await page.evaluate(() => {
    const element = document.getElementById('grid-message');
    const box = (e) => e.getBoundingClientRect().toJSON();
    return element === null || element.hidden ? null
      : { text: element.textContent, message: box(element),
          canvas: box(document.getElementById('canvas')), height: innerHeight };
  });
  if (where === null || !pattern.test(where.text)) {
    throw new Error(`the page shows ${where === null ? 'no message' : `"${where.text}"`}`);
  }
  const { message, canvas } = where;
  if (message.top < canvas.bottom - 1 || message.top > canvas.bottom + 20 ||
      message.bottom > where.height) {
    throw new Error(`the message is at ${JSON.stringify(message)}, the picture at ` +
                    `${JSON.stringify(canvas)}, in a view ${where.height} high`);
  }
}

function lessonOf(page) {
  return page.evaluate(() => (Module._web_copyLesson() ? Module.UTF8ToString(Module._web_lessonText())
    : ''));
}

const scenarios = {
  // The browser refuses to keep the grid: the panel never says Saved, the picture carries the
  // refusal, and Open finds the grid kept before, not the one refused.
  async full({ page }) {
    await placeStartAndSave(page, 2, 2);
    const first = await storedGrid(page);
    if (first === null || !/start 2 2/.test(first)) {
      throw new Error(`the first save kept ${JSON.stringify(first)}`);
    }
    await page.evaluate((key) => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (name, value) {
        if (name === key) {
          throw new DOMException('the quota is used up', 'QuotaExceededError');
        }
        return setItem.call(this, name, value);
      };
    }, STORED_GRID);
    const input = await canvasInput(page);
    await input.move(...cellCentre(5, 3));
    await input.press('s');
    await watchPanel(page);
    await input.press('w');
    await waitForPanelLine(page, /^Not saved: this browser kept nothing/);
    const saved = await panelSaid(page, /^Saved /);
    if (saved.length > 0) {
      throw new Error(`with nothing kept the panel said "${saved[0]}"`);
    }
    // The picture's input is at 1:1 above; on a laptop's screen it is scaled down.
    await page.setViewportSize({ width: 1366, height: 768 });
    await expectMessageByPicture(page, /not saved.*kept nothing.*quota is used up/);
    if (await storedGrid(page) !== first || await gridFile(page) !== first) {
      throw new Error('the grid refused replaced the one kept before, in storage or as the file');
    }
  },

  // Tab A saves after tab B loaded: B is told in one line and offered the newer grid; its own
  // save keeps nothing over A's, and Load it brings A's grid.
  async tabs({ page, context }) {
    const other = await context.newPage();
    await other.goto(page.url());
    await waitForState(other, 'running');
    // A tab in the background makes no passes: each tab is brought forward for its input.
    await page.bringToFront();
    await placeStartAndSave(page, 4, 4);
    const kept = await storedGrid(page);
    await other.waitForSelector('#grid-message:not([hidden]) #load-grid', { timeout: WAIT });
    await expectMessageByPicture(other, /Another tab of this page has saved a newer grid\.txt/);
    await other.bringToFront();
    await watchPanel(other);
    await placeStartAndSave(other, 7, 1);
    await waitForPanelLine(other, /^Not saved: another tab of this page has saved a newer/);
    if (await storedGrid(page) !== kept) {
      throw new Error('the other tab saved over the newer grid');
    }
    await other.click('#load-grid');
    await waitForPanelLine(other, /^Opened grid\.txt/);
    if (await gridFile(other) !== kept || !(await lessonOf(other)).includes('start=4,4')) {
      throw new Error('Load it did not open the newer grid');
    }
    await placeStartAndSave(other, 7, 1);
    if (!/start 7 1/.test(await storedGrid(other))) {
      throw new Error('after loading the newer grid the other tab cannot save');
    }
    await other.close();
  },

  // The fragment changes in the open page: its lesson opens, percent-escaped or not; over a
  // grid with changes only when the learner agrees.
  async fragment({ page }) {
    const setHash = (hash) => page.evaluate((h) => { location.hash = h; }, hash);
    await setHash('lesson=1&grid=a640&start=1,1&goal=9,9');
    await page.waitForFunction(() => true);
    await page.waitForTimeout(300);
    if (!(await lessonOf(page)).includes('start=1,1&goal=9,9')) {
      throw new Error(`a new fragment did not open: ${await lessonOf(page)}`);
    }
    // Shown at once, without waiting for an input to wake the program.
    await page.waitForFunction(() => /Choose a key/.test(
      document.getElementById('panel-first').textContent), null, { timeout: 5000 })
      .catch(() => { throw new Error('the new fragment\'s lesson is not shown until an input'); });
    // The grid now differs from its file: the next link asks first.
    const asked = [];
    page.once('dialog', (dialog) => { asked.push(dialog.message()); dialog.dismiss(); });
    await setHash('lesson=1&grid=a640&start=2%2C2&goal=3%2C3');
    await page.waitForTimeout(300);
    if (asked.length !== 1 || !(await lessonOf(page)).includes('start=1,1&goal=9,9')) {
      throw new Error(`refused over unsaved changes: asked ${JSON.stringify(asked)}, ` +
                      `the lesson is ${await lessonOf(page)}`);
    }
    page.once('dialog', (dialog) => { asked.push(dialog.message()); dialog.accept(); });
    await setHash('lesson=1&grid=a640&start=3%2C3&goal=4%2C4');
    await page.waitForFunction(() => true);
    await page.waitForTimeout(300);
    if (asked.length !== 2 || !(await lessonOf(page)).includes('start=3,3&goal=4,4')) {
      throw new Error(`accepted: asked ${JSON.stringify(asked)}, the lesson is ` +
                      `${await lessonOf(page)}`);
    }
  },
};

await runTest(async ({ options, siteUrl, context }) => {
  const scenario = scenarios[options.scenario];
  if (!scenario) {
    throw new Error(`no scenario ${options.scenario}`);
  }
  const page = await openProgram(context, siteUrl, 'search_explorer');
  await scenario({ page, context });
});
