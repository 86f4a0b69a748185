#!/usr/bin/python3
"""screenshot.py PROGRAM PNG: the demo's discussions read threaded, as the README shows them.

Runs the program on the demo's private servers under a private X display, gets the new headers,
opens a group, expands its threads, reads a follow-up and takes a picture of the screen.
"""

import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tests/e2e"))

import demo
from desktop import Display, wait_for
from new_user_road import stored_articles
from servers import die_with_parent

SHOWN_GROUP = "rec.food.baking"
SHOWN_ROW = 3  # A follow-up three deep.
SHOWN_WORDS = "wrote:"  # Only a follow-up quotes.


def article_text(display):
    display.keys("b", "ctrl+a", "ctrl+c")
    return display.clipboard()


def read_threaded(display, folder, groups):
    display.wait_for_active(f"[{groups[0]}]")  # The main window, ready with the first group.
    display.keys("alt+o", "u")  # Get New Headers in Subscribed Groups
    wait_for(lambda: stored_articles(folder, SHOWN_GROUP), "the new headers")
    display.keys("g", "ctrl+Home", *["Down"] * groups.index(SHOWN_GROUP), "Return")
    display.keys("alt+n", "x")  # Expand All Threads
    display.keys("ctrl+Home", *["Down"] * SHOWN_ROW, "Return")
    wait_for(lambda: SHOWN_WORDS in article_text(display), "the follow-up's text")
    display.keys("ctrl+Home", "a")  # Nothing selected in the text, the focus on the list.


def main(program, picture):
    with (demo.demo_folder() as folder,
          tempfile.TemporaryDirectory(prefix="nuvel-screens-") as screens,
          Display(screens) as display):
        nuvel = display.start([str(program)], cwd=folder, preexec_fn=die_with_parent)
        try:
            read_threaded(display, folder, demo.subscribed_groups())
        finally:  # Also when it failed: the picture then shows why.
            display.screenshot("reading")
            Path(picture).write_bytes((Path(screens) / "reading.png").read_bytes())
            nuvel.kill()
            nuvel.wait()

if __name__ == "__main__":
    main(Path(sys.argv[1]).resolve(), sys.argv[2])
