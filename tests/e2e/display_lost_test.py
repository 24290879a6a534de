"""Each program ends on its own when its display goes away: Xlib ends the process, and the
program must not then hang on the dead connection."""

import os
import tempfile

import e2e_support as support

CAPTIONS = {
    "simple_heuristic_demo": "Simple Heuristic Pathfinding Graphical Demonstration",
    "complex_heuristic_demo": "Complex Heuristic Pathfinding Graphical Demonstration",
    "astar_demo": "A* Pathfinding Graphical Demonstration",
    "stealth_demo": "Stealth Game Demonstration",
}
# Xlib notices at the next request, which the loop makes every frame.
EXIT_TIMEOUT = 10.0


def run(args):
    checks = support.Checks(args.artefacts)
    with tempfile.TemporaryDirectory(prefix="pathdemo-e2e-") as scratch:
        for program in args.programs:
            name = os.path.basename(program)
            work = support.copy_run_folder(args.run_dir, scratch, name)
            with support.XServer() as server, support.Program(server, [program], work) as run:
                run.find_window(CAPTIONS[name])
                server.stop()
                try:
                    status = run.wait_exit(EXIT_TIMEOUT)
                except support.TestFailure as failure:
                    checks.expect(False, "%s after its display went away: %s" % (name, failure))
                    continue
                checks.expect(status != 0, "%s ended with status 0 without its display" % name)
                print("%s: ended with status %d once its display went away" % (name, status))
    return checks.finish()


if __name__ == "__main__":
    arguments = support.parse_common_arguments(
        __doc__, lambda parser: parser.add_argument("--programs", nargs="+", required=True))
    support.main_wrapper(lambda: run(arguments))
