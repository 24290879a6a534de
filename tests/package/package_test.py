"""The Debian package: scripts/package builds it, and what it holds, its control data and what
Debian's checkers (lintian, desktop-file-validate, appstreamcli, man) say of it are as a user's
package manager and desktop need them. The unpacked tree is then started as an installed copy
would be, each launcher on SDL's dummy video driver."""

import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e_support as support  # noqa: E402  (the shared Checks and headless starts)

ID_PREFIX = "org.pathdemo."
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
BITMAPS = ("gbup.bmp", "gbdown.bmp", "boxblack.bmp", "boxgreen.bmp", "boxblue.bmp",
           "boxwall.bmp", "start.bmp", "goal.bmp")
ASSET_DIR = "usr/share/pathdemo"
FONT_LINK = ASSET_DIR + "/arial.ttf"
# Packages the programs need that no library link tells dpkg-shlibdeps of, or that it would
# satisfy with another implementation (with the font's package, which differs by release); and
# libraries it must have found by itself.
NAMED_DEPENDENCIES = ("libsdl1.2-compat-shim",)
COMPUTED_DEPENDENCIES = ("libc6", "libstdc++6", "libsdl-ttf2.0-0")
MAP_BYTES = 180000
# The main categories a desktop menu entry may name (freedesktop.org's menu rules).
MAIN_CATEGORIES = ("AudioVideo", "Audio", "Video", "Development", "Education", "Game",
                   "Graphics", "Network", "Office", "Science", "Settings", "System", "Utility")
STARTUP_TIMEOUT = 15.0


def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          **kwargs)


def expected_files(programs):
    """Every file and link of the package, each with the mode it must have."""
    files = {}
    for program in programs:
        files["usr/bin/" + program] = 0o755
        files["usr/libexec/pathdemo/" + program] = 0o755
        files["usr/share/applications/%s%s.desktop" % (ID_PREFIX, program)] = 0o644
        files["usr/share/man/man1/%s.1.gz" % program] = 0o644
        for size in ICON_SIZES:
            files["usr/share/icons/hicolor/%dx%d/apps/%s%s.png" % (size, size, ID_PREFIX,
                                                                   program)] = 0o644
    for bitmap in BITMAPS:
        files[ASSET_DIR + "/" + bitmap] = 0o644
    files[FONT_LINK] = 0o777
    files["usr/share/metainfo/%sdemos.metainfo.xml" % ID_PREFIX] = 0o644
    files["usr/share/doc/pathdemo/copyright"] = 0o644
    files["usr/share/doc/pathdemo/changelog.gz"] = 0o644
    return files


def package_entries(deb):
    """path -> (mode, owner, link target or None) from the package's data archive."""
    listing = run(["dpkg-deb", "--contents", deb])
    if listing.returncode != 0:
        raise support.TestFailure("dpkg-deb --contents failed:\n" + listing.stdout)
    entries = {}
    for line in listing.stdout.splitlines():
        # drwxr-xr-x root/root 0 2026-12-21 00:40 ./usr/bin/  [-> target]
        fields = line.split(None, 5)
        path, _, target = fields[5].partition(" -> ")
        entries[path[2:].rstrip("/")] = (fields[0], fields[1], target or None)
    return entries


def mode_bits(permissions):
    bits = 0
    for i, ch in enumerate(permissions[1:10]):
        if ch != "-":
            bits |= 1 << (8 - i)
    return bits


def parse_depends(text):
    """Depends field -> {package: version constraint or ''}, alternatives included."""
    result = {}
    for alternative in re.split(r"[,|]", text):
        match = re.match(r"\s*([a-z0-9.+-]+)\s*(?:\(([^)]*)\))?", alternative)
        if match:
            result[match.group(1)] = match.group(2) or ""
    return result


def check_control(checks, deb, version, font_package):
    def field(name):
        return run(["dpkg-deb", "--field", deb, name]).stdout.strip()

    architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
    checks.equal(os.path.basename(deb), "pathdemo_%s_%s.deb" % (version, architecture),
                 "package file name")
    for name, expected in (("Package", "pathdemo"), ("Version", version),
                           ("Architecture", architecture), ("Section", "education"),
                           ("Priority", "optional")):
        checks.equal(field(name), expected, "control field " + name)
    checks.expect(re.search(r"<[^@\s]+@[^@\s]+>", field("Maintainer")),
                  "the Maintainer has no mail address: %r" % field("Maintainer"))
    description = field("Description").splitlines()
    checks.expect(len(description) > 1 and description[0].strip(),
                  "the Description lacks a synopsis or a long text")

    depends = parse_depends(field("Depends"))
    for package in (font_package,) + NAMED_DEPENDENCIES + COMPUTED_DEPENDENCIES:
        checks.expect(package in depends, "Depends lacks %s: %r" % (package, depends))
    # dpkg-shlibdeps gives every library the least version the programs need; a list typed
    # by hand would not.
    for package in COMPUTED_DEPENDENCIES:
        if package in depends and package != "libsdl-ttf2.0-0":
            checks.expect(depends[package].startswith(">="),
                          "%s carries no version, so it was not computed" % package)
    # No maintainer scripts: removing the package then leaves nothing behind.
    with tempfile.TemporaryDirectory() as scratch:
        run(["dpkg-deb", "--control", deb, scratch])
        checks.equal(sorted(os.listdir(scratch)), ["control", "md5sums"],
                     "control archive members")


def check_contents(checks, entries, programs, font):
    expected = expected_files(programs)
    files = {path: entry for path, entry in entries.items() if not entry[0].startswith("d")}
    for path in sorted(set(expected) - set(files)):
        checks.expect(False, "the package lacks " + path)
    for path in sorted(set(files) - set(expected)):
        checks.expect(False, "the package holds an unexpected " + path)
    for path, (permissions, owner, _) in sorted(entries.items()):
        checks.equal(owner, "root/root", "owner of " + path)
        if permissions.startswith("d"):
            checks.equal(mode_bits(permissions), 0o755, "mode of the folder " + path)
        elif path in expected:
            checks.equal(mode_bits(permissions), expected[path], "mode of " + path)

    # The font is the system's own, by a relative link, and the same file the build used.
    if FONT_LINK in entries:
        target = entries[FONT_LINK][2]
        checks.expect(target is not None and not target.startswith("/"),
                      "arial.ttf is not a relative link: %r" % target)
        if target:
            resolved = os.path.normpath(os.path.join("/", ASSET_DIR, target))
            checks.equal(resolved, font, "the file arial.ttf links to")


def check_tree(checks, root, programs, run_dir, version, font_package):
    """The unpacked files: same bitmaps as the build's, and valid entries, metainfo, pages."""
    for bitmap in BITMAPS:
        packaged = os.path.join(root, ASSET_DIR, bitmap)
        with open(packaged, "rb") as a, open(os.path.join(run_dir, bitmap), "rb") as b:
            checks.expect(a.read() == b.read(), "%s differs from the build's" % bitmap)
    for program in programs:
        path = os.path.join(root, "usr/libexec/pathdemo", program)
        described = run(["file", "-b", path]).stdout
        checks.expect("ELF" in described and ", stripped" in described,
                      "%s is not a stripped program: %s" % (program, described.strip()))
        with open(os.path.join(root, "usr/bin", program), "rb") as launcher:
            checks.expect(launcher.read(10).startswith(b"#!/bin/sh"),
                          "usr/bin/%s is not a shell launcher" % program)

    desktop_ids = []
    for program in programs:
        name = "%s%s.desktop" % (ID_PREFIX, program)
        desktop_ids.append(name)
        path = os.path.join(root, "usr/share/applications", name)
        result = run(["desktop-file-validate", path])
        complaints = [line for line in result.stdout.splitlines() if ": hint: " not in line]
        checks.expect(result.returncode == 0 and not complaints,
                      "desktop-file-validate on %s:\n%s" % (name, result.stdout))
        with open(path, encoding="utf-8") as f:
            keys = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
        checks.equal(keys.get("Exec"), program, "Exec of " + name)
        checks.equal(keys.get("Icon"), ID_PREFIX + program, "Icon of " + name)
        # SDL names the window's class after the program; the desktop finds the entry by it.
        checks.equal(keys.get("StartupWMClass"), program, "StartupWMClass of " + name)
        # One main category, so that a menu lists the program once, and the one it belongs to
        # within it.
        categories = [c for c in keys.get("Categories", "").split(";") if c]
        main = [c for c in categories if c in MAIN_CATEGORIES]
        checks.equal(main, ["Education"], "main categories of " + name)
        checks.expect("ComputerScience" in categories,
                      "%s is not in ComputerScience: %r" % (name, categories))
        for key in ("Name", "Comment"):
            checks.expect(keys.get(key), "%s has no %s" % (name, key))

    metainfo = os.path.join(root, "usr/share/metainfo/%sdemos.metainfo.xml" % ID_PREFIX)
    # Errors and warnings fail, but for the homepage that newer releases ask for: the project
    # has none to name.
    result = run(["appstreamcli", "validate", "--no-net", metainfo])
    problems = [line for line in result.stdout.splitlines()
                if re.match(r"[EW]: ", line) and not line.endswith(": url-homepage-missing")]
    checks.expect(not problems and (result.returncode == 0 or "Validation failed" in result.stdout),
                  "appstreamcli validate:\n" + result.stdout)
    with open(metainfo, encoding="utf-8") as f:
        launchables = re.findall(r'<launchable type="desktop-id">([^<]*)</launchable>', f.read())
    checks.equal(launchables, desktop_ids, "the metainfo's launchables")

    for program in programs:
        page = os.path.join(root, "usr/share/man/man1/%s.1.gz" % program)
        result = subprocess.run(["man", "--warnings", "-l", page], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True,
                                env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        checks.expect(result.returncode == 0 and not result.stderr.strip(),
                      "man warns of %s.1:\n%s" % (program, result.stderr))
        with gzip.open(page, "rt", encoding="utf-8") as f:
            text = f.read()
        for needed in (".SH CONTROLS", ".SH FILES", ".SH ENVIRONMENT", "PATHDEMO_HOME",
                       "XDG_DATA_HOME", "SDL_VIDEODRIVER"):
            checks.expect(needed in text, "the page of %s lacks %s" % (program, needed))
        # The page describes every option the program's usage names.
        usage = run([os.path.join(root, "usr/libexec/pathdemo", program), "--help"]).stdout
        described = text.replace("\\-", "-")
        for option in sorted(set(re.findall(r"--[a-z][a-z-]*", usage))):
            checks.expect(option in described, "the page of %s lacks %s" % (program, option))

    # Debian reads these gzip files for their contents only: no name, no time in them.
    changelog = os.path.join(root, "usr/share/doc/pathdemo/changelog.gz")
    with open(changelog, "rb") as f:
        header = f.read(10)
    checks.expect(header[3] == 0 and header[4:8] == b"\0\0\0\0",
                  "changelog.gz carries a file name or a time stamp")
    with gzip.open(changelog, "rt", encoding="utf-8") as f:
        first = f.readline()
    checks.expect(first.startswith("pathdemo (%s) " % version),
                  "the changelog's latest entry is not for version %s: %r" % (version, first))
    with open(os.path.join(root, "usr/share/doc/pathdemo/copyright"), encoding="utf-8") as f:
        copyright_text = f.read()
    for needed in ("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
                   "License: Expat", font_package, "/usr/share/doc/%s/copyright" % font_package,
                   "Open Font License"):
        checks.expect(needed in copyright_text, "the copyright file lacks %r" % needed)


def check_launchers(checks, root, programs, font):
    """The unpacked tree run as installed: each launcher starts its program headless in the
    data folder, and stealth_demo keeps its map there."""
    # The link's target, as the font's own package would put it beside ours.
    font_in_tree = os.path.join(root, font.lstrip("/"))
    os.makedirs(os.path.dirname(font_in_tree), exist_ok=True)
    shutil.copyfile(font, font_in_tree)
    home = os.path.join(root, "home")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               XDG_DATA_HOME=os.path.join(home, "data"), HOME=home)
    env.pop("PATHDEMO_HOME", None)
    data = os.path.join(home, "data", "pathdemo")
    for program in programs:
        process = support.start_headless([os.path.join(root, "usr/bin", program)], env, root)
        started, status, output = support.stop_started(process, program, STARTUP_TIMEOUT)
        checks.expect(started, "%s did not start: %s" % (program, output))
        checks.equal(status, 0, "exit status of %s after SIGTERM" % program)
        checks.equal(output, "", "output of " + program)
    with open(os.path.join(data, "arial.ttf"), "rb") as a, open(font, "rb") as b:
        checks.expect(a.read() == b.read(), "the launchers did not copy the system's font")
    if "search_explorer" in programs:
        # Files named on the command line are the caller's, though the program runs elsewhere.
        work = os.path.join(root, "work")
        os.makedirs(work)
        with open(os.path.join(work, "room.txt"), "w") as grid:
            grid.write(("." * 32 + "\n") * 20 + "start 0 0\ngoal 3 0\n")
        result = run([os.path.join(root, "usr/bin/search_explorer"), "--grid", "room.txt",
                      "--export", "trace.json"], cwd=work, env=env)
        checks.equal(result.returncode, 0, "exit status of search_explorer --export with "
                     "relative names (%s)" % result.stdout.strip())
        checks.expect(os.path.isfile(os.path.join(work, "trace.json")) and
                      not os.path.exists(os.path.join(data, "trace.json")),
                      "search_explorer did not write trace.json where it was started from")
        # - is standard output, not a file of that name.
        streamed = subprocess.run([os.path.join(root, "usr/bin/search_explorer"), "--grid",
                                   "room.txt", "--export", "-"], cwd=work, env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        checks.expect(streamed.returncode == 0 and streamed.stdout.startswith(b"{") and
                      not os.path.exists(os.path.join(work, "-")) and
                      not os.path.exists(os.path.join(data, "-")),
                      "search_explorer --export - did not write the trace on standard output: "
                      "exit status %s, errors %r" % (streamed.returncode, streamed.stderr))
    if "stealth_demo" in programs:
        map_path = os.path.join(data, "map")
        checks.expect(os.path.isfile(map_path) and os.path.getsize(map_path) == MAP_BYTES,
                      "stealth_demo kept no %d-byte map in %s" % (MAP_BYTES, data))
        checks.expect(not os.path.exists(os.path.join(root, "map")),
                      "stealth_demo wrote a map where it was started from")


def file_dates(deb):
    """path -> modification time (seconds) of every entry of the package's data archive."""
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE,
                          check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        return {member.name: member.mtime for member in archive.getmembers()}


def check_repeatable(checks, script, out, deb):
    """Packed again from the same build, later, the package has the same bytes: every file is
    dated by the sources, not by the clock."""
    with open(deb, "rb") as stream:
        first = stream.read()
    first_dates = file_dates(deb)
    # A second later, so that a date taken from the clock would differ.
    time.sleep(1.1)
    built = run([script, out])
    if built.returncode != 0:
        raise support.TestFailure("scripts/package failed the second time:\n" + built.stdout)
    with open(deb, "rb") as stream:
        second = stream.read()
    if first != second:
        dates = file_dates(deb)
        redated = ["%s: %s, then %s" % (name, first_dates.get(name), date)
                   for name, date in sorted(dates.items()) if first_dates.get(name) != date]
        checks.expect(False, "the package made again from the same build differs; file "
                      "dates that changed:\n    " + "\n    ".join(redated[:10] or ["none"]))


def main():
    def extra(parser):
        parser.add_argument("--script", required=True, help="scripts/package")
        parser.add_argument("--out", required=True, help="its output folder")
        parser.add_argument("--version", required=True)
        parser.add_argument("--font", required=True, help="the font file the build copies")
        parser.add_argument("--font-package", required=True, help="the Debian package of the font")
        parser.add_argument("--programs", nargs="*", default=[])
    args = support.parse_common_arguments(__doc__, extra)
    # Programs that are not built arrive as empty arguments.
    programs = [p for p in args.programs if p]

    def body():
        checks = support.Checks()
        built = run([args.script, args.out])
        if built.returncode != 0:
            raise support.TestFailure("scripts/package failed:\n" + built.stdout)
        debs = [name for name in os.listdir(args.out) if name.endswith(".deb")]
        if len(debs) != 1:
            raise support.TestFailure("expected one package in %s, found %r" % (args.out, debs))
        deb = os.path.join(args.out, debs[0])

        check_repeatable(checks, args.script, args.out, deb)
        check_control(checks, deb, args.version, args.font_package)
        check_contents(checks, package_entries(deb), programs, args.font)
        lint = run(["lintian", "--fail-on", "error", deb])
        print(lint.stdout)
        errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
        checks.expect(lint.returncode == 0 and not errors, "lintian reports errors:\n" +
                      "\n".join(errors))
        with tempfile.TemporaryDirectory(prefix="pathdemo-deb-") as root:
            unpacked = run(["dpkg-deb", "--extract", deb, root])
            if unpacked.returncode != 0:
                raise support.TestFailure("dpkg-deb --extract failed:\n" + unpacked.stdout)
            check_tree(checks, root, programs, args.run_dir, args.version,
                       args.font_package)
            check_launchers(checks, root, programs, args.font)
        return checks.finish()

    support.main_wrapper(body)


if __name__ == "__main__":
    main()
