// The explorer page's key chooser: any key by its name, run as k runs the next one, through the
// program's own change of settings; the list follows the key in use whichever control chose it.
// Also the one way the explorer's own controls hand the program texts (pathdemoExplorerCall).
'use strict';

(function () {
  const list = document.getElementById('key-choice-list');
  if (list === null) {
    return;
  }

  // Calls the program's function with texts in its memory; its number back.
  window.pathdemoExplorerCall = function (name, ...texts) {
    const pointers = texts.map((text) => {
      const size = Module.lengthBytesUTF8(text) + 1;
      const pointer = Module._malloc(size);
      Module.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try {
      return Module[name](...pointers);
    } finally {
      pointers.forEach((pointer) => Module._free(pointer));
    }
  };

  list.addEventListener('change', () => {
    if (!Module._web_chooseKey) {
      return;
    }
    window.pathdemoExplorerCall('_web_chooseKey', list.value);
    // The picture and the panel change at the next pass, which the resting loop would not make.
    if (Module.wakeLoop) {
      Module.wakeLoop();
    }
  });

  // After each pass: the key in use, as k, a link or a file left it.
  const before = Module.onPass;
  Module.onPass = function () {
    if (before) {
      before();
    }
    if (Module._web_keyName) {
      const name = Module.UTF8ToString(Module._web_keyName());
      if (name !== '' && list.value !== name) {
        list.value = name;
      }
    }
  };
})();
