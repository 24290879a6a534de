"""stealth_demo with a hostile or unlucky map, as a user meets it: a map it may not read is
left alone and the session saved beside it, a FIFO at "map" neither freezes the window nor
the exit, and a folder that refuses the save ends the program with status 1 and one line.
As root the program runs as nobody (setpriv), so file permissions bind it."""

import glob
import os
import pwd
import signal
import stat
import struct
import tempfile

import e2e_support as support
import stealth_driver as sd

STROKE = [(20, 20), (21, 20), (22, 20)]
STROKE_KEY = 2  # light green: the picture shows each painted cell
# An old map drawn like a blank one, told apart by its reserved bytes and open flags.
OLD_MAP = struct.pack("<BB2sfiiB3sf", 0, 7, b"\xab\xcd", 0.0, -1, -1, 1, b"\x01\x02\x03",
                      1.0) * (sd.MAP_W * sd.MAP_H)


class Unprivileged:
    """Who the program runs as: nobody under setpriv when the tests run as root, else us."""

    def __init__(self):
        self.entry = pwd.getpwnam("nobody") if os.geteuid() == 0 else None

    def argv(self, program):
        if self.entry is None:
            return [program]
        return ["setpriv", "--reuid=%d" % self.entry.pw_uid, "--regid=%d" % self.entry.pw_gid,
                "--clear-groups", program]

    def own(self, path):
        if self.entry is not None:
            os.chown(path, self.entry.pw_uid, self.entry.pw_gid)


def paint(window):
    sd.paint_on_a_fresh_map(window, STROKE, STROKE_KEY)


def unsaved_files(work):
    return sorted(glob.glob(os.path.join(work, "map.unsaved-*")))


def check_session_beside(work, checks, what):
    found = unsaved_files(work)
    if not checks.equal(len(found), 1, "%s: files beside the map holding the session" % what):
        return
    data, records = sd.read_map(found[0])
    checks.equal(len(data), sd.MAP_BYTES, "%s: size of the session's file" % what)
    checks.equal(sd.painted_cells(records), sorted(STROKE),
                 "%s: cells painted in the session's file" % what)


def lines(text):
    return [line for line in text.split("\n") if line]


def painted_session(server, work, user, program, end):
    """Runs the program in work as user, paints the stroke on its fresh map and ends it with
    end(run, window); gives its exit status and the lines it wrote on stderr."""
    with support.Program(server, user.argv(program), work) as run:
        window = run.find_window(sd.CAPTION)
        paint(window)
        end(run, window)
        return run.wait_exit(), lines(run.stderr_text())


def end_with_escape(run, window):
    window.key("Escape")


def end_with_sigterm(run, window):
    # SIGTERM ends the program as closing the window does.
    run.process.send_signal(signal.SIGTERM)


def unreadable_map_and_sigterm(server, work, user, program, checks):
    what = "unreadable map"
    path = os.path.join(work, "map")
    with open(path, "wb") as stream:
        stream.write(OLD_MAP)
    os.chmod(path, 0)
    status, said = painted_session(server, work, user, program, end_with_sigterm)
    checks.equal(status, 0, "%s: exit status after SIGTERM" % what)
    checks.equal(stat.S_IMODE(os.stat(path).st_mode), 0, "%s: mode of the old map" % what)
    # Readable again for the check, which may run unprivileged itself.
    os.chmod(path, 0o600)
    with open(path, "rb") as stream:
        checks.expect(stream.read() == OLD_MAP, "%s: the old map was changed" % what)
    check_session_beside(work, checks, what)
    if checks.equal(len(said), 2, "%s: lines on stderr (%r)" % (what, said)):
        checks.expect("cannot read 'map': Permission denied" in said[0], said[0])
        checks.expect("this session's map is saved in 'map.unsaved-" in said[1], said[1])


def fifo_map(server, work, user, program, checks):
    what = "FIFO map"
    path = os.path.join(work, "map")
    os.mkfifo(path, 0o644)
    status, said = painted_session(server, work, user, program, end_with_escape)
    checks.equal(status, 0, "%s: exit status after Escape" % what)
    checks.expect(stat.S_ISFIFO(os.lstat(path).st_mode), "%s: the FIFO was replaced" % what)
    check_session_beside(work, checks, what)
    if checks.equal(len(said), 2, "%s: lines on stderr (%r)" % (what, said)):
        checks.expect("cannot read 'map': it is a FIFO, not a regular file" in said[0], said[0])


def read_only_folder(server, work, user, program, checks):
    what = "read-only folder"
    path = os.path.join(work, "map")
    with open(path, "wb") as stream:
        stream.write(OLD_MAP)
    os.chmod(path, 0o644)
    if user.entry is None:
        os.chmod(work, 0o555)
    else:
        os.chown(work, 0, 0)
        os.chmod(work, 0o755)
    try:
        status, said = painted_session(server, work, user, program, end_with_escape)
        checks.equal(status, 1, "%s: exit status of a failed save" % what)
    finally:
        os.chmod(work, 0o755)
    with open(path, "rb") as stream:
        checks.expect(stream.read() == OLD_MAP, "%s: the old map was changed" % what)
    checks.equal(sorted(os.listdir(work)).count("map"), 1, "%s: the map is still there" % what)
    if checks.equal(len(said), 1, "%s: lines on stderr (%r)" % (what, said)):
        checks.expect("cannot save 'map': creating 'map.tmp-" in said[0]
                      and "failed: Permission denied; the old 'map' stays" in said[0], said[0])


def run(args):
    checks = support.Checks(args.artefacts)
    user = Unprivileged()
    cases = (unreadable_map_and_sigterm, fifo_map, read_only_folder)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch, \
            support.XServer() as server:
        os.chmod(scratch, 0o755)
        for case in cases:
            work = os.path.join(scratch, case.__name__)
            os.mkdir(work)
            user.own(work)
            try:
                case(server, work, user, args.program, checks)
            except support.TestFailure as failure:
                checks.expect(False, "%s: %s" % (case.__name__, failure))
    return checks.finish()


if __name__ == "__main__":
    arguments = support.parse_common_arguments(
        __doc__, lambda parser: parser.add_argument("--program", required=True),
        needs_run_dir=False)
    support.main_wrapper(lambda: run(arguments))
