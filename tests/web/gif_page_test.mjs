// The explorer page's "Download GIF": with no search shown it says what to do; with the search
// of a desktop lesson link shown, and with a grid of another size opened from the device, it
// downloads a GIF whose frames, as a viewer shows them, are the desktop's --gif of the same
// grid and key: as many, of the same size, pixel for pixel.
//   node gif_page_test.mjs --site SITE --explorer BINARY --run-dir FOLDER
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openProgram, runTest, waitForState } from './page_driver.mjs';

const PAGE_LOADS = 30000;

// Pillow of Debian's python3 reads the frames as a viewer shows them (each laid over the one
// before, transparent pixels keeping what was there): their count, size and a digest each.
const FRAMES = `
import hashlib, sys
from PIL import Image, ImageSequence
image = Image.open(sys.argv[1])
print(image.format, image.size[0], image.size[1], image.n_frames)
for frame in ImageSequence.Iterator(image):
    print(hashlib.sha256(frame.convert('RGB').tobytes()).hexdigest())
`;

function framesOf(path) {
  return execFileSync('/usr/bin/python3', ['-c', FRAMES, path], { encoding: 'utf8' })
    .trim().split('\n');
}

async function download(page) {
  const waiting = page.waitForEvent('download', { timeout: 120000 });
  await page.click('#download-gif');
  return waiting;
}

await runTest(async ({ options, siteUrl, context }) => {
  const folder = await mkdtemp(join(tmpdir(), 'pathdemo-gif-'));
  try {
    const page = await openProgram(context, siteUrl, 'search_explorer');
    await page.click('#download-gif');
    await page.waitForFunction(() =>
      document.getElementById('gif-status').textContent.startsWith('Show a search first'),
    null, { timeout: 10000 });

    // A room with a wall to go round and a patch of heavy ground, searched by A*.
    const rows = Array.from({ length: 20 }, (_, y) => Array.from({ length: 32 }, (_, x) =>
      (x === 12 && y > 2 && y < 17 ? '#' : x > 18 && x < 24 && y > 6 && y < 12 ? '7' : '.'))
      .join(''));
    const grid = join(folder, 'g.txt');
    await writeFile(grid, `${rows.join('\n')}\nstart 3 9\ngoal 29 10\n`);
    const run = { cwd: options['run-dir'], encoding: 'utf8' };
    const link = execFileSync(options.explorer, ['--grid', grid, '--key', 'astar', '--link'],
      run).trim();
    const desktop = join(folder, 'desktop.gif');
    execFileSync(options.explorer, ['--grid', grid, '--key', 'astar', '--gif', desktop], run);

    await page.goto(`${siteUrl}search_explorer.html${link}`);
    await waitForState(page, 'running', PAGE_LOADS);
    const file = await download(page);
    if (file.suggestedFilename() !== 'astar.gif') {
      throw new Error(`the download is named "${file.suggestedFilename()}"`);
    }
    const saved = join(folder, 'page.gif');
    await file.saveAs(saved);
    const said = await page.textContent('#gif-status');
    const pageFrames = framesOf(saved);
    const desktopFrames = framesOf(desktop);
    const [format, width, height, count] = pageFrames[0].split(' ');
    if (format !== 'GIF' || width !== '768' || height !== '480') {
      throw new Error(`the download is "${pageFrames[0]}", not a GIF of 768 x 480 pixels`);
    }
    if (pageFrames[0] !== desktopFrames[0]) {
      throw new Error(`the page's GIF is "${pageFrames[0]}", the desktop's "${desktopFrames[0]}"`);
    }
    if (!said.includes(`${count} frames of 768 × 480 pixels`)) {
      throw new Error(`the page says "${said}"`);
    }
    for (let i = 1; i < pageFrames.length; ++i) {
      if (pageFrames[i] !== desktopFrames[i]) {
        throw new Error(`frame ${i - 1} of ${count} differs from the desktop's`);
      }
    }


    // A grid of another size, opened from the device and searched by its own key (Enter):
    // drawn at 24 pixels a cell, as --gif draws it.
    const small = join(folder, 'small.txt');
    const smallRows = ['..........', '.####.#.9.', '...5#...#.', '.#..#.#.#.', '.#....#...'];
    await writeFile(small, `${smallRows.join('\n')}\nstart 0 0\ngoal 9 4\nkey astar\n`);
    const smallDesktop = join(folder, 'small-desktop.gif');
    execFileSync(options.explorer, ['--grid', small, '--gif', smallDesktop], run);
    await page.setInputFiles('#open-grid', small);
    await page.waitForFunction(() =>
      document.getElementById('panel').innerText.includes('Opened small.txt'), null,
    { timeout: 10000 });
    await page.focus('#canvas');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() =>
      /End of the log/.test(document.getElementById('panel').innerText), null, { timeout: 10000 });
    const smallFile = await download(page);
    const smallSaved = join(folder, 'small-page.gif');
    await smallFile.saveAs(smallSaved);
    const smallPage = framesOf(smallSaved);
    const smallWanted = framesOf(smallDesktop);
    if (!smallPage[0].startsWith('GIF 240 120 ') || smallPage.join() !== smallWanted.join()) {
      throw new Error(`the other size's GIF is "${smallPage[0]}" (${smallPage.length - 1} ` +
                      `frames), the desktop's "${smallWanted[0]}"; frames differ`);
    }
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});
