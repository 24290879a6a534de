// A pathfinding demo's page driven through a session script: the canvas must show, pixel for
// pixel, each picture the native program showed for the same script, and the page must say
// that the program has ended after Escape (the explorer's page: that it goes on, its lesson
// in the address).
//   node demo_page_test.mjs --site SITE --program NAME --script SCRIPT --native FOLDER
//                           [--size WIDTHxHEIGHT]   (the window's; 800x600 when not given)
//                           [--palette contrast]    (the page's contrast palette ticked)
import { openProgram, playScript, runTest, waitForState } from './page_driver.mjs';

// A digest of the canvas's pixels, worked out in the page.
function pictureDigest() {
  const canvas = document.getElementById('canvas');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let digest = 0;
  for (let i = 0; i < data.length; ++i) {
    digest = (Math.imul(digest, 31) + data[i]) | 0;
  }
  return digest;
}

await runTest(async ({ options, siteUrl, context }) => {
  // The index lists the program with a link to its page.
  const index = await context.newPage();
  await index.goto(siteUrl);
  if ((await index.locator(`a[href="${options.program}.html"]`).count()) !== 1) {
    throw new Error(`index.html has no link to ${options.program}.html`);
  }
  if (options.palette) {
    await index.evaluate(() => localStorage.setItem('pathdemo/palette', 'contrast'));
  }
  await index.close();
  const page = await openProgram(context, siteUrl, options.program);
  const title = await page.title();
  const caption = await page.evaluate(() => document.querySelector('h1').textContent);
  if (title !== caption) {
    throw new Error(`the title "${title}" is not the caption "${caption}"`);
  }
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return [canvas.width, canvas.height, box.width, box.height];
  });
  const [width, height] = (options.size ?? '800x600').split('x');
  if (size.join() !== [width, height, width, height].join()) {
    throw new Error(`the canvas is ${size[0]} x ${size[1]} shown at ${size[2]} x ${size[3]}`);
  }
  await playScript(page, options.script, options.native);
  if (options.program === 'search_explorer') {
    // The explorer's page keeps the lesson at Escape, and its address holds it.
    const state = await page.evaluate(() => [document.body.dataset.state, location.hash]);
    if (state[0] !== 'running' || !state[1].startsWith('#lesson=1&grid=')) {
      throw new Error(`after Escape the explorer's page is ${state[0]} at "${state[1]}"`);
    }
    return;
  }
  await waitForState(page, 'ended', 5000);
  const status = await page.textContent('#status');
  if (!/ended \(Escape ends it, as on the desktop\)\. Start it again/.test(status)) {
    throw new Error(`after Escape the page says "${status}"`);
  }
  // Started again without a reload, it shows the picture a fresh start shows, and paints.
  const fresh = await context.newPage();
  await fresh.goto(`${siteUrl}${options.program}.html`);
  await waitForState(fresh, 'running');
  await fresh.waitForTimeout(500);
  const first = await fresh.evaluate(pictureDigest);
  await fresh.close();
  await page.bringToFront();
  await page.click('#restart-program');
  await waitForState(page, 'running', 5000);
  await page.waitForFunction(`(${pictureDigest})() === ${first}`, null, { timeout: 10000 })
    .catch(() => { throw new Error('started again, the program does not show its first picture'); });
  const box = await page.locator('#canvas').boundingBox();
  await page.keyboard.press('9');
  await page.mouse.click(box.x + 5 * 24 + 12, box.y + 5 * 24 + 12);
  await page.waitForFunction(`(${pictureDigest})() !== ${first}`, null, { timeout: 10000 })
    .catch(() => { throw new Error('started again, a click paints nothing'); });
});
