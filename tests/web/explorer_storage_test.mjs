// The explorer's page keeps its grid file in the browser: a grid saved in one visit is opened
// after a reload, and both visits show, pixel for pixel, what the native program showed for
// the same scripts beside the same grid.txt. The grid is kept as soon as the program has saved
// it, before the page is hidden or the program ends (a tab that is killed loses nothing saved).
//   node explorer_storage_test.mjs --site SITE --save SCRIPT --save-native FOLDER
//                                  --open SCRIPT --open-native FOLDER
import { openProgram, playScript, runTest, waitForState } from './page_driver.mjs';

await runTest(async ({ options, siteUrl, context }) => {
  const page = await openProgram(context, siteUrl, 'search_explorer');
  await playScript(page, options.save, options['save-native'], {
    onPicture: async (shown, name) => {
      if (name !== 'saved') {
        return;
      }
      const fault = await shown.evaluate(() => {
        const stored = localStorage.getItem('search_explorer/grid.txt');
        if (stored === null) {
          return 'nothing is kept in the browser';
        }
        const file = Module.FS.readFile('/grid.txt');
        const kept = Uint8Array.from(atob(stored), (c) => c.charCodeAt(0));
        const same = kept.length === file.length && kept.every((b, i) => b === file[i]);
        return same ? '' : `the kept grid (${kept.length} bytes) is not the saved file ` +
          `(${file.length} bytes)`;
      });
      if (fault) {
        throw new Error(`right after the save: ${fault}`);
      }
    },
  });
  // A fresh start: the page's address without the lesson it has kept there meanwhile.
  await page.goto('about:blank');
  await page.goto(`${siteUrl}search_explorer.html`);
  await waitForState(page, 'running');
  await playScript(page, options.open, options['open-native']);
});
