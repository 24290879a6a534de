// The explorer page's examples: each is a link whose fragment is a lesson, which the page
// opens as it opens any changed fragment (lesson.js); a click also brings the picture into
// view with the keys on it, since the examples are below the panel.
'use strict';

(function () {
  const examples = document.getElementById('examples');
  if (examples === null) {
    return;
  }
  const canvas = document.getElementById('canvas');
  examples.addEventListener('click', (event) => {
    const link = event.target.closest('a[href^="#"]');
    if (link === null || event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey) {
      return;
    }
    // After the fragment has changed and its lesson opened.
    setTimeout(() => {
      canvas.scrollIntoView({ block: 'nearest' });
      canvas.focus({ preventScroll: true });
    }, 0);
  });
})();
