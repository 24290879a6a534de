"""The real-window tests' own harness: servers started side by side get displays of their own
that answer clients, a program held for a key stops and goes on, and a failed test says how
each program it started ended and what that program wrote to stderr, whatever was raised."""

import os
import subprocess
import sys

import e2e_support as support

HERE = os.path.dirname(os.path.abspath(__file__))

# A test body run in a child Python, so that its exit and output can be read. The program
# writes to stderr and ends with status 3 before the body fails.
BODY = """
import subprocess, sys, time
sys.path.insert(0, %(here)r)
import e2e_support as support

def body():
    with support.XServer() as server:
        with support.Program(server, ["sh", "-c", "echo broken pipe dream >&2; exit 3"],
                             ".") as program:
            program.wait_exit()
            %(failure)s
    return 0

support.main_wrapper(body)
"""

# What a test body may raise or return when it fails.
FAILURES = (
    ("a TestFailure", 'raise support.TestFailure("the window never showed")'),
    ("an error of a tool", 'subprocess.run(["sh", "-c", "exit 1"], check=True)'),
    ("a Python error", '{}["no such key"]'),
    ("failed expectations", "return 1"),
)


def check_servers(checks):
    with support.XServer() as first, support.XServer() as second:
        checks.expect(first.display != second.display,
                      "two servers share the display %s" % first.display)
        for server in (first, second):
            probe = subprocess.run(["xdpyinfo"], env=server.env(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True, timeout=30)
            checks.equal(probe.returncode, 0,
                         "xdpyinfo on %s (%s)" % (server.display, probe.stderr.strip()))
        running = first.process
    checks.expect(running.poll() is not None, "the server still runs after its block")


def check_held(checks):
    """A program held for a key is stopped in the block and runs again after it."""
    with support.XServer() as server, \
            support.Program(server, ["sleep", "60"], ".") as program:
        with program.held():
            checks.equal(program.state(), "T", "the state of a held program")
        support.wait_until(lambda: program.state() not in ("T", None),
                           what="the held program to go on")
        checks.equal(program.process.poll(), None, "a held program's exit status after the block")


def check_reports(checks):
    for what, failure in FAILURES:
        child = subprocess.run([sys.executable, "-c", BODY % {"here": HERE, "failure": failure}],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               timeout=60)
        checks.equal(child.returncode, 1, "exit status of a test that failed with %s" % what)
        checks.expect("exited with 3; its stderr: broken pipe dream" in child.stdout,
                      "a test that failed with %s did not report its program:\n%s"
                      % (what, child.stdout))


def run():
    checks = support.Checks()
    check_servers(checks)
    check_held(checks)
    check_reports(checks)
    return checks.finish()


if __name__ == "__main__":
    support.parse_common_arguments(__doc__, needs_run_dir=False)
    support.main_wrapper(run)
