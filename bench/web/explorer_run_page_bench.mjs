// The explorer's run on the 2048 x 2048 maze in its page against the desktop's, in one run: a
// key press in the page (served by scripts/serve-web, top-level) to the chosen trace shown and
// to the comparison of every key shown, beside explorer_run_bench's run of the same maze, the
// two taking turns so that a slow spell of the machine falls on both. Replaces the section
// "The explorer's run at 2048²" of the report (added at its end the first time).
//   PLAYWRIGHT_HOME=... node bench/web/explorer_run_page_bench.mjs EXPLORER_RUN_BENCH SITE REPORT.md
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { WAIT, launchBrowser, openProgram } from '../../tests/web/page_driver.mjs';
import { serve } from './serve_site.mjs';

const [runBench, site, report] = process.argv.slice(2);
const ROUNDS = 4;
const PER_ROUND = 2;
const RATIO_LIMIT = 1.5;
const SECTION = "## The explorer's run at 2048²";

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const n = sorted.length;
  const median = n % 2 === 1 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  return { median, low: sorted[0], high: sorted[n - 1] };
}

const ms = (value) => `${Math.round(value)}`;
const row = (what, s) => `| ${what} | ${ms(s.median)} | ${ms(s.low)} to ${ms(s.high)} |`;

// The desktop's run, PER_ROUND repetitions: the times of the chosen trace and of the whole run.
function desktopRound() {
  const json = execFileSync(runBench, [String(PER_ROUND), '--times'], { encoding: 'utf8' });
  return JSON.parse(json);
}

// Watches the page's panel: from the key's press (its keydown on the picture) to the first
// panel with the trace but no comparison, and on to the first with the comparison, whose line
// of the chosen key starts with "> ".
async function watchRuns(page) {
  await page.evaluate(() => {
    const panel = document.getElementById('panel-first');
    window.benchRuns = [];
    let current = null;
    document.getElementById('canvas').addEventListener('keydown', () => {
      current = { pressed: performance.now(), trace: null, done: null };
    }, { capture: true });
    new MutationObserver(() => {
      if (current === null) {
        return;
      }
      const text = panel.textContent;
      const compared = /(^|\n)\s*> /.test(panel.innerText);
      if (current.trace === null && text.includes('Cheapest possible') && !compared) {
        current.trace = performance.now();
      } else if (current.trace !== null && compared) {
        current.done = performance.now();
        window.benchRuns.push(current);
        current = null;
      }
    }).observe(panel, { subtree: true, childList: true, characterData: true });
  });
}

async function pageRound(page, done) {
  const times = [];
  for (let i = 0; i < PER_ROUND; ++i) {
    await page.focus('#canvas');
    await page.keyboard.press('Enter');
    const count = done + times.length + 1;
    await page.waitForFunction((n) => window.benchRuns.length >= n, count, { timeout: WAIT });
    const run = await page.evaluate((n) => window.benchRuns[n - 1], count);
    times.push({ shown: run.trace - run.pressed, run: run.done - run.pressed });
  }
  return times;
}

const folder = await mkdtemp(join(tmpdir(), 'pathdemo-run-bench-'));
const mazePath = join(folder, 'maze2048.txt');
execFileSync(runBench, ['--write-maze', mazePath]);
const server = await serve(site);
const browser = await launchBrowser();
const startLoad = loadavg()[0];
const desktop = { shown: [], run: [], traced: [] };
const browserTimes = { shown: [], run: [] };
let threads = 0;
let version = 'unknown';
let isolated = false;
try {
  const page = await openProgram(browser.context, server.url, 'search_explorer');
  version = browser.context.browser()?.version() ?? 'unknown';
  isolated = await page.evaluate(() => window.crossOriginIsolated === true);
  await page.setInputFiles('#open-grid', mazePath);
  await page.waitForFunction(() => /Opened/.test(document.getElementById('panel').innerText),
                             null, { timeout: WAIT });
  await watchRuns(page);
  // One run of each first, not counted: the page's memory grown, the desktop's files cached.
  await pageRound(page, 0);
  desktopRound();
  for (let round = 0; round < ROUNDS; ++round) {
    const d = desktopRound();
    desktop.shown.push(...d.shown);
    desktop.run.push(...d.run);
    desktop.traced.push(...d.traced);
    threads = d.threads;
    for (const t of await pageRound(page, PER_ROUND * (round + 1))) {
      browserTimes.shown.push(t.shown);
      browserTimes.run.push(t.run);
    }
  }
} finally {
  await browser.close();
  server.close();
  await rm(folder, { recursive: true, force: true });
}

const d = { shown: summary(desktop.shown), run: summary(desktop.run), traced: summary(desktop.traced) };
const b = { shown: summary(browserTimes.shown), run: summary(browserTimes.run) };
const ratio = b.run.median / d.run.median;
const repetitions = ROUNDS * PER_ROUND;
const section = `${SECTION}

Measured by \`bench/web/explorer_run_page_bench.mjs\` on ${new Date().toISOString().slice(0, 10)},
${cpus()[0]?.model ?? 'unknown processor'}, ${cpus().length} cores, Chromium ${version} (headless),
load average ${startLoad.toFixed(1)} when it began (other builds ran on the machine). The maze of
2048 × 2048 cells that \`explorer_run_bench\` makes, A*: in the page (the explorer's own, top-level,
served by \`scripts/serve-web\`), the grid opened through the page's file control, then Enter
pressed on the picture, timed from the key's press to the panel showing the chosen trace and
to the panel showing the comparison of every key; on the desktop, \`explorer_run_bench\`'s run
(the chosen trace with the cheapest routes, then every other key's summary, on the machine's
${threads} threads). ${ROUNDS} rounds of ${PER_ROUND} repetitions on each side, taking turns, after one
run of each not counted; medians (lowest to highest), milliseconds.

The page's build has no threads (the browser's threads need cross-origin isolation, which the
page is ${isolated ? '' : 'not '}given, and the web build is made without them), so the
no-thread order applies there: the trace is searched and shown on the pass of the key, the
comparison's searches run on the pass after it, one after another.

| figure | median | spread |
|---|---|---|
${row('desktop: one traced A* alone', d.traced)}
${row('desktop: the chosen trace ready', d.shown)}
${row('desktop: every key\'s summary too (the run)', d.run)}
${row('page: key press to the chosen trace shown', b.shown)}
${row('page: key press to the comparison shown (the run)', b.run)}

The page's run ÷ the desktop's: ${ratio.toFixed(2)} (target: at most ${RATIO_LIMIT}: ${ratio <= RATIO_LIMIT ? 'met' : 'missed'}).
The page's chosen trace ÷ the desktop's: ${(b.shown.median / d.shown.median).toFixed(2)}.
`;
let text = await readFile(report, 'utf8').catch(() => '');
const start = text.indexOf(SECTION);
if (start >= 0) {
  const next = text.indexOf('\n## ', start + SECTION.length);
  text = text.slice(0, start) + (next >= 0 ? text.slice(next + 1) : '');
}
text = `${text.trimEnd()}\n\n${section}`;
await writeFile(report, text);
console.log(section);
