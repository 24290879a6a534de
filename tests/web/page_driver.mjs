// Drives the web edition's pages for the tests: serves the site on 127.0.0.1, starts Debian's
// Chromium through playwright-core, and plays the session scripts that the native replays
// play, comparing the canvas with the native pictures.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, extname, normalize, resolve } from 'node:path';
import { execFileSync } from 'node:child_process';

// playwright-core is installed by the test set-up in the build tree, named by PLAYWRIGHT_HOME.
const requireFromBuild = createRequire(join(process.env.PLAYWRIGHT_HOME ?? '.', 'package.json'));
const { chromium } = requireFromBuild('playwright-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.css': 'text/css', '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
};

// Every wait polls; this only bounds how long a broken page can keep a test waiting.
export const WAIT = 120000;

export const WIDTH = 800;
export const HEIGHT = 600;

// What scripts/serve-web sends so that a page of its own is cross-origin isolated (and the
// explorer's page loads its threaded build).
const ISOLATION = { 'Cross-Origin-Opener-Policy': 'same-origin',
                    'Cross-Origin-Embedder-Policy': 'require-corp',
                    'Cross-Origin-Resource-Policy': 'cross-origin' };

// A static server of the site folder on a free port of 127.0.0.1, its pages isolated if asked.
export async function serveSite(folder, { isolated = false } = {}) {
  const root = resolve(folder);
  const served = new Set();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    served.add(path);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
                                'Cache-Control': 'no-store',
                                // As scripts/serve-web: a sandboxed frame's fetches come through.
                                'Access-Control-Allow-Origin': '*', ...(isolated ? ISOLATION : {}) });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { url: `http://127.0.0.1:${server.address().port}/`, served,
           close: () => new Promise((done) => server.close(done)) };
}

function chromiumPath() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Chromium with a fresh profile and none of its own network traffic; contextOptions may make
// it a phone's (viewport, hasTouch, isMobile). The view is wide enough for the explorer's
// window at 1:1 (a narrower one scales the picture down to fit).
export async function launchBrowser(contextOptions = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'pathdemo-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    acceptDownloads: true,
    viewport: { width: 1700, height: 900 },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    ...contextOptions,
  });
  context.setDefaultTimeout(WAIT);
  return { context, close: async () => { await context.close(); await rm(profile, { recursive: true, force: true }); } };
}

// One finger put down at the first point of the page's viewport, moved through the others and
// lifted at the last, as a touch screen reports it.
export async function touchDrag(page, points) {
  const session = await page.context().newCDPSession(page);
  const touch = ([x, y]) => [{ x, y, id: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touch(points[0]) });
  for (const point of points.slice(1)) {
    await page.waitForTimeout(30);
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touch(point) });
  }
  await page.waitForTimeout(30);
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

// Opens a program's page and waits until its loop runs.
export async function openProgram(context, siteUrl, program) {
  const page = context.pages()[0] ?? await context.newPage();
  page.on('pageerror', (error) => console.error(`${program}: page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      console.error(`${program}: console: ${message.text()}`);
    }
  });
  await page.goto(`${siteUrl}${program}.html`);
  await waitForState(page, 'running');
  return page;
}

export async function waitForState(page, state, timeout = WAIT) {
  await page.waitForFunction((wanted) => document.body.dataset.state === wanted, state,
                             { timeout });
}

// The canvas's pixels, RGBA, read back from its 2D context.
export async function canvasPixels(page) {
  const bytes = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return new Uint8Array(Buffer.from(bytes, 'base64'));
}

// The canvas once two readings a little apart agree: the last input has been drawn.
export async function settledPixels(page) {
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

export function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      ++count;
    }
  }
  return count;
}

export async function readPpm(path) {
  const file = await readFile(path);
  const header = file.subarray(0, 64).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) {
    throw new Error(`${path} is not a binary PPM`);
  }
  return { width: Number(header[1]), height: Number(header[2]),
           rgb: file.subarray(header[0].length) };
}

// Waits until the canvas shows the native picture, which a playback or a walk may take a while
// to reach; fails with the pixels that still differ. The canvas shows the parts of the picture
// the page names (window.pathdemoPicture: the whole window, or the explorer's grid, or each of
// its searches side by side), each where the page placed it. The page compares, so only the
// verdict crosses over to the test.
export async function expectPicture(page, picturePath, timeout = WAIT) {
  const picture = await readPpm(picturePath);
  const result = await page.evaluate(async ({ rgb, width, timeout }) => {
    const expected = Uint8Array.from(atob(rgb), (c) => c.charCodeAt(0));
    const canvas = document.getElementById('canvas');
    const context = canvas.getContext('2d');
    const deadline = performance.now() + timeout;
    for (;;) {
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const wrong = [];
      let count = 0;
      for (const part of window.pathdemoPicture.placed) {
        for (let y = 0; y < part.height; ++y) {
          for (let x = 0; x < part.width; ++x) {
            const i = ((part.dy + y) * canvas.width + part.dx + x) * 4;
            const j = ((part.y + y) * width + part.x + x) * 3;
            if (data[i] !== expected[j] || data[i + 1] !== expected[j + 1] ||
                data[i + 2] !== expected[j + 2]) {
              if (wrong.length < 5) {
                wrong.push(`(${part.x + x}, ${part.y + y}): canvas ` +
                           `${data[i]},${data[i + 1]},${data[i + 2]} native ` +
                           `${expected[j]},${expected[j + 1]},${expected[j + 2]}`);
              }
              ++count;
            }
          }
        }
      }
      if (count === 0 || performance.now() > deadline) {
        return { count, wrong };
      }
      await new Promise((done) => setTimeout(done, 100));
    }
  }, { rgb: Buffer.from(picture.rgb).toString('base64'), width: picture.width, timeout });
  if (result.count !== 0) {
    throw new Error(`the canvas differs from ${picturePath} in ${result.count} pixels, e.g. ` +
                    result.wrong.join('; '));
  }
}

// Sends an input that the canvas receives as this many events, and waits until the program's
// loop has made a pass after the page received the last of them (the page counts both): the
// programs read the pointer when they handle an event, so each input is handled before the
// next is made, as a person's is.
async function sendHandled(page, events, send, what) {
  const before = events > 0 ? await page.evaluate(() => window.pathdemoInputs.count) : 0;
  await send();
  if (events === 0) {
    return;
  }
  await page.waitForFunction(({ before, events }) => {
    const inputs = window.pathdemoInputs;
    return inputs.count >= before + events && (window.Module.passes ?? 0) > inputs.passAtLast;
  }, { before, events }, { timeout: WAIT })
    .catch((error) => { throw new Error(`the program did not handle ${what}: ${error.message}`); });
}

// Where each page's pointer is, in page coordinates (Playwright's starts at 0, 0).
const pointers = new WeakMap();

// A click at a point of the page that the program takes from the page's own controls (the
// explorer's window buttons, which its canvas does not show), handled before the next input.
async function clickThroughPage(page, point) {
  const before = await page.evaluate(() => window.Module.passes ?? 0);
  await page.evaluate(({ x, y }) => window.Module.clickAt(x, y), point);
  await page.waitForFunction((passes) => (window.Module.passes ?? 0) > passes, before,
                             { timeout: WAIT });
}

// Input to the canvas of a page, each handled by the program before the next is made.
// Positions are the window's, at 1:1 from the canvas's corner; a move that goes nowhere sends
// the canvas nothing. A press and release away from the canvas are, on the explorer's page
// (whose canvas shows the grid and not the window's buttons), the click its controls make
// there; elsewhere they send nothing.
export async function canvasInput(page) {
  const box = await page.locator('#canvas').boundingBox();
  const pointer = () => pointers.get(page) ?? { x: 0, y: 0 };
  const over = ({ x, y }) => x >= box.x && y >= box.y && x < box.x + box.width &&
    y < box.y + box.height;
  const partOfWindow = await page.evaluate(() =>
    document.body.dataset.program === 'search_explorer');
  let pressedOutside = false;
  return {
    async move(x, y) {
      const from = pointer();
      const to = { x: box.x + x, y: box.y + y };
      pointers.set(page, to);
      const moved = from.x !== to.x || from.y !== to.y;
      await sendHandled(page, moved && over(to) ? 1 : 0,
                        () => page.mouse.move(to.x, to.y), `a move to ${x}, ${y}`);
    },
    // The page's own elements under a point away from the explorer's canvas are not
    // pressed: the click is the program's.
    async down() {
      pressedOutside = partOfWindow && !over(pointer());
      if (!pressedOutside) {
        await sendHandled(page, over(pointer()) ? 1 : 0, () => page.mouse.down(), 'a press');
      }
    },
    async up() {
      if (pressedOutside) {
        pressedOutside = false;
        await clickThroughPage(page, pointer());
        return;
      }
      await sendHandled(page, over(pointer()) ? 1 : 0, () => page.mouse.up(), 'a release');
    },
    // A key pressed and let go; Escape ends the program, which then makes no further pass,
    // but for the explorer's page, which keeps its lesson and says so.
    async press(key) {
      if (key === 'Escape' && partOfWindow) {
        await page.keyboard.press(key);
        await page.waitForFunction(() => /lesson stays/.test(
          document.getElementById('status').textContent), null, { timeout: WAIT });
        return;
      }
      if (key === 'Escape') {
        await page.keyboard.press(key);
        await waitForState(page, 'ended');
        return;
      }
      await sendHandled(page, 2, () => page.keyboard.press(key), `the key ${key}`);
    },
  };
}

const KEYS = { Space: ' ', Escape: 'Escape', Right: 'ArrowRight', Left: 'ArrowLeft' };

// Plays a session script on the page; 'picture NAME' compares with NAME.ppm in the native
// folder, 'map NAME' downloads the map and compares it with the native NAME, and 'settle'
// hands over to onSettle (the stealth test watches the walk there). With hooks.stopAt the
// script ends at that picture, which is then only waited for (no native folder is read).
export async function playScript(page, scriptPath, nativeFolder, hooks = {}) {
  const input = await canvasInput(page);
  const lines = (await readFile(scriptPath, 'utf8')).split('\n');
  for (const [index, line] of lines.entries()) {
    const words = line.trim().split(/\s+/);
    const where = `${scriptPath}:${index + 1}`;
    switch (words[0]) {
      case '': case undefined:
        break;
      case 'move':
        await input.move(Number(words[1]), Number(words[2]));
        break;
      case 'down':
        await input.down();
        break;
      case 'up':
        await input.up();
        break;
      case 'key':
        await input.press(KEYS[words[1]] ?? words[1]);
        break;
      case 'settle':
        if (hooks.onSettle) {
          await hooks.onSettle(page);
        }
        break;
      case 'picture':
        if (hooks.stopAt === words[1]) {
          await page.waitForTimeout(hooks.stopWait ?? 3000);
          return;
        }
        if (!hooks.stopAt) {
          await expectPicture(page, join(nativeFolder, `${words[1]}.ppm`))
            .catch((error) => { throw new Error(`${where}: ${error.message}`); });
          if (hooks.onPicture) {
            await hooks.onPicture(page, words[1])
              .catch((error) => { throw new Error(`${where}: ${error.message}`); });
          }
        }
        break;
      case 'map': {
        const saved = await downloadMap(page);
        const native = await readFile(join(nativeFolder, words[1]));
        if (Buffer.compare(saved, native) !== 0) {
          throw new Error(`${where}: the downloaded map (${saved.length} bytes) differs from ` +
                          `the native ${words[1]} (${native.length} bytes)`);
        }
        break;
      }
      default:
        if (!words[0].startsWith('#')) {
          throw new Error(`${where}: cannot do '${line}'`);
        }
    }
  }
}

// Clicks #download-map and gives the bytes of the file it downloads, which must be named map.
export async function downloadMap(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-map')]);
  if (download.suggestedFilename() !== 'map') {
    throw new Error(`the download is named ${download.suggestedFilename()}, not map`);
  }
  return readFile(await download.path());
}

// Chooses a file in #open-map and waits for the program to run again with it.
export async function openMapFile(page, bytes, name = 'map') {
  const folder = await mkdtemp(join(tmpdir(), 'pathdemo-map-'));
  const path = join(folder, name);
  await writeFile(path, bytes);
  await Promise.all([page.waitForEvent('load'), page.setInputFiles('#open-map', path)]);
  await waitForState(page, 'running');
  await rm(folder, { recursive: true, force: true });
}

// A point of the picture right of the grid, where the explorer frames no cell.
export const OFF_THE_GRID = [778, 300];

// The pointer is not part of a lesson: until it first moves over the picture, the program
// takes it to be at (0, 0), where the explorer frames the cell under it. The lesson's page
// leaves it right of the grid, and so does this.
export async function pointOffTheGrid(page) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.x + OFF_THE_GRID[0], box.y + OFF_THE_GRID[1]);
}

// How many pixels of the parts of the picture the canvas shows (window.pathdemoPicture) differ
// from the same parts of a PNG of the whole window, once the picture has had time to settle.
export async function differenceFromPng(page, pngBytes) {
  return page.evaluate(async (picture) => {
    const image = new Image();
    image.src = `data:image/png;base64,${picture}`;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const expected = context.getImageData(0, 0, image.width, image.height).data;
    const deadline = performance.now() + 10000;
    for (;;) {
      const canvas = document.getElementById('canvas');
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (const part of window.pathdemoPicture.placed) {
        for (let y = 0; y < part.height; ++y) {
          for (let x = 0; x < part.width; ++x) {
            const i = ((part.dy + y) * canvas.width + part.dx + x) * 4;
            const j = ((part.y + y) * image.width + part.x + x) * 4;
            if (shown[i] !== expected[j] || shown[i + 1] !== expected[j + 1] ||
                shown[i + 2] !== expected[j + 2]) {
              ++count;
            }
          }
        }
      }
      if (count === 0 || performance.now() > deadline) {
        return count;
      }
      await new Promise((done) => setTimeout(done, 100));
    }
  }, pngBytes.toString('base64'));
}

// Runs a test body with a served site and a browser, reporting a failure as exit status 1.
// With --isolated 1 the site is served isolated, and the test fails unless the explorer's
// threaded build is what its pages ran.
export async function runTest(body, contextOptions = {}) {
  const options = Object.fromEntries(process.argv.slice(2).map((argument, i, all) =>
    argument.startsWith('--') ? [argument.slice(2), all[i + 1]] : null).filter(Boolean));
  const isolated = options.isolated === '1';
  const site = await serveSite(options.site, { isolated });
  const browser = await launchBrowser(contextOptions);
  try {
    await body({ options, siteUrl: site.url, context: browser.context });
    if (isolated && !site.served.has('/search_explorer_threads.wasm')) {
      throw new Error('isolated, the explorer\'s pages never ran its threaded build');
    }
    console.log('passed');
  } catch (error) {
    console.error(error.stack ?? error);
    process.exitCode = 1;
  } finally {
    await browser.close();
    await site.close();
  }
}
