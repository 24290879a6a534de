"""The same painted room in the three pathfinding demos: their finished pictures agree
everywhere but in the room, and there they differ in the cells where the search keys send the
searches different ways. Reads the pictures the three demo tests leave behind."""

import itertools
import os

from PIL import Image

import e2e_support as support
import grid_picture as gp
import pathfinding_demo_test as demo_test
import program_table

PROGRAMS = program_table.of_kind("demo")
# The room's floor; its walls and everything outside it are painted alike in all three.
ROOM = [(x, y) for y in range(3) for x in range(4)]


def cell_state(expected, cell):
    """What the keys decide about a cell: on the path, closed, open or never reached."""
    if cell in expected["path"]:
        return "path"
    if cell in expected["closed"]:
        return "closed"
    if cell in expected["open"]:
        return "open"
    return "unreached"


def cell_box(cell):
    x, y = cell
    return (x * gp.CELL, y * gp.CELL, x * gp.CELL + gp.CELL, y * gp.CELL + gp.CELL)


def run(args):
    checks = support.Checks(args.artefacts)
    shots = {}
    for name in PROGRAMS:
        path = os.path.join(args.shots, name + ".png")
        if not os.path.exists(path):
            raise support.TestFailure("%s is missing: its demo test did not finish" % path)
        shots[name] = Image.open(path).convert("RGB")

    for a, b in itertools.combinations(PROGRAMS, 2):
        # Outside the room the pictures are the same pixel for pixel.
        checks.expect(without_room(shots[a]) == without_room(shots[b]),
                      "%s and %s differ outside the room" % (a, b))
        # Inside it, every cell the two keys treat differently looks different.
        differing = [cell for cell in ROOM
                     if cell_state(demo_test.EXPECTED[a], cell)
                     != cell_state(demo_test.EXPECTED[b], cell)]
        checks.expect(differing, "the keys of %s and %s must part somewhere" % (a, b))
        for cell in differing:
            checks.expect(shots[a].crop(cell_box(cell)).tobytes()
                          != shots[b].crop(cell_box(cell)).tobytes(),
                          "cell %s: %s shows it %s, %s %s, yet the pictures are the same"
                          % (cell, a, cell_state(demo_test.EXPECTED[a], cell), b,
                             cell_state(demo_test.EXPECTED[b], cell)))
        # And the red paths lie on different pixels.
        checks.expect(red_positions(shots[a]) != red_positions(shots[b]),
                      "%s and %s draw their path on the same pixels" % (a, b))
    return checks.finish()


def without_room(image):
    covered = image.copy()
    for cell in ROOM:
        covered.paste((0, 0, 0), cell_box(cell))
    return covered.tobytes()


def red_positions(image):
    pixels = image.load()
    return {(x, y) for y in range(gp.GRID_PIXELS[1]) for x in range(gp.GRID_PIXELS[0])
            if pixels[x, y] == gp.RED}


def main():
    def extra(parser):
        parser.add_argument("--shots", required=True,
                            help="folder holding the three demos' finished pictures")
    args = support.parse_common_arguments(__doc__, extra, needs_run_dir=False)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
