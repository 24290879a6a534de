// A program that has ended (Escape, as on the desktop) is offered again in the page: a button
// under the picture starts it afresh from its start-up, without reloading the page.
'use strict';

(function () {
  const status = document.getElementById('status');
  const restart = document.createElement('button');
  restart.type = 'button';
  restart.id = 'restart-program';
  restart.textContent = 'Start again';
  restart.addEventListener('click', () => {
    restart.remove();
    Module.restartProgram();
  });

  const ended = Module.onProgramEnded;
  Module.onProgramEnded = function (exitStatus) {
    ended(exitStatus);
    status.append(' ', restart);
    restart.focus();
  };
})();
