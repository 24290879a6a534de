// The program's words for those who do not see the picture: the explorer's panel lines (as
// the program composes them) and a demo's result (read from the program) go into the page's
// live region #announcer, which screen readers read out when it changes.
'use strict';

(function () {
  const announcer = document.getElementById('announcer');
  const resultLine = document.getElementById('result-line');
  const program = document.body.dataset.program;
  // A change is said once it has held this long, so a playback is not read record by record.
  const SETTLE_MS = 600;
  let said = '';
  let waiting = null;
  let timer = null;

  function announce(text) {
    if (text === waiting) {
      return;
    }
    waiting = text;
    clearTimeout(timer);
    timer = setTimeout(() => {
      waiting = null;
      if (text !== said) {
        said = text;
        announcer.textContent = text;
      }
    }, SETTLE_MS);
  }

  // The contrast palette of the picture (the desktop's PATHDEMO_PALETTE=contrast), kept in
  // this browser for every page; the program reads it at start-up, so a change reloads it.
  const PALETTE = 'pathdemo/palette';
  if (program !== 'stealth_demo') {
    let contrast = false;
    try {
      contrast = localStorage.getItem(PALETTE) === 'contrast';
    } catch (error) {
      // Without storage the default palette is drawn and the box stays unticked.
    }
    const label = document.createElement('label');
    label.className = 'palette-choice';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = 'contrast-palette';
    box.checked = contrast;
    const note = document.createElement('span');
    note.setAttribute('role', 'status');
    label.append(box, ' Closed cells crossed out, the path yellow (for those who cannot tell ' +
                 'the green, blue and red apart)', note);
    box.setAttribute('aria-describedby', 'legend-heading');
    box.addEventListener('change', () => {
      try {
        if (box.checked) {
          localStorage.setItem(PALETTE, 'contrast');
        } else {
          localStorage.removeItem(PALETTE);
        }
      } catch (error) {
        // Nothing can be kept, so the reload would draw the palette as before: the box says so
        // instead of ticking for nothing.
        box.checked = !box.checked;
        note.textContent = ' This browser keeps nothing for this page here, so the palette ' +
          'cannot change.';
        return;
      }
      location.reload();
    });
    // After the page's buttons, which are made once the program's script has run.
    document.addEventListener('DOMContentLoaded', () => {
      document.getElementById('touch-controls').appendChild(label);
    });
    if (contrast) {
      Module.preRun.push(() => { Module.ENV.PATHDEMO_PALETTE = 'contrast'; });
    }
  }

  if (program === 'search_explorer') {
    // The lines of one picture arrive together. Left out: the description of the cell under
    // the pointer (it follows the pointer, not the search), and after the second column's
    // heading (the size of the open list) its entries, the search's pseudocode and the keys'
    // help, which a screen reader would read again at every step.
    let lines = [];
    let pending = false;
    Module.onProgramText = function (text) {
      lines.push(text);
      if (!pending) {
        pending = true;
        setTimeout(() => {
          pending = false;
          const kept = [];
          let inCell = false;
          for (const line of lines) {
            if (/^Cell \(/.test(line)) {
              inCell = true;
            } else if (/^(Result|Key:)/.test(line)) {
              inCell = false;
            }
            if (!inCell) {
              kept.push(line);
            }
            if (/^Open list/.test(line)) {
              break;
            }
          }
          lines = [];
          announce(kept.join('\n'));
        }, 0);
      }
    };
    return;
  }

  // A demo's or the stealth game's one line, read a few times a second.
  Module.onRuntimeInitialized = (function (before) {
    return function () {
      if (before) {
        before();
      }
      if (!Module._web_resultText) {
        return;
      }
      setInterval(() => {
        if (document.body.dataset.state === 'running') {
          const text = Module.UTF8ToString(Module._web_resultText());
          // Shown as well as said: the line under the picture.
          if (resultLine.textContent !== text) {
            resultLine.textContent = text;
          }
          // The walk's count of cells left is said when the walk starts, not at every step.
          if (text !== '' && !(text.startsWith('Walking') && said.startsWith('Walking'))) {
            announce(text);
          }
        }
      }, 250);
    };
  })(Module.onRuntimeInitialized);
})();
