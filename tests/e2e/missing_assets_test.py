"""Programs started where their files are not: each pathfinding demo ends at once with status 1
and one line naming the file it could not read, in an empty folder and with any one of its
assets missing; stealth_demo in an empty folder starts on a blank map and saves it on Escape."""

import os
import shutil
import struct
import tempfile
import time

import e2e_support as support
import stealth_driver as sd

# What start-up reads, in its order: the font, the button images, the cell bitmaps.
ASSETS = ("arial.ttf", "gbup.bmp", "gbdown.bmp", "boxblack.bmp", "boxgreen.bmp",
          "boxblue.bmp", "boxwall.bmp", "start.bmp", "goal.bmp")
# A start-up that fails ends on its own; this is the bound for "at once" on a busy machine.
FAILURE_TIMEOUT = support.DEFAULT_TIMEOUT
# Every record of a blank map: flags 0, pathCost 0.0, no parent, walkable, level 1.0.
BLANK_RECORD = struct.pack("<BB2sfiiB3sf", 0, 0, b"\0\0", 0.0, -1, -1, 1, b"\0\0\0", 1.0)


def expect_failure(server, program, folder, missing, checks):
    name = os.path.basename(program)
    started = time.monotonic()
    with support.Program(server, [program], folder) as run:
        status = run.wait_exit(FAILURE_TIMEOUT)
        elapsed = time.monotonic() - started
        lines = run.stderr_text().splitlines()
    what = "%s without %s" % (name, missing)
    checks.equal(status, 1, "exit status of " + what)
    checks.expect(len(lines) == 1 and ("'%s'" % missing) in lines[0]
                  and lines[0].startswith(name + ": "),
                  "%s should write one line naming '%s', wrote %r" % (what, missing, lines))
    print("%s: ended in %.2f s: %s" % (what, elapsed, lines[0] if lines else ""))


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch, \
            support.XServer() as server:
        # The font is the first file start-up reads.
        for program in args.demos:
            empty = tempfile.mkdtemp(dir=scratch)
            expect_failure(server, program, empty, "arial.ttf", checks)
            checks.equal(os.listdir(empty), [], "files left in the empty folder by %s" % program)

        # Each file in turn, every other one present: the message names the one that is not.
        for asset in ASSETS:
            folder = support.copy_run_folder(args.run_dir, scratch, "without-" + asset)
            os.remove(os.path.join(folder, asset))
            for program in args.demos:
                expect_failure(server, program, folder, asset, checks)
            shutil.rmtree(folder)

        # stealth_demo needs none of the assets and no map: it starts on a blank map.
        empty = tempfile.mkdtemp(dir=scratch)
        with support.Program(server, [args.stealth], empty) as program:
            window = program.find_window(sd.CAPTION)
            sd.StealthDriver(window).place_goal_until_shown((50, 37))
            window.key("Escape")
            checks.equal(program.wait_exit(), 0, "exit status of stealth_demo after Escape")
        map_path = os.path.join(empty, "map")
        checks.expect(os.path.exists(map_path), "stealth_demo saved no map in the empty folder")
        if os.path.exists(map_path):
            with open(map_path, "rb") as stream:
                data = stream.read()
            checks.equal(len(data), sd.MAP_BYTES, "size of the map saved from a blank start")
            checks.expect(data == BLANK_RECORD * (sd.MAP_W * sd.MAP_H),
                          "the map saved from a blank start holds other than blank records")
        checks.equal(sorted(os.listdir(empty)), ["map"], "files stealth_demo left behind")
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--demos", nargs="+", required=True,
                            help="the pathfinding demo programs")
        parser.add_argument("--stealth", required=True, help="the stealth_demo program")
    args = support.parse_common_arguments(__doc__, extra)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
