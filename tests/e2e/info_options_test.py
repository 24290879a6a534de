"""--help and --version: every program answers on standard output with status 0 and opens no
window (there is no display here, so a program that tried would fail); a standard output that
cannot take the text is a failure, status 1 with one line on stderr. Needs no X server."""

import os
import subprocess
import tempfile

import e2e_support as support

TIMEOUT = 10.0


def environment():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    return env


def answer(program, argv, folder, stdout=subprocess.PIPE):
    return subprocess.run([program] + argv, cwd=folder, env=environment(),
                          stdin=subprocess.DEVNULL, stdout=stdout, stderr=subprocess.PIPE,
                          timeout=TIMEOUT)


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as folder:
        for program in args.programs:
            name = os.path.basename(program)
            cases = [
                (["--help"], lambda out: out.startswith("Usage: %s " % name)),
                (["-h"], lambda out: out.startswith("Usage: %s " % name)),
                (["--version"], lambda out: out == "%s (pathdemo) %s\n" % (name, args.version)),
                # The first of the two is answered.
                (["--version", "--help"], lambda out: out.startswith(name + " (pathdemo)")),
            ]
            for argv, good in cases:
                what = "%s %s" % (name, " ".join(argv))
                result = answer(program, argv, folder)
                out = result.stdout.decode("utf-8", "replace")
                checks.equal(result.returncode, 0, "exit status of %s" % what)
                checks.expect(good(out), "standard output of %s: %r" % (what, out))
                checks.equal(result.stderr, b"", "standard error of %s" % what)
            with open("/dev/full", "wb") as full:
                result = answer(program, ["--version"], folder, stdout=full)
            lines = result.stderr.decode("utf-8", "replace").splitlines()
            checks.equal(result.returncode, 1, "exit status of %s --version >/dev/full" % name)
            checks.equal(lines, ["%s: cannot write to standard output: No space left on device"
                                 % name], "standard error of %s --version >/dev/full" % name)
        checks.equal(os.listdir(folder), [], "files the answers left in the working directory")
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--programs", nargs="+", required=True)
        parser.add_argument("--version", required=True, help="the project's version")
    args = support.parse_common_arguments(__doc__, extra, needs_run_dir=False)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
