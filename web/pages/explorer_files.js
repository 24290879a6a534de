// Files from the device in the explorer's page, chosen or dropped together: each goes into the
// program's file system under its own name; a scenario opens with its map, whether the map
// comes with it or after it, and until then one line names the map to open.
'use strict';

window.pathdemoExplorerFiles = (function () {
  // A scenario refused for want of its map: { name, shown, wanted }.
  let waitingScenario = null;

  function safeName(name) {
    return name.replace(/[\/\\]/g, '_').replace(/^\.+/, '_') || 'grid.txt';
  }
  function baseName(path) {
    return path.split('/').pop();
  }

  // 1 when the window opened the file at path as its grid file; otherwise the panel says why.
  function openPath(path) {
    const size = Module.lengthBytesUTF8(path) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(path, pointer, size);
    const opened = Module._web_openGridFile(pointer);
    Module._free(pointer);
    return opened !== 0;
  }
  function wantedMap() {
    return Module._web_scenarioMapWanted ? Module.UTF8ToString(Module._web_scenarioMapWanted()) : '';
  }
  // A scenario's line may name its map in a folder: the map goes where that rule looks.
  function writeAt(path, bytes) {
    const folder = path.split('/').slice(0, -1).join('/');
    if (folder !== '') {
      Module.FS.mkdirTree(`/${folder}`);
    }
    Module.FS.writeFile(`/${path}`, bytes);
  }

  function openScenario(scenario, files) {
    if (openPath(scenario.name)) {
      waitingScenario = null;
      return `Opened "${scenario.shown}".`;
    }
    const wanted = wantedMap();
    if (wanted === '') {
      return '';
    }
    const map = files.find((file) => file.name === baseName(wanted));
    if (map !== undefined) {
      writeAt(wanted, map.bytes);
      if (openPath(scenario.name)) {
        waitingScenario = null;
        return `Opened "${scenario.shown}" with its map "${map.shown}".`;
      }
      return '';
    }
    waitingScenario = { name: scenario.name, shown: scenario.shown, wanted };
    return `Open the map "${baseName(wanted)}" with "${scenario.shown}": choose both files ` +
      'together, or the map now.';
  }

  function openAll(files) {
    for (const file of files) {
      Module.FS.writeFile(`/${file.name}`, file.bytes);
    }
    const scenario = files.find((file) => /\.scen$/i.test(file.name));
    if (scenario !== undefined) {
      return openScenario(scenario, files);
    }
    if (waitingScenario !== null &&
        files.some((file) => file.name === baseName(waitingScenario.wanted))) {
      return openScenario(waitingScenario, files);
    }
    waitingScenario = null;
    return openPath(files[0].name) ? `Opened "${files[0].shown}".` : '';
  }

  function open(fileList, message) {
    const chosen = [...fileList];
    if (chosen.length === 0) {
      return;
    }
    Promise.all(chosen.map((file) => file.arrayBuffer().then((buffer) =>
      ({ shown: file.name, name: safeName(file.name), bytes: new Uint8Array(buffer) }))))
      .then((files) => {
        if (!Module._web_openGridFile) {
          message.textContent = 'The program has not started yet.';
          return;
        }
        message.textContent = openAll(files);
        if (Module.wakeLoop) {
          Module.wakeLoop();
        }
      }, (error) => {
        message.textContent = `A file could not be read: ${error.message}`;
      });
  }
  return { open };
})();
