// The explorer's page keeps its grid file in the browser: a grid saved in one visit is opened
// after a reload, and both visits show, pixel for pixel, what the native program showed for
// the same scripts beside the same grid.txt.
//   node explorer_storage_test.mjs --site SITE --save SCRIPT --save-native FOLDER
//                                  --open SCRIPT --open-native FOLDER
import { openProgram, playScript, runTest, waitForState } from '../../web/page_driver.mjs';

await runTest(async ({ options, siteUrl, context }) => {
  const page = await openProgram(context, siteUrl, 'search_explorer');
  await playScript(page, options.save, options['save-native']);
  await page.reload();
  await waitForState(page, 'running');
  await playScript(page, options.open, options['open-native']);
});
