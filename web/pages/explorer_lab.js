// The explorer page's Lab panel: the heuristic lab of --lab run by the program on the grid
// shown, its chart (the SVG of --lab-chart) drawn in the page, the table and the chart offered
// as downloads.
'use strict';

(function () {
  const run = document.getElementById('run-lab');
  if (run === null) {
    return;
  }
  const message = document.getElementById('lab-message');
  const figure = document.getElementById('lab-figure');
  const chart = document.getElementById('lab-chart');
  const caption = document.getElementById('lab-caption');
  const csvLink = document.getElementById('lab-csv');
  const svgLink = document.getElementById('lab-svg');
  const addresses = [];

  function offer(link, text, type) {
    const address = URL.createObjectURL(new Blob([text], { type }));
    addresses.push(address);
    link.href = address;
    link.hidden = false;
  }

  function show(result) {
    addresses.splice(0).forEach((address) => URL.revokeObjectURL(address));
    if (!result.ran) {
      message.textContent = result.message;
      figure.hidden = csvLink.hidden = svgLink.hidden = true;
      return;
    }
    // The chart is the program's own SVG, read as SVG (no script of it runs) into the page.
    const svg = new DOMParser().parseFromString(result.svg, 'image/svg+xml').documentElement;
    svg.setAttribute('focusable', 'false');
    chart.replaceChildren(document.importNode(svg, true));
    const runs = result.csv.trim().split('\n').length - 1;
    figure.hidden = false;
    caption.textContent = `${runs} searches on the grid shown; the table has each one's figures.` +
      (chart.scrollWidth > chart.clientWidth ? ' The chart scrolls sideways.' : '');
    offer(csvLink, result.csv, 'text/csv');
    offer(svgLink, result.svg, 'image/svg+xml');
    message.textContent = `The lab ran ${runs} searches.`;
  }

  run.addEventListener('click', () => {
    if (!Module._web_runLab) {
      message.textContent = 'The program has not started yet.';
      return;
    }
    message.textContent = 'The lab is running…';
    run.disabled = true;
    // The line is shown before the searches take the page's one thread.
    setTimeout(() => {
      try {
        Module._web_runLab();
        show(JSON.parse(Module.UTF8ToString(Module._web_controlText())));
      } finally {
        run.disabled = false;
      }
    }, 30);
  });
})();
