// What the pages say when something a program needs cannot be had: a bitmap that arrives
// damaged fails the demo at start-up as on the desktop, with the program's own line; a file of
// the program that never arrives is named; storage that cannot be read is said while the
// program starts without it. None of them may leave the page on "Loading the program…".
//   node start_failure_test.mjs --site SITE --run-dir RUN_FOLDER
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { runTest, waitForState } from '../../web/page_driver.mjs';

// The demo's data with its first bitmap no longer starting with "BM": not a Windows BMP.
async function damagedBitmapData(options) {
  const data = Buffer.from(await readFile(join(options.site, 'astar_demo.data')));
  const bitmap = await readFile(join(options['run-dir'], 'gbup.bmp'));
  // The whole file: the bitmaps' headers alike, and the packed files' order is the packer's.
  const at = data.indexOf(bitmap);
  if (at < 0) {
    throw new Error('gbup.bmp is not in the demo\'s data');
  }
  data[at] = 0;
  data[at + 1] = 0;
  return data;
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
   answer('**/astar_demo.data', async (options) =>
     ({ body: await damagedBitmapData(options), contentType: 'application/octet-stream' })),
   'failed', '#status', /could not start: astar_demo: cannot load 'gbup\.bmp'/],
  ['no script', 'astar_demo', answer('**/astar_demo.js', notFound),
   'failed', '#status', /could not be loaded: downloading astar_demo\.js failed/],
  ['no program', 'astar_demo', answer('**/astar_demo.wasm', notFound),
   'failed', '#status', /could not be loaded: downloading astar_demo\.wasm failed/],
  ['a damaged program', 'stealth_demo',
   answer('**/stealth_demo.wasm', () => ({ body: 'not wasm', contentType: 'application/wasm' })),
   'failed', '#status', /could not be loaded: preparing stealth_demo\.wasm failed/],
  ['no data', 'astar_demo', answer('**/astar_demo.data', notFound),
   'failed', '#status', /could not be loaded: downloading astar_demo\.data failed/],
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
