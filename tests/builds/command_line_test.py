"""The scripts a user starts first, given a name they do not know: ./run.sh with an unknown
program and scripts/install-deps with an unknown use end at once with status 2 and one line
that says what to choose, before installing or building anything."""

import argparse
import subprocess
import sys

# (command, words the one line must hold)
CASES = (
    (["./run.sh", "no_such_demo"], ["no_such_demo", "stealth_demo", "web"]),
    (["scripts/install-deps", "everything"], ["everything", "run", "test"]),
    (["scripts/install-deps", "run", "nothing"], ["nothing", "package"]),
)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the project's folder")
    args = parser.parse_args()
    failures = []
    for command, words in CASES:
        result = subprocess.run(command, cwd=args.source, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                timeout=60)
        what = " ".join(command)
        lines = result.stderr.splitlines()
        if result.returncode != 2:
            failures.append("%s: exit status %d, not 2" % (what, result.returncode))
        if len(lines) != 1 or not all(word in lines[0] for word in words):
            failures.append("%s: stderr is not one line naming %s: %r"
                            % (what, ", ".join(words), result.stderr))
        if result.stdout:
            failures.append("%s: wrote to stdout: %r" % (what, result.stdout))
    for failure in failures:
        print("FAILED: " + failure)
    print("all command lines checked" if not failures else "%d failure(s)" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
