"""stealth_demo in a real window: start without a map, paint cells of every level and a wall,
place the agent and the goal, watch the agent walk its route one cell every half second, quit,
read the saved map byte by byte, and start again on it."""

import heapq
import math
import os
import struct
import tempfile
import time

import e2e_support as support
import stealth_driver as sd

AGENT, GOAL = (13, 12), (23, 12)
# (key, cells): a wall across the straight way from the agent to the goal, costly cells at
# both of its ends, and cells of the other levels near the way.
STROKES = [
    (5, [(18, y) for y in range(9, 16)]),
    (4, [(18, 8), (18, 7)]),
    (3, [(18, 16)]),
    (2, [(15, 11), (15, 12), (15, 13)]),
    (1, [(20, 13), (21, 13)]),
    (0, [(20, 10), (21, 10), (22, 10)]),
]
STEP_FACTORS = [1.0] * 4 + [struct.unpack("<f", struct.pack("<f", 1.414214))[0]] * 4
OFFSETS = [(0, -1), (1, 0), (0, 1), (-1, 0), (1, -1), (1, 1), (-1, 1), (-1, -1)]
# The walk steps when 500 ms have passed; screenshots bound each change from both sides.
LEAST_STEP_INTERVAL = 0.45
BLANK_TERRAIN = struct.pack("<f", 1.0)


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def cheapest_cost(levels, walls, start, goal):
    """Least cost from start to goal, entering a cell costing its level times the step
    factor; walls cannot be entered. Dijkstra in double precision."""
    best = {start: 0.0}
    queue = [(0.0, start)]
    while queue:
        cost, cell = heapq.heappop(queue)
        if cell == goal:
            return cost
        if cost > best[cell]:
            continue
        for (dx, dy), factor in zip(OFFSETS, STEP_FACTORS):
            nxt = (cell[0] + dx, cell[1] + dy)
            if not (0 <= nxt[0] < sd.MAP_W and 0 <= nxt[1] < sd.MAP_H) or nxt in walls:
                continue
            new = cost + levels.get(nxt, 1.0) * factor
            if new < best.get(nxt, math.inf):
                best[nxt] = new
                heapq.heappush(queue, (new, nxt))
    return None


def watch_walk(window, start, goal, checks, timeout=30.0):
    """Screenshots until the agent stands on the goal. Returns the cells it stood on in order,
    and for every move the time bounds: the last capture before it and the first after it."""
    cells = [start]
    moves = []  # (last capture start still showing the old cell, first capture end showing new)
    last_old = time.monotonic()
    deadline = last_old + timeout
    while cells[-1] != goal:
        if time.monotonic() > deadline:
            raise support.TestFailure("the agent did not reach the goal within %.0f s; it "
                                      "stood on %s" % (timeout, cells))
        before = time.monotonic()
        cell = sd.agent_cell(window.screenshot())
        after = time.monotonic()
        if cell is None:
            checks.expect(False, "a screenshot without exactly one agent square")
            continue
        if cell != cells[-1]:
            cells.append(cell)
            moves.append((last_old, after))
        last_old = before
    return cells, moves


def check_walk_pace(route, moves, chain, checks):
    """A screenshot shows a step a little after the program made it, later the busier the
    machine is, so two moves seen need not be a step interval apart. Over the whole walk that
    lateness is small: from the first move seen to the last, the agent took that many steps of
    the saved route, and a walk that stepped faster than every 450 ms could not fit the time
    the screenshots allow for them."""
    if len(moves) < 2 or any(cell not in chain for cell in route):
        return
    steps = chain.index(route[-1]) - chain.index(route[1])
    longest = moves[-1][1] - moves[0][0]
    print("%d steps in at most %.2f s" % (steps, longest))
    checks.expect(longest >= (steps - 1) * LEAST_STEP_INTERVAL,
                  "%d steps of the agent came in at most %.3f s" % (steps, longest))


def check_map(records, data, levels, walls, route, moves, checks):
    checks.equal(len(data), sd.MAP_BYTES, "size of the saved map")
    # Painted bytes: walkable and terrainCost as the level keys set them; the rest blank.
    for cell, rec in records.items():
        level = levels.get(cell)
        if level is None:
            ok = rec.walkable == 1 and rec.terrain_bytes == BLANK_TERRAIN
        else:
            ok = (rec.walkable == (0 if cell in walls else 1)
                  and rec.terrain_bytes == struct.pack("<f", level))
        checks.expect(ok, "cell %s saved walkable %d terrain %s; painted %s"
                      % (cell, rec.walkable, rec.terrain_bytes.hex(), level))
        checks.expect(rec.open == 0 and rec.reserved_a == b"\0\0" and rec.reserved_b == b"\0\0\0",
                      "cell %s: open or reserved bytes changed" % (cell,))
    # Wall bytes as the map format lists them: walkable 0, terrainCost 00 00 C0 41.
    for cell in walls:
        checks.equal(records[cell].terrain_bytes.hex(), "0000c041", "terrain bytes of wall %s"
                     % (cell,))

    # The planning's fields: from the goal, parent links lead back to the agent's start.
    chain = [GOAL]
    while records[chain[-1]].parent != (-1, -1) and len(chain) <= len(records):
        chain.append(records[chain[-1]].parent)
    chain.reverse()
    checks.equal(chain[0], AGENT, "the cell the goal's parent links lead back to")
    # Screenshots see every cell the agent stands on unless the machine is too busy to take one
    # within a step: the cells seen must be the saved route's, in its order, from end to end.
    remaining = iter(chain)
    checks.expect(route[0] == chain[0] and route[-1] == chain[-1]
                  and all(cell in remaining for cell in route),
                  "the route the agent walked, %s, is not along the saved parent links %s"
                  % (route, chain))
    start = records[AGENT]
    check_walk_pace(route, moves, chain, checks)
    checks.expect(start.path_cost == 0.0 and start.closed == 1,
                  "the start cell is closed with pathCost 0")
    for here, parent in zip(chain[1:], chain):
        rec = records[here]
        dx, dy = here[0] - parent[0], here[1] - parent[1]
        checks.expect((dx, dy) in OFFSETS, "%s is linked to %s, not a neighbour" % (here, parent))
        checks.expect(rec.closed == 1, "route cell %s is not closed" % (here,))
        checks.expect(here not in walls, "the route enters the wall %s" % (here,))
        if (dx, dy) in OFFSETS:
            factor = STEP_FACTORS[OFFSETS.index((dx, dy))]
            cost = f32(rec.terrain_cost * factor + records[parent].path_cost)
            checks.expect(rec.path_cost == cost, "pathCost of %s is %r, entering it from %s "
                          "gives %r" % (here, rec.path_cost, parent, cost))
    # A* with the straight-line distance finds a cheapest route.
    best = cheapest_cost(levels, walls, AGENT, GOAL)
    checks.expect(best is not None and abs(records[GOAL].path_cost - best) < 1e-3,
                  "the route costs %r, the cheapest costs %r" % (records[GOAL].path_cost, best))
    # Every other link points at an expanded neighbour; unreached cells keep the cleared bytes.
    for cell, rec in records.items():
        if rec.parent == (-1, -1):
            checks.expect(cell == AGENT or (rec.closed == 0 and rec.path_cost == 0.0),
                          "unreached cell %s has closed %d pathCost %r"
                          % (cell, rec.closed, rec.path_cost))
            continue
        parent = records.get(rec.parent)
        checks.expect(parent is not None and parent.closed == 1
                      and (cell[0] - rec.parent[0], cell[1] - rec.parent[1]) in OFFSETS,
                      "cell %s is linked to %s, which is no expanded neighbour"
                      % (cell, rec.parent))
        checks.expect(cell not in walls, "the wall %s was reached" % (cell,))


def run(args):
    checks = support.Checks(args.artefacts)
    levels = {}
    walls = set()
    for digit, cells in STROKES:
        for cell in cells:
            levels[cell] = sd.level_of_key(digit)
            if digit == 5:
                walls.add(cell)

    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch, \
            support.XServer() as server:
        work = support.copy_run_folder(args.run_dir, scratch)
        map_path = os.path.join(work, "map")
        driver = None
        try:
            with support.Program(server, [args.program], work) as program:
                window = program.find_window(sd.CAPTION)
                checks.equal(window.name(), sd.CAPTION, "window caption")
                driver = sd.StealthDriver(window)
                driver.place_goal_until_shown(GOAL)
                window.key("d")
                for digit, cells in STROKES:
                    if digit == 5:
                        # A wall draws black like a blank cell, so the picture cannot confirm
                        # each cell of a wall stroke before the pointer moves on: on a busy
                        # machine a drag could skip one unseen. One stroke a cell instead.
                        for cell in cells:
                            driver.paint([cell], digit)
                    else:
                        driver.paint(cells, digit)
                driver.place_agent(AGENT)
                painted = driver.picture
                window.key("space")
                route, moves = watch_walk(window, AGENT, GOAL, checks)
                print("the agent walked %s" % route)
                last = driver.shows(sd.MapPicture(painted.levels, GOAL, GOAL),
                                    "the agent on the goal")
                checks.keep(last, "walked")
                window.key("Escape")
                checks.equal(program.wait_exit(), 0, "exit status after Escape")
                checks.equal(program.stdout_text(), "", "standard output")
                checks.equal(program.stderr_text(), "", "standard error: a missing map is no failure")

            checks.expect(os.path.exists(map_path), "Escape saved no map")
            data, records = sd.read_map(map_path)
            check_map(records, data, levels, walls, route, moves, checks)

            # A second start on the saved map draws the same terrain; quitting without painting
            # or planning writes the file back byte for byte.
            with support.Program(server, [args.program], work) as program:
                window = program.find_window(sd.CAPTION)
                driver = sd.StealthDriver(window)
                again = driver.shows(sd.MapPicture(levels), "the saved map on a second start")
                for cell in (AGENT, GOAL):
                    x, y = cell[0] * sd.CELL, cell[1] * sd.CELL
                    box = (x, y, x + sd.CELL, y + sd.CELL)
                    last.paste(sd.colour_of(levels.get(cell, 1.0)), box)
                checks.expect(again.tobytes() == last.tobytes(),
                              "the second start's picture differs from the first run's map")
                window.key("Escape")
                checks.equal(program.wait_exit(), 0, "exit status of the second run")
                checks.equal(program.stderr_text(), "", "standard error of the second run")
            with open(map_path, "rb") as stream:
                checks.expect(stream.read() == data,
                              "the second run changed the map without painting or planning")
        except support.TestFailure as failure:
            checks.expect(False, str(failure))
            if driver is not None:
                checks.keep(driver.last_shot, "stealth-last")
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--program", required=True)
    args = support.parse_common_arguments(__doc__, extra)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
