// The files a program reads at start-up (its bitmaps, its font's stand-in) come in one pack of
// the site, assets/demo.pack, which every page shares, so the browser fetches it once and
// keeps it. It is asked for from the page's first line (a preload beside the program's code),
// unpacked into the program's file system before main runs, and lends the legend its bitmaps.
// The page shows how much has arrived meanwhile.
'use strict';

(function () {
  const status = document.getElementById('status');
  const bar = document.getElementById('loading-progress');
  const packs = (document.body.dataset.assets ?? '').split(/\s+/).filter(Boolean);
  const MAGIC = 'pathdemo assets 1';

  let total = 0;
  function showProgress(left) {
    total = Math.max(total, left);
    if (document.body.dataset.state !== 'loading') {
      return;
    }
    bar.max = total;
    bar.value = total - left;
    status.textContent = left > 0
      ? `Loading the program… (${total - left} of ${total} parts ready)`
      : 'Loading the program… (starting)';
  }

  // The pack's files by name: the line MAGIC, a line "SIZE NAME" for each, an empty line, and
  // their bytes in that order. A pack that does not hold what its lines say is refused whole.
  function unpack(name, bytes) {
    let headerEnd = -1;
    for (let i = 0; i + 1 < bytes.length; ++i) {
      if (bytes[i] === 10 && bytes[i + 1] === 10) {
        headerEnd = i;
        break;
      }
    }
    const lines = headerEnd < 0 ? []
      : new TextDecoder().decode(bytes.subarray(0, headerEnd)).split('\n');
    if (lines[0] !== MAGIC) {
      throw new Error(`assets/${name} is not a pack of this site`);
    }
    const files = [];
    let at = headerEnd + 2;
    for (const line of lines.slice(1)) {
      const entry = /^(\d+) ([\w.-]+)$/.exec(line);
      const size = entry ? Number(entry[1]) : NaN;
      if (!entry || at + size > bytes.length) {
        throw new Error(`assets/${name} is damaged at "${line}"`);
      }
      files.push({ name: entry[2], bytes: bytes.subarray(at, at + size) });
      at += size;
    }
    return files;
  }

  const arrivals = packs.map((name) => fetch(`assets/${name}`).then((response) => {
    if (!response.ok) {
      throw new Error(`downloading assets/${name} failed (${response.status})`);
    }
    return response.arrayBuffer();
  }, () => {
    throw new Error(`downloading assets/${name} failed`);
  }).then((buffer) => unpack(name, new Uint8Array(buffer))));

  // The legend's pictures are the program's own bitmaps.
  arrivals.forEach((arrival) => arrival.then((files) => {
    for (const image of document.querySelectorAll('img[data-asset]')) {
      const file = files.find((f) => f.name === image.dataset.asset);
      if (file) {
        image.src = URL.createObjectURL(new Blob([file.bytes], { type: 'image/bmp' }));
      }
    }
  }, () => {}));

  Module.monitorRunDependencies = showProgress;
  Module.preRun.unshift(function () {
    packs.forEach((name, i) => {
      const dependency = `assets/${name}`;
      Module.addRunDependency(dependency);
      arrivals[i].then((files) => {
        for (const file of files) {
          Module.FS.writeFile(`/${file.name}`, file.bytes);
        }
        Module.removeRunDependency(dependency);
      });
    });
  });
  // The progress counts the program's code and every pack from the start.
  showProgress(packs.length + 1);

  // A load that neither ends nor fails (a frame whose server does not let its fetches through,
  // a stalled network) is said, with what is still missing, instead of waiting for ever.
  const WATCHDOG_MS = 30000;
  const arrived = packs.map(() => false);
  arrivals.forEach((arrival, i) => arrival.then(() => { arrived[i] = true; }, () => {}));
  setTimeout(() => {
    if (document.body.dataset.state !== 'loading') {
      return;
    }
    const missing = packs.filter((name, i) => !arrived[i]).map((name) => `assets/${name}`);
    if (typeof Module._main !== 'function') {
      missing.unshift(`${document.documentElement.dataset.code ?? document.body.dataset.program}` +
        '.js and .wasm');
    }
    document.body.dataset.state = 'failed';
    status.textContent = `The program has not loaded after ${WATCHDOG_MS / 1000} s` +
      (missing.length > 0 ? `: still waiting for ${missing.join(', ')}` : '') +
      '. In a frame of another site the server must allow the page\'s downloads ' +
      '(Access-Control-Allow-Origin). Reload the page to try again.';
  }, WATCHDOG_MS);

  // The build the page chose in its head (the explorer's: with threads or without) starts last,
  // where the other pages name their program's script.
  const code = document.documentElement.dataset.code;
  if (code) {
    document.body.appendChild(Object.assign(document.createElement('script'),
      { src: `${code}.js`, crossOrigin: '' }));
  }
})();
