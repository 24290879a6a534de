// Lighthouse's scores of every page of the web edition on a phone (its mobile settings: a
// mid-range phone's screen, a slow 4G connection and a slowed processor, simulated), served as
// ./run.sh web serves them, in Debian's Chromium with nothing fetched from outside. Lighthouse
// comes from npm, pinned by bench/web/lighthouse/package-lock.json. The figures replace the
// section "Lighthouse" of the report.
//   node bench/web/lighthouse_scores.mjs LIGHTHOUSE_FOLDER SITE REPORT.md
//   (LIGHTHOUSE_FOLDER: where npm ci installed bench/web/lighthouse)
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { replaceSection } from './report_section.mjs';
import { serve } from './serve_site.mjs';

const PAGES = ['index', 'simple_heuristic_demo', 'complex_heuristic_demo', 'astar_demo',
               'stealth_demo', 'search_explorer', 'handbook/explorer'];
const CATEGORIES = ['performance', 'best-practices', 'accessibility'];
const RUNS = 3;
const SECTION = '## Lighthouse';
const TARGETS = { performance: 95, 'best-practices': 95, cls: 0.1 };

const [lighthouseFolder, site, report] = process.argv.slice(2);
const lighthouse = join(lighthouseFolder, 'node_modules', '.bin', 'lighthouse');
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';

async function audit(url, folder) {
  const output = join(folder, 'report.json');
  await promisify(execFile)(lighthouse, [url, '--quiet', '--form-factor=mobile',
    `--only-categories=${CATEGORIES.join(',')}`, '--output=json', `--output-path=${output}`,
    '--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run'],
  { env: { ...process.env, CHROME_PATH: chromium }, maxBuffer: 1 << 26 });
  const result = JSON.parse(await readFile(output, 'utf8'));
  const scores = Object.fromEntries(CATEGORIES.map((c) =>
    [c, Math.round(result.categories[c].score * 100)]));
  return { ...scores,
           cls: result.audits['cumulative-layout-shift'].numericValue,
           lcp: result.audits['largest-contentful-paint'].numericValue,
           tbt: result.audits['total-blocking-time'].numericValue,
           failing: Object.values(result.audits)
             .filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative')
             .map((a) => a.id) };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const server = await serve(site);
const folder = await mkdtemp(join(tmpdir(), 'pathdemo-lighthouse-'));
const results = {};
try {
  for (const page of PAGES) {
    const runs = [];
    for (let i = 0; i < RUNS; ++i) {
      runs.push(await audit(`${server.url}${page}.html`, folder));
    }
    results[page] = {
      ...Object.fromEntries([...CATEGORIES, 'cls', 'lcp', 'tbt'].map((k) =>
        [k, median(runs.map((r) => r[k]))])),
      failing: [...new Set(runs.flatMap((r) => r.failing))],
    };
  }
} finally {
  server.close();
  await rm(folder, { recursive: true, force: true });
}

const lines = [SECTION, '',
  `Measured by \`bench/web/lighthouse_scores.mjs\` on ${new Date().toISOString().slice(0, 10)} ` +
  'with Lighthouse (npm, pinned by `bench/web/lighthouse/package-lock.json`) in Debian\'s ' +
  'Chromium, against `scripts/serve-web` on 127.0.0.1: its mobile settings (a phone\'s ' +
  'screen, slow 4G and a slowed processor, simulated), the median of ' +
  `${RUNS} runs a page. Targets: performance and best practices at least ` +
  `${TARGETS.performance}, layout shift under ${TARGETS.cls}.`, '',
  '| page | performance | best practices | accessibility | layout shift | largest paint | blocking |',
  '|---|---|---|---|---|---|---|'];
for (const page of PAGES) {
  const r = results[page];
  lines.push(`| ${page}.html | ${r.performance} | ${r['best-practices']} | ${r.accessibility} | ` +
             `${r.cls.toFixed(3)} | ${(r.lcp / 1000).toFixed(1)} s | ${Math.round(r.tbt)} ms |`);
}
const missed = PAGES.filter((p) => results[p].performance < TARGETS.performance ||
  results[p]['best-practices'] < TARGETS['best-practices'] || results[p].cls >= TARGETS.cls);
lines.push('', missed.length === 0 ? 'Every page meets the targets.'
  : `Missed on ${missed.map((p) => `${p}.html (audits under 0.9: ` +
    `${results[p].failing.join(', ') || 'none'})`).join('; ')}.`, '');

await replaceSection(report, SECTION, lines);
console.log(lines.join('\n'));
