"""What a pathfinding demo's window must show for a given grid, drawn here from the drawing rules
and the run folder's bitmaps, and the comparison of a screenshot against it."""

import os

from PIL import Image

CELL = 24
GRID_W, GRID_H = 32, 20
GRID_PIXELS = (CELL * GRID_W, CELL * GRID_H)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
RED = (255, 0, 0)
WALL_BRUSH = 10
SWATCH = (750, 550, 800, 600)

STATE_BITMAPS = {"ground": "boxblack.bmp", "open": "boxgreen.bmp",
                 "closed": "boxblue.bmp", "wall": "boxwall.bmp"}
MARKER_BITMAPS = {"start": "start.bmp", "goal": "goal.bmp"}


def shade(weight):
    """Grey of a terrain weight: 255 - (weight - 1) * 28, truncated."""
    return int(255 - (weight - 1) * 28)


class CellArt:
    """The run folder's cell bitmaps with white as their colour key."""

    def __init__(self, run_dir):
        self.bitmaps = {}
        self.masks = {}
        for name in list(STATE_BITMAPS.values()) + list(MARKER_BITMAPS.values()):
            image = Image.open(os.path.join(run_dir, name)).convert("RGB")
            self.bitmaps[name] = image
            self.masks[name] = self._key_mask(image)

    @staticmethod
    def _key_mask(image):
        """Opaque where the pixel is anything but exactly white."""
        mask = Image.new("L", image.size, 0)
        pixels = image.load()
        out = mask.load()
        for y in range(image.size[1]):
            for x in range(image.size[0]):
                if pixels[x, y] != WHITE:
                    out[x, y] = 255
        return mask

    def blit(self, target, name, x, y):
        target.paste(self.bitmaps[name], (x, y), self.masks[name])

    def cell(self, grey, state):
        image = Image.new("RGB", (CELL, CELL), (grey, grey, grey))
        self.blit(image, STATE_BITMAPS[state], 0, 0)
        return image


class GridPicture:
    """A grid as the user sees it: terrain, walls, search marks, links, markers and path.

    weights: {cell: weight} for painted cells (others 1); walls: cells painted at brush 10
    (walkable 0); marks: {cell: "open" | "closed"}; links: {child: parent};
    path: cells from the start to the goal, drawn only when given."""

    def __init__(self, weights=None, walls=(), marks=None, links=None, start=None, goal=None,
                 path=None, brush=1):
        self.weights = dict(weights or {})
        self.walls = set(walls)
        self.marks = dict(marks or {})
        self.links = dict(links or {})
        self.start = start
        self.goal = goal
        self.path = list(path or [])
        self.brush = brush

    def weight(self, cell):
        return self.weights.get(cell, 1)

    def state(self, cell):
        if cell in self.marks:
            return self.marks[cell]
        return "wall" if cell in self.walls else "ground"

    def render(self, art):
        """The 800 x 600 window: white background, the grid and the brush swatch."""
        image = Image.new("RGB", (800, 600), WHITE)
        for y in range(GRID_H):
            for x in range(GRID_W):
                image.paste(art.cell(shade(self.weight((x, y))), self.state((x, y))),
                            (x * CELL, y * CELL))
        pixels = image.load()
        for child, parent in self.links.items():
            for point in line_pixels(centre(child), centre(parent)):
                put(pixels, point, BLACK)
        for marker, cell in (("start", self.start), ("goal", self.goal)):
            if cell is not None:
                art.blit(image, MARKER_BITMAPS[marker], cell[0] * CELL, cell[1] * CELL)
        # The path walks from the goal to the start, three lines a step, offset 0, +1, -1.
        steps = list(reversed(self.path))
        for here, parent in zip(steps, steps[1:]):
            (hx, hy), (px, py) = centre(here), centre(parent)
            for offset in (0, 1, -1):
                for point in line_pixels((hx, hy + offset), (px, py + offset)):
                    put(pixels, point, RED)
        grey = shade(self.brush)
        image.paste(BLACK, SWATCH)
        image.paste((grey, grey, grey), (751, 551, 799, 599))
        return image


def centre(cell):
    return (cell[0] * CELL + 12, cell[1] * CELL + 12)


def put(pixels, point, colour):
    x, y = point
    if 0 <= x < 800 and 0 <= y < 600:
        pixels[x, y] = colour


def line_pixels(a, b):
    """Pixels of a horizontal, vertical or 45-degree line, both ends included; the links and
    path steps between neighbouring cells are only ever of these kinds, which come out exact."""
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    if dx != 0 and dy != 0 and abs(dx) != abs(dy):
        raise ValueError("not a straight or diagonal line: %r %r" % (a, b))
    n = max(abs(dx), abs(dy))
    sx = (dx > 0) - (dx < 0)
    sy = (dy > 0) - (dy < 0)
    return [(x1 + i * sx, y1 + i * sy) for i in range(n + 1)]


def differences(actual, expected_picture, art, expected=None):
    """Mismatches between a screenshot and the expected picture, one line per wrong cell or
    area; the button row is left out, since the font draws its labels. expected is the
    picture's rendering when the caller already has it."""
    if expected is None:
        expected = expected_picture.render(art)
    problems = []
    for y in range(GRID_H):
        for x in range(GRID_W):
            box = (x * CELL, y * CELL, x * CELL + CELL, y * CELL + CELL)
            seen = actual.crop(box)
            if seen.tobytes() == expected.crop(box).tobytes():
                continue
            problems.append(describe_cell(seen, expected.crop(box), (x, y), expected_picture,
                                          art))
    for name, box in (("background right of the grid", (768, 0, 800, 550)),
                      ("background below the grid", (0, 480, 750, 536)),
                      ("background beside the buttons", (512, 536, 750, 600)),
                      ("brush swatch", SWATCH)):
        if actual.crop(box).tobytes() != expected.crop(box).tobytes():
            problems.append("%s differs (%d pixels)" % (name, count_diff(actual.crop(box),
                                                                         expected.crop(box))))
    return problems


def count_diff(a, b):
    pa, pb = a.load(), b.load()
    return sum(1 for y in range(a.size[1]) for x in range(a.size[0]) if pa[x, y] != pb[x, y])


def describe_cell(seen, expected, cell, picture, art):
    """Names what a wrong cell looks like, judging by the pixels no line covers."""
    grey = shade(picture.weight(cell))
    wanted = picture.state(cell)
    looks = []
    seen_px = seen.load()
    for state in STATE_BITMAPS:
        for weight in range(1, 11):
            ref = art.cell(shade(weight), state).load()
            wrong = sum(1 for y in range(CELL) for x in range(CELL)
                        if seen_px[x, y] not in (BLACK, RED) and seen_px[x, y] != ref[x, y])
            looks.append((wrong, "%s at grey %d" % (state, shade(weight))))
    looks.sort()
    reds = sum(1 for y in range(CELL) for x in range(CELL) if seen_px[x, y] == RED)
    blacks = sum(1 for y in range(CELL) for x in range(CELL) if seen_px[x, y] == BLACK)
    return ("cell %s: expected %s at grey %d%s%s; it looks most like %s (%d other pixels "
            "differ), %d pixels differ in all, red pixels %d, black pixels %d"
            % (cell, wanted, grey,
               ", on the path" if cell in picture.path else "",
               ", parent %s" % (picture.links[cell],) if cell in picture.links else "",
               looks[0][1], looks[0][0], count_diff(seen, expected), reds, blacks))


def colour_count(image, colour, box=(0, 0) + GRID_PIXELS):
    """How many pixels of exactly this colour the area shows (the grid by default)."""
    for count, seen in image.crop(box).getcolors(1 << 20):
        if seen == colour:
            return count
    return 0


def red_pixels(image, box=(0, 0) + GRID_PIXELS):
    """Pure red is the path's colour and nothing else's."""
    return colour_count(image, RED, box)


def cells_showing(image, art, state):
    """Cells that show this state's bitmap, judged by one pixel that only it has there and
    that no link or path line can cover."""
    probe = _probe_pixel(art, state)
    colour = art.bitmaps[STATE_BITMAPS[state]].getpixel(probe)
    pixels = image.load()
    return {(x, y) for y in range(GRID_H) for x in range(GRID_W)
            if pixels[x * CELL + probe[0], y * CELL + probe[1]] == colour}


def _probe_pixel(art, state):
    own = art.bitmaps[STATE_BITMAPS[state]]
    others = [art.bitmaps[name] for key, name in STATE_BITMAPS.items() if key != state]
    others += [art.bitmaps[name] for name in MARKER_BITMAPS.values()]
    for y in range(CELL):
        for x in range(CELL):
            # Lines leave a cell's centre straight or diagonally, the path one pixel thicker.
            if x == 12 or 10 <= y <= 14 or abs(x - y) <= 2 or abs(x + y - 24) <= 2:
                continue
            colour = own.getpixel((x, y))
            if colour != WHITE and all(o.getpixel((x, y)) != colour for o in others):
                return (x, y)
    raise ValueError("%s has no pixel that tells it apart" % STATE_BITMAPS[state])
