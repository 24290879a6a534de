"""search_explorer in a real window on the README's room: every picture it shows while the
learner steps back and forth is the one its own JSON trace describes, the pointer's cell is
framed, the key buttons switch searches, d changes the move rule, the side column marks the
next pop and the algorithm's line, p draws the cheapest path, w saves the grid, Escape quits."""

import json
import os
import shutil
import subprocess
import tempfile
import time

import e2e_support as support
import grid_picture as gp
import program_table

CAPTION = program_table.caption("search_explorer")
WINDOW = program_table.window("search_explorer")
SCREEN = "1700x800x24"
ROOM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "room.txt")
BUTTONS = {"direction": (64, 568), "distance": (192, 568), "astar": (320, 568)}
# A place on the panel, away from the grid, where the pointer frames no cell.
AWAY = (1000, 300)
HOVER_FRAME = (255, 0, 255)
CHEAPEST_PATH = (0, 140, 140)
MARKED_LINE = (255, 232, 150)
# The panel's second column: the open list and the algorithm.
SIDE_COLUMN = (1208, 0, 1600, 480)


def read_room(path):
    """The grid file's rows and its start and goal lines, comments left out."""
    with open(path) as room:
        lines = [line.rstrip("\n") for line in room]
    rows = [line for line in lines if len(line) == gp.GRID_W and not line.startswith("# ")]
    markers = [line for line in lines if line.startswith(("start ", "goal "))]
    return rows, markers


def terrain(rows):
    weights, walls = {}, set()
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "#":
                walls.add((x, y))
                weights[(x, y)] = gp.WALL_BRUSH
            elif c not in ".1":
                weights[(x, y)] = int(c)
    return weights, walls


def picture_at(trace, rows, k):
    """What the demos' playback shows after k records of the trace, and the path at its end."""
    weights, walls = terrain(rows)
    marks, links = {}, {}
    for step in trace["steps"][:k]:
        cell = (step["x"], step["y"])
        if step["kind"] == "open":
            marks[cell] = "open"
        elif step["kind"] == "close":
            marks[cell] = "closed"
        else:
            links[cell] = tuple(step["parent"])
    path = []
    if k == len(trace["steps"]) and trace["summary"]["reached"]:
        path = [tuple(cell) for cell in reversed(trace["summary"]["path"])]
    return gp.GridPicture(weights=weights, walls=walls, marks=marks, links=links,
                          start=tuple(trace["start"]), goal=tuple(trace["goal"]), path=path)


# The explorer's own layer over the demos' picture: each column's number along the top edge,
# each row's (but the corner's) along the left, in digits of 3 x 5 pixels on white boxes.
DIGITS = {"0": (7, 5, 5, 5, 7), "1": (2, 6, 2, 2, 7), "2": (7, 1, 7, 4, 7), "3": (7, 1, 7, 1, 7),
          "4": (5, 5, 7, 1, 1), "5": (7, 4, 7, 1, 7), "6": (7, 4, 7, 5, 7), "7": (7, 1, 2, 2, 2),
          "8": (7, 5, 7, 5, 7), "9": (7, 5, 7, 1, 7)}
LABEL_INK = (40, 40, 40)


def draw_label(image, text, left, top):
    pixels = image.load()
    for x in range(left, left + 4 * len(text) + 1):
        for y in range(top, top + 7):
            pixels[x, y] = (255, 255, 255)
    for i, digit in enumerate(text):
        for row, bits in enumerate(DIGITS[digit]):
            for column in range(3):
                if bits >> (2 - column) & 1:
                    pixels[left + 1 + 4 * i + column, top + 1 + row] = LABEL_INK


def with_coordinates(image):
    for x in range(gp.GRID_W):
        draw_label(image, str(x), x * gp.CELL, 0)
    for y in range(1, gp.GRID_H):
        draw_label(image, str(y), 0, y * gp.CELL)
    return image


# The explorer's mark at the parent's end of each link: a 3-pixel square a quarter of a cell
# (6 pixels) from the parent's centre toward the cell, 4 pixels each way on a diagonal; none
# where the parent is the start or the goal, whose marker covers that end.
STRAIGHT_REACH = 6
DIAGONAL_REACH = 4


def with_link_marks(image, picture):
    pixels = image.load()
    for child, parent in picture.links.items():
        if parent in (picture.start, picture.goal):
            continue
        sx, sy = child[0] - parent[0], child[1] - parent[1]
        reach = DIAGONAL_REACH if sx and sy else STRAIGHT_REACH
        cx, cy = gp.centre(parent)
        cx, cy = cx + reach * sx, cy + reach * sy
        for x in range(cx - 1, cx + 2):
            for y in range(cy - 1, cy + 2):
                gp.put(pixels, (x, y), gp.BLACK)
    return image


class Explorer:
    def __init__(self, window, art, checks):
        self.window = window
        self.art = art
        self.checks = checks

    def shot(self):
        return self.window.screenshot(WINDOW)

    def grid_of(self, image):
        return image.crop((0, 0) + gp.GRID_PIXELS)

    def shows(self, picture, what):
        """Waits until the grid shows exactly the picture; the screenshot that does."""
        expected = self.grid_of(
            with_coordinates(with_link_marks(picture.render(self.art), picture))).tobytes()
        last = [None]

        def matches():
            last[0] = self.shot()
            return last[0] if self.grid_of(last[0]).tobytes() == expected else None
        try:
            return support.wait_until(matches, what=what)
        except support.TestFailure:
            self.checks.keep(last[0], "explorer-" + what.replace(" ", "-"))
            problems = gp.differences(last[0].crop((0, 0, 800, 600)), picture, self.art)
            cells = [p for p in problems if p.startswith("cell")]
            raise support.TestFailure("the window never showed %s:\n    %s"
                                      % (what, "\n    ".join(cells[:20])))


def export(program, run_dir, key, *extra):
    out = os.path.join(run_dir, key + "".join(extra) + ".json")
    result = subprocess.run([program, "--grid", "room.txt", "--key", key, "--export", out,
                             *extra],
                            cwd=run_dir, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, timeout=30)
    if result.returncode != 0:
        raise support.TestFailure("--export %s failed: %s" % (key, result.stderr.strip()))
    with open(out) as trace:
        return json.load(trace)


def run(args):
    checks = support.Checks(args.artefacts)
    rows, markers = read_room(ROOM)
    with tempfile.TemporaryDirectory(prefix="explorer-e2e-") as scratch, \
            support.XServer(SCREEN) as server:
        run_dir = support.copy_run_folder(args.run_dir, scratch)
        shutil.copy(ROOM, os.path.join(run_dir, "room.txt"))
        traces = {key: export(args.program, run_dir, key) for key in BUTTONS}
        art = gp.CellArt(run_dir)
        with support.Program(server, [args.program, "--grid", "room.txt"], run_dir) as program:
            window = program.find_window(CAPTION)
            explorer = Explorer(window, art, checks)
            window.move(*AWAY)
            astar = traces["astar"]
            end = len(astar["steps"])
            explorer.shows(picture_at(astar, rows, end), "the end of the A* search")

            # Back and forth: each picture is the trace's, and stepping back undoes exactly.
            for key, step in (("Home", 0), ("Right", 1), ("Right", 2), ("Next", 12),
                              ("Left", 11), ("Prior", 1), ("Left", 0), ("End", end),
                              ("Left", end - 1), ("Right", end)):
                window.key(key)
                explorer.shows(picture_at(astar, rows, step), "step %d after %s" % (step, key))

            # The pointer's cell is framed, and the panel tells about it.
            before = explorer.shot()
            window.move(*gp.centre((9, 3)))
            hovered = support.wait_until(
                lambda: (lambda s: s if s.getpixel((9 * gp.CELL, 3 * gp.CELL + 12))
                         == HOVER_FRAME else None)(explorer.shot()),
                what="the frame round the cell under the pointer")
            panel = (808, 0, WINDOW[0], 480)
            checks.expect(gp.count_diff(before.crop(panel), hovered.crop(panel)) > 0,
                          "the panel did not change for the cell under the pointer")
            window.move(*AWAY)

            # The key buttons and k switch the search and show its end.
            distance = traces["distance"]
            # The program reads the pointer when it handles the release: the pointer stays on
            # the button (outside the grid) until the click shows.
            window.click(*BUTTONS["distance"])
            explorer.shows(picture_at(distance, rows, len(distance["steps"])),
                           "the end of the distance search")
            window.move(*AWAY)
            window.key("Home")
            explorer.shows(picture_at(distance, rows, 0), "step 0 of the distance search")
            window.key("k")
            explorer.shows(picture_at(astar, rows, end), "the end of A* again after k")
            checks.expect(traces["direction"]["summary"]["pathCost"]
                          > astar["summary"]["pathCost"],
                          "the direction-sign path is not dearer than A*'s on the room")

            # d changes the move rule and runs the key again: the picture is the trace of the
            # same key under that rule; d three more times comes back to the demos' rule.
            window.key("d")
            one_open = export(args.program, run_dir, "astar", "--diagonals", "one-open")
            explorer.shows(picture_at(one_open, rows, len(one_open["steps"])),
                           "the end of A* with diagonals one-open")
            for _ in range(3):
                window.key("d")
            explorer.shows(picture_at(astar, rows, end), "the end of A* with diagonals always")

            # The side column marks the next pop and the algorithm's line of the last record.
            window.key("Home")
            window.key("Right")
            window.key("Right")
            window.key("Right")
            support.wait_until(
                lambda: (lambda s: s if sum(1 for x in range(SIDE_COLUMN[0], SIDE_COLUMN[2], 7)
                                            for y in range(0, 480, 3)
                                            if s.getpixel((x, y)) == MARKED_LINE) > 20
                         else None)(explorer.shot()),
                what="the marked lines of the side column")

            # On the greedy distance search, p draws the cheapest path in its own colour.
            window.click(*BUTTONS["distance"])
            window.move(*AWAY)
            explorer.shows(picture_at(distance, rows, len(distance["steps"])),
                           "the end of the distance search again")
            window.key("p")
            support.wait_until(
                lambda: (lambda s: s if sum(1 for x in range(0, gp.GRID_PIXELS[0], 2)
                                            for y in range(0, gp.GRID_PIXELS[1], 2)
                                            if s.getpixel((x, y)) == CHEAPEST_PATH) > 20
                         else None)(explorer.shot()),
                what="the cheapest path beside the distance search's")
            window.key("p")
            explorer.shows(picture_at(distance, rows, len(distance["steps"])),
                           "the distance search once p took the cheapest path away")

            # w saves the grid file: the same rows and markers come back.
            os.remove(os.path.join(run_dir, "room.txt"))
            window.key("w")
            saved = os.path.join(run_dir, "room.txt")
            support.wait_until(lambda: os.path.exists(saved), what="the saved grid file")
            checks.equal(read_room(saved), (rows, markers), "the saved grid")

            window.key("Escape")
            checks.equal(program.wait_exit(), 0, "exit status after Escape")
            checks.equal(program.stderr_text(), "", "what the explorer wrote on stderr")
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--program", required=True)
    args = support.parse_common_arguments(__doc__, extra)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
