// What the web edition's pages cost to open, served as ./run.sh web serves them
// (scripts/serve-web: compressed, the shared assets cached): the bytes each page transfers
// opened alone in a fresh browser, the bytes of all five opened one after another in one
// browser, and the time to the first picture. With --baseline SITE the same is measured on an
// older build of the site, for comparison. The figures, with what they say of the targets,
// replace the section "Page weight" of the report.
//   PLAYWRIGHT_HOME=... node bench/web/web_page_weight.mjs SITE REPORT.md [--baseline SITE]
import { launchBrowser, waitForState } from '../../tests/web/page_driver.mjs';
import { replaceSection } from './report_section.mjs';
import { serve } from './serve_site.mjs';

const PROGRAMS = ['simple_heuristic_demo', 'complex_heuristic_demo', 'astar_demo',
                  'stealth_demo', 'search_explorer'];
const RUNS = 7;
// A modest connection: 10 Mbit/s down, 40 ms each way.
const NETWORK = { latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
const SECTION = '## Page weight';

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

// How far apart the slowest and the fastest of the runs are.
function spread(values) {
  return Math.max(...values) - Math.min(...values);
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
          spread: spread(runs[i].local.map((r) => r.firstPicture)),
          slowSpread: spread(runs[i].slow.map((r) => r.firstPicture)),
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

const DEMO_LIMIT = 300e3;
const ALL_LIMIT = 1.2e6;
const met = (ok) => (ok ? 'met' : 'not met');
const names = (programs) => {
  const quoted = programs.map((program) => `\`${program}\``);
  return quoted.length <= 1 ? quoted.join('')
                            : `${quoted.slice(0, -1).join(', ')} and ${quoted.at(-1)}`;
};
// "12 ms" or "12 to 40 ms" for the magnitudes of the values.
const range = (values, format) => {
  const sizes = values.map(Math.abs);
  const [low, high] = [Math.min(...sizes), Math.max(...sizes)];
  const [a, b] = [format(low), format(high)];
  return a === b ? a : `${a.split(' ')[0]} to ${b}`;
};

// What the run says of the first picture against before, in one place (key: the median's
// field, spreadKey: the field of how far the runs lay apart).
function pictureAgainstBefore(now, before, key, spreadKey, where) {
  // In whole ms, as the table gives them.
  const change = (p) => Math.round(now.alone[p][key]) - Math.round(before.alone[p][key]);
  const groups = [['sooner', PROGRAMS.filter((p) => change(p) < 0)],
                  ['as soon', PROGRAMS.filter((p) => change(p) === 0)],
                  ['later', PROGRAMS.filter((p) => change(p) > 0)]]
    .filter(([, programs]) => programs.length > 0);
  const by = (programs) => range(programs.map(change), ms);
  const parts = groups.map(([how, programs]) => {
    if (groups.length === 1) {
      return how === 'as soon' ? `${how} on every page`
                               : `${how} on every page, by ${by(programs)}`;
    }
    const on = names(programs);
    return how === 'as soon' ? `${how} on ${on}` : `${how} on ${on} (by ${by(programs)})`;
  });
  const widest = Math.max(...PROGRAMS.flatMap((p) => [now.alone[p][spreadKey],
                                                      before.alone[p][spreadKey]]));
  const text = `${where} it came ${parts.length <= 2 ? parts.join(' and ')
    : `${parts.slice(0, -1).join(', ')} and ${parts.at(-1)}`}`;
  return { met: PROGRAMS.every((p) => change(p) <= 0),
           text: `${text}, where the ${RUNS} runs of one page lay up to ${ms(widest)} apart` };
}

// The targets' verdicts in this run.
function verdict(now, before) {
  const demos = PROGRAMS.filter((program) => program.endsWith('_demo'));
  const heaviest = demos.reduce((a, b) => (now.alone[b].bytes > now.alone[a].bytes ? b : a));
  let text = `In this run the heaviest demo page, \`${heaviest}\`, transferred ` +
    `${kb(now.alone[heaviest].bytes)} (${met(now.alone[heaviest].bytes <= DEMO_LIMIT)}), and ` +
    `all five together ${kb(now.together)} (${met(now.together <= ALL_LIMIT)}).`;
  if (!before) {
    return text;
  }
  const slow = pictureAgainstBefore(now, before, 'slowFirstPicture', 'slowSpread',
                                    'Over the modest connection');
  const local = pictureAgainstBefore(now, before, 'firstPicture', 'spread', 'On 127.0.0.1');
  const pictureMet = slow.met && local.met ? 'met'
    : slow.met ? 'met over the modest connection, not on 127.0.0.1'
      : local.met ? 'met on 127.0.0.1, not over the modest connection' : 'not met';
  text += ` The first picture no later than before: ${pictureMet}. ${slow.text}. ` +
    `${local.text}; there the bytes cost next to nothing and the time is the browser's own ` +
    '(compiling the program, starting it, laying out the page\'s buttons and legend).';
  return text;
}

// Each page's bytes against before.
function byteChanges(now, before) {
  const change = (p) => before.alone[p].bytes - now.alone[p].bytes;
  const fewer = PROGRAMS.filter((p) => change(p) >= 0);
  const more = PROGRAMS.filter((p) => change(p) < 0);
  const parts = [];
  if (fewer.length > 0) {
    parts.push(`${names(fewer)} ${range(fewer.map(change), kb)} fewer`);
  }
  if (more.length > 0) {
    parts.push(`${names(more)} ${range(more.map(change), kb)} more`);
  }
  return `Against before, a page transferred: ${parts.join('; ')}.`;
}

const [site, report] = process.argv.slice(2);
const baselineAt = process.argv.indexOf('--baseline');
const [now, before] = await measure(baselineAt > 0 ? [site, process.argv[baselineAt + 1]]
                                                   : [site]);

const lines = [SECTION, '',
  `Measured by \`bench/web/web_page_weight.mjs\` on ${new Date().toISOString().slice(0, 10)}, ` +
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
  'the first picture no later than before.', '', verdict(now, before), '',
  'Where the bytes went: the font (about 410 KB, 200 KB compressed) is no longer downloaded, ' +
  'since the browser build only needs its fingerprint, which a stand-in of 16 bytes gives; ' +
  'the bitmaps come in one pack (`assets/demo.pack`, 60 KB, 4 KB compressed) that every page ' +
  'shares and the browser keeps, where each page had its own `.data`; the page\'s scripts go ' +
  'out as one file and the program\'s code and the pack are asked for from the page\'s first ' +
  'line. The stealth page reads none of these assets, so the font and the pack do not ' +
  'lighten it.' +
  (before ? ` ${byteChanges(now, before)}` : ''),
  '');

await replaceSection(report, SECTION, lines);
console.log(lines.join('\n'));
