#!/usr/bin/python3
"""installed.py BUILD SCREENSHOTS: the program where `cmake --install` places it, run from bin/.

Installs BUILD into a scratch prefix, checks that the desktop entry names what was installed, starts
the program through its link in bin/ under a private X display and opens its help with F1.
"""

import configparser
import subprocess
import sys
import tempfile
from pathlib import Path

from desktop import Display, wait_for

HELP_WORDS = "offline Usenet reader"  # From the help's contents page.
SETTINGS = """\
[Profile]
FullName="Ann Gardener"
EMailAddress="ann@example.org"

[Servers]
NewsServer="127.0.0.1"
MailServer="127.0.0.1"

[Groups]
LastUpdate="01.January.2026 00:00:00 hrs"
"""


def install(build, prefix):
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], check=True,
                   stdout=subprocess.DEVNULL)


def check_desktop_entry(prefix):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(prefix / "share/applications/nuvel.desktop")
    fields = entry["Desktop Entry"]
    for path in (prefix / "bin" / fields["Exec"].split()[0],
                 prefix / f"share/icons/hicolor/scalable/apps/{fields['Icon']}.svg"):
        if not path.is_file():
            raise AssertionError(f"the desktop entry names {path}, which was not installed")


def open_help(program, folder, display):
    nuvel = display.start([str(program)], cwd=folder)
    try:
        display.wait_for_active("Nuvel")
        display.press_until("F1", lambda: "Nuvel Help" in display.active_title(), "the help")

        def copied():
            display.keys("ctrl+a", "ctrl+c")
            return HELP_WORDS in display.clipboard()
        # A missing help file would show a message box of the same title instead.
        wait_for(copied, "the help's contents page on the clipboard")
        display.screenshot("installed-help")
    finally:
        nuvel.kill()
        nuvel.wait()


def main(build, screenshots):
    with (tempfile.TemporaryDirectory(prefix="nuvel-prefix-") as prefix,
          tempfile.TemporaryDirectory(prefix="nuvel-installed-") as folder,
          Display(screenshots) as display):
        install(build, Path(prefix))
        check_desktop_entry(Path(prefix))
        (Path(folder) / "nuvel.ini").write_text(SETTINGS, newline="\r\n")
        with display.showing_failure("installed-failure"):
            open_help(Path(prefix) / "bin/nuvel", folder, display)
    print("The installed program started and found its help.")


if __name__ == "__main__":
    main(Path(sys.argv[1]).resolve(), sys.argv[2])
