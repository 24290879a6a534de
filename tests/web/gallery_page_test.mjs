// The explorer page's examples: every link of the gallery, clicked one after another in one
// page, opens its lesson and shows the picture the desktop's --png gives for the same grid and
// options (written by scripts/make-examples --pictures), and the address then holds the link;
// and the page's link to the handbook's explanation of ties and equal costs reaches it.
//   node gallery_page_test.mjs --site SITE --gallery web/examples/gallery.json --pictures DIR
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { differenceFromPng, openProgram, pointOffTheGrid, runTest } from './page_driver.mjs';

runTest(async ({ options, siteUrl, context }) => {
  const gallery = JSON.parse(await readFile(options.gallery, 'utf8'));
  // Every lesson the data file names, with the picture the desktop drew of it.
  const expected = gallery.examples.flatMap((example) => (example.links
    ? example.links.map((link, n) => ({ link, picture: `${example.id}-${n}.png` }))
    : [{ link: example.link, picture: `${example.id}.png` }]));
  const page = await openProgram(context, siteUrl, 'search_explorer');
  // Opening a lesson over a grid that is not saved asks first: the learner says yes.
  page.on('dialog', (dialog) => dialog.accept());
  const shown = await page.$$eval('#examples a[href^="#"]', (links) =>
    links.map((a) => a.getAttribute('href').slice(1)));
  if (shown.join('\n') !== expected.map((e) => e.link).join('\n')) {
    throw new Error(`the page's examples are not the data file's:\n${shown.join('\n')}`);
  }
  for (const { link, picture } of expected) {
    await page.click(`#examples a[href="#${link}"]`);
    await page.waitForFunction((hash) => location.hash === hash, `#${link}`);
    await pointOffTheGrid(page);
    const differing = await differenceFromPng(page, await readFile(join(options.pictures, picture)));
    if (differing !== 0) {
      throw new Error(`${picture}: the page at #${link} differs from --png in ${differing} pixels`);
    }
    if (!(await page.locator('#lesson-message').isHidden())) {
      throw new Error(`${picture}: the page says "${await page.textContent('#lesson-message')}"`);
    }
  }
  await Promise.all([page.waitForNavigation(), page.click('.panel-explained a')]);
  const explained = await page.evaluate(() => {
    const heading = document.getElementById(location.hash.slice(1));
    return heading === null ? '' : heading.parentElement.textContent;
  });
  if (!/equal in print/.test(explained) || !/a tie: the heap's order decides/.test(explained)) {
    throw new Error(`the explanation's link leads to ${page.url()}, which does not explain them`);
  }
});
