"""The installed launchers against unlucky and hostile data folders, each program started
headless on SDL's dummy video driver: many starts at once, links, FIFOs and folders planted
under an asset's name, folders of others or open to others, a read-only home and a relative
XDG_DATA_HOME, a data folder with a name too long, a full one; and the explorer's file options
taken from the folder it is started in. Run as root, the launchers run as nobody, so that
permissions hold."""

import os
import shutil
import stat
import subprocess
import tempfile

import e2e_support as support

PROGRAMS = ("simple_heuristic_demo", "complex_heuristic_demo", "astar_demo", "stealth_demo",
            "search_explorer")
# The programs that save nothing unless asked, so they start without a data folder.
SAVE_NOTHING = ("simple_heuristic_demo", "complex_heuristic_demo", "astar_demo",
                "search_explorer")
ASSETS = ("arial.ttf", "gbup.bmp", "gbdown.bmp", "boxblack.bmp", "boxgreen.bmp",
          "boxblue.bmp", "boxwall.bmp", "start.bmp", "goal.bmp")
CONCURRENT_STARTS = 12
ROUNDS = 5
NOBODY = 65534
# Only bounds how long a broken start can keep the test waiting.
START_TIMEOUT = 60.0


class Installed:
    """The build installed in a scratch prefix, its launchers run as an ordinary user."""

    def __init__(self, scratch, cmake, build_dir):
        self.scratch = scratch
        self.prefix = os.path.join(scratch, "prefix")
        result = subprocess.run([cmake, "--install", build_dir, "--prefix", self.prefix],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            raise support.TestFailure("cmake --install failed:\n" + result.stdout)
        self.as_nobody = os.getuid() == 0
        os.chmod(scratch, 0o755)
        self.count = 0

    def folder(self, mode=0o755):
        """A fresh folder of the launchers' user."""
        self.count += 1
        path = os.path.join(self.scratch, "f%d" % self.count)
        os.mkdir(path)
        self.own(path)
        os.chmod(path, mode)
        return path

    def own(self, path):
        if self.as_nobody:
            os.lchown(path, NOBODY, NOBODY)

    def argv(self, program, args=()):
        argv = [os.path.join(self.prefix, "bin", program)] + list(args)
        if self.as_nobody:
            argv = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY,
                    "--clear-groups", "--"] + argv
        return argv

    def start(self, program, env, cwd, wrapper=()):
        env = dict(env, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        return support.start_headless(list(wrapper) + self.argv(program), env, cwd)

    def run(self, program, env, cwd, wrapper=()):
        """Starts the program and ends it: (whether it started, exit status, output)."""
        return support.stop_started(self.start(program, env, cwd, wrapper), program,
                                    START_TIMEOUT)

    def call(self, program, args, env, cwd):
        """Runs a program that ends by itself: its exit status, output and errors as bytes."""
        return subprocess.run(self.argv(program, args), cwd=cwd, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=START_TIMEOUT)

    def write(self, folder, name, text):
        """A file of the launchers' user, in folders of its own made as needed."""
        path = os.path.join(folder, name)
        parent = os.path.dirname(path)
        if not os.path.isdir(parent):
            os.makedirs(parent)
            self.own(parent)
        with open(path, "w") as out:
            out.write(text)
        self.own(path)
        return path


def base_env(home):
    env = {key: value for key, value in os.environ.items()
           if key not in ("PATHDEMO_HOME", "XDG_DATA_HOME")}
    env["HOME"] = home
    return env


def same_bytes(a, b):
    with open(a, "rb") as x, open(b, "rb") as y:
        return x.read() == y.read()


def check_concurrent_starts(checks, installed):
    """Many starts at once into one data folder whose copies are all stale: each start sees
    whole assets."""
    data = installed.folder()
    env = dict(base_env(installed.folder()), PATHDEMO_HOME=data)
    programs = [SAVE_NOTHING[i % len(SAVE_NOTHING)] for i in range(CONCURRENT_STARTS)]
    for round_number in range(1, ROUNDS + 1):
        # Copies that differ from the installed assets, so that every launcher copies anew.
        for asset in ASSETS:
            path = os.path.join(data, asset)
            if os.path.exists(path):
                with open(path, "r+b") as copy:
                    copy.truncate(os.path.getsize(path) // 2)
        processes = [(program, installed.start(program, env, data)) for program in programs]
        for program, process in processes:
            started, status, output = support.stop_started(process, program, START_TIMEOUT)
            checks.expect(started and status == 0 and output == "",
                          "round %d: %s started with %d others at once: started %s, exit "
                          "status %s, output %r" % (round_number, program,
                                                    CONCURRENT_STARTS - 1, started, status,
                                                    output))
    for asset in ASSETS:
        checks.expect(same_bytes(os.path.join(data, asset),
                                 os.path.join(installed.prefix, "share", "pathdemo", asset)),
                      "after the starts at once the copy of %s is not the asset" % asset)
    checks.equal(sorted(name for name in os.listdir(data) if name.startswith(".")), [],
                 "temporary files left in the data folder")


def check_unchanged_copies(checks, installed):
    """A copy equal to its asset is left as it is: the launcher rewrites nothing a program
    started just before it may be reading."""
    data = installed.folder()
    env = dict(base_env(installed.folder()), PATHDEMO_HOME=data)
    installed.run("astar_demo", env, data)
    before = {asset: os.stat(os.path.join(data, asset)).st_ino for asset in ASSETS}
    started, status, output = installed.run("astar_demo", env, data)
    checks.expect(started and status == 0, "astar_demo did not start again: %r" % output)
    after = {asset: os.stat(os.path.join(data, asset)).st_ino for asset in ASSETS}
    checks.equal(after, before, "the copies' inodes after a second start")


def plant_link(installed, data, asset):
    victim = os.path.join(installed.folder(), "notes.txt")
    with open(victim, "w") as out:
        out.write("the victim's notes\n")
    installed.own(victim)
    os.symlink(victim, os.path.join(data, asset))
    installed.own(os.path.join(data, asset))
    return lambda: open(victim, "rb").read() == b"the victim's notes\n"


def plant_fifo(installed, data, asset):
    os.mkfifo(os.path.join(data, asset))
    installed.own(os.path.join(data, asset))
    return lambda: True


# What stands under an asset's name in the data folder: the launcher replaces it with a
# regular copy, and what it pointed to is left alone.
PLANTED = (
    ("a link to another file", "gbup.bmp", plant_link),
    ("a FIFO", "start.bmp", plant_fifo),
)


def check_planted(checks, installed):
    for what, asset, plant in PLANTED:
        data = installed.folder()
        untouched = plant(installed, data, asset)
        env = dict(base_env(installed.folder()), PATHDEMO_HOME=data)
        started, status, output = installed.run("astar_demo", env, data)
        checks.expect(started and status == 0 and output == "",
                      "with %s as %s astar_demo: started %s, exit status %s, output %r"
                      % (what, asset, started, status, output))
        path = os.path.join(data, asset)
        mode = os.lstat(path).st_mode
        checks.expect(stat.S_ISREG(mode) and same_bytes(
            path, os.path.join(installed.prefix, "share", "pathdemo", asset)),
            "%s as %s was not replaced by a copy of the asset" % (what, asset))
        checks.expect(untouched(), "the launcher wrote through %s as %s" % (what, asset))


def refused_not_own(installed):
    # The root folder is not the launchers' user's, nor writable by it.
    return "/"


def refused_open_to_others(installed):
    return installed.folder(0o777)


def refused_folder_in_the_way(installed):
    data = installed.folder()
    os.mkdir(os.path.join(data, "goal.bmp"))
    installed.own(os.path.join(data, "goal.bmp"))
    return data


# Data folders the launchers refuse with one line naming the program, the folder (or what is in
# the way in it) and PATHDEMO_HOME: (what, the folder, the line's words).
REFUSED = (
    ("a folder of another user", refused_not_own, ("it is not yours",)),
    ("a folder others may write", refused_open_to_others, ("others may write",)),
    ("a folder under an asset's name", refused_folder_in_the_way,
     ("goal.bmp", "a folder has its name")),
)


def check_refused(checks, installed):
    for what, make, words in REFUSED:
        data = make(installed)
        env = dict(base_env(installed.folder()), PATHDEMO_HOME=data)
        for program in PROGRAMS:
            started, status, output = installed.run(program, env, installed.scratch)
            lines = output.splitlines()
            checks.expect(not started and status == 1 and len(lines) == 1 and
                          lines[0].startswith(program + ": ") and data in lines[0] and
                          "PATHDEMO_HOME" in lines[0] and all(w in lines[0] for w in words),
                          "%s with %s as its data folder: started %s, exit status %s, output "
                          "%r" % (program, what, started, status, output))


def home_read_only(installed):
    return {"HOME": installed.folder(0o555)}


def home_missing(installed):
    return {"HOME": os.path.join(installed.folder(0o555), "gone")}


def home_unset(installed):
    return {}


# Homes where no data folder can be made: the programs that save nothing start anyway in the
# installed assets; stealth_demo says where it cannot keep its map and how to choose another.
NO_DATA_FOLDER = (
    ("a read-only home", home_read_only),
    ("a home that cannot be made", home_missing),
    ("no home", home_unset),
)


def check_no_data_folder(checks, installed):
    for what, make in NO_DATA_FOLDER:
        env = base_env("")
        del env["HOME"]
        env.update(make(installed))
        cwd = installed.folder()
        for program in PROGRAMS:
            started, status, output = installed.run(program, env, cwd)
            if program in SAVE_NOTHING:
                checks.expect(started and status == 0 and output == "",
                              "%s with %s: started %s, exit status %s, output %r"
                              % (program, what, started, status, output))
                continue
            lines = output.splitlines()
            place = os.path.join(env.get("HOME", ""), ".local/share/pathdemo")
            checks.expect(not started and status == 1 and len(lines) == 1 and
                          lines[0].startswith(program + ": cannot keep its map in ") and
                          ("HOME" not in env or place in lines[0]) and
                          "PATHDEMO_HOME" in lines[0],
                          "%s with %s: started %s, exit status %s, output %r"
                          % (program, what, started, status, output))
        checks.equal(os.listdir(cwd), [], "files made where the launchers started with " + what)


def check_relative_xdg(checks, installed):
    """A relative XDG_DATA_HOME is ignored: the data folder is the one below HOME."""
    home = installed.folder()
    cwd = installed.folder()
    env = dict(base_env(home), XDG_DATA_HOME="data")
    started, status, output = installed.run("astar_demo", env, cwd)
    checks.expect(started and status == 0, "astar_demo with a relative XDG_DATA_HOME: %r"
                  % output)
    checks.expect(os.path.isfile(os.path.join(home, ".local/share/pathdemo/gbup.bmp")),
                  "with a relative XDG_DATA_HOME the assets are not in HOME's data folder")
    checks.equal(os.listdir(cwd), [], "files made where the launcher started with a relative "
                 "XDG_DATA_HOME")


def shown(path):
    r"""A folder as the launchers' lines show it: printable ASCII as it is, a backslash doubled,
    every other byte as \xNN, cut after 200 bytes with its length."""
    raw = os.fsencode(path)
    text = "".join("\\\\" if b == 0x5c else chr(b) if 0x20 <= b < 0x7f else "\\x%02x" % b
                   for b in raw[:200])
    if len(raw) > 200:
        return "'%s...' (%d bytes)" % (text, len(raw))
    return "'%s'" % text


def data_long_name(installed):
    path = installed.folder()
    while len(os.fsencode(path)) < 4236:
        path = os.path.join(path, "d" * min(200, 4236 - len(os.fsencode(path)) - 1))
    return path, ()


def data_is_a_file(installed):
    return installed.write(installed.folder(), "notes\x1b[31m\n.txt", "the user's notes\n"), ()


def data_below_a_file(installed):
    return os.path.join(installed.write(installed.folder(), "notes.txt", "notes\n"), "sub"), ()


def data_full(installed):
    """A folder on a file system of its own, too small for the font, mounted only in the
    launcher's own mount namespace."""
    path = installed.folder()
    mount = ('mount -t tmpfs -o size=64k,uid=%d,gid=%d,mode=0755 pathdemo-full "$0" && '
             'exec "$@"' % (NOBODY, NOBODY))
    return path, ("unshare", "--mount", "--propagation", "private", "sh", "-c", mount, path)


# Data folders the system will not let the launchers use: the programs that save nothing start
# in the installed assets with one short line naming the program, the folder and the reason;
# stealth_demo stops with one such line. (what, the folder and a wrapper for the launcher, the
# reason, whether it needs root.)
FALLBACK = (
    ("a name of 4236 bytes", data_long_name, "File name too long", False),
    ("a file with an escape and a newline in its name", data_is_a_file, "File exists", False),
    ("a folder below a file", data_below_a_file, "Not a directory", False),
    ("a full folder", data_full, "No space left on device", True),
)


def private_mounts_work():
    """Whether this system lets a process mount in a namespace of its own: not where / is no
    mount point of its own (a chroot), nor in some containers."""
    probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return probe.returncode == 0


def check_fallback(checks, installed):
    for what, make, reason, needs_root in FALLBACK:
        if needs_root and not installed.as_nobody:
            print("not checked without root: a data folder that is %s" % what)
            continue
        if needs_root and not private_mounts_work():
            print("not checked without private mounts: a data folder that is %s" % what)
            continue
        data, wrapper = make(installed)
        env = dict(base_env(installed.folder()), PATHDEMO_HOME=data)
        for program in PROGRAMS:
            started, status, output = installed.run(program, env, installed.scratch, wrapper)
            lines = output.splitlines()
            line = lines[0] if lines else ""
            saves_nothing = program in SAVE_NOTHING
            checks.expect(started == saves_nothing and status == (0 if saves_nothing else 1) and
                          len(lines) == 1 and line.startswith(program + ": ") and
                          shown(data) in line and reason in line and len(line) < 400,
                          "%s with %s as its data folder: started %s, exit status %s, output %r"
                          % (program, what, started, status, output[:1000]))


ROOM = ("." * 32 + "\n") * 20 + "start 0 0\ngoal 3 0\n"
MAZE = "type octile\nheight 3\nwidth 3\nmap\n...\n.@.\n...\n"
MAZE_SCENARIOS = "version 1\n0\tmaze.map\t3\t3\t0\t0\t2\t0\t2\n"

# The explorer's every file option, relative and -, through its launcher from a folder of the
# user's: (arguments, what its output holds, the files it writes there).
EXPLORER_FILES = (
    (["--grid", "room.txt", "--export", "trace.json"], b"", ["trace.json"]),
    (["--grid", "sub/room.txt", "--png", "sub/step.png", "--step", "2"], b"", ["sub/step.png"]),
    (["--grid", "room.txt", "--export", "-"], b'{"key": "astar"', []),
    (["--grid", "room.txt", "--png", "-"], b"\x89PNG\r\n", []),
    (["--grid", "sub/room.txt", "--link"], b"#lesson=1&grid=", []),
    (["--scen", "maps/maze.map.scen"], b"1 of 1 scenarios match", []),
    (["--scen", "maps/maze.map.scen", "--grid", "maps/maze.map"], b"1 of 1 scenarios match",
     []),
)


def check_explorer_files(checks, installed):
    data = installed.folder()
    env = dict(base_env(installed.folder()), PATHDEMO_HOME=data)
    copies = set(os.listdir(os.path.join(installed.prefix, "share", "pathdemo")))
    for args in EXPLORER_FILES:
        args, output, written = args
        work = installed.folder()
        for name, text in (("room.txt", ROOM), ("sub/room.txt", ROOM),
                           ("maps/maze.map", MAZE), ("maps/maze.map.scen", MAZE_SCENARIOS)):
            installed.write(work, name, text)
        result = installed.call("search_explorer", args, env, work)
        command = "search_explorer " + " ".join(args)
        checks.expect(result.returncode == 0 and output in result.stdout,
                      "%s: exit status %s, output %r, errors %r" % (
                          command, result.returncode, result.stdout[:200], result.stderr[:500]))
        for name in written:
            checks.expect(os.path.isfile(os.path.join(work, name)),
                          "%s wrote no %s where it was started" % (command, name))
        checks.expect(not os.path.exists(os.path.join(work, "-")),
                      "%s wrote a file named - where it was started" % command)
        checks.equal(sorted(set(os.listdir(data)) - copies), [],
                     "files %s wrote in the data folder" % command)


def run(args):
    checks = support.Checks(args.artefacts)
    scratch = tempfile.mkdtemp(prefix="pathdemo-launcher-")
    try:
        installed = Installed(scratch, args.cmake, args.build_dir)
        check_concurrent_starts(checks, installed)
        check_unchanged_copies(checks, installed)
        check_planted(checks, installed)
        check_refused(checks, installed)
        check_no_data_folder(checks, installed)
        check_relative_xdg(checks, installed)
        check_fallback(checks, installed)
        check_explorer_files(checks, installed)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return checks.finish()


def main():
    def extra(parser):
        parser.add_argument("--cmake", required=True)
        parser.add_argument("--build-dir", required=True)
    args = support.parse_common_arguments(__doc__, extra, needs_run_dir=False)
    support.main_wrapper(lambda: run(args))


if __name__ == "__main__":
    main()
