// The files a program reads at start-up (its bitmaps, its font's stand-in) are the site's own
// files in assets/, which every page shares, so the browser fetches each once and keeps it;
// they are fetched as soon as the page opens, beside the program's code, and handed to the
// program's file system before main runs. The page shows how much has arrived meanwhile.
'use strict';

(function () {
  const status = document.getElementById('status');
  const bar = document.getElementById('loading-progress');
  const names = (document.body.dataset.assets ?? '').split(/\s+/).filter(Boolean);

  // Each asset under its name in the program's working folder (the font's stand-in, made at
  // build time, holds what the browser needs of the font).
  const FOLDER_NAMES = { 'arial.fingerprint': 'arial.ttf' };

  let total = 0;
  function showProgress(left) {
    total = Math.max(total, left);
    if (document.body.dataset.state !== 'loading') {
      bar.hidden = true;
      return;
    }
    bar.max = total;
    bar.value = total - left;
    status.textContent = left > 0
      ? `Loading the program… (${total - left} of ${total} parts ready)`
      : 'Loading the program… (starting)';
  }

  const arrivals = names.map((name) => fetch(`assets/${name}`).then((response) => {
    if (!response.ok) {
      throw new Error(`downloading assets/${name} failed (${response.status})`);
    }
    return response.arrayBuffer();
  }, () => {
    throw new Error(`downloading assets/${name} failed`);
  }));

  Module.monitorRunDependencies = showProgress;
  Module.preRun.unshift(function () {
    names.forEach((name, i) => {
      const dependency = `asset ${name}`;
      Module.addRunDependency(dependency);
      arrivals[i].then((bytes) => {
        Module.FS.writeFile(`/${FOLDER_NAMES[name] ?? name}`, new Uint8Array(bytes));
        Module.removeRunDependency(dependency);
      });
    });
  });
  // The progress counts the program's code and every asset from the start.
  showProgress(names.length + 1);
})();
