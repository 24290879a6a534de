// The web edition's frame benchmark: one pass of astar_demo over the heaviest picture (the
// frame benchmark's) in Chromium against the same pass on the desktop, measured in one run,
// and whether the page's loop keeps up with the browser's animation frames on that picture.
// Writes docs/WEB_PERFORMANCE.md. Run by scripts/bench-web.
//   node bench/web_frame_bench.mjs NATIVE_FRAME_BENCH BROWSER_BENCH_FOLDER OUTPUT.md
import { execFileSync } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { cpus } from 'node:os';
import { launchBrowser, serveSite, waitForState } from '../web/page_driver.mjs';

const [nativeBench, browserFolder, output] = process.argv.slice(2);
const REPETITIONS = 5;
const PASSES = 200;
const WATCH_MS = 3000;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The desktop pass, on SDL's dummy driver: the median of Google Benchmark's repetitions.
function nativePassMicroseconds() {
  const json = execFileSync(nativeBench, [
    '--benchmark_filter=^frame/demo_pass$', `--benchmark_repetitions=${REPETITIONS}`,
    '--benchmark_format=json'], { encoding: 'utf8', maxBuffer: 1 << 24 });
  // Google Benchmark writes NaN for a counter it could not form, which JSON does not have.
  const parsed = JSON.parse(json.replace(/:\s*-?nan\b/gi, ': null'));
  const runs = parsed.benchmarks.filter((b) => b.run_type === 'iteration');
  return median(runs.map((run) => run.real_time));
}

async function browserFigures() {
  const server = await serveSite(browserFolder);
  const browser = await launchBrowser();
  try {
    const page = await browser.context.newPage();
    await page.goto(`${server.url}frame_bench.html`);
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
  } finally {
    await browser.close();
    await server.close();
  }
}

const native = nativePassMicroseconds();
const web = await browserFigures();
const browserPass = median(web.times);
const ratio = browserPass / native;
const frameRate = web.frames / (web.elapsed / 1000);
const report = `# Web edition: performance

Measured in one run of \`scripts/bench-web\` on ${new Date().toISOString().slice(0, 10)},
${cpus()[0]?.model ?? 'unknown processor'}, ${cpus().length} cores, Chromium ${web.version}
(headless, no GPU). Both sides draw the heaviest picture of the frame benchmark: painted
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
`;
await writeFile(output, report);
console.log(report);
