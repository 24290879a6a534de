"""Programs started where there is no display to open a window on end at once with status 1 and
one line naming the cause, as any other failed start does; asked for the dummy driver by name,
they run without a window. Needs no X server."""

import os
import subprocess
import tempfile

import e2e_support as support

MESSAGE = "no display: set DISPLAY, or SDL_VIDEODRIVER=dummy to run without a window"
# A failed start ends on its own; this only bounds the wait on a busy machine.
FAILURE_TIMEOUT = support.DEFAULT_TIMEOUT
# How long a program asked for the dummy driver must keep running to count as started.
RUNNING = 1.0


def environment(**settings):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    env.update(settings)
    return env


def unused_display():
    for number in range(4999, 4000, -1):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and \
                not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    raise support.TestFailure("no unused display number")


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch:
        folder = support.copy_run_folder(args.run_dir, scratch)
        runtime = os.path.join(scratch, "runtime")
        os.mkdir(runtime, 0o700)
        cases = [
            ("nothing set", environment()),
            # Neither X nor Wayland answers: SDL would settle for a driver without a window.
            ("a display nobody serves", environment(DISPLAY=unused_display(),
                                                    XDG_RUNTIME_DIR=runtime)),
        ]
        for program in args.programs:
            name = os.path.basename(program)
            for what, env in cases:
                result = subprocess.run([program], cwd=folder, env=env,
                                        stdin=subprocess.DEVNULL, capture_output=True,
                                        timeout=FAILURE_TIMEOUT)
                lines = result.stderr.decode("utf-8", "replace").splitlines()
                checks.equal(result.returncode, 1, "exit status of %s with %s" % (name, what))
                checks.equal(lines, ["%s: %s" % (name, MESSAGE)],
                             "standard error of %s with %s" % (name, what))
                checks.equal(result.stdout, b"", "standard output of %s with %s" % (name, what))
            checks.equal(sorted(os.listdir(folder)), sorted(os.listdir(args.run_dir)),
                         "files in the run folder after %s" % name)

            # Asked for by name, the dummy driver is the tests' and runs.
            process = subprocess.Popen([program], cwd=folder,
                                       env=environment(SDL_VIDEODRIVER="dummy"),
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.PIPE)
            try:
                process.wait(timeout=RUNNING)
                checks.expect(False, "%s on the dummy driver ended with %d: %s"
                              % (name, process.returncode,
                                 process.stderr.read().decode("utf-8", "replace")))
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            process.stderr.close()
            map_file = os.path.join(folder, "map")
            if os.path.exists(map_file):
                os.remove(map_file)
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--programs", nargs="+", required=True,
                            help="the pathfinding demos and the stealth demo")
    args = support.parse_common_arguments(__doc__, extra)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
