// What the pages say when something a program needs cannot be had: a bitmap or the font's
// stand-in that arrives damaged fails the demo at start-up as on the desktop, with the
// program's own line; a file of the program or the assets' pack that never arrives, or a pack
// cut short, is named; storage that cannot be read is said while the
// program starts without it. None of them may leave the page on "Loading the program…".
//   node start_failure_test.mjs --site SITE --run-dir RUN_FOLDER
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { runTest, waitForState } from './page_driver.mjs';

// The demos' pack with one of its files changed: the button's bitmap no longer starting with
// "BM" (not a Windows BMP), or the font's stand-in naming a font whose labels no program holds.
async function damagedPack(options, file) {
  const pack = Buffer.from(await readFile(join(options.site, 'assets', 'demo.pack')));
  const header = pack.subarray(0, pack.indexOf('\n\n') + 2);
  let at = header.length;
  for (const line of header.toString('latin1').trim().split('\n').slice(1)) {
    const [size, name] = line.split(' ');
    if (name === file) {
      pack[at] ^= 0xFF;
      pack[at + 1] ^= 0xFF;
      return pack;
    }
    at += Number(size);
  }
  throw new Error(`${file} is not in the demos' pack`);
}

function answer(pattern, respond) {
  return async (page, options) => {
    const response = await respond(options);
    await page.route(pattern, (route) => route.fulfill(response));
  };
}

const notFound = () => ({ status: 404, body: 'not here' });

// Storage the page reads before the program starts, set from another page of the site.
function stored(key, text) {
  return async (page, options, siteUrl) => {
    await page.goto(`${siteUrl}index.html`);
    await page.evaluate(({ key, text }) => localStorage.setItem(key, text), { key, text });
  };
}

const NOT_BASE64 = 'this is not base64!';

// [what, program, set-up, the state the page reaches, where it says so, what it says]
const CASES = [
  ['a damaged bitmap', 'astar_demo',
   answer('**/assets/demo.pack', async (options) => ({ body: await damagedPack(options, 'gbup.bmp') })),
   'failed', '#status', /could not start: astar_demo: cannot load 'gbup\.bmp'/],
  ['a damaged font stand-in', 'astar_demo',
   answer('**/assets/demo.pack', async (options) => ({ body: await damagedPack(options, 'arial.ttf') })),
   'failed', '#status', /could not start: astar_demo: cannot render the button label 'Go!'/],
  ['a pack cut short', 'astar_demo',
   answer('**/assets/demo.pack', async (options) =>
     ({ body: (await readFile(join(options.site, 'assets', 'demo.pack'))).subarray(0, 30000) })),
   'failed', '#status', /could not be loaded: assets\/demo\.pack is damaged at "24630 gbdown\.bmp"/],
  ['no script', 'astar_demo', answer('**/astar_demo.js', notFound),
   'failed', '#status', /could not be loaded: downloading astar_demo\.js failed/],
  ['no program', 'astar_demo', answer('**/astar_demo.wasm', notFound),
   'failed', '#status', /could not be loaded: downloading astar_demo\.wasm failed/],
  ['a damaged program', 'stealth_demo',
   answer('**/stealth_demo.wasm', () => ({ body: 'not wasm', contentType: 'application/wasm' })),
   'failed', '#status', /could not be loaded: preparing stealth_demo\.wasm failed/],
  ['no assets', 'search_explorer', answer('**/assets/demo.pack', notFound),
   'failed', '#status', /could not be loaded: downloading assets\/demo\.pack failed \(404\)/],
  ['a kept map that is not base64', 'stealth_demo', stored('stealth_demo/map', NOT_BASE64),
   'running', '#map-message', /map kept in this browser is damaged and was not loaded/],
  ['a kept grid file that is not base64', 'search_explorer',
   stored('search_explorer/grid.txt', NOT_BASE64),
   'running', '#status', /grid file kept in this browser is damaged and was not put back/],
];

await runTest(async ({ options, siteUrl, context }) => {
  const failures = [];
  for (const [what, program, setUp, state, where, says] of CASES) {
    const page = await context.newPage();
    try {
      await setUp(page, options, siteUrl);
      await page.goto(`${siteUrl}${program}.html`);
      await waitForState(page, state);
      const text = await page.textContent(where);
      if (!says.test(text) || !(await page.isVisible(where))) {
        failures.push(`with ${what} ${program}'s page says "${text}"`);
      }
    } catch (error) {
      failures.push(`with ${what} ${program}'s page: ${error.message.split('\n')[0]}`);
    } finally {
      await page.evaluate(() => localStorage.clear()).catch(() => {});
      await page.close();
    }
  }
  if (failures.length > 0) {
    throw new Error(failures.join('\n'));
  }
});
