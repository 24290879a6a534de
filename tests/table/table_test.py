"""The table of the programs (programs.ini) read three ways: CMake's reader, which makes the
build, the tests' Python module and run.sh must see the same programs with the same fields;
and a table with a fault in it must stop CMake's reader with a message naming the fault."""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import program_table  # noqa: E402

# A small table of one demo and one explorer that CMake reads without complaint.
GOOD = """\
[first_demo]
caption = First Demonstration
window = 800x600
kind = demo
search = variant_first
icon = astar #102030
menu_name = First
generic_name = Demonstration
comment = The first
keywords = one;two words
man_summary = the first
man_description = Its search.
web = on two
    lines.

[second_explorer]
caption = Second
window = 1200x600
kind = explorer
icon = explorer #abcdef
menu_name = Second
generic_name = Explorer
comment = The second
keywords = three
man_summary = the second
web = one line.
"""

# (what is wrong, the change to GOOD, what the message must say)
FAULTS = [
    ("a window without a height", ("window = 800x600", "window = 800"),
     "first_demo's window is not WIDTHxHEIGHT"),
    ("a colour of five digits", ("#102030", "#10203"), "first_demo's icon is not"),
    ("a kind that does not exist", ("kind = explorer", "kind = game"),
     "second_explorer's kind 'game' is not one of demo, stealth, explorer"),
    ("a misspelt field", ("menu_name = First", "menu_nam = First"), ":7: unknown field 'menu_nam'"),
    ("a field missing", ("comment = The second\n", ""), "second_explorer has no comment"),
    ("a demo without its search", ("search = variant_first\n", ""),
     "the demo first_demo needs a search"),
    ("a program named twice", ("[second_explorer]", "[first_demo]"), "first_demo is listed twice"),
    ("a square bracket in a value", ("comment = The first", "comment = The [first"),
     ":9: a square bracket in a value"),
    ("a field before any program", ("[first_demo]\n", "caption = Loose\n[first_demo]\n"),
     ":1: a field before the first [program]"),
    ("a line that is no field", ("man_summary = the first", "man_summary: the first"),
     ":11: cannot read 'man_summary: the first'"),
]


def read_with_cmake(args, table):
    return subprocess.run([args.cmake, "-DPATHDEMO_PROGRAM_TABLE=" + table, "-P", args.dump],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def check_readers_agree(args, failures):
    result = read_with_cmake(args, args.table)
    if result.returncode != 0:
        failures.append("CMake cannot read %s:\n%s" % (args.table, result.stdout))
        return
    lines = result.stdout.splitlines()
    rows = [line.split("|") for line in lines if "|" in line]
    cmake_view = [(row[0], row[1], (int(row[2]), int(row[3])), row[4]) for row in rows]
    python_view = [(name, program_table.caption(name), program_table.window(name),
                    program_table.field(name, "kind")) for name in program_table.PROGRAMS]
    if cmake_view != python_view:
        failures.append("CMake reads %r\nbut the tests read %r" % (cmake_view, python_view))
    demos = [row[0] + ":" + row[5] for row in rows if row[4] == "demo"]
    if ("demos " + ";".join(demos)) not in lines:
        failures.append("the demo programs with their searches are not %r: %r" % (demos, lines))
    # run.sh's list, as its own sed command reads it.
    with open(args.run_sh, encoding="utf-8") as stream:
        sed = next(line for line in stream if "sed -n" in line and "programs.ini" in line)
    expression = sed.split("'")[1]
    listed = subprocess.run(["sed", "-n", expression, args.table], stdout=subprocess.PIPE,
                            text=True, check=True).stdout.split()
    if listed != [row[0] for row in rows]:
        failures.append("run.sh lists %r, CMake %r" % (listed, [row[0] for row in rows]))


def check_faults(args, failures):
    with tempfile.TemporaryDirectory(prefix="pathdemo-table-") as scratch:
        table = os.path.join(scratch, "programs.ini")
        with open(table, "w", encoding="utf-8") as stream:
            stream.write(GOOD)
        good = read_with_cmake(args, table)
        expected = ["first_demo|First Demonstration|800|600|demo|variant_first|astar|#102030",
                    "second_explorer|Second|1200|600|explorer||explorer|#abcdef",
                    "demos first_demo:variant_first"]
        if good.returncode != 0 or good.stdout.splitlines() != expected:
            failures.append("the good table reads as:\n%s" % good.stdout)
        for what, (old, new), message in FAULTS:
            assert old in GOOD, what
            with open(table, "w", encoding="utf-8") as stream:
                stream.write(GOOD.replace(old, new, 1))
            result = read_with_cmake(args, table)
            said = " ".join(result.stdout.split())
            if result.returncode == 0 or message not in said:
                failures.append("%s: status %d, said %r" % (what, result.returncode, said))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--dump", required=True, help="tests/table/dump_table.cmake")
    parser.add_argument("--table", required=True, help="programs.ini")
    parser.add_argument("--run-sh", required=True)
    args = parser.parse_args()
    failures = []
    check_readers_agree(args, failures)
    check_faults(args, failures)
    for failure in failures:
        print("FAILED: " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
