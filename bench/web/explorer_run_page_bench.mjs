// The explorer's run on the 2048 x 2048 maze in its page against the desktop's, in one run: a
// key press in the page to the chosen trace shown and to the comparison of every key shown, in
// the page of one thread (served without cross-origin isolation) and in the threaded one
// (top-level, served by scripts/serve-web, which isolates it), beside explorer_run_bench's run
// of the same maze, the three taking turns so that a slow spell of the machine falls on all.
// The two pages' panels after each run must be the same text. Replaces the section "The
// explorer's run at 2048²" of the report (added at its end the first time).
//   PLAYWRIGHT_HOME=... node bench/web/explorer_run_page_bench.mjs EXPLORER_RUN_BENCH SITE REPORT.md
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { WAIT, launchBrowser, openProgram, serveSite } from '../../tests/web/page_driver.mjs';
import { replaceSection } from './report_section.mjs';
import { serve } from './serve_site.mjs';

const [runBench, site, report] = process.argv.slice(2);
const ROUNDS = 4;
const PER_ROUND = 2;
const RATIO_LIMIT = 1.5;
const SECTION = "## The explorer's run at 2048²";
// Far longer than a run (about two seconds), far shorter than the wait for a broken page.
const UNANSWERED_MS = 20000;
let unanswered = 0;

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
        current.panel = panel.innerText;
        window.benchRuns.push(current);
        current = null;
      }
    }).observe(panel, { subtree: true, childList: true, characterData: true });
  });
}

// Each run's panel, which the two pages must agree on.
async function pageRound(page, done, panels) {
  const times = [];
  for (let i = 0; i < PER_ROUND; ++i) {
    const count = done + times.length + 1;
    // Now and then a press brings no run at all (the panel stays as it was): it is pressed
    // again, timed from the new press, and counted.
    for (let tries = 0; ; ++tries) {
      await page.focus('#canvas');
      await page.keyboard.press('Enter');
      const answered = await page.waitForFunction((n) => window.benchRuns.length >= n, count,
                                                  { timeout: UNANSWERED_MS }).then(() => true,
                                                                                  () => false);
      if (answered) {
        break;
      }
      if (tries * UNANSWERED_MS > WAIT) {
        throw new Error('the page answers no press of Enter');
      }
      ++unanswered;
    }
    const run = await page.evaluate((n) => window.benchRuns[n - 1], count);
    times.push({ shown: run.trace - run.pressed, run: run.done - run.pressed });
    panels.push(run.panel);
  }
  return times;
}

const folder = await mkdtemp(join(tmpdir(), 'pathdemo-run-bench-'));
const mazePath = join(folder, 'maze2048.txt');
execFileSync(runBench, ['--write-maze', mazePath]);
const server = await serve(site);
const plainServer = await serveSite(site);
// A browser each, so that neither page is a tab behind the other (which gets no animation frames).
const browser = await launchBrowser();
const threadedBrowser = await launchBrowser();
const startLoad = loadavg()[0];
const desktop = { shown: [], run: [], traced: [] };
const browserTimes = { shown: [], run: [] };
const threadedTimes = { shown: [], run: [] };
let threads = 0;
let version = 'unknown';
let workers = 0;
const panels = { plain: [], threaded: [] };

async function openMaze(context, url, build) {
  const page = await openProgram(context, url, 'search_explorer');
  const code = await page.evaluate(() => document.documentElement.dataset.code);
  if (code !== build) {
    throw new Error(`the page at ${url} loaded ${code}, not ${build}`);
  }
  await page.setInputFiles('#open-grid', mazePath);
  await page.waitForFunction(() => /Opened/.test(document.getElementById('panel').innerText),
                             null, { timeout: WAIT });
  await watchRuns(page);
  return page;
}

try {
  const plain = await openMaze(browser.context, plainServer.url, 'search_explorer');
  const threaded = await openMaze(threadedBrowser.context, server.url, 'search_explorer_threads');
  version = browser.context.browser()?.version() ?? 'unknown';
  workers = await threaded.evaluate(() => navigator.hardwareConcurrency);
  // One run of each first, not counted: the page's memory grown, the desktop's files cached.
  await pageRound(plain, 0, panels.plain);
  await pageRound(threaded, 0, panels.threaded);
  desktopRound();
  for (let round = 0; round < ROUNDS; ++round) {
    const d = desktopRound();
    desktop.shown.push(...d.shown);
    desktop.run.push(...d.run);
    desktop.traced.push(...d.traced);
    threads = d.threads;
    for (const [page, times, kept] of [[plain, browserTimes, panels.plain],
                                       [threaded, threadedTimes, panels.threaded]]) {
      for (const t of await pageRound(page, PER_ROUND * (round + 1), kept)) {
        times.shown.push(t.shown);
        times.run.push(t.run);
      }
    }
  }
} finally {
  await browser.close();
  await threadedBrowser.close();
  server.close();
  await plainServer.close();
  await rm(folder, { recursive: true, force: true });
}
const differing = panels.plain.filter((text, i) => text !== panels.threaded[i]).length;
if (differing > 0 || panels.plain.length !== panels.threaded.length) {
  const i = panels.plain.findIndex((text, j) => text !== panels.threaded[j]);
  const [plainLines, threadedLines] = [panels.plain[i] ?? '', panels.threaded[i] ?? ''].map(
    (text) => text.split('\n'));
  const line = plainLines.findIndex((text, j) => text !== threadedLines[j]);
  console.error(`the threaded page's panel differs from the other's after ${differing} runs, ` +
                `first after run ${i + 1}, line ${line + 1}: "${plainLines[line]}" against ` +
                `"${threadedLines[line]}"`);
  if (process.env.PANEL_DUMP) {
    await writeFile(`${process.env.PANEL_DUMP}.plain`, panels.plain[i] ?? '');
    await writeFile(`${process.env.PANEL_DUMP}.threaded`, panels.threaded[i] ?? '');
  }
  process.exit(1);
}

const d = { shown: summary(desktop.shown), run: summary(desktop.run), traced: summary(desktop.traced) };
const b = { shown: summary(browserTimes.shown), run: summary(browserTimes.run) };
const t = { shown: summary(threadedTimes.shown), run: summary(threadedTimes.run) };
const ratio = b.run.median / d.run.median;
const threadedRatio = t.run.median / d.run.median;
const repetitions = ROUNDS * PER_ROUND;
const section = `${SECTION}

Measured by \`bench/web/explorer_run_page_bench.mjs\` on ${new Date().toISOString().slice(0, 10)},
${cpus()[0]?.model ?? 'unknown processor'}, ${cpus().length} cores, Chromium ${version} (headless),
load average ${startLoad.toFixed(1)} when it began (other builds ran on the machine). The maze of
2048 × 2048 cells that \`explorer_run_bench\` makes, A*: in the explorer's page, top-level, the
grid opened through the page's file control, then Enter pressed on the picture, timed from the
key's press to the panel showing the chosen trace and to the panel showing the comparison of
every key; on the desktop, \`explorer_run_bench\`'s run (the chosen trace with the cheapest
routes, then every other key's summary, on the machine's ${threads} threads). ${ROUNDS} rounds of
${PER_ROUND} repetitions on each of the three, taking turns, after one run of each not counted;
medians (lowest to highest), milliseconds.

"page" is the page as a course page's frame, a sandboxed frame or a file gets it, here served
without cross-origin isolation: its build has no threads, so the trace is searched and shown
on the pass of the key and the comparison's searches run on the pass after it, one after
another. "threaded page" is the page served by \`scripts/serve-web\`, which isolates it, so it
loads the build with threads (the browser offers ${workers} threads; a run uses as many as the
desktop's would): the chosen trace first, the comparison on threads beside the page. After each run the two
pages' panels were the same text (${panels.plain.length} runs each, compared). Presses of Enter
that brought no run (pressed again after ${UNANSWERED_MS / 1000} s, timed from the new press): ${unanswered}.

| figure | median | spread |
|---|---|---|
${row('desktop: one traced A* alone', d.traced)}
${row('desktop: the chosen trace ready', d.shown)}
${row('desktop: every key\'s summary too (the run)', d.run)}
${row('page: key press to the chosen trace shown', b.shown)}
${row('page: key press to the comparison shown (the run)', b.run)}
${row('threaded page: key press to the chosen trace shown', t.shown)}
${row('threaded page: key press to the comparison shown (the run)', t.run)}

The threaded page's run ÷ the desktop's: ${threadedRatio.toFixed(2)} (target: at most ${RATIO_LIMIT}: ${threadedRatio <= RATIO_LIMIT ? 'met' : 'missed'}).
The threaded page's chosen trace ÷ the desktop's: ${(t.shown.median / d.shown.median).toFixed(2)}.
The page's run (no threads) ÷ the desktop's: ${ratio.toFixed(2)}; its chosen trace ÷ the desktop's: ${(b.shown.median / d.shown.median).toFixed(2)}.
`;
await replaceSection(report, SECTION, [section]);
console.log(section);
