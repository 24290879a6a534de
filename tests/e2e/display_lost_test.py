"""Each program ends on its own when its display goes away: Xlib ends the process, and the
program must not then hang on the dead connection. stealth_demo saves the map on its way out,
so the strokes painted before the display went are in the file."""

import os
import tempfile

import e2e_support as support
import program_table
import stealth_driver

CAPTIONS = program_table.CAPTIONS
# Xlib notices at the next request, which the loop makes every frame.
EXIT_TIMEOUT = support.DEFAULT_TIMEOUT
# The stroke stealth_demo paints before its display goes away, at the level of key 3 (brown):
# walls would be as black as the blank map, and the picture could not show that every cell of
# the stroke was painted.
STROKE = [(5, 5), (6, 5), (7, 5), (7, 6)]
STROKE_KEY = 3


def check_saved_stroke(work, checks):
    path = os.path.join(work, "map")
    if not checks.expect(os.path.exists(path), "stealth_demo left no map when its display went"):
        return
    data, records = stealth_driver.read_map(path)
    checks.equal(len(data), stealth_driver.MAP_BYTES, "size of the map saved on the way out")
    checks.equal(stealth_driver.painted_cells(records), sorted(STROKE),
                 "painted cells in the map saved on the way out")
    level = stealth_driver.level_of_key(STROKE_KEY)
    for cell in STROKE:
        checks.equal(records[cell].terrain_cost, level, "level saved at %s" % (cell,))


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch:
        for program in args.programs:
            name = os.path.basename(program)
            work = support.copy_run_folder(args.run_dir, scratch, name)
            with support.XServer() as server, support.Program(server, [program], work) as run:
                window = run.find_window(CAPTIONS[name])
                if name == "stealth_demo":
                    stealth_driver.paint_on_a_fresh_map(window, STROKE, STROKE_KEY)
                server.stop()
                try:
                    status = run.wait_exit(EXIT_TIMEOUT)
                except support.TestFailure as failure:
                    checks.expect(False, "%s after its display went away: %s" % (name, failure))
                    continue
                checks.expect(status != 0, "%s ended with status 0 without its display" % name)
                if name == "stealth_demo":
                    check_saved_stroke(work, checks)
                print("%s: ended with status %d once its display went away" % (name, status))
    return checks.finish()


if __name__ == "__main__":
    arguments = support.parse_common_arguments(
        __doc__, lambda parser: parser.add_argument("--programs", nargs="+", required=True))
    support.main_wrapper(lambda: run(arguments))
