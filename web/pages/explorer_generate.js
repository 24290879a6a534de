// The explorer page's grid maker: a maze, rooms, random walls or a spiral from a seed, made by
// the program's own generator (the desktop's --generate), shown as the grid and so kept in the
// page's link.
'use strict';

(function () {
  const form = document.getElementById('grid-maker-form');
  if (form === null) {
    return;
  }
  const kind = document.getElementById('generate-kind');
  const density = document.getElementById('generate-density');
  const message = document.getElementById('grid-maker-message');

  // Only mazes and random grids read a density: the field is off for the others.
  function followKind() {
    const takes = kind.selectedOptions[0]?.dataset.density === 'yes';
    density.disabled = !takes;
  }
  kind.addEventListener('change', followKind);
  followKind();

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (!Module._web_generateGrid) {
      message.textContent = 'The program has not started yet.';
      return;
    }
    // Painting that is not saved is dropped only when the learner says so, as a new link asks.
    if (Module._web_gridChangesUnsaved() !== 0 &&
        !window.confirm('The grid has changes that are not saved. Make a new grid over them?')) {
      message.textContent = 'Nothing was made: the grid keeps its changes.';
      return;
    }
    const fields = [kind.value, document.getElementById('generate-seed').value.trim(),
                    document.getElementById('generate-size').value.trim().toLowerCase(),
                    density.disabled ? '' : density.value.trim()];
    window.pathdemoExplorerCall('_web_generateGrid', ...fields);
    message.textContent = Module.UTF8ToString(Module._web_controlText());
    if (Module.wakeLoop) {
      Module.wakeLoop();
    }
  });
})();
