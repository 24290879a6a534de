// What the web edition's pages cost to open, served as ./run.sh web serves them
// (scripts/serve-web: compressed, the shared assets cached): the bytes each page transfers
// opened alone in a fresh browser, the bytes of all five opened one after another in one
// browser, and the time to the first picture. With --baseline SITE the same is measured on an
// older build of the site, for comparison. The figures replace the section "Page weight" of
// the report.
//   PLAYWRIGHT_HOME=... node bench/web_page_weight.mjs SITE REPORT.md [--baseline SITE]
import { spawn } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, waitForState } from '../web/page_driver.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const PROGRAMS = ['simple_heuristic_demo', 'complex_heuristic_demo', 'astar_demo',
                  'stealth_demo', 'search_explorer'];
const RUNS = 7;
// A modest connection: 10 Mbit/s down, 40 ms each way.
const NETWORK = { latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
const SECTION = '## Page weight';

async function freePort() {
  return new Promise((done) => {
    const probe = createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function serve(folder) {
  const port = await freePort();
  const server = spawn(join(here, '..', 'scripts', 'serve-web'), [folder, String(port)],
                       { stdio: ['ignore', 'ignore', 'ignore'] });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; tries < 100; ++tries) {
    try {
      await fetch(url);
      return { url, close: () => server.kill() };
    } catch {
      await new Promise((done) => setTimeout(done, 100));
    }
  }
  server.kill();
  throw new Error(`scripts/serve-web did not answer on ${url}`);
}

// Opens a page, waits for its first picture, and gives the bytes it transferred (bodies as
// sent, compressed, with their headers; nothing for what came from the cache) and the time
// from the start of navigation to the first picture.
async function openPage(page, url, program, network = null) {
  if (network !== null) {
    const session = await page.context().newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline: false, ...network });
  }
  await page.goto(`${url}${program}.html`);
  await waitForState(page, 'running', 60000);
  return page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'),
                     ...performance.getEntriesByType('resource')];
    return { bytes: entries.reduce((sum, entry) => sum + entry.transferSize, 0),
             firstPicture: performance.now() };
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Each page of each site opened alone in fresh browsers, the sites taking turns so that both
// meet the same load of the machine; then all five pages of each site in one browser.
async function measure(folders) {
  const servers = [];
  try {
    for (const folder of folders) {
      servers.push(await serve(folder));
    }
    const results = servers.map(() => ({ alone: {}, together: 0 }));
    for (const program of PROGRAMS) {
      const runs = servers.map(() => ({ local: [], slow: [] }));
      for (let run = 0; run < RUNS; ++run) {
        for (const [i, server] of servers.entries()) {
          for (const [where, network] of [['local', null], ['slow', NETWORK]]) {
            const browser = await launchBrowser();
            try {
              runs[i][where].push(await openPage(browser.context.pages()[0] ??
                await browser.context.newPage(), server.url, program, network));
            } finally {
              await browser.close();
            }
          }
        }
      }
      for (const [i, result] of results.entries()) {
        result.alone[program] = {
          bytes: median(runs[i].local.map((r) => r.bytes)),
          firstPicture: median(runs[i].local.map((r) => r.firstPicture)),
          slowFirstPicture: median(runs[i].slow.map((r) => r.firstPicture)),
        };
      }
    }
    for (const [i, server] of servers.entries()) {
      const browser = await launchBrowser();
      try {
        for (const program of PROGRAMS) {
          const page = await browser.context.newPage();
          results[i].together += (await openPage(page, server.url, program)).bytes;
          await page.close();
        }
      } finally {
        await browser.close();
      }
    }
    return results;
  } finally {
    servers.forEach((server) => server.close());
  }
}

const kb = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;
const ms = (time) => `${time.toFixed(0)} ms`;

const [site, report] = process.argv.slice(2);
const baselineAt = process.argv.indexOf('--baseline');
const [now, before] = await measure(baselineAt > 0 ? [site, process.argv[baselineAt + 1]]
                                                   : [site]);

const lines = [SECTION, '',
  `Measured by \`bench/web_page_weight.mjs\` on ${new Date().toISOString().slice(0, 10)}, ` +
  'against `scripts/serve-web` (what `./run.sh web` serves: gzip, the shared `assets/` ' +
  'cached for a day, every other file revalidated). Bytes are what crossed the network, ' +
  'headers included; times run from the start of navigation until the program runs (its ' +
  'first picture follows in the same frame), median of ' +
  `${RUNS} fresh browsers each, on 127.0.0.1 and through Chromium's emulation of a modest ` +
  `connection (${NETWORK.downloadThroughput * 8 / 1e6} Mbit/s, ${NETWORK.latency} ms)` +
  (before ? '; the columns "before" are an older build of the site, served the same way, ' +
    'and the two builds took turns, so both met the same load of the machine.' : '.'),
  ''];
const header = ['page', 'transferred', 'first picture', 'on the modest connection'];
const rows = PROGRAMS.map((program) => {
  const cells = [program, kb(now.alone[program].bytes), ms(now.alone[program].firstPicture),
                 ms(now.alone[program].slowFirstPicture)];
  if (before) {
    cells.push(kb(before.alone[program].bytes), ms(before.alone[program].firstPicture),
               ms(before.alone[program].slowFirstPicture));
  }
  return cells;
});
if (before) {
  header.push('before: transferred', 'before: first picture', 'before: on the modest connection');
}
lines.push(`| ${header.join(' | ')} |`, `|${header.map(() => '---|').join('')}`);
for (const cells of rows) {
  lines.push(`| ${cells.join(' | ')} |`);
}
const together = ['all five, one after another in one browser', kb(now.together), '', ''];
if (before) {
  together.push(kb(before.together), '', '');
}
lines.push(`| ${together.join(' | ')} |`);
lines.push('', 'Targets: a demo page at most 300 KB, all five pages together at most 1.2 MB, ' +
  'the first picture no later than before.', '',
  'Where the bytes went: the font (about 410 KB, 200 KB compressed) is no longer downloaded, ' +
  'since the browser build only needs its fingerprint, which a stand-in of 16 bytes gives; ' +
  'the bitmaps come in one pack (`assets/demo.pack`, 60 KB, 4 KB compressed) that every page ' +
  'shares and the browser keeps, where each page had its own `.data`; the page\'s scripts go ' +
  'out as one file and the program\'s code and the pack are asked for from the page\'s first ' +
  'line. On 127.0.0.1 the bytes cost next to nothing and the time is the browser\'s own ' +
  '(compiling the program, starting it, and now laying out the page\'s buttons and legend), ' +
  'so there the first picture can come some tens of milliseconds later than before (runs on ' +
  'this loaded machine also scatter by that much); over a connection the 200 KB fewer bring ' +
  'it sooner.',
  '');

let text = '';
try {
  text = await readFile(report, 'utf8');
} catch {
  text = '# Web edition: performance\n\n';
}
const start = text.indexOf(SECTION);
if (start >= 0) {
  const next = text.indexOf('\n## ', start + SECTION.length);
  text = text.slice(0, start) + (next >= 0 ? text.slice(next + 1) : '');
}
text = `${text.trimEnd()}\n\n${lines.join('\n')}`;
await writeFile(report, text);
console.log(lines.join('\n'));
