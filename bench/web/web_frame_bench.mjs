// The web edition's frame benchmark: one pass of astar_demo over the heaviest picture (the
// frame benchmark's) in Chromium against the same pass on the desktop, measured in one run,
// whether the page's loop keeps up with the browser's animation frames on that picture, the
// explorer's zoomed-out frame of a 2048 x 2048 grid on both sides, and what each program's
// page costs while it waits for input, beside a blank page. Writes
// docs/performance/WEB_PERFORMANCE.md.
// Run by scripts/bench-web.
//   node bench/web/web_frame_bench.mjs NATIVE_FRAME_BENCH NATIVE_EXPLORER_FRAME_BENCH \
//        BROWSER_BENCH_FOLDER SITE_FOLDER OUTPUT.md
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { readFile, writeFile } from 'node:fs/promises';
import { cpus, loadavg } from 'node:os';
import { WAIT, launchBrowser, openProgram, serveSite, waitForState } from '../../tests/web/page_driver.mjs';

const [nativeBench, nativeExplorerBench, browserFolder, siteFolder, output] =
  process.argv.slice(2);
const IDLE_SETTLE_MS = 3000;
const IDLE_WATCH_MS = 10000;
const IDLE_LIMIT = 1.0;  // per cent of one core
// Each page's idle watch repeated, the pages taking turns, so a busy spell of the machine falls
// on all of them.
const IDLE_RUNS = 3;
const PROGRAMS = ['simple_heuristic_demo', 'complex_heuristic_demo', 'astar_demo', 'stealth_demo',
                  'search_explorer'];
const REPETITIONS = 5;
const PASSES = 200;
const WATCH_MS = 3000;
// The explorer's frame takes milliseconds, the demo's pass microseconds: fewer a repetition.
const EXPLORER_FRAMES = 20;
const EXPLORER_FRAME_LIMIT_MS = 16;
const EXPLORER_RATIO_LIMIT = 2;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// One benchmark of a desktop program: the median of Google Benchmark's repetitions, in the
// benchmark's own unit, and the program's context.
function nativeRun(program, benchmark) {
  const json = execFileSync(program, [
    `--benchmark_filter=^${benchmark}$`, `--benchmark_repetitions=${REPETITIONS}`,
    '--benchmark_format=json'], { encoding: 'utf8', maxBuffer: 1 << 24 });
  // Google Benchmark writes NaN for a counter it could not form, which JSON does not have.
  const parsed = JSON.parse(json.replace(/:\s*-?nan\b/gi, ': null'));
  const runs = parsed.benchmarks.filter((b) => b.run_type === 'iteration');
  return { time: median(runs.map((run) => run.real_time)), context: parsed.context };
}

// The desktop pass, on SDL's dummy driver.
function nativePassMicroseconds() {
  return nativeRun(nativeBench, 'frame/demo_pass').time;
}

// The explorer's zoomed-out frame on the desktop, drawn into a software surface: its time and
// its picture's checksum.
function nativeExplorerFrame() {
  const run = nativeRun(nativeExplorerBench, 'frame/explorer_zoomed_out');
  return { time: run.time, checksum: run.context.picture_checksum };
}

// Opens one page of the benchmark site in a Chromium of its own, hands it to use(page,
// browser) and closes the browser and the site's server once use is done.
async function withBenchPage(file, use) {
  const server = await serveSite(browserFolder);
  const browser = await launchBrowser();
  try {
    const page = await browser.context.newPage();
    await page.goto(`${server.url}${file}`);
    return await use(page, browser);
  } finally {
    await browser.close();
    await server.close();
  }
}

function browserFigures() {
  return withBenchPage('frame_bench.html', async (page, browser) => {
    await waitForState(page, 'running');
    const version = browser.context.browser()?.version() ?? 'unknown';
    return await page.evaluate(async ({ repetitions, passes, watch }) => {
      Module._web_timeDemoPasses(passes);
      const times = [];
      for (let i = 0; i < repetitions; ++i) {
        times.push(Module._web_timeDemoPasses(passes) * 1000);
      }
      // The program's own loop at the browser's frame rate, counted against the frames.
      const firstPass = Module._web_passCount();
      let frames = 0;
      const start = performance.now();
      await new Promise((done) => {
        function frame(now) {
          ++frames;
          if (now - start < watch) {
            requestAnimationFrame(frame);
          } else {
            done();
          }
        }
        requestAnimationFrame(frame);
      });
      const elapsed = performance.now() - start;
      return { times, frames, passes: Module._web_passCount() - firstPass, elapsed };
    }, { repetitions: REPETITIONS, passes: PASSES, watch: WATCH_MS }).then((figures) =>
      ({ ...figures, version }));
  });
}

// The same frame in a Chromium of its own: its page is ready once the frame is set up, and
// says why when the set-up failed.
function browserExplorerFrames() {
  return withBenchPage('explorer_frame_bench.html', async (page) => {
    await page.waitForFunction(() => document.body.dataset.state !== 'loading', null,
                               { timeout: WAIT });
    const state = await page.evaluate(() => document.body.dataset.state);
    if (state !== 'running') {
      const status = await page.evaluate(() => document.getElementById('status').textContent);
      throw new Error(`the explorer's frame could not be set up in the browser: ${status}`);
    }
    return await page.evaluate(({ repetitions, frames }) => {
      Module._web_timeExplorerFrames(frames);
      const times = [];
      for (let i = 0; i < repetitions; ++i) {
        times.push(Module._web_timeExplorerFrames(frames));
      }
      const checksum = (Module._web_explorerPictureChecksum() >>> 0).toString(16).padStart(8, '0');
      return { times, checksum };
    }, { repetitions: REPETITIONS, frames: EXPLORER_FRAMES });
  });
}

// The processes this one started (Chromium's browser, renderers and helpers) and theirs.
function descendants() {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), { parent: Number(fields[1]), fields });
    } catch {
      // Gone in between.
    }
  }
  const found = [];
  for (const [pid] of parents) {
    for (let p = pid; p > 1 && parents.has(p); p = parents.get(p).parent) {
      if (parents.get(p).parent === process.pid) {
        found.push(pid);
        break;
      }
    }
  }
  return found;
}

// CPU seconds (user and system) used so far by the processes this one started.
function chromiumCpuSeconds() {
  const ticks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());
  let total = 0;
  for (const pid of descendants()) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      // utime and stime: fields 14 and 15 of stat, 12 and 13 after the name.
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch {
      // Gone in between.
    }
  }
  return total;
}

// Chromium's CPU time over IDLE_WATCH_MS with the page open and left alone, as a share of one
// core, and the animation frames the page asked for in that time.
async function idleFigures(page) {
  await page.waitForTimeout(IDLE_SETTLE_MS);
  const framesBefore = await page.evaluate(() => window.animationFramesAsked);
  const cpuBefore = chromiumCpuSeconds();
  const start = performance.now();
  await page.waitForTimeout(IDLE_WATCH_MS);
  const cpu = chromiumCpuSeconds() - cpuBefore;
  const elapsed = (performance.now() - start) / 1000;
  const frames = await page.evaluate(() => window.animationFramesAsked);
  return { share: 100 * cpu / elapsed, frames: frames - framesBefore, elapsed };
}

// One page in a browser of its own, so that no other page's start or end is measured with it.
async function idlePage(server, program) {
  const browser = await launchBrowser();
  try {
    // Counts the page's requests for animation frames, before any script of the page runs.
    await browser.context.addInitScript(() => {
      window.animationFramesAsked = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => {
        ++window.animationFramesAsked;
        return ask(callback);
      };
    });
    let page;
    if (program === null) {
      page = browser.context.pages()[0] ?? await browser.context.newPage();
      await page.goto('about:blank');
    } else {
      page = await openProgram(browser.context, server.url, program);
    }
    return { name: program ?? 'blank page (about:blank)', ...await idleFigures(page) };
  } finally {
    await browser.close();
  }
}

// A blank page, then each program's page, then the explorer's page served isolated (so that
// it runs its threaded build, with its workers waiting), IDLE_RUNS times over: each row's
// median and range.
async function idlePages() {
  const plain = await serveSite(siteFolder);
  const isolated = await serveSite(siteFolder, { isolated: true });
  try {
    const pages = [{ server: plain, program: null },
                   ...PROGRAMS.map((program) => ({ server: plain, program })),
                   { server: isolated, program: 'search_explorer', name: 'search_explorer, threaded build' }];
    const runs = pages.map(() => []);
    for (let run = 0; run < IDLE_RUNS; ++run) {
      for (const [i, { server, program, name }] of pages.entries()) {
        const row = await idlePage(server, program);
        runs[i].push(name ? { ...row, name } : row);
      }
    }
    if (!isolated.served.has('/search_explorer_threads.wasm')) {
      throw new Error('served isolated, the explorer\'s page never ran its threaded build');
    }
    return runs.map((rows) => {
      const shares = rows.map((row) => row.share);
      return { name: rows[0].name, share: median(shares), low: Math.min(...shares),
               high: Math.max(...shares), frames: Math.max(...rows.map((row) => row.frames)) };
    });
  } finally {
    await plain.close();
    await isolated.close();
  }
}

const startLoad = loadavg()[0];
const native = nativePassMicroseconds();
const web = await browserFigures();
const explorerLoad = loadavg()[0];
const nativeFrame = nativeExplorerFrame();
const browserFrame = await browserExplorerFrames();
if (browserFrame.checksum !== nativeFrame.checksum) {
  throw new Error(`the explorer's frame differs between the desktop (${nativeFrame.checksum}) ` +
                  `and the browser (${browserFrame.checksum}): the times cannot be compared`);
}
const nativeExplorer = nativeFrame.time;
const browserExplorer = median(browserFrame.times);
const explorerRatio = browserExplorer / nativeExplorer;
const metOrMissed = (met) => (met ? 'met' : 'missed');
const idle = await idlePages();
const idleRows = idle.map((row) => `| ${row.name} | ${row.share.toFixed(2)} % | ` +
                         `${row.low.toFixed(2)} to ${row.high.toFixed(2)} % | ${row.frames} |`)
  .join('\n');
const worstIdle = Math.max(...idle.slice(1).map((row) => row.high));
const browserPass = median(web.times);
const ratio = browserPass / native;
const frameRate = web.frames / (web.elapsed / 1000);
const report = `# Web edition: performance

Measured in one run of \`scripts/bench-web\` on ${new Date().toISOString().slice(0, 10)},
${cpus()[0]?.model ?? 'unknown processor'}, ${cpus().length} cores, Chromium ${web.version}
(headless, no GPU); load average ${startLoad.toFixed(1)} when the run began (other work on the
machine adds noise). Both sides draw the heaviest picture of the frame benchmark: painted
terrain, every cell closed or open, every cell linked and a path through all 640 cells.

| what | figure |
|---|---|
| desktop pass (\`frame/demo_pass\`, dummy video driver, median of ${REPETITIONS}) | ${native.toFixed(1)} µs |
| browser pass (the same pass in WebAssembly, median of ${REPETITIONS} × ${PASSES} passes) | ${browserPass.toFixed(1)} µs |
| browser ÷ desktop | ${ratio.toFixed(2)} (target: at most 2) |
| animation frames in ${(web.elapsed / 1000).toFixed(1)} s | ${web.frames} (${frameRate.toFixed(1)} per second) |
| passes of the page's loop in the same time | ${web.passes} (${(web.passes / web.frames).toFixed(2)} per frame) |

A pass shows the previous picture, handles the waiting events, advances the playback and draws
the next picture (every pass here draws it whole, as the desktop's benchmark does). In the
browser it also converts the picture for the canvas and hands it over in one call. The page's
loop runs one pass in each animation frame; it keeps up when the frames stay at the display's
rate (60 a second headless) with one pass in each.

## The explorer's zoomed-out frame

The explorer's frame of a 2048 × 2048 maze zoomed out to the whole grid (five cells a pixel),
with the marks of A*'s last record and its path: \`drawGridPicture\` into a software surface
of the window's size, the same code and the same picture on both sides
(\`bench/explorer_frame.cpp\`; the checksum of the grid area's pixels, ${nativeFrame.checksum}, is the
same on both); load average ${explorerLoad.toFixed(1)} when this part began.

| what | figure |
|---|---|
| desktop frame (\`frame/explorer_zoomed_out\` of \`explorer_frame_bench\`, median of ${REPETITIONS}) | ${nativeExplorer.toFixed(2)} ms (target: under ${EXPLORER_FRAME_LIMIT_MS} ms: ${metOrMissed(nativeExplorer < EXPLORER_FRAME_LIMIT_MS)}) |
| browser frame (the same frame in WebAssembly, median of ${REPETITIONS} × ${EXPLORER_FRAMES} frames) | ${browserExplorer.toFixed(2)} ms |
| browser ÷ desktop | ${explorerRatio.toFixed(2)} (target: under ${EXPLORER_RATIO_LIMIT}: ${metOrMissed(explorerRatio < EXPLORER_RATIO_LIMIT)}) |

The explorer's other figures at scale, this frame among them (the best of ten frames there),
are in \`docs/performance/PERFORMANCE-explorer.md\`.

## An idle page

Each program's page, started and left alone (no input, no playback or walk), and a blank page,
each in a Chromium of its own: ${IDLE_SETTLE_MS / 1000} s to settle, then Chromium's CPU time (user and
system, all its processes, from /proc) over ${(IDLE_WATCH_MS / 1000).toFixed(0)} s as a share of
one core, and the animation frames the page asked for in that time (the most of the runs);
${IDLE_RUNS} runs of each page, the pages taking turns: the median and the range. While nothing can change
(no input waiting, no step due, every drawing shown) the page's loop stops asking for frames;
the next input or the next step's time takes it up again.

| page | Chromium's CPU, share of one core (median) | lowest to highest | animation frames asked for |
|---|---|---|---|
${idleRows}

The most an idle program's page took in any run: ${worstIdle.toFixed(2)} % of a core (target: under
${IDLE_LIMIT} %: ${metOrMissed(worstIdle < IDLE_LIMIT)}).
`;
// The section bench/web/web_page_weight.mjs writes stays as it was, until that one runs again.
const PAGE_WEIGHT = '\n## Page weight';
const previous = await readFile(output, 'utf8').catch(() => '');
const pageWeight = previous.indexOf(PAGE_WEIGHT);
await writeFile(output, pageWeight >= 0 ? report + previous.slice(pageWeight) : report);
console.log(report);
