"""Drives stealth_demo as a person does (d, the level keys 0 to 5, strokes, s, g, Space), the
picture its window must show, and the reading of its map file."""

import struct
import time

from PIL import Image

import e2e_support as support
import program_table

CAPTION = program_table.caption("stealth_demo")
CELL = 8
MAP_W, MAP_H = 100, 75
RECORD = 24
MAP_BYTES = MAP_W * MAP_H * RECORD
BLACK = (0, 0, 0)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
# Colour of a terrain level, by terrainCost / 4 truncated.
PALETTE = [BLACK, (11, 81, 19), (33, 155, 44), (114, 218, 124), (119, 84, 59),
           (128, 128, 128), BLACK]
WALL_LEVEL = 24.0


def level_of_key(digit):
    """Keys '0' to '5' give the levels 4, 8, 12, 16, 20 and 24 (walls)."""
    return (digit + 1) * 4.0


def colour_of(level):
    return PALETTE[int(level * 0.25)]


def centre(cell):
    return (cell[0] * CELL + 4, cell[1] * CELL + 4)


class MapPicture:
    """The map as drawn: every cell in its level's colour, then the goal, then the agent."""

    def __init__(self, levels=None, agent=None, goal=None):
        self.levels = dict(levels or {})
        self.agent = agent
        self.goal = goal

    def render(self):
        image = Image.new("RGB", (MAP_W * CELL, MAP_H * CELL), BLACK)
        for (x, y), level in self.levels.items():
            image.paste(colour_of(level), (x * CELL, y * CELL, x * CELL + CELL, y * CELL + CELL))
        for cell, colour in ((self.goal, BLUE), (self.agent, RED)):
            if cell is not None:
                x, y = cell
                image.paste(colour, (x * CELL, y * CELL, x * CELL + CELL, y * CELL + CELL))
        return image


def squares_of(image, colour):
    """Cells whose centre shows this colour."""
    pixels = image.load()
    return {(x, y) for y in range(MAP_H) for x in range(MAP_W)
            if pixels[x * CELL + 4, y * CELL + 4] == colour}


def pixel_count(image, colour):
    for count, seen in image.getcolors(1 << 20):
        if seen == colour:
            return count
    return 0


def agent_cell(image):
    """The one cell the red square covers, or None when there is no single whole square."""
    cells = squares_of(image, RED)
    if len(cells) != 1 or pixel_count(image, RED) != CELL * CELL:
        return None
    return next(iter(cells))


class StealthDriver:
    def __init__(self, window):
        self.window = window
        self.picture = MapPicture()
        self.brush = 1.0
        self.last_shot = None

    def shows(self, picture, what, timeout=support.DEFAULT_TIMEOUT):
        expected = picture.render().tobytes()
        deadline = time.monotonic() + timeout
        while True:
            shot = self.window.screenshot()
            self.last_shot = shot
            if shot.tobytes() == expected:
                return shot
            if time.monotonic() > deadline:
                raise support.TestFailure("the window never showed %s" % what)
            time.sleep(support.POLL)

    def place_goal_until_shown(self, cell, timeout=support.DEFAULT_TIMEOUT):
        """g at the pointer, repeated until the blue square shows: the first frame of a blank
        map is as black as a window that has not drawn yet, and g is harmless to repeat."""
        self.picture.goal = cell
        expected = self.picture.render().tobytes()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.window.key_at(*centre(cell), "g")
            retry = time.monotonic() + 1.0
            while time.monotonic() < retry:
                self.last_shot = self.window.screenshot()
                if self.last_shot.tobytes() == expected:
                    return self.last_shot
                time.sleep(support.POLL)
        raise support.TestFailure("the goal at %s never showed" % (cell,))

    def choose_level(self, digit):
        self.window.key(str(digit))
        self.brush = level_of_key(digit)

    def paint(self, cells, digit):
        """One stroke in edit mode through these cells at the level of this key. A level
        drawn black, as a blank cell is (walls), cannot show how far a stroke got: each cell is
        then a stroke of its own, whose pointer stays in the cell however late a busy machine
        handles it."""
        self.choose_level(digit)
        if colour_of(self.brush) == BLACK:
            for cell in cells:
                self.window.drag([centre(cell)])
                self.picture.levels[cell] = self.brush
            return self.shows(self.picture, "the strokes at %s at level %g" % (cells, self.brush))

        def reached(index):
            self.picture.levels[cells[index]] = self.brush
            self.shows(self.picture, "the stroke as far as %s at level %g"
                       % (cells[index], self.brush))

        self.window.drag([centre(cell) for cell in cells], reached=reached)
        for cell in cells:
            self.picture.levels[cell] = self.brush
        return self.shows(self.picture, "the stroke through %s at level %g"
                          % (cells, self.brush))

    def place_agent(self, cell):
        self.window.key_at(*centre(cell), "s")
        self.picture.agent = cell
        return self.shows(self.picture, "the agent at %s" % (cell,))


def paint_on_a_fresh_map(window, cells, digit, goal=(60, 40)):
    """Waits for the first frame (the goal's square shows; input before it is lost), turns
    edit mode on and paints the cells at the level of this key, one stroke a cell: the pointer
    then stays in its cell however late a loaded machine handles the events, since the program
    reads the pointer when it handles them. The level should not draw black, as a blank cell
    does, so that the picture proves each cell painted."""
    driver = StealthDriver(window)
    driver.place_goal_until_shown(goal)
    window.key("d")
    for cell in cells:
        driver.paint([cell], digit)
    return driver


def painted_cells(records):
    """The cells of a map file whose level is no longer the blank map's 1.0, in order."""
    return sorted(cell for cell, record in records.items() if record.terrain_cost != 1.0)


class MapRecord:
    __slots__ = ("closed", "open", "reserved_a", "path_cost", "parent", "walkable",
                 "reserved_b", "terrain_cost", "terrain_bytes")

    def __init__(self, raw):
        (self.closed, self.open, self.reserved_a, self.path_cost, parent_x, parent_y,
         self.walkable, self.reserved_b, self.terrain_cost) = struct.unpack("<BB2sfiiB3sf", raw)
        self.parent = (parent_x, parent_y)
        self.terrain_bytes = raw[20:24]


def read_map(path):
    """The records of a map file by cell; the file's length is returned beside them."""
    with open(path, "rb") as stream:
        data = stream.read()
    records = {}
    for index in range(min(len(data), MAP_BYTES) // RECORD):
        records[(index % MAP_W, index // MAP_W)] = MapRecord(
            data[index * RECORD:(index + 1) * RECORD])
    return data, records
