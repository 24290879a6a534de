"""Drives a pathfinding demo as a person does (brush keys, strokes, s and g, the buttons) and
keeps the picture the window must show after each action."""

import copy
import time

import e2e_support as support
import grid_picture as gp
import program_table

CAPTIONS = {name: program_table.caption(name) for name in program_table.of_kind("demo")}
# Centres of the four buttons, 128 x 64 each at y = 536.
BUTTONS = {"Go!": (64, 568), "Slower": (192, 568), "Faster": (320, 568), "Clear": (448, 568)}


def brush_key(weight):
    """The digit key that sets a brush weight: '0' gives 1, '9' gives 10 (walls)."""
    if not 1 <= weight <= 10:
        raise ValueError("brush weight %r is not 1 to 10" % weight)
    return str(weight - 1)


class DemoDriver:
    def __init__(self, window, art):
        self.window = window
        self.art = art
        self.picture = gp.GridPicture()
        self.last_shot = None

    def shows(self, picture, what, timeout=support.DEFAULT_TIMEOUT):
        """Waits until the window shows exactly this picture; returns that screenshot. On a
        timeout the failure lists what is wrong with the last screenshot."""
        expected = picture.render(self.art)
        deadline = time.monotonic() + timeout
        while True:
            shot = self.window.screenshot()
            self.last_shot = shot
            problems = gp.differences(shot, picture, self.art, expected)
            if not problems:
                return shot
            if time.monotonic() > deadline:
                raise support.TestFailure(
                    "the window never showed %s; in the last screenshot:\n    %s"
                    % (what, "\n    ".join(problems[:40])))
            time.sleep(support.POLL)

    def wait_first_frame(self, timeout=support.DEFAULT_TIMEOUT):
        return self.shows(self.picture, "its first frame, an empty grid", timeout)

    def choose_brush(self, weight):
        self.window.key(brush_key(weight))
        self.picture.brush = weight

    def paint(self, cells, weight):
        """One stroke through these cells with the brush at weight: a drag when there are
        several, a click when there is one. The stroke paints walls when weight is 10."""
        self.choose_brush(weight)

        def painted(cell):
            self.picture.weights[cell] = weight
            if weight == gp.WALL_BRUSH:
                self.picture.walls.add(cell)
            else:
                self.picture.walls.discard(cell)

        def reached(index):
            painted(cells[index])
            self.shows(self.picture, "the stroke as far as %s at weight %d"
                       % (cells[index], weight))

        self.window.drag([gp.centre(cell) for cell in cells], reached=reached)
        for cell in cells:
            painted(cell)
        return self.shows(self.picture, "the stroke through %s at weight %d" % (cells, weight))

    def place(self, key, cell):
        """s places the start and g the goal at the pointer."""
        self.window.key_at(*gp.centre(cell), key)
        if key == "s":
            self.picture.start = cell
        else:
            self.picture.goal = cell
        return self.shows(self.picture, "the %s marker at %s"
                          % ("start" if key == "s" else "goal", cell))

    def press(self, button, times=1):
        for _ in range(times):
            self.window.click(*BUTTONS[button])

    def go(self, marks, links, path, what="the finished search"):
        """Go!, then waits for the red path and the finished picture."""
        self.press("Go!")
        support.wait_until(lambda: gp.red_pixels(self.window.screenshot()) > 0,
                           what="the red path after Go!")
        finished = copy.deepcopy(self.picture)
        finished.marks, finished.links, finished.path = dict(marks), dict(links), list(path)
        shot = self.shows(finished, what)
        self.picture = finished
        return shot

    def run_search(self, timeout=60.0):
        """Go! without expectations: waits for the red path and a picture that no longer
        changes, and returns it (for pictures whose marks nobody has worked out)."""
        self.press("Go!")
        support.wait_until(lambda: gp.red_pixels(self.window.screenshot()) > 0,
                           timeout=timeout, what="the red path")
        previous = [None]

        def settled():
            shot = self.window.screenshot()
            same = previous[0] is not None and shot.tobytes() == previous[0].tobytes()
            previous[0] = shot
            return shot if same else None

        return support.wait_until(settled, timeout=timeout, what="the finished picture")

    def clear(self):
        self.press("Clear")
        self.picture.marks, self.picture.links, self.picture.path = {}, {}, []
        return self.shows(self.picture, "the grid after Clear: no marks, links or path")
