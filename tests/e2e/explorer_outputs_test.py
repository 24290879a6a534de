"""search_explorer's outputs as a shell user names them: standard output as "-" or as
/dev/stdout (a link of the system's, followed also by a user who is not root), and arguments
it refuses before it opens anything: status 2, the refusal, then the usage's synopsis. As root
the /dev/stdout case runs as nobody (setpriv). Needs no X server."""

import os
import pwd
import shutil
import subprocess
import tempfile

import e2e_support as support

TIMEOUT = 30.0
GRID = "\n".join(["." * 32] * 20) + "\nstart 1 1\ngoal 30 18\n"


def environment():
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    return env


def as_user(argv):
    if os.geteuid() != 0:
        return argv
    nobody = pwd.getpwnam("nobody")
    return ["setpriv", "--reuid=%d" % nobody.pw_uid, "--regid=%d" % nobody.pw_gid,
            "--clear-groups"] + argv


def explorer(argv, folder):
    return subprocess.run(argv, cwd=folder, env=environment(), stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as folder:
        os.chmod(folder, 0o755)
        program = os.path.join(folder, "search_explorer")
        shutil.copy(args.program, program)
        with open(os.path.join(folder, "room.txt"), "w") as grid:
            grid.write(GRID)
        result = explorer([program, "--grid", "room.txt", "--export", "trace.json"], folder)
        checks.equal(result.returncode, 0, "exit status of --export trace.json")
        with open(os.path.join(folder, "trace.json"), "rb") as trace:
            expected = trace.read()
        os.remove(os.path.join(folder, "trace.json"))

        for what, argv in [
                ("--export -", [program, "--grid", "room.txt", "--export", "-"]),
                ("--export /dev/stdout as a user",
                 as_user([program, "--grid", "room.txt", "--export", "/dev/stdout"])),
        ]:
            result = explorer(argv, folder)
            checks.equal(result.returncode, 0, "exit status of %s (%s)"
                         % (what, result.stderr.decode("utf-8", "replace").strip()))
            checks.expect(result.stdout == expected, "%s wrote %d bytes, not the trace of %d"
                          % (what, len(result.stdout), len(expected)))

        refusals = [
            (["--export", ""], "--export needs a value, not an empty one"),
            (["--grid", "room.txt", "--png", "p.png", "--step", " -1"],
             "--step needs a whole number of records from 0, not ' -1'"),
            (["--grid", "room.txt", "--png", "p.png", "--step", "\t-5"],
             "--step needs a whole number of records from 0, not '\\x09-5'"),
        ]
        for extra, refusal in refusals:
            result = explorer([program] + extra, folder)
            lines = result.stderr.decode("utf-8", "replace").splitlines()
            what = "search_explorer %r" % extra
            checks.equal(result.returncode, 2, "exit status of %s" % what)
            checks.equal(lines[:1], ["search_explorer: " + refusal], "refusal of %s" % what)
            checks.expect(len(lines) > 1 and lines[1].startswith("Usage: search_explorer "),
                          "%s gives the usage after its refusal: %r" % (what, lines))
        checks.equal(sorted(os.listdir(folder)), ["room.txt", "search_explorer"],
                     "files left in the folder")
    return checks.finish()


if __name__ == "__main__":
    arguments = support.parse_common_arguments(
        __doc__, lambda parser: parser.add_argument("--program", required=True),
        needs_run_dir=False)
    support.main_wrapper(lambda: run(arguments))
