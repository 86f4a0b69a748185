#!/usr/bin/env python3
"""Fails when a file of src/ includes a folder above its own, or when the engine sees Qt.

The house, from the bottom: platform/system, then core, store and online (the engine, free of Qt
and of windows); platform/desktop and toolkit for the widgets; app above all of them. Each folder
may include only itself and the folders listed for it below.

Usage: tools/check_includes.py [SOURCE-FOLDER]   (src/ of this tree when none is given)
"""

import pathlib
import re
import sys

MAY_INCLUDE = {
    "platform/system": set(),
    "platform/desktop": {"platform/system"},
    "core": {"platform/system"},
    "store": {"core", "platform/system"},
    "online": {"store", "core", "platform/system"},
    "toolkit": {"core", "platform/desktop", "platform/system"},
    "app": {"online", "store", "core", "toolkit", "platform/desktop", "platform/system"},
}

# The engine is tested without a screen; platform/system keeps Qt out of its headers alone.
QT_FREE = ("core", "store", "online")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    """The folder of MAY_INCLUDE that a path below src/ belongs to, or None."""
    for folder in MAY_INCLUDE:
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def problems_in(relative, text):
    own = folder_of(relative.as_posix())
    if own is None:
        return [f"{relative}: lies in no known folder"]
    found = []
    for number, line in enumerate(text.splitlines(), start=1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, name = match.groups()
        place = f"{relative}:{number}"
        if bracket == '"':
            target = folder_of(name)
            if target is not None and target != own and target not in MAY_INCLUDE[own]:
                found.append(f'{place}: {own} must not include "{name}" of {target}')
        elif name.startswith("Q") and (own in QT_FREE or own == "platform/system" and relative.suffix == ".h"):
            found.append(f"{place}: {own} must not include <{name}> here")
    return found


def main(arguments):
    root = pathlib.Path(arguments[0] if arguments else pathlib.Path(__file__).parent.parent / "src")
    problems = []
    for source in sorted(root.rglob("*")):
        if source.suffix in (".h", ".cpp"):
            relative = source.relative_to(root)
            problems += problems_in(relative, source.read_text(encoding="latin-1"))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
