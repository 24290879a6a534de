"""Shared helpers of the real-window tests and of scripts/screenshots: an Xvfb server of its own,
a program started in a scratch copy of the run folder, xdotool input and screenshots read with
Pillow."""

import argparse
import os
import contextlib
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from PIL import Image

# Pause between a pointer move and the press or key that must see it: SDL reads the pointer
# only after it has drained the X events that are already waiting.
SETTLE = 0.05
# How long the pointer stays where a stroke ended, for the release to be handled there.
STROKE_END = 0.25
# Every wait polls; this only bounds how long a broken program can keep a test waiting.
DEFAULT_TIMEOUT = 60.0
POLL = 0.02

WINDOW_SIZE = (800, 600)
REQUIRED_TOOLS = ("Xvfb", "xdotool", "import", "xdpyinfo")


class TestFailure(Exception):
    pass


def require_tools():
    missing = [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]
    if missing:
        raise TestFailure("missing tools: %s (scripts/install-deps installs xvfb, xdotool, "
                          "x11-utils and imagemagick)" % ", ".join(missing))


class Checks:
    """Collects failed expectations so that one run reports all of them, with the
    screenshots that show them kept beside the test's output."""

    def __init__(self, artefacts=None):
        self.failures = []
        self.artefacts = artefacts
        self.kept = {}

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def equal(self, actual, expected, what):
        return self.expect(actual == expected, "%s: expected %r, got %r" % (what, expected, actual))

    def keep(self, image, name):
        """A screenshot to write out if the run fails."""
        if image is not None:
            self.kept[name] = image

    def finish(self):
        if not self.failures:
            print("all expectations met")
            return 0
        print("%d failed expectation(s):" % len(self.failures))
        for failure in self.failures:
            print("  - " + failure)
        if self.artefacts is not None and self.kept:
            os.makedirs(self.artefacts, exist_ok=True)
            for name, image in self.kept.items():
                path = os.path.join(self.artefacts, name + ".png")
                image.save(path)
                print("screenshot: " + path)
        return 1


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, what="condition", interval=POLL):
    """Polls predicate until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def start_headless(argv, env, cwd):
    """A program started on SDL's dummy video driver (set in env), its output collected. It
    leads a process group of its own, so that what a launcher left hanging can be ended too."""
    return subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, start_new_session=True)


def wait_for_sdl(process, program, timeout=DEFAULT_TIMEOUT):
    """Until the program itself (not a launcher before its exec) catches SIGTERM, which SDL
    turns into a quit event once it has started."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        try:
            exe = os.readlink("/proc/%d/exe" % process.pid)
            with open("/proc/%d/status" % process.pid) as f:
                caught = next(line for line in f if line.startswith("SigCgt:"))
            if exe.endswith("/" + program) and int(caught.split()[1], 16) & (
                    1 << (signal.SIGTERM - 1)):
                return True
        except (OSError, StopIteration):
            pass
        time.sleep(POLL)
    return False


def stop_started(process, program, timeout=DEFAULT_TIMEOUT):
    """Waits until the started program runs and ends it with SIGTERM: (whether it started, its
    exit status, its output)."""
    started = wait_for_sdl(process, program, timeout)
    if started:
        process.send_signal(signal.SIGTERM)
    try:
        output, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
    return started, process.returncode, output


class XServer:
    """An Xvfb server on a display of its own, ended when the block ends. Xvfb chooses a free
    display itself (-displayfd) and names it once it accepts clients, so servers that other
    tests or users run on the same machine are never taken."""

    START_TIMEOUT = 30.0

    def __init__(self, screen="1024x768x24"):
        self.screen = screen
        self.display = None
        self.process = None
        self.stderr = None

    def __enter__(self):
        require_tools()
        self.stderr = tempfile.TemporaryFile()
        reader, writer = os.pipe()
        try:
            self.process = subprocess.Popen(
                # -r: no auto-repeat, which a key held only by a busy machine would set off.
                ["Xvfb", "-displayfd", str(writer), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-r"],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.stderr,
                pass_fds=(writer,))
        finally:
            os.close(writer)
        try:
            number = self._read_display(reader)
        finally:
            os.close(reader)
        if number is None:
            self._stop()
            self.stderr.seek(0)
            raise TestFailure("Xvfb named no display within %.0f s; its stderr: %s"
                              % (self.START_TIMEOUT,
                                 self.stderr.read().decode("utf-8", "replace").strip()))
        self.display = ":%d" % number
        return self

    def _read_display(self, reader):
        """The display number Xvfb writes once it is ready; None if it ends or says nothing."""
        text = b""
        deadline = time.monotonic() + self.START_TIMEOUT
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([reader], [], [], left)[0]:
                return None
            chunk = os.read(reader, 64)
            if not chunk:
                return None
            text += chunk
        try:
            return int(text)
        except ValueError:
            return None

    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env["DISPLAY"] = self.display
        # A real window: the dummy driver of the headless tests must not leak in.
        env.pop("SDL_VIDEODRIVER", None)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        return env

    def _stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def stop(self):
        """Ends the server while its clients still run, as a display that goes away does."""
        self._stop()

    def __exit__(self, *exc):
        self._stop()
        return False


def copy_run_folder(run_dir, parent, name="run"):
    """A fresh working directory holding the assets, as build/run/ does, and no map: a
    stealth_demo run there may have left one."""
    target = os.path.join(parent, name)
    shutil.copytree(run_dir, target)
    if os.path.exists(os.path.join(target, "map")):
        os.remove(os.path.join(target, "map"))
    return target


# Every program a test started, so that a failure of any kind says how each one ended and
# what it wrote to its standard error.
STARTED = []
STDERR_SHOWN = 4000


class Program:
    """One started program; ended on leaving the block if it is still running."""

    def __init__(self, server, argv, cwd, env=None, before_exec=None):
        self.argv = list(argv)
        self.cwd = cwd
        self.env = server.env(env)
        # Runs in the child just before the program starts (e.g. to close its descriptors).
        self.before_exec = before_exec
        self.process = None
        self.killed = False

    def __enter__(self):
        self.stdout = tempfile.TemporaryFile()
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(self.argv, cwd=self.cwd, env=self.env,
                                        stdin=subprocess.DEVNULL,
                                        stdout=self.stdout, stderr=self.stderr,
                                        preexec_fn=self.before_exec)
        STARTED.append(self)
        return self

    def __exit__(self, *exc):
        if self.process is not None and self.process.poll() is None:
            self.killed = True
            self.process.kill()
            self.process.wait()
        return False

    def report(self):
        """How the program ended and the end of its stderr, for a failed test's output."""
        if self.killed:
            how = "was still running when its test ended, and was killed"
        else:
            how = self.describe_exit()
        text = self.stderr_text()
        if len(text) > STDERR_SHOWN:
            text = "..." + text[-STDERR_SHOWN:]
        return "%s %s; its stderr: %s" % (" ".join(self.argv), how,
                                           text.strip() if text.strip() else "(empty)")

    def find_window(self, caption, timeout=DEFAULT_TIMEOUT):
        """Waits until the window with exactly this caption is mapped; input sent before that
        is lost. Gives up early when the program has ended."""
        pattern = "^" + regex_escape(caption) + "$"
        deadline = time.monotonic() + timeout
        while True:
            if self.process.poll() is not None:
                raise TestFailure("%s %s before its window %r showed; stderr: %s"
                                  % (self.argv[0], self.describe_exit(), caption,
                                     self.stderr_text().strip()))
            if time.monotonic() > deadline:
                raise TestFailure("no visible window named %r within %.0f s"
                                  % (caption, timeout))
            try:
                result = subprocess.run(
                    ["xdotool", "search", "--sync", "--onlyvisible", "--name", pattern],
                    env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                    timeout=1.0, text=True)
            except subprocess.TimeoutExpired:
                continue
            ids = result.stdout.split()
            if result.returncode == 0 and ids:
                return Window(self, int(ids[0]))

    @contextlib.contextmanager
    def held(self):
        """The program stopped (SIGSTOP) for the block, and going on (SIGCONT) after it: what
        the block sends it through the X server then reaches it all at once."""
        if self.process.poll() is not None:
            yield
            return
        os.kill(self.process.pid, signal.SIGSTOP)
        try:
            wait_until(lambda: self.state() in ("T", None), what="%s to stop" % self.argv[0])
            yield
        finally:
            if self.process.poll() is None:
                os.kill(self.process.pid, signal.SIGCONT)

    def state(self):
        """The process's state letter from /proc (T when stopped), None once it is gone."""
        try:
            with open("/proc/%d/stat" % self.process.pid) as stat:
                return stat.read().rsplit(")", 1)[1].split()[0]
        except (OSError, IndexError):
            return None

    def describe_exit(self):
        code = self.process.poll()
        if code is None:
            return "still running"
        if code < 0:
            return "was ended by signal %d" % -code
        return "exited with %d" % code

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("%s did not end within %.0f s" % (self.argv[0], timeout))

    def stderr_text(self):
        self.stderr.seek(0)
        return self.stderr.read().decode("utf-8", "replace")

    def stdout_text(self):
        self.stdout.seek(0)
        return self.stdout.read().decode("utf-8", "replace")


def regex_escape(text):
    """Escapes text for the extended regular expressions of xdotool search."""
    return "".join("\\" + c if c in ".^$*+?()[]{}|\\" else c for c in text)


class Window:
    """Input to one program's window and screenshots of it, all through the X server."""

    def __init__(self, program, wid):
        self.program = program
        self.wid = wid

    def _xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.program.env,
                       check=True, stdout=subprocess.DEVNULL, timeout=10)

    def name(self):
        result = subprocess.run(["xdotool", "getwindowname", str(self.wid)],
                                env=self.program.env, stdout=subprocess.PIPE, text=True,
                                check=True, timeout=10)
        return result.stdout.rstrip("\n")

    def move(self, x, y):
        # The window is centred on the screen: positions are always given relative to it.
        self._xdotool("mousemove", "--window", self.wid, x, y)
        time.sleep(SETTLE)

    def press(self, button=1):
        self._xdotool("mousedown", button)
        time.sleep(SETTLE)

    def release(self, button=1):
        self._xdotool("mouseup", button)
        time.sleep(SETTLE)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.press(button)
        self.release(button)

    def drag(self, points, button=1, reached=None):
        """Presses at the first point, moves through the others one by one, releases. As a
        hand does, it moves a little before leaving the first point: a press alone paints
        nothing, motion and the release do. reached(i), when given, is called once the
        pointer is at point i and before it moves on: a program reads the pointer when it
        handles a move, so on a busy machine a stroke that does not wait for each point to be
        handled can find the pointer already further on, and skip cells."""
        x, y = points[0]
        self.move(x, y)
        self.press(button)
        self.move(x + 1, y + 1)
        if reached is not None:
            reached(0)
        for index, point in enumerate(points[1:], start=1):
            self.move(*point)
            if reached is not None:
                reached(index)
        self.release(button)
        # The release paints the cell the pointer is over when it is handled: the pointer
        # stays put a while longer, so that a busy program still finds it at the last point.
        time.sleep(STROKE_END)

    def key(self, name):
        """Types one key (xdotool key name: 's', '9', 'space', 'Escape'). The program is held
        still meanwhile, so that it reads the press and the release together: the programs
        repeat a key held for half a second, and on a busy machine the two could come further
        apart than that. A request that needs the X server's answer (the window's name) is
        answered only after the key's events went out."""
        with self.program.held():
            self._xdotool("key", name)
            self.name()
        time.sleep(SETTLE)

    def key_at(self, x, y, name):
        self.move(x, y)
        self.key(name)

    def screenshot(self, size=WINDOW_SIZE):
        """The window's pixels as an RGB image (ImageMagick's import, raw RGB bytes)."""
        result = subprocess.run(["import", "-window", str(self.wid), "-depth", "8", "rgb:-"],
                                env=self.program.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=10)
        width, height = size
        if result.returncode != 0 or len(result.stdout) != width * height * 3:
            raise TestFailure("screenshot of window %d failed (%d bytes): %s"
                              % (self.wid, len(result.stdout),
                                 result.stderr.decode("utf-8", "replace").strip()))
        return Image.frombytes("RGB", size, result.stdout)


def parse_common_arguments(description, extra=None, needs_run_dir=True):
    """--run-dir and --artefacts for the tests; extra(parser) adds a test's own."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--run-dir", required=needs_run_dir,
                        help="folder holding the nine asset files")
    parser.add_argument("--artefacts", default=None,
                        help="folder for screenshots kept when an expectation fails")
    if extra is not None:
        extra(parser)
    return parser.parse_args()


def main_wrapper(body):
    """Runs a test body; a TestFailure or any other error fails the test with its message. On
    every failure the programs it started say how they ended and what they wrote to stderr."""
    try:
        code = body()
    except TestFailure as failure:
        print("FAILED: %s" % failure)
        code = 1
    except Exception:  # noqa: BLE001 - whatever went wrong, the programs' side is shown too
        traceback.print_exc(file=sys.stdout)
        print("FAILED: %s" % traceback.format_exc(limit=0).strip().splitlines()[-1])
        code = 1
    if code != 0:
        for program in STARTED:
            print("program: " + program.report())
    sys.stdout.flush()
    sys.exit(code)

