"""stealth_demo saves its map when it is asked to end by a signal a person or the system sends
it: SIGTERM (a shutdown, kill), SIGINT (Ctrl+C in its terminal) and SIGHUP (its terminal
closed). Each ends it with status 0 and the strokes painted before it in the file."""

import os
import signal
import tempfile

import e2e_support as support
import stealth_driver as sd

STROKE = [(30, 30), (31, 30), (32, 31)]
STROKE_KEY = 4
SAVING_SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP]


def check_signal(server, program, work, number, checks):
    name = signal.Signals(number).name
    with support.Program(server, [program], work) as run:
        window = run.find_window(sd.CAPTION)
        sd.paint_on_a_fresh_map(window, STROKE, STROKE_KEY)
        run.process.send_signal(number)
        try:
            status = run.wait_exit()
        except support.TestFailure as failure:
            checks.expect(False, "after %s: %s" % (name, failure))
            return
        if not checks.equal(status, 0, "exit status after %s" % name):
            return
        checks.equal(run.stderr_text(), "", "standard error after %s" % name)
    path = os.path.join(work, "map")
    if not checks.expect(os.path.exists(path), "no map saved after %s" % name):
        return
    data, records = sd.read_map(path)
    checks.equal(len(data), sd.MAP_BYTES, "size of the map saved after %s" % name)
    checks.equal(sd.painted_cells(records), sorted(STROKE), "cells saved after %s" % name)


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch, \
            support.XServer() as server:
        for number in SAVING_SIGNALS:
            work = support.copy_run_folder(args.run_dir, scratch, signal.Signals(number).name)
            check_signal(server, args.program, work, number, checks)
    return checks.finish()


if __name__ == "__main__":
    arguments = support.parse_common_arguments(
        __doc__, lambda parser: parser.add_argument("--program", required=True))
    support.main_wrapper(lambda: run(arguments))
