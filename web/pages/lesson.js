// The page's lesson: ?embed shows only the picture, for a course page's frame; Copy link puts
// the page's address with the lesson in its fragment into #share-link and the clipboard, and a
// fragment in the address is opened once the program has started, and again whenever it
// changes. The program's own codec
// reads and writes the lesson: this page only hands texts over.
'use strict';

(function () {
  if (new URLSearchParams(location.search).has('embed')) {
    document.documentElement.dataset.embed = '';
  }
  const copyButton = document.getElementById('copy-link');
  if (copyButton === null) {
    return;
  }
  const field = document.getElementById('share-link');
  const message = document.getElementById('lesson-message');

  function say(text) {
    message.textContent = text;
    message.hidden = text === '';
  }

  function lessonText() {
    return Module.UTF8ToString(Module._web_lessonText());
  }

  // The fragment goes over in the program's memory, however long it is: the codec refuses
  // what is too long for a lesson.
  function openLesson(fragment) {
    const size = Module.lengthBytesUTF8(fragment) + 1;
    const text = Module._malloc(size);
    if (text === 0) {
      return 'it is too long to be read';
    }
    Module.stringToUTF8(fragment, text, size);
    const opened = Module._web_openLesson(text);
    Module._free(text);
    // A program waiting for an input draws the lesson only once it is woken.
    if (Module.wakeLoop) {
      Module.wakeLoop();
    }
    return opened ? '' : lessonText();
  }

  // After main: the program has started and shows its first picture, which the lesson then
  // replaces. A damaged link leaves the program as it started.
  Module.postRun.push(function () {
    const fragment = location.hash.replace(/^#/, '');
    if (!Module.loopStarted || fragment === '') {
      return;
    }
    const why = openLesson(fragment);
    if (why !== '') {
      say('The lesson in this link could not be opened: ' + why + '. The page has started ' +
        'without it.');
    }
  });

  // A fragment changed in the open page (location.hash set, a second lesson link pasted into
  // the address bar) opens its lesson, as a reload would; over a grid with changes that are
  // not saved only once the learner says so.
  let shownFragment = location.hash.replace(/^#/, '');
  function openChangedFragment() {
    const fragment = location.hash.replace(/^#/, '');
    if (!Module.loopStarted || fragment === '' || fragment === shownFragment) {
      return;
    }
    shownFragment = fragment;
    const unsaved = Module._web_gridUnsaved ? Module._web_gridUnsaved() !== 0 : false;
    if (unsaved && !window.confirm('The grid has changes that are not saved. Open the lesson ' +
                                   'of the new link over them?')) {
      say('The lesson of the new link was not opened: the grid keeps its changes.');
      return;
    }
    const why = openLesson(fragment);
    say(why === '' ? '' : 'The lesson in this link could not be opened: ' + why + '. The ' +
      'program goes on as it was.');
  }
  window.addEventListener('hashchange', openChangedFragment);

  // The explorer's lesson is kept in the address as the learner works (the grid, the rules,
  // the key and the step shown), so a reload, the back button or a bookmark brings it back. A
  // picture that cannot be put in a link leaves the address as it was.
  if (document.body.dataset.program === 'search_explorer') {
    const KEEP_AFTER_MS = 400;
    let timer = null;
    const keepInAddress = function () {
      timer = null;
      if (!Module.loopStarted || document.body.dataset.state !== 'running' ||
          !Module._web_copyLesson()) {
        return;
      }
      const hash = '#' + lessonText();
      if (location.hash !== hash) {
        history.replaceState(history.state, '', hash);
        // The address now names what is shown: only another fragment opens another lesson.
        shownFragment = hash.slice(1);
      }
    };
    const before = Module.onPass;
    Module.onPass = function () {
      if (before) {
        before();
      }
      if (timer === null && Module.loopStarted) {
        timer = setTimeout(keepInAddress, KEEP_AFTER_MS);
      }
    };
  }

  copyButton.addEventListener('click', function () {
    if (!Module.loopStarted) {
      say('The program has not started yet.');
      return;
    }
    if (!Module._web_copyLesson()) {
      say('This picture cannot be put in a link: ' + lessonText() + '.');
      return;
    }
    const address = new URL(location.href);
    address.hash = lessonText();
    field.value = address.href;
    field.select();
    say('');
    const copied = navigator.clipboard ? navigator.clipboard.writeText(field.value)
      : Promise.reject(new Error('this browser gives the page no clipboard'));
    copied.catch(function (error) {
      say('The link is in the field above; copy it from there (' + error.message + ').');
    });
  });
})();
