// The explorer page's Predict: pressed while prediction asks, and the picture brought into view
// once it starts asking, since its answers are taps and clicks on the grid (on a phone the
// button is far below it).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  if (document.body.dataset.program !== 'search_explorer') {
    return;
  }
  // The button comes from the key table (touch.js builds it): found by the key it presses.
  const BUTTON = '#touch-controls button[aria-keyshortcuts="q"]';

  // After each pass: pressed or not, as q (the key or the button) or a lesson left it.
  const before = Module.onPass;
  Module.onPass = function () {
    if (before) {
      before();
    }
    const button = document.querySelector(BUTTON);
    if (button !== null && Module._web_predicting) {
      const pressed = String(Module._web_predicting() !== 0);
      if (button.getAttribute('aria-pressed') !== pressed) {
        button.setAttribute('aria-pressed', pressed);
      }
    }
  };

  document.addEventListener('click', (event) => {
    const button = event.target.closest?.(BUTTON);
    if (!button) {
      return;
    }
    // Once the program's pass has taken the key (a pass or two; given up after a second).
    let tries = 20;
    const look = () => {
      if (Module._web_predicting && Module._web_predicting()) {
        const box = canvas.getBoundingClientRect();
        if (box.top < 0 || box.bottom > window.innerHeight) {
          canvas.scrollIntoView({ block: 'nearest' });
        }
      } else if (--tries > 0) {
        setTimeout(look, 50);
      }
    };
    setTimeout(look, 50);
  });
})();
