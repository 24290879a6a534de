"""Every relative link and picture in the README and the Markdown files under docs/ (and the
other READMEs of the project) names a file that is there, and a link's #part a heading of the
file it names, as the code host makes a heading's anchor; and every picture in docs/ is shown
by one of them, so that none is left behind when a page stops showing it."""

import os
import re
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIPPED_FOLDERS = {".git", "node_modules"}

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
HTML_LINK = re.compile(r"""<(?:a|img|iframe)\b[^>]*?\b(?:href|src)=["']([^"']+)["']""")
FENCE = re.compile(r"^\s*(```|~~~)")
INLINE_CODE = re.compile(r"`+[^`]*`+")


def anchor(heading):
    """A heading's anchor: lower case, punctuation but hyphens dropped, spaces as hyphens."""
    text = INLINE_CODE.sub(lambda m: m.group(0).strip("`"), heading.strip())
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"[^\w\- ]", "", text.lower())
    return text.replace(" ", "-")


def prose_lines(path, blank_code=True):
    """The file's lines outside fenced code and their numbers, inline code blanked unless
    asked to keep it (a heading's anchor keeps the words in its code)."""
    fenced = False
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, 1):
            if FENCE.match(line):
                fenced = not fenced
                continue
            if not fenced:
                yield number, INLINE_CODE.sub("", line) if blank_code else line


def anchors(path):
    seen = {}
    result = set()
    for _, line in prose_lines(path, blank_code=False):
        match = re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
        if match:
            name = anchor(match.group(1))
            count = seen.get(name, 0)
            seen[name] = count + 1
            result.add(name if count == 0 else "%s-%d" % (name, count))
    for _, line in prose_lines(path):
        result.update(re.findall(r"""<a\s+(?:name|id)=["']([^"']+)["']""", line))
    return result


def linked_files(path):
    """The files the document's links and pictures name, as absolute paths."""
    for _, line in prose_lines(path):
        for target in LINK.findall(line) + HTML_LINK.findall(line):
            file_part = target.partition("#")[0]
            if file_part and not re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
                yield os.path.normpath(os.path.join(os.path.dirname(path), file_part))


def broken_links(path):
    """(line, target, what is wrong) for each link of the file that leads nowhere."""
    faults = []
    for number, line in prose_lines(path):
        for target in LINK.findall(line) + HTML_LINK.findall(line):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I) or target.startswith("//"):
                continue
            file_part, _, fragment = target.partition("#")
            linked = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) \
                if file_part else path
            if not os.path.exists(linked):
                faults.append((number, target, "no such file"))
            elif fragment and linked.endswith(".md") and fragment not in anchors(linked):
                faults.append((number, target, "no heading #%s there" % fragment))
    return faults


def documents(root):
    yield os.path.join(root, "README.md")
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(s for s in subfolders
                               if s not in SKIPPED_FOLDERS and not s.startswith("build"))
        for name in sorted(files):
            path = os.path.join(folder, name)
            in_docs = os.path.relpath(path, root).startswith("docs" + os.sep)
            if name.endswith(".md") and (in_docs or name == "README.md") and \
                    folder != root:
                yield path


def check_the_checker():
    """A small tree with one link of each kind, good and bad: the bad ones, and only they,
    are found."""
    cases = [
        ("[fine](other.md)", None),
        ("[fine](other.md#a-heading-with-code)", None),
        ("[fine](#keys-rules-and-distances)", None),
        ("![picture](pictures/shot.png)", None),
        ("[outside](https://example.org/missing)", None),
        ("`[in code](missing.md)`", None),
        ("[gone](missing.md)", "no such file"),
        ("[wrong part](other.md#no-such-heading)", "no heading #no-such-heading there"),
        ("[wrong part here](#keys)", "no heading #keys there"),
        ("![gone](pictures/none.png)", "no such file"),
        ('<img src="pictures/none.png">', "no such file"),
    ]
    with tempfile.TemporaryDirectory() as folder:
        os.mkdir(os.path.join(folder, "pictures"))
        open(os.path.join(folder, "pictures", "shot.png"), "w").close()
        with open(os.path.join(folder, "other.md"), "w") as stream:
            stream.write("# Other\n\n## A heading with `code`\n")
        failures = []
        for text, expected in cases:
            path = os.path.join(folder, "case.md")
            with open(path, "w") as stream:
                stream.write("# Case\n\n## Keys, rules and distances\n\n%s\n\n```\n[x](gone.md)\n```\n"
                             % text)
            found = [what for _, _, what in broken_links(path)]
            if found != ([expected] if expected else []):
                failures.append("%s: expected %s, found %s" % (text, expected, found))
        return failures


def main():
    failures = check_the_checker()
    for message in failures:
        print("the link check itself is wrong: " + message)
    shown = set()
    for path in documents(ROOT):
        shown.update(linked_files(path))
        for number, target, what in broken_links(path):
            failures.append(target)
            print("%s:%d: %s: %s" % (os.path.relpath(path, ROOT), number, target, what))
    for folder, _, files in os.walk(os.path.join(ROOT, "docs")):
        for name in sorted(files):
            picture = os.path.join(folder, name)
            if name.endswith(".png") and picture not in shown:
                failures.append(picture)
                print("%s: no document shows it" % os.path.relpath(picture, ROOT))
    if failures:
        sys.exit(1)
    print("every link leads somewhere, and every picture is shown")


if __name__ == "__main__":
    main()
