"""A private X display with a window manager, and a person at its keyboard.

The person acts only through the display, as a user would: keys go to the window that has the focus,
and what is read back comes from window titles, the clipboard and the files the program writes.
"""

import contextlib
import os
import subprocess
import sys
import time
from pathlib import Path

WAIT_SECONDS = 60


def wait_for(condition, what, seconds=WAIT_SECONDS):
    """Polls CONDITION until it gives a true value, and returns that value."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if value := condition():
            return value
        time.sleep(0.05)
    raise AssertionError(f"gave up waiting for {what}")


class Display(contextlib.ExitStack):
    """Xvfb with openbox. The display's number is the first that Xvfb finds free."""

    def __init__(self, screenshots, size="1280x900"):
        super().__init__()
        self.size = tuple(int(side) for side in size.split("x"))
        self.screenshots = Path(screenshots)
        self.screenshots.mkdir(parents=True, exist_ok=True)
        read, write = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        self._stop_at_end(server)
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.environment = {**os.environ, "DISPLAY": f":{number}"}
        self.environment.pop("QT_QPA_PLATFORM", None)
        self._stop_at_end(self.start(["openbox"]))
        wait_for(lambda: "window id" in (self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                  check=False) or ""), "the window manager")

    def start(self, command, **options):
        return subprocess.Popen(command, env=self.environment, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, **options)

    def run(self, *command, check=True):
        result = subprocess.run(command, env=self.environment, capture_output=True, text=True)
        if result.returncode != 0:
            if check:
                raise RuntimeError(f"{' '.join(command)}: {result.stderr.strip()}")
            return None
        return result.stdout

    def _stop_at_end(self, process):
        def stop():
            process.kill()
            process.wait()
        self.callback(stop)

    # What the person sees.

    def window_titles(self):
        found = self.run("xdotool", "search", "--onlyvisible", "--name", ".", check=False) or ""
        titles = (self.run("xdotool", "getwindowname", w, check=False) for w in found.split())
        return [title.strip() for title in titles if title]

    def active_window(self):
        return (self.run("xdotool", "getactivewindow", check=False) or "").strip()

    def active_title(self):
        window = self.active_window()
        return (self.run("xdotool", "getwindowname", window, check=False) or "").strip() \
            if window else ""

    def wait_for_active(self, title_part, other_than=""):
        """Waits until a window other than OTHER_THAN has the focus and TITLE_PART in its title."""
        def found():
            return self.active_window() != other_than and title_part in self.active_title()
        wait_for(found, f"an active window titled {title_part!r} (now {self.active_title()!r},"
                        f" visible {self.window_titles()})")
        return self.active_window()

    def frame_of(self, window):
        """Where WINDOW lies on the screen with the frame that the window manager draws around it:
        left, top, right and bottom, the last two just beyond its edge."""
        info = self.run("xwininfo", "-id", window)
        field = {line.split(":")[0].strip(): line.split(":")[1].strip()
                 for line in info.splitlines() if ":" in line}
        left, top = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
        right, bottom = left + int(field["Width"]), top + int(field["Height"])
        extents = self.run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False) or ""
        sides = [int(side) for side in extents.split("=")[1].split(",")] if "=" in extents \
            else [0, 0, 0, 0]
        return left - sides[0], top - sides[2], right + sides[1], bottom + sides[3]

    def clipboard(self):
        return self.run("xclip", "-selection", "clipboard", "-o", check=False) or ""

    def screenshot(self, name):
        self.run("import", "-window", "root", str(self.screenshots / f"{name}.png"))

    @contextlib.contextmanager
    def showing_failure(self, name="failure"):
        """When the block fails, keeps a screenshot NAME and tells what was in view."""
        try:
            yield
        except BaseException:
            self.screenshot(name)
            print(f"Windows in view: {self.window_titles()}; see {self.screenshots}",
                  file=sys.stderr)
            raise

    # What the person does.

    def keys(self, *keys):
        for key in keys:
            self.run("xdotool", "key", "--clearmodifiers", key)
            time.sleep(0.15)  # A person's pace: each key lands before the next.

    def press_until(self, key, done, what, tries=5):
        """Presses KEY until DONE gives a true value. A key that reaches a window while it is still
        taking the focus is lost, though the window manager already calls it active."""
        for _ in range(tries):
            self.keys(key)
            with contextlib.suppress(AssertionError):
                return wait_for(done, what, seconds=5)
        raise AssertionError(f"{key} never brought {what}")

    def type(self, text):
        self.run("xdotool", "type", "--delay", "30", text)
