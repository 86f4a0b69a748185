#!/usr/bin/python3
"""huge_import.py PROGRAM SCREENSHOTS: the first setup takes a group list of 3 GB from another reader.

The built program runs under a private X display. The other reader's newsrc is a sparse file, so it
takes no disk. While the setup reads it, the program's memory stays small and SIGTERM ends the
program at once, as it does elsewhere.
"""

import os
import signal
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))

from desktop import Display, wait_for
from servers import die_with_parent

NEWSRC_BYTES = 3 << 30
READ_BEFORE_SIGTERM = 256 << 20
MOST_MEMORY_KB = 300 << 10
SECONDS_TO_END = 1


def other_reader(folder):
    reader = folder / "nx"
    reader.mkdir()
    (reader / "nx.ini").write_text(
        "[Config]\r\nNNTPServer=news.example\r\nSMTPServer=mail.example\r\nEmail=ann@example.org"
        "\r\nFullname=Ann\r\nNewsRC=newsrc\r\n")
    (reader / "newsrc").touch()
    os.truncate(reader / "newsrc", NEWSRC_BYTES)
    return reader


def process_field(pid, file, name):
    for line in Path(f"/proc/{pid}/{file}").read_text().splitlines():
        if line.startswith(name):
            return int(line.split()[1])
    return 0


def start_import(display, reader):
    setup = display.wait_for_active("Nuvel Setup")
    display.keys("alt+u")
    display.wait_for_active("Use Information From Another Program", other_than=setup)
    display.keys("alt+x", "Return")
    display.wait_for_active("Use Information From News Xpress")
    display.type(str(reader))
    display.keys("Return")


def main(program, screenshots):
    with tempfile.TemporaryDirectory(prefix="nuvel-import-") as scratch, \
            Display(screenshots) as display, display.showing_failure():
        folder = Path(scratch)
        (folder / "nuvel.ini").write_text("[Servers]\r\nNewsServer=\r\n")
        reader = other_reader(folder)
        nuvel = display.start([str(program)], cwd=folder, preexec_fn=die_with_parent)
        start_import(display, reader)
        wait_for(lambda: process_field(nuvel.pid, "io", "rchar:") > READ_BEFORE_SIGTERM,
                 "the import to read the start of the newsrc")
        if (peak := process_field(nuvel.pid, "status", "VmHWM:")) > MOST_MEMORY_KB:
            raise AssertionError(f"the import took {peak} kB of memory")
        read = process_field(nuvel.pid, "io", "rchar:")
        nuvel.send_signal(signal.SIGTERM)
        if read >= NEWSRC_BYTES:
            raise AssertionError("the import ended before SIGTERM came")
        began = time.monotonic()
        try:
            nuvel.wait(timeout=SECONDS_TO_END)
        except Exception:
            raise AssertionError(f"SIGTERM did not end the import in {SECONDS_TO_END} s") from None
        print(f"The import of {NEWSRC_BYTES >> 30} GB ended {time.monotonic() - began:.2f} s after"
              f" SIGTERM at {read >> 20} MB read, with at most {peak} kB in memory.")


if __name__ == "__main__":
    main(Path(sys.argv[1]).resolve(), sys.argv[2])
