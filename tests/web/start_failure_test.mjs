// A demo whose bitmap arrives damaged fails at start-up as on the desktop, and the page says
// so with the program's own line instead of looking as if it ran.
//   node start_failure_test.mjs --site SITE --run-dir RUN_FOLDER
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { runTest, waitForState } from '../../web/page_driver.mjs';

await runTest(async ({ options, siteUrl, context }) => {
  const data = Buffer.from(await readFile(join(options.site, 'astar_demo.data')));
  const bitmap = await readFile(join(options['run-dir'], 'gbup.bmp'));
  // The whole file: the bitmaps' headers alike, and the packed files' order is the packer's.
  const at = data.indexOf(bitmap);
  if (at < 0) {
    throw new Error('gbup.bmp is not in the demo\'s data');
  }
  // No longer "BM": not a Windows BMP.
  data[at] = 0;
  data[at + 1] = 0;
  const page = context.pages()[0] ?? await context.newPage();
  await page.route('**/astar_demo.data', (route) =>
    route.fulfill({ body: data, contentType: 'application/octet-stream' }));
  await page.goto(`${siteUrl}astar_demo.html`);
  await waitForState(page, 'failed');
  const status = await page.textContent('#status');
  if (!/could not start: astar_demo: cannot load 'gbup\.bmp'/.test(status)) {
    throw new Error(`the page says "${status}"`);
  }
});
