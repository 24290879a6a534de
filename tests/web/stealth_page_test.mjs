// The stealth demo's page: the same pictures and the same saved map as the native program for
// the same session, the walk's pace, the map kept in the browser over a reload, maps opened
// from and downloaded to files of the native format, files that are not maps, and two tabs.
//   node stealth_page_test.mjs --site SITE --scenario NAME --sessions FOLDER --native FOLDER
// The native folder holds one folder per session script with the native pictures and maps.
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { mkdtemp, readFile, rm, truncate, writeFile } from 'node:fs/promises';
import {
  canvasInput, canvasPixels, downloadMap, expectPicture, openMapFile, openProgram, playScript,
  runTest, WAIT, waitForState,
} from './page_driver.mjs';

const STEP_INTERVAL = 500;
// The steps are timed at the start of the pass that made them (Module.passStartedAt), just
// before the program reads its clock; what is left is that short way into the pass and the
// clock's whole milliseconds.
const PASS_SLACK = 25;
// A short file: 200 whole records and 5 bytes of the next.
const SHORT_MAP_BYTES = 4805;
// More than a browser can hold in one buffer.
const HUGE_MAP_BYTES = 2.2e9;
// The colours of terrain levels 8 (key 1) and 12 (key 2).
const LEVEL_8 = [33, 155, 44];
const LEVEL_12 = [114, 218, 124];

// Waits until every one of the cells shows the colour; the program handles one event a frame.
async function waitForCells(page, cells, colour) {
  await page.waitForFunction(({ cells, colour }) => {
    const context = document.getElementById('canvas').getContext('2d');
    return cells.every(([x, y]) => {
      const pixel = context.getImageData(x * 8, y * 8, 1, 1).data;
      return pixel[0] === colour[0] && pixel[1] === colour[1] && pixel[2] === colour[2];
    });
  }, { cells, colour }, { timeout: WAIT });
}

// Watches every picture the program shows until the agent has stood still for three
// intervals, as a pass that started that long after its last move finds; every move must come
// at least one step interval after the one before. The program's passes give the times, so a
// busy machine that holds up a pass or a picture changes nothing.
async function watchWalk(page) {
  const moves = await page.evaluate(({ quiet }) => new Promise((done) => {
    // The agent's cell in a picture: its red square, or null.
    function agentCell(data, width) {
      for (let y = 0; y < 75; ++y) {
        for (let x = 0; x < 100; ++x) {
          const i = ((y * 8) * width + x * 8) * 4;
          if (data[i] === 255 && data[i + 1] === 0 && data[i + 2] === 0) {
            return `${x},${y}`;
          }
        }
      }
      return null;
    }
    const context = Module.webContext;
    const show = context.putImageData;
    const seen = [];
    let last;
    let lastChange = Module.passStartedAt;
    context.putImageData = function (image, x, y) {
      show.call(context, image, x, y);
      const cell = agentCell(image.data, image.width);
      if (last !== undefined && cell !== last) {
        seen.push({ cell, at: Module.passStartedAt });
        lastChange = Module.passStartedAt;
      }
      last = cell;
    };
    // The walk is over when the passes have gone on quietly for a while, or when the loop
    // rests until the next input: no step is due any more.
    const timer = setInterval(() => {
      const restingForInput = Module.loopResting && Module.loopWakeTimer === null;
      if (restingForInput || Module.passStartedAt - lastChange > quiet) {
        clearInterval(timer);
        context.putImageData = show;
        done(seen);
      }
    }, 50);
  }), { quiet: 3 * STEP_INTERVAL });
  if (moves.length < 3) {
    throw new Error(`the agent moved ${moves.length} times`);
  }
  for (let i = 1; i < moves.length; ++i) {
    const gap = moves[i].at - moves[i - 1].at;
    if (gap < STEP_INTERVAL - PASS_SLACK) {
      throw new Error(`the agent moved to ${moves[i].cell} ${gap.toFixed(0)} ms after its ` +
                      `step to ${moves[i - 1].cell}`);
    }
  }
}

async function restoreOffered(page) {
  return (await page.locator('#restore-map').count()) === 1 && page.isVisible('#restore-map');
}

async function expectRestoreOffered(page, offered, when) {
  if ((await restoreOffered(page)) !== offered) {
    throw new Error(`${when} the page ${offered ? 'offers no' : 'offers a'} map to restore: ` +
                    `"${await page.textContent('#map-message')}"`);
  }
}

// Paints the cells with level 12 in edit mode, turned on first.
async function paintCells(page, cells) {
  const input = await canvasInput(page);
  await input.press('d');
  await input.press('2');
  for (const [x, y] of cells) {
    await input.move(x * 8 + 4, y * 8 + 4);
    await input.down();
    await input.up();
  }
  await waitForCells(page, cells, LEVEL_12);
}

const scenarios = {
  // Painted from a blank map: the native pictures and saved map; a reload shows the map kept.
  async paint({ page, sessions, native }) {
    await playScript(page, join(sessions, 'stealth_paint.session'),
                     join(native, 'stealth_paint'), { onSettle: watchWalk });
    await page.reload();
    await waitForState(page, 'running');
    await expectPicture(page, join(native, 'stealth_plan', 'start.ppm'));
  },

  // A map file saved by the native program, opened, planned on and walked; the download is
  // what the native program saves for the same session.
  async open({ page, sessions, native }) {
    await openMapFile(page, await readFile(join(native, 'stealth_paint', 'saved.map')));
    await playScript(page, join(sessions, 'stealth_plan.session'),
                     join(native, 'stealth_plan'), { onSettle: watchWalk });
  },

  // Painting without Escape is kept when the page goes away.
  async hide({ page, native }) {
    await openMapFile(page, await readFile(join(native, 'stealth_paint', 'saved.map')));
    const cells = [[50, 50], [51, 50], [52, 51]];
    await paintCells(page, cells);
    const before = await canvasPixels(page);
    await page.reload();
    await waitForState(page, 'running');
    await waitForCells(page, cells, LEVEL_12);
    const after = await canvasPixels(page);
    if (Buffer.compare(Buffer.from(before), Buffer.from(after)) !== 0) {
      throw new Error('the map after the reload is not the map before it');
    }
  },

  // Escape ends the program and saves its map, as on the desktop; started again from the
  // page's button, without a reload, it shows that map and paints again.
  async restart({ page, native }) {
    await openMapFile(page, await readFile(join(native, 'stealth_paint', 'saved.map')));
    const cells = [[50, 50], [51, 50], [52, 51]];
    await paintCells(page, cells);
    const before = await canvasPixels(page);
    const input = await canvasInput(page);
    await input.press('Escape');
    await waitForState(page, 'ended', WAIT);
    const said = await page.textContent('#status');
    if (!/ended.*map is saved.*Start it again/.test(said)) {
      throw new Error(`after Escape the page says "${said}"`);
    }
    const loads = [];
    page.on('load', () => loads.push('load'));
    await page.click('#restart-program');
    await waitForState(page, 'running', WAIT);
    await waitForCells(page, cells, LEVEL_12);
    const after = await canvasPixels(page);
    if (Buffer.compare(Buffer.from(before), Buffer.from(after)) !== 0 || loads.length !== 0) {
      throw new Error(`started again (${loads.length} loads) the map is not the map saved`);
    }
    await paintCells(page, [[10, 10]]);
  },

  // A held key acts once, as on the desktop where this program leaves key repeat off: d held
  // through the browser's repeats turns edit mode on, and a click then paints.
  async repeat({ page }) {
    const input = await canvasInput(page);
    await input.press('1');
    // The first press and the browser's three repeats, which the page keeps from the program.
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.down('d');
    }
    await page.keyboard.up('d');
    const cells = [[30, 20]];
    await input.move(30 * 8 + 4, 20 * 8 + 4);
    await input.down();
    await input.up();
    await waitForCells(page, cells, LEVEL_8);
  },

  // A short file is read as the native program reads it, the page says it is not a map, and
  // the map saved before can be had back.
  async bad({ page, native }) {
    const saved = await readFile(join(native, 'stealth_paint', 'saved.map'));
    await openMapFile(page, saved);
    await page.keyboard.press('Escape');
    await waitForState(page, 'ended');
    await openMapFile(page, saved.subarray(0, SHORT_MAP_BYTES), 'short-map');
    const message = await page.textContent('#map-message');
    if (!/not a map/.test(message) || !(await page.isVisible('#map-message'))) {
      throw new Error(`after a short file the page says "${message}"`);
    }
    await expectPicture(page, join(native, 'stealth_short', 'start.ppm'));
    await Promise.all([page.waitForEvent('load'), page.click('#restore-map')]);
    await waitForState(page, 'running');
    await expectPicture(page, join(native, 'stealth_plan', 'start.ppm'));
    if (Buffer.compare(await downloadMap(page), saved) !== 0) {
      throw new Error('the map saved before the short file is not the one restored');
    }
  },

  // The map kept aside when a file that is not a map is opened stays the learner's own last
  // map through a reload and a second such file, until it is restored or a map is opened.
  async restore({ page, native }) {
    const saved = await readFile(join(native, 'stealth_paint', 'saved.map'));
    await openMapFile(page, saved);
    await page.keyboard.press('Escape');
    await waitForState(page, 'ended');
    await openMapFile(page, saved.subarray(0, SHORT_MAP_BYTES), 'short-map');
    await expectRestoreOffered(page, true, 'after a short file');
    await page.reload();
    await waitForState(page, 'running');
    await expectRestoreOffered(page, true, 'after a reload');
    await openMapFile(page, saved.subarray(0, 2 * SHORT_MAP_BYTES), 'longer-short-map');
    await Promise.all([page.waitForEvent('load'), page.click('#restore-map')]);
    await waitForState(page, 'running');
    await expectPicture(page, join(native, 'stealth_plan', 'start.ppm'));
    if (Buffer.compare(await downloadMap(page), saved) !== 0) {
      throw new Error('the map restored after two short files is not the map before them');
    }
    await page.reload();
    await waitForState(page, 'running');
    await expectRestoreOffered(page, false, 'once restored');
    await openMapFile(page, saved.subarray(0, SHORT_MAP_BYTES), 'short-map');
    await openMapFile(page, saved);
    await page.reload();
    await waitForState(page, 'running');
    await expectRestoreOffered(page, false, 'after a map was opened');
  },

  // A map opened over the learner's own is no reason to lose it: it is kept aside and offered
  // back right after, as after a file that is not a map.
  async replace({ page, native }) {
    const saved = await readFile(join(native, 'stealth_paint', 'saved.map'));
    await openMapFile(page, saved);
    await page.keyboard.press('Escape');
    await waitForState(page, 'ended');
    await openMapFile(page, Buffer.alloc(saved.length), 'other-map');
    await expectRestoreOffered(page, true, 'after a map opened over the one kept');
    const message = await page.textContent('#map-message');
    if (!/"other-map" is open in place of the map you had.*kept aside/.test(message)) {
      throw new Error(`after a map opened over the one kept the page says "${message}"`);
    }
    await Promise.all([page.waitForEvent('load'), page.click('#restore-map')]);
    await waitForState(page, 'running');
    await expectPicture(page, join(native, 'stealth_plan', 'start.ppm'));
    if (Buffer.compare(await downloadMap(page), saved) !== 0) {
      throw new Error('the map restored is not the one the opened map replaced');
    }
    await page.reload();
    await waitForState(page, 'running');
    await expectRestoreOffered(page, false, 'once restored');
  },

  // A file far larger than a map opens: only the bytes the program reads are read, and the
  // page says so.
  async huge({ page }) {
    const folder = await mkdtemp(join(tmpdir(), 'pathdemo-map-'));
    try {
      const path = join(folder, 'huge-map');
      await writeFile(path, '');
      await truncate(path, HUGE_MAP_BYTES);
      await Promise.all([page.waitForEvent('load', { timeout: 30000 }),
                         page.setInputFiles('#open-map', path)]);
      await waitForState(page, 'running');
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
    const message = await page.textContent('#map-message');
    const says = /not a map.*this file 2200000000\b.*first 180000 bytes were loaded and the rest/;
    if (!says.test(message)) {
      throw new Error(`after a huge file the page says "${message}"`);
    }
  },

  // On a common laptop screen the message on a file that is not a map is beside the picture,
  // in full, with nothing scrolled.
  async fold({ page, native }) {
    await page.setViewportSize({ width: 1366, height: 768 });
    const saved = await readFile(join(native, 'stealth_paint', 'saved.map'));
    await openMapFile(page, saved.subarray(0, SHORT_MAP_BYTES), 'short-map');
    // Choosing the file may scroll its input into view, and the page's reload may bring that
    // scroll back: the layout is looked at from the top, as the page opens.
    await page.evaluate(() => window.scrollTo(0, 0));
    const where = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      return { message: box('map-message'), canvas: box('canvas'), height: innerHeight,
               width: innerWidth };
    });
    const { message, canvas } = where;
    if (message.top < 0 || message.bottom > where.height || message.right > where.width ||
        message.height === 0 || message.top >= canvas.bottom || message.left < canvas.right) {
      throw new Error(`in a ${where.width} x ${where.height} view the message is at ` +
                      `${JSON.stringify(message)}, the picture at ${JSON.stringify(canvas)}`);
    }
  },

  // Two tabs: a map kept by one is never replaced by the other, which loaded before and says
  // that a newer map was kept.
  async tabs({ page, context }) {
    const other = await context.newPage();
    await other.goto(page.url());
    await waitForState(other, 'running');
    const cells = [[40, 30], [41, 30]];
    await paintCells(page, cells);
    await page.keyboard.press('Escape');
    await waitForState(page, 'ended');
    await other.waitForFunction(() => /Another tab/.test(
      document.getElementById('map-message').textContent), null, { timeout: 30000 });
    if (!(await other.isVisible('#map-message'))) {
      throw new Error('the other tab does not show that a newer map was kept');
    }
    // Going away, the untouched tab keeps nothing; loaded again, it has the newer map.
    await other.reload();
    await waitForState(other, 'running');
    await waitForCells(other, cells, LEVEL_12);
    await other.close();
  },
};

await runTest(async ({ options, siteUrl, context }) => {
  const scenario = scenarios[options.scenario];
  if (!scenario) {
    throw new Error(`no scenario ${options.scenario}`);
  }
  const page = await openProgram(context, siteUrl, 'stealth_demo');
  await scenario({ page, context, sessions: options.sessions, native: options.native });
});
