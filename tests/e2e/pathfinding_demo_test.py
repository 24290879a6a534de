"""One pathfinding demo in a real window: paint a small walled room with a costly strip, place
start and goal, play the search back quickly, and check the finished picture cell by cell
against the cells this program's search key must take; then Clear and Escape."""

import os
import tempfile

import demo_driver
import e2e_support as support
import grid_picture as gp

# The room in the top left corner, closed by one wall stroke (brush 10) so that no search can
# leave it, with a strip of weight 4 (grey 171) between the start S and the goal G:
#
#        x: 0 1 2 3 4
#     y 0:  . S 4 . #
#     y 1:  . . 4 G #
#     y 2:  . . . . #
#     y 3:  # # # # #
#
# Entering a cell costs its weight, times 1.414214 on a diagonal step. Crossing the strip
# costs 4 or 5.66; going round under it, (1,0) (1,1) (2,2) (3,1), costs 1 + 1.41 + 1.41 = 3.83.
WALL_STROKE = [(4, 0), (4, 1), (4, 2), (4, 3), (3, 3), (2, 3), (1, 3), (0, 3)]
STRIP_STROKE = [(2, 0), (2, 1)]
STRIP_WEIGHT = 4
START, GOAL = (1, 0), (3, 1)

# Common to all three: expanding the start (1,0) reaches, in direction order, (2,0) cost 4,
# (1,1) cost 1, (0,0) cost 1, (2,1) cost 5.657, (0,1) cost 1.414, each linked to the start.
FIRST_LINKS = {(2, 0): START, (1, 1): START, (0, 0): START, (2, 1): START, (0, 1): START}

# Each program's expected outcome, worked out by hand from its ordering key and the heap's
# rules (smallest key first; the sift steps decide between equal keys).
EXPECTED = {
    # Direction-sign key toward G (3,1): (2,1) scores -2 (closes in on both axes), (2,0) and
    # (1,1) -1, (0,1) 0, (0,0) +1, so (2,1) is expanded next: it reaches G (key -1), (2,2)
    # (+1), (3,0) (0), (3,2) (0) and (1,2) (+2). Three entries now hold key -1: (2,0), (1,1)
    # and G. Following the sift steps, the heap holds after the pushes
    #   1:(2,0) 2:(1,1) 3:(3,0) 4:(0,1) 5:G 6:(2,2) 7:(0,0) 8:(3,2) 9:(1,2),
    # so (2,0) comes out first. From (2,0), cost 4, the route to (3,0) costs 5 < 7.07 and the
    # diagonal to G 5.414 < 6.657: both are relinked to (2,0), G with key -2, which comes out
    # next and ends the search. Path (1,0) (2,0) (3,1), across the strip, cost 5.414.
    "simple_heuristic_demo": {
        "closed": [(1, 0), (2, 1), (2, 0), (3, 1)],
        "open": [(1, 1), (0, 0), (0, 1), (2, 2), (3, 0), (3, 2), (1, 2)],
        "links": {**FIRST_LINKS, (3, 1): (2, 0), (2, 2): (2, 1), (3, 0): (2, 0),
                                      (3, 2): (2, 1), (1, 2): (2, 1)},
        "path": [(1, 0), (2, 0), (3, 1)],
    },
    # Straight-line distance from the neighbour to G: (2,1) is 1 away, the least, and is
    # expanded next; G itself then gets key 0 and comes out at once. Path (1,0) (2,1) (3,1),
    # diagonally into the strip, cost 6.657; (2,0) stays open.
    "complex_heuristic_demo": {
        "closed": [(1, 0), (2, 1), (3, 1)],
        "open": [(2, 0), (1, 1), (0, 0), (0, 1), (2, 2), (3, 0), (3, 2), (1, 2)],
        "links": {**FIRST_LINKS, (3, 1): (2, 1), (2, 2): (2, 1), (3, 0): (2, 1),
                                      (3, 2): (2, 1), (1, 2): (2, 1)},
        "path": [(1, 0), (2, 1), (3, 1)],
    },
    # Cost plus distance: (1,1) has 1 + 2 = 3, the least ((2,0) 5.41, (0,0) 4.16, (2,1) 6.66,
    # (0,1) 4.41). From (1,1) the route to (2,1) costs 5 < 5.657 and relinks it (key 6);
    # (1,2) gets 2 + 2.24 = 4.24, (2,2) 2.414 + 1.414 = 3.83, (0,2) 2.414 + 3.16 = 5.58.
    # (2,2) comes out next and reaches G at cost 3.828 with key 3.828 and (3,2) with 4.41;
    # G is then the least and ends the search. Path (1,0) (1,1) (2,2) (3,1), round the strip.
    "astar_demo": {
        "closed": [(1, 0), (1, 1), (2, 2), (3, 1)],
        "open": [(2, 0), (0, 0), (2, 1), (0, 1), (1, 2), (0, 2), (3, 2)],
        "links": {**FIRST_LINKS, (2, 1): (1, 1), (1, 2): (1, 1), (2, 2): (1, 1),
                                      (0, 2): (1, 1), (3, 2): (2, 2), (3, 1): (2, 2)},
        "path": [(1, 0), (1, 1), (2, 2), (3, 1)],
    },
}

# From 100 ms between steps: 50, 0, then one and two steps in every frame.
FASTER_PRESSES = 4


def marks_of(expected):
    marks = {cell: "closed" for cell in expected["closed"]}
    marks.update({cell: "open" for cell in expected["open"]})
    return marks


def run(args):
    name = os.path.basename(args.program)
    caption = demo_driver.CAPTIONS[name]
    expected = EXPECTED[name]
    checks = support.Checks(args.artefacts)
    finished_shot = os.path.join(args.shots, name + ".png") if args.shots else None
    if finished_shot and os.path.exists(finished_shot):
        os.remove(finished_shot)
    art = gp.CellArt(args.run_dir)

    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch, \
            support.XServer() as server:
        work = support.copy_run_folder(args.run_dir, scratch)
        with support.Program(server, [args.program], work) as program:
            window = program.find_window(caption)
            checks.equal(window.name(), caption, "window caption")
            driver = demo_driver.DemoDriver(window, art)
            try:
                driver.wait_first_frame()
                driver.paint(WALL_STROKE, gp.WALL_BRUSH)
                driver.paint(STRIP_STROKE, STRIP_WEIGHT)
                driver.place("s", START)
                driver.place("g", GOAL)
                driver.press("Faster", FASTER_PRESSES)
                shot = driver.go(marks_of(expected), expected["links"], expected["path"],
                                 "the finished %s search: path %s" % (name, expected["path"]))
                if finished_shot:
                    os.makedirs(args.shots, exist_ok=True)
                    shot.save(finished_shot)
                # Clear removes marks, links and path; walls, terrain and markers stay.
                driver.clear()
            except support.TestFailure as failure:
                checks.expect(False, str(failure))
                checks.keep(driver.last_shot, name + "-last")
                return checks.finish()
            window.key("Escape")
            status = program.wait_exit()
            checks.equal(status, 0, "exit status after Escape")
            checks.equal(program.stderr_text(), "", "standard error")
            checks.equal(program.stdout_text(), "", "standard output")
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--program", required=True)
        parser.add_argument("--shots", default=None,
                            help="folder that receives the finished picture, for the test "
                                 "that compares the three programs")
    args = support.parse_common_arguments(__doc__, extra)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
