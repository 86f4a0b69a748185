#!/usr/bin/python3
"""window_places.py PROGRAM SCREENSHOTS SIZE: where the windows go on a small screen, by keyboard.

On a screen of SIZE, such as 800x600 or a tall narrow 600x960, with the frame normal and maximized:
F1 opens the help wholly on the screen, and Tile with five windows open leaves the frame as it was.
Then, with a message box open, another program's clipboard and selection stay its own, and text
selected in the box comes without the box's break points.
"""

import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))

from desktop import Display, wait_for
from servers import die_with_parent

ZERO_WIDTH_SPACE = "\u200b"
OTHER_PROGRAMS_TEXT = f"other{ZERO_WIDTH_SPACE}program"
LONG_FOLDER = "a-folder-whose-name-is-longer-than-thirty-letters"


def write_settings(folder, screen, maximized):
    """A user with servers that do not answer, and the frame where a user of this screen left it."""
    width, height = screen
    show = "2 3" if maximized else "0 1"
    (folder / "nuvel.ini").write_text(
        '[Profile]\r\nFullName="Ann Gardener"\r\nEMailAddress="ann@example.org"\r\n'
        '[Servers]\r\nNewsServer="127.0.0.1"\r\nMailServer="127.0.0.1"\r\nNNTPPort=1\r\n'
        f'[View]\r\nMainWindowPosition="{show} -1 -1 -4 -4 0 19 {width} {height}"\r\n'
        "[Timing]\r\nSplashTime=1\r\n")


def on_screen(display, window):
    left, top, right, bottom = display.frame_of(window)
    return left >= 0 and top >= 0 and right <= display.size[0] and bottom <= display.size[1]


def expect_on_screen(display, window, what):
    """The window manager frames a new window a moment after it appears."""
    try:
        wait_for(lambda: on_screen(display, window), what, seconds=5)
    except AssertionError:
        raise AssertionError(f"{what} lies at {display.frame_of(window)} on a screen of"
                             f" {display.size}") from None


def help_and_tile(program, folder, display, name):
    nuvel = display.start([str(program)], cwd=folder, preexec_fn=die_with_parent)
    frame = display.wait_for_active("Nuvel Beta")
    display.keys("F1")
    expect_on_screen(display, display.wait_for_active("Nuvel Help"), "the help")
    display.screenshot(f"{name}-help")
    display.keys("Escape")
    display.wait_for_active("Nuvel Beta")

    for menu, item in [("alt+w", "n"), ("alt+w", "n"), ("alt+w", "o"), ("alt+p", "e")]:
        display.keys(menu, item)
    wait_for(lambda: "No Subject" in display.active_title(), "the compose window")
    before = display.frame_of(frame)
    display.keys("shift+F4")
    time.sleep(1)
    display.screenshot(f"{name}-tiled")
    if (after := display.frame_of(frame)) != before:
        raise AssertionError(f"Tile moved the frame from {before} to {after}")
    nuvel.kill()
    nuvel.wait()


def hold_selections(display):
    """Another program that owns the clipboard and the primary selection while it runs."""
    return [display.start(["xclip", "-quiet", "-selection", selection, "-i"],
                          stdin=subprocess.PIPE) for selection in ("clipboard", "primary")]


def selection(display, name):
    return display.run("xclip", "-selection", name, "-o", check=False) or ""


def message_box_copies(program, folder, display):
    """The program without its help file, so that F1 shows a box with a long path."""
    alone = folder / LONG_FOLDER / "nuvel"
    alone.parent.mkdir()
    shutil.copy(program, alone)
    nuvel = display.start([str(alone)], cwd=folder, preexec_fn=die_with_parent)
    frame = display.wait_for_active("Nuvel Beta")
    display.keys("F1")
    box = display.wait_for_active("Nuvel Help", other_than=frame)
    display.screenshot("box")

    holders = hold_selections(display)
    for holder in holders:
        holder.stdin.write(OTHER_PROGRAMS_TEXT.encode())
        holder.stdin.close()
    time.sleep(1)
    for holder, name in zip(holders, ("clipboard", "primary")):
        if holder.poll() is not None or selection(display, name) != OTHER_PROGRAMS_TEXT:
            raise AssertionError(f"the box took the {name} from another program")
        holder.kill()

    left, top, right, bottom = display.frame_of(box)
    display.run("xdotool", "mousemove", str(left + 66), str(top + 36), "mousedown", "1")
    for x, y in ((left + 200, top + 45), (right - 5, bottom - 5)):
        time.sleep(0.2)
        display.run("xdotool", "mousemove", str(x), str(y))
    display.run("xdotool", "mouseup", "1")
    copied = wait_for(lambda: LONG_FOLDER in selection(display, "primary").replace(
        ZERO_WIDTH_SPACE, "") and selection(display, "primary"), "the box's text in the selection")
    if ZERO_WIDTH_SPACE in copied:
        raise AssertionError(f"the box's text came with its break points: {copied!r}")
    nuvel.kill()
    nuvel.wait()


def main(program, screenshots, size):
    with Display(screenshots, size) as display, display.showing_failure(f"failure-{size}"):
        for maximized in (False, True):
            with tempfile.TemporaryDirectory(prefix="nuvel-places-") as scratch:
                write_settings(Path(scratch), display.size, maximized)
                state = "maximized" if maximized else "normal"
                help_and_tile(program, Path(scratch), display, f"{size}-{state}")
        with tempfile.TemporaryDirectory(prefix="nuvel-places-") as scratch:
            write_settings(Path(scratch), display.size, False)
            message_box_copies(program, Path(scratch), display)
    print(f"The windows kept their places on a screen of {size}.")


if __name__ == "__main__":
    main(Path(sys.argv[1]).resolve(), sys.argv[2], sys.argv[3])
