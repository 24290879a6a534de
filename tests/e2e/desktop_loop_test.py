"""The loop as a desktop program in a real window: a flood of pointer moves as a fast mouse
makes does not hold back the key behind it; a window that is hidden and shown again shows its
picture again although nothing in it changed; and the video settings the programs choose for
themselves show the very pixels that SDL's defaults show."""

import subprocess
import tempfile
import time

import demo_driver
import e2e_support as support
import grid_picture as gp
import stealth_driver as sd

# A mouse reporting at 250 Hz: one move every 4 ms, 2 s of them.
FLOOD_MOVES = 500
FLOOD_GAP = 0.004
# Settings a user may give that bring back SDL's own choice: rendering through OpenGL.
SDL_DEFAULTS = {"SDL_RENDER_DRIVER": "opengl", "SDL_FRAMEBUFFER_ACCELERATION": "1"}
FIRST_FRAME_TIMEOUT = 60.0
# A small room and a search across it, drawn the same in both runs.
ROOM_WALL = [(6, 0), (6, 1), (6, 2), (6, 3), (6, 4), (5, 4), (4, 4), (3, 4)]
START, GOAL = (1, 1), (5, 3)


def flood_then_key(window, key):
    """The moves and the key in one xdotool command, so that they come as fast as asked."""
    command = []
    for i in range(FLOOD_MOVES):
        command += ["mousemove", "--window", str(window.wid),
                    str(100 + (i * 7) % 600), str(100 + (i * 3) % 400),
                    "sleep", str(FLOOD_GAP)]
    command += ["key", key]
    subprocess.run(["xdotool"] + command, env=window.program.env, check=True,
                   stdout=subprocess.DEVNULL, timeout=60)


def hide_and_show(window):
    """Unmaps and maps the window, which loses what it showed, and gives it the keyboard
    again, which it lost when it was unmapped."""
    for verb in ("windowunmap", "windowmap", "windowfocus"):
        subprocess.run(["xdotool", verb, "--sync", str(window.wid)], env=window.program.env,
                       check=True, stdout=subprocess.DEVNULL, timeout=10)
        time.sleep(0.2)


def demo_session(server, program, folder, art, env=None):
    """Paints the room, runs the search to its end and gives the finished screenshot; then
    checks the flood and the hidden window. Ends the program with Escape."""
    with support.Program(server, [program], folder, env=env) as run:
        window = run.find_window(demo_driver.CAPTIONS["astar_demo"])
        driver = demo_driver.DemoDriver(window, art)
        # SDL's defaults start software OpenGL, which is slow to show a first frame on a
        # busy machine.
        driver.wait_first_frame(FIRST_FRAME_TIMEOUT)
        driver.paint(ROOM_WALL, gp.WALL_BRUSH)
        driver.place("s", START)
        driver.place("g", GOAL)
        driver.press("Faster", 3)
        finished = driver.run_search()

        # The brush swatch shows the 5 (weight 6) once the key is handled, behind the moves.
        flood_then_key(window, "5")
        swatch = gp.SWATCH
        expected = (gp.shade(6),) * 3
        support.wait_until(
            lambda: window.screenshot().getpixel((swatch[0] + 25, swatch[1] + 25)) == expected,
            what="the brush of the key typed after %d pointer moves" % FLOOD_MOVES)
        shown = window.screenshot()

        hide_and_show(window)
        support.wait_until(lambda: window.screenshot().tobytes() == shown.tobytes(),
                           what="the picture again after the window was hidden and shown")
        window.key("Escape")
        status = run.wait_exit()
        return finished, status, run.stderr_text()


def stealth_session(server, program, folder):
    with support.Program(server, [program], folder) as run:
        window = run.find_window(sd.CAPTION)
        driver = sd.StealthDriver(window)
        driver.place_goal_until_shown((60, 30))
        window.key("d")
        driver.paint([(10, 10), (11, 10), (12, 10)], 3)
        flood_then_key(window, "s")
        support.wait_until(lambda: sd.agent_cell(window.screenshot()) is not None,
                           what="the agent placed by the key typed after the pointer moves")
        shown = window.screenshot()
        hide_and_show(window)
        support.wait_until(lambda: window.screenshot().tobytes() == shown.tobytes(),
                           what="the map again after the window was hidden and shown")
        window.key("Escape")
        return run.wait_exit(), run.stderr_text()


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch, \
            support.XServer() as server:
        folder = support.copy_run_folder(args.run_dir, scratch, "demo")
        art = gp.CellArt(folder)
        ours, status, stderr = demo_session(server, args.demo, folder, art)
        checks.equal(status, 0, "exit status of the demo after Escape")
        checks.equal(stderr, "", "standard error of the demo")
        defaults, status, _ = demo_session(server, args.demo, folder, art, SDL_DEFAULTS)
        checks.equal(status, 0, "exit status of the demo on SDL's default settings")
        checks.keep(ours, "our-settings")
        checks.keep(defaults, "sdl-defaults")
        checks.expect(ours.tobytes() == defaults.tobytes(),
                      "the finished search looks different on SDL's default video settings")

        folder = support.copy_run_folder(args.run_dir, scratch, "stealth")
        status, stderr = stealth_session(server, args.stealth, folder)
        checks.equal(status, 0, "exit status of stealth_demo after Escape")
        checks.equal(stderr, "", "standard error of stealth_demo")
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--demo", required=True, help="the astar_demo program")
        parser.add_argument("--stealth", required=True, help="the stealth_demo program")
    args = support.parse_common_arguments(__doc__, extra)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
