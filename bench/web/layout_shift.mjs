// How much each page of the web edition moves while it loads: its cumulative layout shift (the
// browser's layout-shift entries, outside the half second after an input, summed over the
// largest session window as Lighthouse counts it), on a laptop's screen (1366 x 768), a phone
// (390 x 844, touch) and in a course page's 600-px ?embed frame, each page opened in a fresh
// browser and watched until 3 s after its program runs. The figures replace the section
// "Layout shift" of the report.
//   PLAYWRIGHT_HOME=... node bench/web/layout_shift.mjs SITE REPORT.md
import { launchBrowser } from '../../tests/web/page_driver.mjs';
import { replaceSection } from './report_section.mjs';
import { serve } from './serve_site.mjs';

const PROGRAMS = ['simple_heuristic_demo', 'complex_heuristic_demo', 'astar_demo',
                  'stealth_demo', 'search_explorer'];
const SETTINGS = [
  { name: 'laptop 1366 x 768', context: { viewport: { width: 1366, height: 768 } } },
  { name: 'phone 390 x 844', context: { viewport: { width: 390, height: 844 },
                                        deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: '600-px ?embed frame', context: { viewport: { width: 800, height: 1000 } }, embed: true },
];
const SETTLE_MS = 3000;
const RUNS = 3;
const SECTION = '## Layout shift';
const TARGET = 0.1;

// In every document of the page from its first line: the shifts, as Lighthouse groups them
// (a window ends after a gap of 1 s or when it has lasted 5 s).
function watchShifts() {
  window.pathdemoShifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (!entry.hadRecentInput) {
        window.pathdemoShifts.push({ at: entry.startTime, value: entry.value,
          sources: (entry.sources || []).map((s) => (s.node && (s.node.id || s.node.nodeName)) || '?') });
      }
    }
  }).observe({ type: 'layout-shift', buffered: true });
}

function cumulativeShift(shifts) {
  let best = 0;
  let window = 0;
  let first = -Infinity;
  let last = -Infinity;
  for (const shift of shifts) {
    if (shift.at - last > 1000 || shift.at - first > 5000) {
      window = 0;
      first = shift.at;
    }
    window += shift.value;
    last = shift.at;
    best = Math.max(best, window);
  }
  return best;
}

async function measure(url, program, setting) {
  const browser = await launchBrowser(setting.context);
  try {
    await browser.context.addInitScript(watchShifts);
    const page = browser.context.pages()[0] ?? await browser.context.newPage();
    let frame = page;
    if (setting.embed) {
      await page.goto(`${url}index.html`);
      await page.setContent(`<!DOCTYPE html><p>A course page.</p>
        <iframe id="lesson" src="${url}${program}.html?embed"
                style="width: 600px; aspect-ratio: 3 / 4; border: 0"></iframe>`);
      frame = await (await page.$('#lesson')).contentFrame();
    } else {
      await page.goto(`${url}${program}.html`);
    }
    await frame.waitForFunction(() => document.body.dataset.state === 'running', null,
                                { timeout: 60000 });
    await page.waitForTimeout(SETTLE_MS);
    const shifts = await frame.evaluate(() => window.pathdemoShifts);
    return { value: cumulativeShift(shifts),
             sources: [...new Set(shifts.flatMap((s) => s.sources))] };
  } finally {
    await browser.close();
  }
}

const [site, report] = process.argv.slice(2);
const server = await serve(site);
const results = {};
try {
  for (const program of PROGRAMS) {
    for (const setting of SETTINGS) {
      const runs = [];
      for (let i = 0; i < RUNS; ++i) {
        runs.push(await measure(server.url, program, setting));
      }
      // The worst of the runs: a page that moves once in three moves.
      results[`${program} ${setting.name}`] = runs.reduce((a, b) => (b.value > a.value ? b : a));
    }
  }
} finally {
  server.close();
}

const lines = [SECTION, '',
  `Measured by \`bench/web/layout_shift.mjs\` on ${new Date().toISOString().slice(0, 10)}, ` +
  'against `scripts/serve-web`: each page in a fresh Chromium, its layout-shift entries ' +
  `from its first line until ${SETTLE_MS / 1000} s after the program runs, grouped into ` +
  'windows as Lighthouse groups them; the worst window of the worst of ' +
  `${RUNS} runs. Target: under ${TARGET} on every page.`, ''];
lines.push(`| page | ${SETTINGS.map((s) => s.name).join(' | ')} |`,
           `|---|${SETTINGS.map(() => '---|').join('')}`);
for (const program of PROGRAMS) {
  lines.push(`| ${program} | ${SETTINGS.map((s) => results[`${program} ${s.name}`].value.toFixed(3))
    .join(' | ')} |`);
}
const missed = Object.entries(results).filter(([, r]) => r.value >= TARGET);
lines.push('', missed.length === 0 ? `Every page stays under ${TARGET}.`
  : `Missed: ${missed.map(([name, r]) => `${name} ${r.value.toFixed(3)} (moved: ` +
    `${r.sources.join(', ')})`).join('; ')}.`, '');

await replaceSection(report, SECTION, lines);
console.log(lines.join('\n'));
