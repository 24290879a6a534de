// Each page shows its program's first picture while the program loads: a poster drawn at build
// time by the program's own start-up, which is the picture the program then draws (the
// stealth demo's blank map; a map kept in the browser shows no poster).
//   node poster_page_test.mjs --site SITE
import { openProgram, runTest, waitForState } from './page_driver.mjs';

const POSTERS = { simple_heuristic_demo: 'demo', complex_heuristic_demo: 'demo',
                  astar_demo: 'demo', stealth_demo: 'stealth', search_explorer: 'explorer' };

// How many pixels of the canvas differ from the poster's, worked out in the page.
function differenceFromPoster(address) {
  return (async () => {
    const image = new Image();
    image.src = address;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    scratch.getContext('2d').drawImage(image, 0, 0);
    const poster = scratch.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    const canvas = document.getElementById('canvas');
    if (canvas.width !== image.width || canvas.height !== image.height) {
      return `the poster is ${image.width} x ${image.height}, the canvas ${canvas.width} x ${canvas.height}`;
    }
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 0; i < shown.length; i += 4) {
      if (shown[i] !== poster[i] || shown[i + 1] !== poster[i + 1] || shown[i + 2] !== poster[i + 2]) {
        ++count;
      }
    }
    return count;
  })();
}

runTest(async ({ options, siteUrl, context }) => {
  for (const [program, poster] of Object.entries(POSTERS)) {
    // Loading, the program's code held back: the canvas shows the poster.
    const loading = await context.newPage();
    await loading.route(/\.wasm$/, () => {});
    await loading.goto(`${siteUrl}${program}.html`);
    const background = await loading.evaluate(() =>
      getComputedStyle(document.getElementById('canvas')).backgroundImage);
    if (!background.includes(`posters/${poster}.png`)) {
      throw new Error(`${program} loading shows "${background}"`);
    }
    await loading.close();
    // Running: the program's first picture is the poster, pixel for pixel.
    const page = await openProgram(context, siteUrl, program);
    await waitForState(page, 'running');
    let differing = null;
    for (let tries = 0; tries < 50 && differing !== 0; ++tries) {
      await page.waitForTimeout(100);
      differing = await page.evaluate(differenceFromPoster, `posters/${poster}.png`);
    }
    if (differing !== 0) {
      throw new Error(`${program}: its first picture differs from its poster: ${differing}`);
    }
  }
  // A map kept in this browser is the stealth page's first picture: no poster stands for it.
  const page = await openProgram(context, siteUrl, 'stealth_demo');
  await page.evaluate(() => localStorage.setItem('stealth_demo/map', btoa('x')));
  const kept = await context.newPage();
  await kept.route(/\.wasm$/, () => {});
  await kept.goto(`${siteUrl}stealth_demo.html`);
  const background = await kept.evaluate(() =>
    getComputedStyle(document.getElementById('canvas')).backgroundImage);
  if (background !== 'none') {
    throw new Error(`with a map kept the stealth page shows "${background}" while loading`);
  }
});
