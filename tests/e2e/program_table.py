"""The table of the programs (programs.ini at the top of the tree) as the tests and the scripts
read it: each program's caption, window size and kind, in the table's order."""

import configparser
import os

TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))), "programs.ini")


def _read():
    parser = configparser.ConfigParser(delimiters=("=",), comment_prefixes=("#",),
                                       interpolation=None, empty_lines_in_values=False)
    parser.optionxform = str
    with open(TABLE, encoding="utf-8") as stream:
        parser.read_file(stream)
    return parser


_TABLE = _read()
PROGRAMS = tuple(_TABLE.sections())


def field(program, name):
    return _TABLE[program][name]


def caption(program):
    return field(program, "caption")


def window(program):
    """(width, height) of the program's window."""
    width, height = field(program, "window").split("x")
    return int(width), int(height)


def of_kind(kind):
    return tuple(program for program in PROGRAMS if field(program, "kind") == kind)


CAPTIONS = {program: caption(program) for program in PROGRAMS}
