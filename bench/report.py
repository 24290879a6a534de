#!/usr/bin/python3
"""Writes docs/performance/PERFORMANCE.md from the JSON that the benchmark programs wrote in
one run.

Usage: report.py RESULTS_DIR BUILD_DIR OUTPUT.md
Standard library only. Reads every RESULTS_DIR/*.json (Google Benchmark output with
aggregates), BUILD_DIR/CMakeCache.txt for the compiler, /proc/cpuinfo for the machine.
Exits 1 when a benchmark reported an error, after writing the report that says so.
"""

import datetime
import json
import math
import os
import subprocess
import sys

UNIT_TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}

# The range of the flatness goal, and how far a "flat" series may spread (max / min).
SCALE_SMALL, SCALE_LARGE = 64, 2048
# The stealth pass against the same pass drawn through SDL's fill.
STEALTH_TARGET = 0.65
# How much the planner's time per expanded cell may grow from 64² to 2048².
FLAT_LIMIT = 1.5

# planner_bench's workloads, in the order it runs them.
PLANNER_WORKLOADS = ["map_open", "map_six_levels", "map_maze", "map_walled_goal"] + \
    ["square_%d" % side for side in (64, 128, 256, 512, 1024, 2048)]


SPREAD_NOTE = ("A figure marked *within the spread* lies nearer its limit than the larger "
               "coefficient of variation of its two benchmarks' repetitions in this run, that "
               "is, nearer than one repetition of the same code lies from another here; the "
               "verdict still counts it as it stands.")


def within_spread(value, limit, spread):
    """Marks a figure that lies nearer its limit than its benchmarks' repetitions differ."""
    return ", within the spread" if spread and abs(value / limit - 1.0) < spread else ""


def load_results(results_dir):
    """Each benchmark's median record, with "cv" set to the coefficient of variation of its
    repetitions (how far one repetition lies from another in this run)."""
    medians, contexts, errors = {}, {}, []
    spreads = {}
    for name in sorted(os.listdir(results_dir)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(results_dir, name), encoding="utf-8") as f:
            data = json.load(f)
        contexts[name[:-5]] = data.get("context", {})
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                errors.append("%s: %s" % (b.get("run_name", b.get("name")),
                                          b.get("error_message", "error")))
                continue
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "cv":
                spreads[b.get("run_name", b["name"])] = b["real_time"]
                continue
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            record = dict(b)
            record["us"] = b["real_time"] * UNIT_TO_US[b.get("time_unit", "ns")]
            medians[b.get("run_name", b["name"])] = record
    for name, cv in spreads.items():
        if name in medians:
            medians[name]["cv"] = cv
    return medians, contexts, errors


def cpu_model():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown CPU"


def compiler_version(build_dir):
    compiler = None
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                if line.startswith("CMAKE_CXX_COMPILER:"):
                    compiler = line.split("=", 1)[1].strip()
    except OSError:
        pass
    if not compiler:
        return "unknown compiler"
    try:
        out = subprocess.run([compiler, "--version"], capture_output=True, text=True, check=False)
        return out.stdout.splitlines()[0].strip()
    except (OSError, IndexError):
        return compiler


def build_flags(build_dir):
    flags = {}
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                for key in ("CMAKE_BUILD_TYPE", "CMAKE_CXX_FLAGS_RELEASE"):
                    if line.startswith(key + ":"):
                        flags[key] = line.split("=", 1)[1].strip()
    except OSError:
        pass
    return flags


def load_averages(contexts):
    parts = []
    for program, ctx in sorted(contexts.items()):
        load = ctx.get("load_avg")
        if load:
            parts.append("%s %.1f" % (program, load[0]))
    return ", ".join(parts) or "not recorded"


def size_text(size):
    size = int(size)
    if size >= 1 << 20:
        return "%d MiB" % (size >> 20)
    return "%d KiB" % (size >> 10)


def us(value):
    """A time in microseconds, printed with a sensible unit."""
    if value is None:
        return "n/a"
    if value >= 1e6:
        return "%.2f s" % (value / 1e6)
    if value >= 1e3:
        return "%.2f ms" % (value / 1e3)
    if value >= 10:
        return "%.1f µs" % value
    return "%.2f µs" % value


def ratio(a, b):
    if a is None or b is None or b == 0:
        return "n/a"
    return "%.2f×" % (a / b)


def counter(record, name, default=None):
    if record is None:
        return default
    return record.get(name, default)


def integer(value):
    return "n/a" if value is None else "{:,}".format(int(round(value)))


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |",
             "|" + "|".join("---" for _ in header) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)


class Report:
    def __init__(self, medians, contexts):
        self.m = medians
        self.ctx = contexts
        self.out = []
        self.goals = []  # (goal, verdict, one-line evidence)

    def get(self, name):
        return self.m.get(name)

    def time(self, name):
        r = self.get(name)
        return None if r is None else r["us"]

    def spread(self, *names):
        """The larger coefficient of variation of the named benchmarks' repetitions."""
        return max([(self.get(n) or {}).get("cv") or 0.0 for n in names] or [0.0])

    def add(self, text=""):
        self.out.append(text)

    # ---- sections -------------------------------------------------------------------------

    def heap_section(self):
        self.add("## Binary heap against std::priority_queue")
        self.add()
        self.add("`BinaryHeap<HeapEntry>` and a `std::priority_queue` ordered the same way "
                 "(smallest key on top), fed the same fixed key sequences. Each benchmark times "
                 "a rotation of %s sequences of its kind (seeded apart, or searches from each "
                 "corner), so that the processor cannot learn one; the times are per rotation. "
                 "The heap runs twice: with its order inlined (`HeapEntryOrder`, as both "
                 "searches use it) and with `compareHeapEntries` called through the default "
                 "function pointer; both make the same comparisons in the same order and so give "
                 "the same slots. *random*: n uniform keys pushed, then all popped; *ties*: the "
                 "same with only four distinct keys; *search*: from one entry, n times pop one "
                 "and push two keys a little larger, then pop the rest (the way an A* open list "
                 "is used; the heap holds up to n entries); *planner*: the open list's traffic of "
                 "real searches on six-level square grids, the textbook A* with the planner's "
                 "32-bit costs (it pushes and pops what planRoute does), replayed up to its n-th "
                 "push, then the rest popped (the heap holds that search's frontier, a few "
                 "thousand entries at most). All start at the searches' size of 1024 and keep "
                 "their grown storage between runs. Before timing, the program checks that all "
                 "three pop exactly the same key sequence." % self.heap_sequences())
        self.add()
        rows = []
        self.heap_targets = []  # (pattern, n, ratio, limit, spread)
        for pattern in ("random", "ties", "search", "planner"):
            for n in (1024, 65536, 1048576):
                own = self.get("heap/BinaryHeap/%s/%d" % (pattern, n))
                pointer = self.get("heap/BinaryHeap_pointer/%s/%d" % (pattern, n))
                std = self.get("heap/priority_queue/%s/%d" % (pattern, n))
                if own is None or std is None:
                    continue
                pushes = counter(own, "pushes", n)
                r = own["us"] / std["us"]
                # The goal is on search keys; random keys and ties are reported.
                limit = 1.0 if pattern in ("search", "planner") else None
                if limit is not None:
                    self.heap_targets.append((pattern, n, r, limit, self.spread(
                        "heap/BinaryHeap/%s/%d" % (pattern, n),
                        "heap/priority_queue/%s/%d" % (pattern, n))))
                rows.append([pattern, integer(n), us(own["us"]), us(counter(pointer, "us")),
                             us(std["us"]), "%.2f×" % r,
                             ratio(counter(pointer, "us"), std["us"]),
                             "≤ %.1f: %s" % (limit, "met" if r <= limit else "missed")
                             if limit is not None else "reported",
                             "%.1f" % (own["us"] * 1e3 / pushes),
                             "%.1f" % (std["us"] * 1e3 / pushes)])
        if rows:
            self.add(table(["keys", "n", "BinaryHeap, order inlined", "BinaryHeap, function "
                            "pointer", "priority_queue", "inlined / priority_queue",
                            "pointer / priority_queue", "target (inlined)",
                            "ns per push+pop (inlined)", "ns per push+pop (priority_queue)"],
                           rows))
        else:
            self.add("*heap_bench produced no results.*")
        self.add()

    def heap_sequences(self):
        for record in self.m.values():
            if record.get("run_name", "").startswith("heap/") and "sequences" in record:
                return integer(record["sequences"])
        return "several"

    def search_section(self):
        self.add("## Grid search on the demos' 32 × 20 grid")
        self.add()
        self.add("`searchGrid` of each variant (one program per variant, since each links one "
                 "`searchKey`). Each benchmark times a rotation of %s searches: two grids of "
                 "its kind (seeded apart; the second's starts and goals shifted a few cells in "
                 "from the corners), each searched in the four mirror images of its query, so "
                 "that the processor cannot learn one search. Times, counts and allocations are "
                 "per search, the mean over the rotation. *open*: weight 1 everywhere, corner to "
                 "corner; *maze*: a perfect maze, passages weight 1, walls weight 10; *terrain*: "
                 "weights 1 to 9 with 15 %% walls, corner to corner; *unreachable*: the same "
                 "terrain with each goal walled in, so every reachable cell is expanded. The "
                 "step log is drained after every rotation **outside** the timing "
                 "(PauseTiming), so the time is the searches with their log appends, not the "
                 "freeing of the log. Allocations are counted over one rotation: heap arrays "
                 "(1025 slots and doublings), log nodes (one per record) and anything else." %
                 self.rotation_size("searchGrid/"))
        self.add()
        rows = []
        self.search_other = []
        self.search_seen = 0
        for workload in ("open", "maze", "terrain", "unreachable"):
            for variant in ("simple", "complex", "astar"):
                r = self.get("searchGrid/%s/%s" % (variant, workload))
                if r is None:
                    continue
                self.search_seen += 1
                other = counter(r, "allocs_other", 0)
                if other:
                    self.search_other.append("%s/%s: %d" % (variant, workload, other))
                n = counter(r, "queries", 1)
                rows.append([workload, variant, us(r["us"] / n),
                             "%.0f" % (counter(r, "expanded", 0) / n),
                             "%.0f" % (counter(r, "records", 0) / n),
                             "%d of %d" % (counter(r, "reached", 0), n),
                             "%.2f / %.2f / %.2f" % (counter(r, "allocs_heap", 0) / n,
                                                     counter(r, "allocs_log", 0) / n, other / n)])
        if rows:
            self.add(table(["grid", "variant", "time per search", "cells expanded",
                            "log records", "goal reached", "allocations: heap / log / other"],
                           rows))
        else:
            self.add("*The search benchmarks produced no results.*")
        self.add()

    def rotation_size(self, prefix):
        sizes = sorted({int(r["queries"]) for name, r in self.m.items()
                        if name.startswith(prefix) and "queries" in r})
        return " or ".join(str(n) for n in sizes) if sizes else "several"

    def planner_section(self):
        self.add("## Route planner against its peers")
        self.add()
        self.add("`planRoute` against two textbook A*s and Boost Graph's `astar_search`. The "
                 "textbook A* (`std::priority_queue`, lazy deletion, state in its own arrays kept "
                 "between calls, the neighbours in planRoute's order) runs twice: with its costs "
                 "and keys in double, as the textbook has it, and with them stored in 32-bit "
                 "floats as planRoute stores them (it then pushes and pops what planRoute does; "
                 "see the traffic table). Boost's runs on a compressed-sparse-row graph of the "
                 "same 8-connected grid (built once, outside the timing; each search includes "
                 "Boost's own initialisation of its property maps). All use the same weights "
                 "(entering a cell costs its `terrainCost` × 1.0 or 1.414214), the same heuristic "
                 "(`euclideanDistance` to the goal) and stop when the goal leaves the open list. "
                 "Before any timing the program checks that the path costs are equal within "
                 "float rounding and fails the run otherwise (see *Cost check* below).")
        self.add()
        self.add("Every benchmark times a rotation of queries, so that the processor's branch "
                 "predictor cannot learn one search by heart: %s queries per map kind (two maps "
                 "of the kind, seeded apart, each planned from every corner to the opposite one, "
                 "the second map's starts and goals shifted a few cells in from the corners). "
                 "The times below are per planning, the mean over the rotation." %
                 self.rotation_size("planRoute/map_"))
        self.add()
        self.add("Stealth map, 100 × 75 cells: *open*: level 1.0 everywhere; *six levels*: each "
                 "cell one of 4, 8, 12, 16, 20 or wall (24) at random; *maze*: a perfect maze "
                 "of level-4 passages, between the passages' corners; *walled goal*: the "
                 "six-level map with each query's goal, in the quadrant opposite its start, "
                 "walled in (every reachable cell is expanded).")
        self.add()
        rows = []
        for w in ("map_open", "map_six_levels", "map_maze", "map_walled_goal"):
            rows.append(self.planner_row(w, w[4:].replace("_", " ")))
        self.add(table(["map", "planRoute", "textbook A* (double)", "textbook A* (float)",
                        "Boost astar_search", "textbook (double) / planRoute",
                        "textbook (float) / planRoute", "Boost / planRoute",
                        "cells expanded per planning"], [r for r in rows if r]))
        self.add()
        self.add("Ratios above 1 mean planRoute is faster.")
        self.add()
        self.add("The open lists' traffic, counted in the same run. planRoute's is counted by "
                 "running the demos' logged search with the A* key, which is the same search, "
                 "on a copy of the grid: the program counts only when that search leaves every "
                 "cell's closed flag, cost and link exactly as planRoute left them. A *stale* "
                 "pop takes an entry of a cell already expanded; a *take-over* is a parent link "
                 "replaced by a route that compared cheaper. The textbooks count their own "
                 "pushes and pops. All are sums over the rotation.")
        self.add()
        rows = []
        for w in ("map_open", "map_six_levels", "map_maze", "map_walled_goal"):
            p = self.get("planRoute/" + w)
            t = self.get("textbook/" + w)
            f = self.get("textbook_float/" + w)
            if p is None or counter(p, "pushes") is None:
                continue
            rows.append([w[4:].replace("_", " "), integer(counter(p, "expanded")),
                         integer(counter(p, "pushes")), integer(counter(p, "pops")),
                         integer(counter(p, "stale")), integer(counter(p, "take_overs")),
                         integer(counter(t, "expanded")), integer(counter(t, "pushes")),
                         integer(counter(t, "pops")), integer(counter(f, "expanded")),
                         integer(counter(f, "pushes")), integer(counter(f, "pops"))])
        if rows:
            self.add(table(["map", "planRoute: expanded", "pushes", "pops", "stale pops",
                            "take-overs", "textbook (double): expanded", "pushes", "pops",
                            "textbook (float): expanded", "pushes", "pops"], rows))
            self.add()
            self.add_open_map_traffic()
        else:
            self.add("*The open lists' traffic was not counted in this run.*")
        self.add()

    def add_open_map_traffic(self):
        """The extra open-list work the stored 32-bit costs give planRoute on the open map."""
        p = self.get("planRoute/map_open")
        t = self.get("textbook/map_open")
        if p is None or t is None:
            return
        pushes, pops = counter(p, "pushes"), counter(p, "pops")
        textbook_pushes, textbook_pops = counter(t, "pushes"), counter(t, "pops")
        if not textbook_pushes or not textbook_pops:
            return
        self.add("On the open map planRoute pushes %s entries more than the textbook (%.2f× its "
                 "pushes) and pops %s more (%.2f×). Every route there costs a sum of 1.0 and "
                 "1.414214 steps, and many routes to a cell cost exactly the same; the cost "
                 "stored as a 32-bit float is often rounded up, so a later route of the same "
                 "exact cost compares cheaper, takes the parent link over and pushes the cell "
                 "again (%s take-overs), leaving a stale entry behind (%s popped). The textbook "
                 "in double sees those routes as equal; the textbook in float, which rounds as "
                 "planRoute does, makes nearly the same pushes. This is the planner's defined "
                 "behaviour, kept to the bit." % (
                     integer(pushes - textbook_pushes), pushes / textbook_pushes,
                     integer(pops - textbook_pops), pops / textbook_pops,
                     integer(counter(p, "take_overs")), integer(counter(p, "stale"))))

    def planner_row(self, workload, label):
        p = self.get("planRoute/" + workload)
        t = self.get("textbook/" + workload)
        f = self.get("textbook_float/" + workload)
        b = self.get("boost/" + workload)
        if p is None:
            return None
        n = counter(p, "queries", 1)

        def per(record):
            return None if record is None else record["us"] / n
        return [label, us(per(p)), us(per(t)), us(per(f)), us(per(b)),
                ratio(counter(t, "us"), p["us"]), ratio(counter(f, "us"), p["us"]),
                ratio(counter(b, "us"), p["us"]), "%.0f" % (counter(p, "expanded") / n)]

    def scaling_section(self):
        self.add("## Scaling on square grids")
        self.add()
        self.add("Six-level terrain (as above) on square grids, every corner cleared; the "
                 "rotation is %s queries (each corner to the opposite one, on two maps up to "
                 "512 a side and on one from 1024). Times are per planning, the mean over the "
                 "rotation. *per expanded cell* is the time of the rotation divided by the cells "
                 "its plannings closed. *reset* is `resetForPlanning` of the whole grid on its "
                 "own, part of every planning." % self.rotation_size("planRoute/square_"))
        self.add()
        rows = []
        self.scale = {}
        for side in (64, 128, 256, 512, 1024, 2048):
            w = "square_%d" % side
            p = self.get("planRoute/" + w)
            if p is None:
                continue
            t = self.get("textbook/" + w)
            f = self.get("textbook_float/" + w)
            b = self.get("boost/" + w)
            n = counter(p, "queries", 1)
            reset = self.time("resetForPlanning/" + w)
            expanded = counter(p, "expanded")
            per = p["us"] * 1e3 / expanded

            def per_cell(record):
                return record["us"] * 1e3 / counter(record, "expanded") if record else None
            self.scale[side] = {
                "planner": per,
                "per_log": per / math.log2(expanded / n),
                "expanded": expanded / n,
                "heap_slots": counter(p, "heap_slots"),
                "cells": side * side,
                "cell_bytes": counter(p, "cell_bytes"),
                "reset_per_cell": reset * 1e3 / (side * side * n) if reset else None,
                "textbook": per_cell(t),
                "textbook_float": per_cell(f),
                "boost": per_cell(b),
            }
            rows.append(["%d × %d" % (side, side), integer(side * side),
                         integer(expanded / n), us(p["us"] / n), "%.0f ns" % per,
                         "%.2f ns" % self.scale[side]["per_log"],
                         us(reset / n if reset else None) +
                         (" (%.1f %%)" % (100 * reset / p["us"]) if reset else ""),
                         us(counter(t, "us", 0) / n), us(counter(f, "us", 0) / n),
                         us(counter(b, "us", 0) / n),
                         ratio(counter(t, "us"), p["us"]), ratio(counter(f, "us"), p["us"]),
                         ratio(counter(b, "us"), p["us"]),
                         "%.0f / %.0f / %.0f ns" % (self.scale[side]["textbook"] or 0,
                                                   self.scale[side]["textbook_float"] or 0,
                                                   self.scale[side]["boost"] or 0)])
        self.add(table(["grid", "cells", "expanded per planning", "planRoute",
                        "per expanded cell", "per expanded cell / log2(expanded)",
                        "reset (share)", "textbook (double)", "textbook (float)", "Boost",
                        "textbook (double) / planRoute", "textbook (float) / planRoute",
                        "Boost / planRoute",
                        "per expanded cell: textbook double / float / Boost"], rows))
        self.add()

    def allocation_section(self):
        self.add("## Allocations inside a search")
        self.add()
        self.add("Counted with a replaced global `operator new` linked into each benchmark "
                 "program, over untimed rotations. For `planRoute` the *first* rotation on "
                 "each workload is the first in the process on grids of that kind (the workloads "
                 "run in the order of the table, so the static open list has already grown for "
                 "the earlier, smaller ones); *repeat* is a second rotation right after it. The "
                 "peers' counts are of one rotation with their storage grown. Heap arrays are allocations of exactly 12 × 1025 × 2^k bytes; the "
                 "one of map_open is the construction of the open list by the first planning "
                 "of the process, the later ones are doublings.")
        self.add()
        rows = []
        self.planner_other = []
        self.planner_repeat = []
        for w in PLANNER_WORKLOADS:
            p = self.get("planRoute/" + w)
            if p is None:
                continue
            first_other = counter(p, "allocs_first_other", 0)
            repeat = counter(p, "allocs_repeat", 0)
            if first_other:
                self.planner_other.append("%s: %d" % (w, first_other))
            if repeat:
                self.planner_repeat.append("%s: %d" % (w, repeat))
            rows.append([w, "%d" % counter(p, "queries", 1),
                         "%d / %d" % (counter(p, "allocs_first_heap", 0), first_other),
                         "%d" % repeat,
                         "%d" % counter(self.get("textbook/" + w), "allocs_repeat", 0),
                         "%d" % counter(self.get("textbook_float/" + w), "allocs_repeat", 0),
                         "%d" % counter(self.get("boost/" + w), "allocs_repeat", 0)])
        self.add(table(["workload", "queries", "planRoute first: heap arrays / other",
                        "planRoute repeat", "textbook A* (double)", "textbook A* (float)",
                        "Boost"], rows))
        self.add()
        slots = counter(self.get("planRoute/square_2048"), "heap_slots")
        if slots:
            self.add("The planner's open list ends the run with %s slots (%s bytes)." %
                     (integer(slots), integer(slots * 12)))
            self.add()

    def frame_section(self):
        self.add("## One main-loop pass on the dummy video driver")
        self.add()
        ctx = self.ctx.get("frame_bench", {})
        surface = ctx.get("video_surface", "")
        self.add("SDL_VIDEODRIVER=dummy%s. The demos' pass is `runFrame()` (present, event "
                 "handling, `advancePlayback`, `drawAll`, `drawGrid`) on the heaviest picture: "
                 "painted terrain, every cell closed or open and linked to its neighbour in "
                 "serpentine order, and the path shown through all 640 cells (639 steps of three "
                 "lines). The layers are timed on their own: `drawGrid` with no links and no "
                 "path (cells, markers, swatch), with links, and complete, so the differences "
                 "give the links' and the path's share; the 640 shade fills of the cell layer "
                 "are also timed alone. The stealth pass is one poll, `drawMap` of a six-level "
                 "map and the whole-surface update. Every pixel of both pictures is written by "
                 "our own code into the surface; SDL is only asked to show it." %
                 (" (video surface %s)" % surface if surface else ""))
        self.add()
        g = self.time
        demo = g("frame/demo_pass")
        stealth = g("frame/stealth_pass")
        self.demo_ratio = None
        self.stealth_ratio = None
        if demo:
            cells = g("frame/drawGrid_cells")
            links = g("frame/drawGrid_links")
            full = g("frame/drawGrid_full")
            fills = g("frame/cell_fills")
            present = g("frame/present")
            parts = [("present (show the previous frame)", present),
                     ("event poll", g("frame/poll")),
                     ("drawAll (clear to white, four buttons)", g("frame/drawAll")),
                     ("drawGrid: 640 shade fills of 24 × 24", fills),
                     ("drawGrid: 640 overlay blits, markers, swatch",
                      cells - fills if cells and fills else None),
                     ("drawGrid: 639 parent links", links - cells if links and cells else None),
                     ("drawGrid: path, 1917 lines", full - links if full and links else None)]
            known = sum(v for _, v in parts if v)
            self.add("**Pathfinding demo pass: %s per pass, %s passes per second.**" %
                     (us(demo), integer(1e6 / demo)))
            if present:
                self.demo_ratio = demo / present
                self.add()
                self.add("The whole pass takes %.2f× the time of `present` alone (%s), the part "
                         "that hands the finished frame to SDL." % (self.demo_ratio, us(present)))
            self.add()
            rows = [[name, us(v), "%.0f %%" % (100 * v / demo)] for name, v in parts
                    if v is not None]
            self.add(table(["layer", "time", "share of the pass"], rows))
            self.add()
            self.add("The layers timed alone add up to %s, %.0f %% of the whole pass." %
                     (us(known), 100 * known / demo))
            self.add()
            self.add(self.pass_allocations("frame/demo_pass", "The demos' pass"))
            self.add()
            self.frame_notes()
        if stealth:
            draw_map = g("frame/drawMap")
            through_sdl = g("frame/stealth_pass_sdl_fill")
            self.add("**Stealth pass: %s per pass, %s passes per second.**" %
                     (us(stealth), integer(1e6 / stealth)))
            self.add()
            if through_sdl:
                self.stealth_ratio = stealth / through_sdl
                self.add("The same pass drawing the same picture the way `drawMap` did before, "
                         "with one `SDL_MapRGB` and one `SDL_FillRect` per square (the program "
                         "checks that both pictures are equal before timing), takes %s: the "
                         "pass now takes %.2f× that time." % (us(through_sdl), self.stealth_ratio))
                self.add()
            rows = [["drawMap (7500 cell fills of 8 × 8, two markers)", us(draw_map),
                     "%.0f %%" % (100 * draw_map / stealth)],
                    ["poll and whole-surface update", us(stealth - draw_map),
                     "%.0f %%" % (100 * (stealth - draw_map) / stealth)]]
            self.add(table(["layer", "time", "share of the pass"], rows))
            self.add()
            self.add(self.pass_allocations("frame/stealth_pass", "The stealth pass"))
            self.add()
        if not demo and not stealth:
            self.add("*frame_bench produced no results.*")
            self.add()

    def pass_allocations(self, name, what):
        allocations = counter(self.get(name), "allocs_per_pass")
        if allocations is None:
            return "%s: allocations not counted in this run." % what
        return ("%s allocates %s times per pass with operator new (counted over all timed "
                "passes; SDL's own malloc calls are not seen by the counter)."
                % (what, "%g" % allocations))

    def frame_notes(self):
        rows = []
        for side in (8, 16, 24, 32):
            ours = self.get("frame/fill_side/%d" % side)
            sdl = self.get("frame/fill_side_sdl/%d" % side)
            if ours is None or sdl is None:
                continue
            pixels = 640.0 * side * side
            rows.append(["%d × %d" % (side, side), us(ours["us"]), us(sdl["us"]),
                         "%.2f" % (ours["us"] * 1e3 / pixels), "%.2f" % (sdl["us"] * 1e3 / pixels),
                         ratio(sdl["us"], ours["us"])])
        if rows:
            self.add("640 fills of one colour by square size, by `fillRect` (which writes the "
                     "rows itself) and by `SDL_FillRect` with a colour mapped per call (what "
                     "`fillRect` called before):")
            self.add()
            self.add(table(["square", "fillRect", "SDL_FillRect", "ns per pixel (fillRect)",
                            "ns per pixel (SDL_FillRect)", "SDL_FillRect / fillRect"], rows))
            self.add()
        copied = self.time("frame/cell_blits")
        loaded = self.get("frame/cell_blits_as_loaded")
        if copied and loaded:
            self.add("640 overlay blits: %s from the bitmap converted once at start-up to the "
                     "window's format and copied row by row with its key pixels left out, "
                     "against %s for the same bitmap as the file holds it (%d bits per pixel), "
                     "which SDL converts pixel by pixel on every blit (%s)." %
                     (us(copied), us(loaded["us"]), counter(loaded, "bits_per_pixel", 0),
                      ratio(loaded["us"], copied)))
            self.add()

    def cost_check_section(self):
        self.add("## Cost check")
        self.add()
        self.add("What planner_bench printed before timing, for every query of every rotation: "
                 "the range of the optimal path costs and the cells expanded in all (planRoute "
                 "/ textbook double / textbook float / Boost). planRoute and the float textbook "
                 "store 32-bit costs rounded at every step, so the goal cost of each is checked "
                 "against the steps of its own path added again in double (within that "
                 "rounding), and that sum against the costs of the double textbook and Boost, "
                 "which add in double (within 1e-6 relative). Any difference fails the run "
                 "before any timing.")
        self.add()
        ctx = self.ctx.get("planner_bench", {})
        checks = {k.split("/", 1)[1]: v for k, v in ctx.items() if k.startswith("cost_check/")}
        rows = [[w, checks.pop(w)] for w in PLANNER_WORKLOADS if w in checks]
        rows += [[w, v] for w, v in sorted(checks.items())]
        self.add(table(["workload", "result"], rows) if rows else "*No cost check recorded.*")
        self.add()

    # ---- goals ----------------------------------------------------------------------------

    def goal_heap(self):
        title = "BinaryHeap / std::priority_queue ≤ 1.0 on search keys (synthetic and the " \
                "planner's) at 1,024, 65,536 and 1M"
        if not self.heap_targets:
            self.goals.append(("Heap against std::priority_queue", "not measured"))
            return ["### %s: **not measured**" % title, ""]
        missed = ["%s/%s (%.2f×, target ≤ %.1f%s)" % (p, integer(n), r, limit,
                                                       within_spread(r, limit, spread))
                  for p, n, r, limit, spread in self.heap_targets if r > limit]
        met = not missed
        lines = ["### %s: **%s**" % (title, "met" if met else "missed"), ""]
        if met:
            lines.append("Every row of the heap table with a target is within it.")
        else:
            lines.append("Outside the target: %s; the other %d rows are within theirs." %
                         (", ".join(missed), len(self.heap_targets) - len(missed)))
        worst = max(self.heap_targets, key=lambda t: t[2] / t[3])
        lines.append("The closest to its limit, or furthest past it: %s/%s at %.2f× against "
                     "≤ %.1f." % (worst[0], integer(worst[1]), worst[2], worst[3]))
        lines.append("")
        lines.append(SPREAD_NOTE)
        lines.append("")
        self.goals.append(("Heap / priority_queue ≤ 1.0 on search and planner keys at 1,024, "
                           "65,536 and 1M", "met" if met else "missed: " + ", ".join(missed)))
        return lines

    def goal_planner(self):
        title = ("textbook (float) / planRoute ≥ 1.3 and textbook (double) / planRoute ≥ 1.2 on "
                 "every map; Boost / planRoute ≥ 1.0 on six levels, maze and walled goal")
        checks = []  # (what, value, limit)
        for workload in ("map_open", "map_six_levels", "map_maze", "map_walled_goal"):
            peers = [("textbook_float", 1.3), ("textbook", 1.2)]
            if workload != "map_open":
                peers.append(("boost", 1.0))
            for peer, limit in peers:
                p, o = self.time("planRoute/" + workload), self.time(peer + "/" + workload)
                if p is None or o is None:
                    continue
                checks.append(("%s / planRoute on %s" % (peer.replace("_", " "),
                                                          workload[4:].replace("_", " ")),
                               o / p, limit,
                               self.spread("planRoute/" + workload, peer + "/" + workload)))
        if not checks:
            self.goals.append(("Planner against its peers", "not measured"))
            return ["### %s: **not measured**" % title, ""]
        missed = [c for c in checks if c[1] < c[2]]
        met = not missed
        lines = ["### %s: **%s**" % (title, "met" if met else "missed"), ""]
        lines.append("; ".join("%s %.2f× (≥ %.2f: %s%s)" % (what, value, limit,
                                                              "met" if value >= limit else "missed",
                                                              within_spread(value, limit, spread))
                               for what, value, limit, spread in checks) + ".")
        lines.append("")
        lines.append(SPREAD_NOTE)
        lines.append("")
        p = self.get("planRoute/map_open")
        t = self.get("textbook/map_open")
        if p is not None and t is not None and counter(p, "pushes") is not None and \
                counter(t, "pushes"):
            lines.append(
                "On the open map the planner's open list carries more entries than the double "
                "textbook's for the same routes: %s pushes and %s pops over the rotation against "
                "%s and %s (%.2f× and %.2f×, the traffic table). Its costs are stored as 32-bit "
                "floats, rounded at every step, so of two routes of equal exact cost the later "
                "one can compare cheaper, take the link and push another entry; the textbook "
                "adds in double and sees them equal. That arithmetic is how the planner is "
                "defined, so these entries stay, and with them the time they cost; against the "
                "float textbook, which makes the same entries, the comparison is like for "
                "like." % (integer(counter(p, "pushes")), integer(counter(p, "pops")),
                           integer(counter(t, "pushes")), integer(counter(t, "pops")),
                           counter(p, "pushes") / counter(t, "pushes"),
                           counter(p, "pops") / counter(t, "pops")))
            lines.append("")
        self.goals.append(("Planner: textbook (float) / planRoute ≥ 1.3, textbook (double) / "
                           "planRoute ≥ 1.2 on every map; Boost / planRoute ≥ 1.0 but on the "
                           "open map",
                           "met" if met else "missed: " + ", ".join(
                               "%s %.2f×%s" % (what, value, within_spread(value, limit, spread))
                               for what, value, limit, spread in missed)))
        return lines

    def goal_frames(self):
        lines = []
        if self.demo_ratio is not None:
            met = self.demo_ratio <= 4.0
            lines += ["### The heaviest demo pass ≤ 4× `present` alone: **%s**" %
                      ("met" if met else "missed"), "",
                      "The pass takes %.2f× the time of `present`." % self.demo_ratio, ""]
            self.goals.append(("Heaviest demo pass ≤ 4× present alone",
                               "%s (%.2f×)" % ("met" if met else "missed", self.demo_ratio)))
        else:
            self.goals.append(("Heaviest demo pass ≤ 4× present alone", "not measured"))
        if self.stealth_ratio is not None:
            # "About 0.65": within 5 % of it counts.
            met = self.stealth_ratio <= STEALTH_TARGET * 1.05
            lines += ["### The stealth pass about %.2f× the pass drawn through SDL's fill: **%s**"
                      % (STEALTH_TARGET, "met" if met else "missed"), "",
                      "The pass takes %.2f× the time of the same pass drawn with one "
                      "`SDL_FillRect` per square; the criterion is at most %.2f (%.2f and 5 %%)."
                      % (self.stealth_ratio, STEALTH_TARGET * 1.05, STEALTH_TARGET), ""]
            self.goals.append(("Stealth pass about %.2f× the pass through SDL's fill" %
                               STEALTH_TARGET, "%s (%.2f×)" % ("met" if met else "missed",
                                                              self.stealth_ratio)))
        else:
            self.goals.append(("Stealth pass about %.2f× the pass through SDL's fill" %
                               STEALTH_TARGET, "not measured"))
        return lines

    def planner_per_cell(self, impl, workload):
        r = self.get(impl + "/" + workload)
        if r is None or not counter(r, "expanded"):
            return None
        return r["us"] * 1e3 / counter(r, "expanded")

    def goal_flat(self):
        small, large = self.scale.get(SCALE_SMALL), self.scale.get(SCALE_LARGE)
        name = "Time per expanded cell grows at most %.1f× from 64² to 2048²" % FLAT_LIMIT
        if not small or not large:
            self.goals.append((name, "not measured"))
            return ["### Time per expanded cell from 64² to 2048²: **not measured**", ""]
        growth = large["planner"] / small["planner"]
        growth_spread = self.spread("planRoute/square_%d" % SCALE_SMALL,
                                    "planRoute/square_%d" % SCALE_LARGE)
        normalised = [v["per_log"] for _, v in sorted(self.scale.items())]
        spread = max(normalised) / min(normalised)
        met = growth <= FLAT_LIMIT
        lines = ["### Time per expanded cell grows at most %.1f× from 64² to 2048²: **%s**" %
                 (FLAT_LIMIT, "met" if met else "missed"), ""]
        per = ", ".join("%d²: %.0f ns" % (s, v["planner"]) for s, v in sorted(self.scale.items()))
        lines.append("Per expanded cell: %s. From 64² to 2048² it grows %.2f×%s, while the "
                     "number of expanded cells grows %.0f×; divided by log2 of the expanded cells "
                     "it runs from %.2f to %.2f ns (max / min %.2f). The repetitions of the two "
                     "benchmarks vary by up to %.0f %% (coefficient of variation)." %
                     (per, growth, within_spread(growth, FLAT_LIMIT, growth_spread),
                      large["expanded"] / small["expanded"], min(normalised), max(normalised),
                      spread, 100 * growth_spread))
        lines.append("")
        if small.get("textbook") and large.get("textbook") and small.get("boost") and \
                small.get("textbook_float") and large.get("textbook_float"):
            lines.append("Over the same range the time per expanded cell of the textbook A* grows "
                         "%.2f× in double, %.2f× in float, and Boost's %.2f×." % (
                             large["textbook"] / small["textbook"],
                             large["textbook_float"] / small["textbook_float"],
                             large["boost"] / small["boost"]))
            lines.append("")
        lines += self.growth_reasons(small, large)
        self.goals.append((name, "%s: grows %.2f×%s (per cell / log2 n within %.2f×)" %
                           ("met" if met else "missed", growth,
                            within_spread(growth, FLAT_LIMIT, growth_spread), spread)))
        return lines

    def growth_reasons(self, small, large):
        """What this run shows of the causes: the memory the grid takes against the caches, the
        cost of one plain pass over that memory, and the depth of the open list."""
        lines = []
        caches = [c for c in next(iter(self.ctx.values()), {}).get("caches", [])
                  if c.get("type") != "Instruction"]
        largest = max(caches, key=lambda c: c["size"]) if caches else None
        per_cell_bytes = int(small.get("cell_bytes") or 0)
        if per_cell_bytes and largest:
            fits = [c for c in sorted(caches, key=lambda c: c["size"])
                    if c["size"] >= small["cells"] * per_cell_bytes]
            lines.append("The grid's cell records take %s at 64² (%s) and %s at 2048², %.0f× "
                         "the largest cache, L%d of %s." % (
                             size_text(small["cells"] * per_cell_bytes),
                             "inside L%d" % fits[0]["level"] if fits else "beyond every cache",
                             size_text(large["cells"] * per_cell_bytes),
                             large["cells"] * per_cell_bytes / largest["size"], largest["level"],
                             size_text(largest["size"])))
        if small.get("reset_per_cell") and large.get("reset_per_cell"):
            growth = large["reset_per_cell"] / small["reset_per_cell"]
            lines.append("A plain pass over those records, the reset every planning begins "
                         "with, costs %.2f ns a cell at 64² and %.2f ns at 2048² (%.1f×)%s" % (
                             small["reset_per_cell"], large["reset_per_cell"], growth,
                             ": memory that no longer fits the caches costs more to touch, and "
                             "an expansion touches nine records spread over three rows." if
                             growth > 1.25 else ", so in this run the memory itself does not "
                             "explain the growth."))
        if small.get("heap_slots") and large.get("heap_slots"):
            lines.append("The open list grows too: its capacity goes from %s to %s slots, so a "
                         "full pop sifts through up to %d levels instead of %d." % (
                             integer(small["heap_slots"]), integer(large["heap_slots"]),
                             int(math.log2(large["heap_slots"])),
                             int(math.log2(small["heap_slots"]))))
        if lines:
            lines = ["What this run shows of the causes of the growth left. " + " ".join(lines),
                     ""]
        return lines

    def goal_allocations(self):
        planner_seen = self.get("planRoute/map_open") is not None
        met = planner_seen and self.search_seen > 0 and not self.planner_other and \
            not self.planner_repeat and not self.search_other
        lines = ["### No allocation inside a search except the heap's doubling and the log's "
                 "nodes: **%s**" % ("met" if met else "missed"), ""]
        if self.planner_other or self.planner_repeat:
            lines.append("planRoute allocated other than heap arrays: %s; on repeat: %s." %
                         (", ".join(self.planner_other) or "none",
                          ", ".join(self.planner_repeat) or "none"))
        elif planner_seen:
            lines.append("planRoute allocates only when its static open list doubles (on the "
                         "first planning that needs more room than any before) and nothing "
                         "on a repeated planning.")
        if self.search_other:
            lines.append("searchGrid allocated other than heap arrays and log nodes: %s." %
                         ", ".join(self.search_other))
        elif self.search_seen:
            lines.append("searchGrid allocates its heap's 1025-slot array (and doublings), one "
                         "node per log record, and nothing else, in every variant and grid.")
        if not planner_seen or not self.search_seen:
            lines.append("Not every search was measured.")
        lines.append("")
        self.goals.append(("No allocation in a search but heap doubling and log nodes",
                           "met" if met else "missed"))
        return lines

    def write(self, machine, errors):
        body = self.out
        self.out = []
        goal_lines = (self.goal_heap() + self.goal_planner() + self.goal_frames() +
                      self.goal_flat() + self.goal_allocations())
        header = ["# Performance", "",
                  "Generated by `scripts/bench` from one run: it builds the `release` preset, "
                  "runs every program in `bench/` with `--benchmark_repetitions=5`, a program's "
                  "repetitions in random interleaved order (so that a slow spell of the machine "
                  "falls on all its benchmarks alike and the ratios between them stay fair), and "
                  "reports the median of the five. Inputs are fixed (seeded generators), so a rerun on "
                  "the same machine measures the same work. This file is the reference output; "
                  "compare a new run with it on the same machine only. Before any benchmark runs, "
                  "`scripts/check-sift-code` reads the release build's machine code of `planRoute` "
                  "and `searchGrid` and fails the run when the open list's two-level sift has a "
                  "jump on its data inside its loop (it had none in this run).", "",
                  "Machine: " + machine, ""]
        if errors:
            header += ["## Errors", "", "These benchmarks failed and are missing below:", ""]
            header += ["- " + e for e in errors] + [""]
        summary = ["## Goals", "", table(["goal", "verdict"], self.goals), ""]
        return "\n".join(header + summary + body + ["## Goals in detail", ""] + goal_lines) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    results_dir, build_dir, output = sys.argv[1:]
    medians, contexts, errors = load_results(results_dir)
    first_ctx = next(iter(contexts.values()), {})
    date = first_ctx.get("date") or datetime.datetime.now().replace(microsecond=0).isoformat()
    flags = build_flags(build_dir)
    caches = ", ".join("L%d %s %s" % (c["level"], c["type"].lower(), size_text(c["size"]))
                       for c in first_ctx.get("caches", []) if c.get("type") != "Instruction")
    machine = ("%s, %d logical cores at %s MHz (%s); %s; %s build with %s; %s. Google "
               "Benchmark is Debian's package, whose library reports itself as a %s build: "
               "that concerns the harness, not the code measured. Load average when the "
               "programs started (other work on the machine adds noise): %s." % (
                   cpu_model(), os.cpu_count() or 0, first_ctx.get("mhz_per_cpu", "?"),
                   caches or "caches unknown", compiler_version(build_dir),
                   flags.get("CMAKE_BUILD_TYPE", "?"), flags.get("CMAKE_CXX_FLAGS_RELEASE", "?"),
                   date, first_ctx.get("library_build_type", "?"), load_averages(contexts)))

    report = Report(medians, contexts)
    report.heap_section()
    report.search_section()
    report.planner_section()
    report.scaling_section()
    report.allocation_section()
    report.frame_section()
    report.cost_check_section()
    text = report.write(machine, errors)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)
    if errors:
        sys.stderr.write("report.py: %d benchmark(s) failed; see %s\n" % (len(errors), output))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
