"""The installed demos: cmake --install into a scratch prefix, then the launchers start the
programs in their own writable folder with the assets copied there, keep stealth_demo's map
there between runs, and work through a symbolic link too."""

import os
import subprocess
import tempfile

import demo_driver
import e2e_support as support
import grid_picture as gp
import program_table
import stealth_driver as sd

PROGRAMS = program_table.PROGRAMS
ASSETS = ("arial.ttf", "gbup.bmp", "gbdown.bmp", "boxblack.bmp", "boxgreen.bmp",
          "boxblue.bmp", "boxwall.bmp", "start.bmp", "goal.bmp")


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch:
        prefix = os.path.join(scratch, "prefix")
        install = subprocess.run([args.cmake, "--install", args.build_dir, "--prefix", prefix],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if install.returncode != 0:
            raise support.TestFailure("cmake --install failed:\n" + install.stdout)
        for name in PROGRAMS:
            launcher = os.path.join(prefix, "bin", name)
            checks.expect(os.access(launcher, os.X_OK), "no launcher %s" % launcher)
            checks.expect(os.access(os.path.join(prefix, "libexec", "pathdemo", name), os.X_OK),
                          "%s is not installed in libexec/pathdemo" % name)
        for asset in ASSETS:
            checks.expect(os.path.exists(os.path.join(prefix, "share", "pathdemo", asset)),
                          "%s is not installed in share/pathdemo" % asset)

        home = os.path.join(scratch, "home")
        env = dict(os.environ, PATHDEMO_HOME=home)
        # The explorer's headless trace through its launcher, its arguments passed on.
        grid = os.path.join(scratch, "grid.txt")
        with open(grid, "w") as out:
            out.write("." * 32 + "\n" + ("." * 32 + "\n") * 19 + "start 0 0\ngoal 3 0\n")
        trace = os.path.join(scratch, "trace.json")
        explorer = subprocess.run([os.path.join(prefix, "bin", "search_explorer"), "--grid", grid,
                                   "--export", trace], env=env, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True)
        checks.equal(explorer.returncode, 0, "exit status of the installed search_explorer "
                     "--export (%s)" % explorer.stdout.strip())
        checks.expect(os.path.exists(trace), "the installed search_explorer wrote no trace")
        with support.XServer() as server:
            # Through a link elsewhere, as when bin/ is linked into a folder on PATH.
            links = os.path.join(scratch, "links")
            os.makedirs(links)
            os.symlink(os.path.join(prefix, "bin", "astar_demo"), os.path.join(links, "astar"))
            with support.Program(server, [os.path.join(links, "astar")], scratch,
                                 env) as program:
                window = program.find_window(demo_driver.CAPTIONS["astar_demo"])
                demo_driver.DemoDriver(window, gp.CellArt(home)).wait_first_frame()
                window.key("Escape")
                checks.equal(program.wait_exit(), 0, "exit status of the installed astar_demo")
            for asset in ASSETS:
                checks.expect(os.path.exists(os.path.join(home, asset)),
                              "the launcher did not copy %s into PATHDEMO_HOME" % asset)

            # stealth_demo keeps its map in that folder, and the launcher leaves it alone.
            stealth = os.path.join(prefix, "bin", "stealth_demo")
            map_path = os.path.join(home, "map")
            for attempt in ("first", "second"):
                with support.Program(server, [stealth], scratch, env) as program:
                    window = program.find_window(sd.CAPTION)
                    driver = sd.StealthDriver(window)
                    if attempt == "first":
                        driver.place_goal_until_shown((5, 5))
                        window.key("d")
                        driver.paint([(7, 7)], 2)
                    else:
                        driver.picture.levels[(7, 7)] = sd.level_of_key(2)
                        driver.shows(driver.picture, "the map saved by the first run")
                    window.key("Escape")
                    checks.equal(program.wait_exit(), 0,
                                 "exit status of the %s installed stealth_demo" % attempt)
                checks.expect(os.path.exists(map_path) and os.path.getsize(map_path)
                              == sd.MAP_BYTES, "no 180000-byte map in PATHDEMO_HOME after the "
                              "%s run" % attempt)
            checks.expect(not os.path.exists(os.path.join(scratch, "map")),
                          "a map was written where the launcher was started from")
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--cmake", required=True)
        parser.add_argument("--build-dir", required=True)
    args = support.parse_common_arguments(__doc__, extra, needs_run_dir=False)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
