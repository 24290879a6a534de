// Takes the picture of a page in docs/web-edition.md in Chromium: astar_demo after the test
// session's first search, with the controls beside it.
//   PLAYWRIGHT_HOME=<folder with playwright-core> node tests/web/take_screenshot.mjs SITE OUTPUT.png
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openProgram, playScript, serveSite } from './page_driver.mjs';

const [site, output] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const server = await serveSite(site);
const browser = await launchBrowser();
try {
  const page = await openProgram(browser.context, server.url, 'astar_demo');
  await page.setViewportSize({ width: 1380, height: 1040 });
  await playScript(page, join(here, 'sessions', 'demo.session'), null,
                   { stopAt: 'searched', stopWait: 4000 });
  await page.mouse.move(0, 0);
  await page.screenshot({ path: output });
} finally {
  await browser.close();
  await server.close();
}
