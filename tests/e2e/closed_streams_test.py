"""Started with standard input, output and error closed (`<&- >&- 2>&-`), or only standard
error, each program finds them open on /dev/null, so the X connection or a file cannot take
their numbers. stealth_demo is given a FIFO for its map: its message about the map goes to
/dev/null, not into the X connection, and Escape still ends it, the session saved beside the
FIFO."""

import os
import tempfile

import e2e_support as support
import program_table

EXIT_TIMEOUT = 10.0
# Which descriptors each run starts with closed.
CLOSED = [(0, 1, 2), (2,)]


def closing(descriptors):
    """What the child runs before the program: the descriptors closed."""
    def close():
        for fd in descriptors:
            os.close(fd)
    return close


def standard_streams(pid):
    streams = []
    for fd in (0, 1, 2):
        try:
            streams.append(os.readlink("/proc/%d/fd/%d" % (pid, fd)))
        except OSError:
            streams.append("closed")
    return streams


def check_program(program, closed, run_dir, scratch, checks):
    name = os.path.basename(program)
    what = "%s started with %s closed" % (name, ", ".join(str(fd) for fd in closed))
    work = support.copy_run_folder(run_dir, scratch, "%s-%d" % (name, len(closed)))
    keeps_a_map = program_table.field(name, "kind") == "stealth"
    if keeps_a_map:
        os.mkfifo(os.path.join(work, "map"))
    with support.XServer() as server, \
            support.Program(server, [program], work, before_exec=closing(closed)) as run:
        window = run.find_window(program_table.caption(name))
        streams = standard_streams(run.process.pid)
        checks.equal([streams[fd] for fd in closed], ["/dev/null"] * len(closed),
                     "closed descriptors of %s" % what)
        window.key("Escape")
        try:
            status = run.wait_exit(EXIT_TIMEOUT)
        except support.TestFailure as failure:
            checks.expect(False, "%s after Escape: %s" % (what, failure))
            return
        checks.equal(status, 0, "exit status of %s after Escape" % what)
    if keeps_a_map:
        saved = [f for f in os.listdir(work) if f.startswith("map.unsaved-")]
        checks.equal(len(saved), 1, "session files beside the FIFO map of %s: %s" % (what, saved))


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch:
        for program in args.programs:
            for closed in CLOSED:
                check_program(program, closed, args.run_dir, scratch, checks)
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--programs", nargs="+", required=True)
    args = support.parse_common_arguments(__doc__, extra)
    support.require_tools()
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
