#!/usr/bin/python3
"""new_user_road.py PROGRAM SCREENSHOTS: a new user's first day with the built program, by keyboard.

The program runs under a private X display against private news and mail servers: first-run setup,
the group list, a subscription, new headers, reading, a follow-up posted through the out-box, Exit;
then a second start with the news server gone, reading what was stored.
"""

import struct
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))

from desktop import Display, wait_for
from servers import LOOPBACK, Article, MailServer, NewsServer, die_with_parent

GROUPS = ["comp.lang.misc", "rec.gardens.roses", "sci.astro.amateur"]
READ_GROUP = "rec.gardens.roses"
THREAD = [
    Article(READ_GROUP, "Black spot in a wet summer", "<spot@example.org>", "",
            "Every leaf of my climber has black spots.\nWhat helps?\n"),
    Article(READ_GROUP, "Re: Black spot in a wet summer", "<air@example.org>", "<spot@example.org>",
            "Air between the stems, and pick up fallen leaves.\n"),
]
SUBSCRIBED = 1 << 31
FOLLOW_UP_WORDS = "Thank you, I will prune it in March."


def write_ports(folder, news_port, mail_port):
    """What a user who edited nuvel.ini would have: ports, and no server yet, so setup runs."""
    (folder / "nuvel.ini").write_text(
        f"[Servers]\r\nNNTPPort={news_port}\r\nSMTPPort={mail_port}\r\n")


def group_ids(folder):
    """Each group's name and id, as groups.dat and groups.idx keep them (docs/formats.md)."""
    names = (folder / "groups.dat").read_bytes() if (folder / "groups.dat").exists() else b""
    index = (folder / "groups.idx").read_bytes() if (folder / "groups.idx").exists() else b""
    found = {}
    for at in range(0, len(index) - 15, 16):
        offset_and_flags, _, id_and_length, _, _ = struct.unpack_from("<IIIHH", index, at)
        offset, length = offset_and_flags & 0xFFFFFF, id_and_length >> 24
        found[names[offset:offset + length].decode("latin-1")] = id_and_length & 0xFFFFFF
    return found


def stored_articles(folder, group):
    """The count in the header of the group's index, which is itself a record (docs/formats.md)."""
    index = folder / f"{group_ids(folder).get(group, 0):08x}.idx"
    header = index.read_bytes()[:32] if index.exists() else b""
    return struct.unpack_from("<I", header, 8)[0] - 1 if len(header) == 32 else 0


class Nuvel:
    def __init__(self, program, folder, display):
        self.process = display.start([str(program)], cwd=folder, preexec_fn=die_with_parent)
        self.display = display

    def exit(self):
        self.display.keys("alt+f", "x")
        return self.process.wait(timeout=60)


def first_run_setup(display):
    setup = display.wait_for_active("Nuvel Setup")
    display.screenshot("1-setup")
    for answer in (LOOPBACK, LOOPBACK, "ann@example.org", "Ann Gardener"):
        display.type(answer)
        display.keys("Tab")
    display.keys("Return")
    display.wait_for_active("Nuvel Setup", other_than=setup)  # "Do you want to go online now?"
    display.keys("y")


def group_flags(folder, group):
    """The flags of the group's record in groups.idx, which are written in place."""
    names = list(group_ids(folder))
    if group not in names:
        return 0
    index = (folder / "groups.idx").read_bytes()
    return struct.unpack_from("<I", index, 16 * names.index(group))[0]


def showing_groups(display):
    return "Nuvel" in display.active_title() and "[No Groups]" not in display.active_title()


def select_group(display, group):
    wait_for(lambda: showing_groups(display), "the group pane to show groups")
    display.keys("g", "ctrl+Home")
    for _ in range(sorted(GROUPS).index(group)):
        display.keys("Down")


def subscribe(display, folder, group):
    wait_for(lambda: set(GROUPS) <= set(group_ids(folder)), "the group list")
    select_group(display, group)
    display.keys("ctrl+s")
    wait_for(lambda: group_flags(folder, group) & SUBSCRIBED, "the subscription")


def read_first_article(display):
    """Opens the first article and copies its text; a body still on its way is copied again."""
    display.keys("a", "ctrl+Home", "Return")

    def copied():
        display.keys("b", "ctrl+a", "ctrl+c")
        return "black spots" in display.clipboard() and display.clipboard()
    return wait_for(copied, "the article's text on the clipboard")


def follow_up(display, news):
    display.keys("a", "ctrl+Home", "f")
    display.wait_for_active("Black spot")
    display.keys("ctrl+End")
    display.type(FOLLOW_UP_WORDS)
    display.screenshot("4-follow-up")
    display.keys("alt+s")  # Send Now
    wait_for(lambda: "Black spot" not in display.active_title(), "the compose window to close")
    display.screenshot("5-sent")
    wait_for(lambda: any(FOLLOW_UP_WORDS in text for text in news.articles(READ_GROUP)),
             "the follow-up on the news server")


def first_day(program, folder, display, news):
    nuvel = Nuvel(program, folder, display)
    first_run_setup(display)
    subscribe(display, folder, READ_GROUP)
    display.screenshot("2-subscribed")
    display.keys("alt+o", "u")
    wait_for(lambda: stored_articles(folder, READ_GROUP) == len(THREAD), "the new headers")
    text = read_first_article(display)
    display.screenshot("3-reading")
    follow_up(display, news)
    if (code := nuvel.exit()) != 0:
        raise AssertionError(f"Exit ended the program with {code}")
    return text


def second_day_offline(program, folder, display, text):
    nuvel = Nuvel(program, folder, display)
    # The clipboard of the first day went with the program that owned it.
    select_group(display, READ_GROUP)
    display.keys("Return")
    if (stored := read_first_article(display)) != text:
        raise AssertionError(f"offline the article reads {stored!r}, not {text!r}")
    display.screenshot("6-offline")
    if (code := nuvel.exit()) != 0:
        raise AssertionError(f"Exit ended the program with {code} offline")


def main(program, screenshots):
    with tempfile.TemporaryDirectory(prefix="nuvel-road-") as scratch, Display(screenshots) as display:
        folder = Path(scratch)
        with display.showing_failure():
            with NewsServer(GROUPS) as news, MailServer() as mail:
                news.feed(THREAD)
                write_ports(folder, news.port, mail.port)
                text = first_day(program, folder, display, news)
            second_day_offline(program, folder, display, text)
    print("The new user's road ran to its end.")


if __name__ == "__main__":
    main(Path(sys.argv[1]).resolve(), sys.argv[2])
