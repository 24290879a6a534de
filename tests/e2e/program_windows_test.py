"""Every program of the table (programs.ini) opens its window with the caption and the size the
table gives it, and ends on Escape: the launchers' menu entries, the web pages and the other
tests find each program by these."""

import os
import subprocess
import tempfile

import e2e_support as support
import program_table

# Room for the widest window of the table.
SCREEN = "1280x800x24"


def window_size(window):
    result = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window.wid)],
                            env=window.program.env, stdout=subprocess.PIPE, text=True,
                            check=True, timeout=10)
    values = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
    return int(values["WIDTH"]), int(values["HEIGHT"])


def run(args):
    checks = support.Checks(args.artefacts)
    named = {os.path.basename(path): path for path in args.programs}
    for name in sorted(named):
        checks.expect(name in program_table.PROGRAMS, "%s is not in the table" % name)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch, \
            support.XServer(SCREEN) as server:
        for name in program_table.PROGRAMS:
            if name not in named:
                continue
            work = support.copy_run_folder(args.run_dir, scratch, name)
            with support.Program(server, [named[name]], work) as program:
                window = program.find_window(program_table.caption(name))
                checks.equal(window_size(window), program_table.window(name),
                             "window size of " + name)
                window.key("Escape")
                checks.equal(program.wait_exit(), 0, "exit status of %s after Escape" % name)
                checks.equal(program.stderr_text(), "", "standard error of " + name)
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--programs", nargs="+", required=True,
                            help="the programs built, each named as in the table")
    args = support.parse_common_arguments(__doc__, extra)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
