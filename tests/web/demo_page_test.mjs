// A pathfinding demo's page driven through a session script: the canvas must show, pixel for
// pixel, each picture the native program showed for the same script, and the page must say
// that the program has ended after Escape (the explorer's page: that it goes on, its lesson
// in the address).
//   node demo_page_test.mjs --site SITE --program NAME --script SCRIPT --native FOLDER
//                           [--size WIDTHxHEIGHT]   (the window's; 800x600 when not given)
//                           [--palette contrast]    (the page's contrast palette ticked)
import { openProgram, playScript, runTest, waitForState } from './page_driver.mjs';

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
  if (!/ended.*Reload the page to start it again/.test(status)) {
    throw new Error(`after Escape the page says "${status}"`);
  }
});
