"""demo.py PROGRAM: runs Nuvel in a throw-away directory, on private servers that end with it."""

import binascii
import contextlib
import email.utils
import random
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tests/support"))

from picture import lighthouse_png
from servers import LOOPBACK, Article, MailServer, NewsServer, die_with_parent

PICTURE_GROUP = "alt.binaries.pictures.coast"
PICTURE_PARTS = 4
UNSUBSCRIBED_GROUPS = ["misc.test", "sci.astro.amateur"]
LATE_GROUP = "rec.games.board"  # For "Get New Groups" to find.
HOUR = 3600

WELCOME = """
Nuvel is running on a private news and mail server. Some things to try:

  Online > Get New Headers in Subscribed Groups, then open a group and press Enter on an article.
  In alt.binaries.pictures.coast, select a part of the picture: File > Launch Binary Attachments.
  Post a follow-up and get the new headers again. Mail that you send is printed here.
    Getting new headers first marks the older articles read, so only the new ones count as
    unread. To keep them unread, clear "New article headers" under Group > Default Properties
    for All Groups > Marking Articles Read. Group > Mark All Unread makes a group unread again.
  Online > Get New Groups finds a group that has just been made.

Everything is thrown away when you close Nuvel.
"""


def address_of(name):
    return f"{name} <{name.split()[0].lower()}@example.org>"


def date_of(seconds):
    return email.utils.formatdate(seconds, usegmt=True)


def quotation(name, text):
    last_paragraph = text.split("\n\n")[-1]
    return f"{name} wrote:\n\n" + "".join(f"> {line}\n" for line in last_paragraph.splitlines()) + "\n"


def thread_articles(heading, text, start, chance):
    group, subject = heading.split(" ", 1)
    pieces = re.split(r"^(\++) (.*)\n", text, flags=re.MULTILINE)[1:]
    ancestors = []
    written = start
    for pluses, name, words in zip(pieces[0::3], pieces[1::3], pieces[2::3]):
        ancestors = ancestors[:len(pluses) - 1]
        written += chance.uniform(0.2, 2) * HOUR
        message_id = f"<{chance.getrandbits(48):x}@example.org>"
        body = (quotation(*ancestors[-1][1:]) if ancestors else "") + words.strip()
        yield Article(group, "Re: " + subject if ancestors else subject, message_id,
                      " ".join(ancestor[0] for ancestor in ancestors),
                      f"{body}\n\n-- \n{name}\n", address_of(name), date_of(written))
        ancestors.append((message_id, name, words.strip()))


def discussions():
    """The threads of discussions.txt, spread over the past week."""
    pieces = re.split(r"^= (.*)\n", (HERE / "discussions.txt").read_text(), flags=re.MULTILINE)[1:]
    threads = list(zip(pieces[0::2], pieces[1::2]))
    chance = random.Random(1)
    for number, (heading, text) in enumerate(threads):
        hours_ago = 18 + 6 * 24 * (len(threads) - 1 - number) / len(threads)
        yield from thread_articles(heading, text, time.time() - hours_ago * HOUR, chance)


def picture_articles():
    data = lighthouse_png()
    lines = ["begin 644 beacon.png\n",
             *(binascii.b2a_uu(data[at:at + 45], backtick=True).decode()
               for at in range(0, len(data), 45)),
             "`\n", "end\n"]
    size = -(-len(lines) // PICTURE_PARTS)
    for part in range(PICTURE_PARTS):
        yield Article(PICTURE_GROUP, f"Skerry Point at dusk - beacon.png ({part + 1}/{PICTURE_PARTS})",
                      body="".join(lines[part * size:(part + 1) * size]),
                      author=address_of("Ines Carvalho"), date=date_of(time.time() - 20 * HOUR + part))


def write_settings(folder, news_port, mail_port):
    an_hour_ago = time.strftime("%d.%B.%Y %H:%M:%S hrs", time.gmtime(time.time() - HOUR))
    (folder / "nuvel.ini").write_text(f"""\
[Profile]
FullName="Demo User"
EMailAddress="demo@example.org"

[Servers]
NewsServer="{LOOPBACK}"
MailServer="{LOOPBACK}"
NNTPPort={news_port}
SMTPPort={mail_port}

[Groups]
LastUpdate="{an_hour_ago}"

[TimeZone]
MinutesFromGMT="{time.localtime().tm_gmtoff // 60}"
ObserveDST=0
""", newline="\r\n")


def write_group_list(folder, groups):
    """As docs/formats.md describes it."""
    current_format, subscribed = 1 << 24, 1 << 31
    names, index = b"", b""
    for group_id, group in enumerate(sorted(groups), 1):
        flags = current_format | (0 if group in UNSUBSCRIBED_GROUPS else subscribed)
        index += struct.pack("<IIIHH", len(names) | flags, 0, group_id | len(group) << 24, 0, 0)
        names += group.encode() + b"\r\n"
    (folder / "groups.dat").write_bytes(names)
    (folder / "groups.idx").write_bytes(index)


def print_mail(envelope):
    text = envelope.original_content.decode("cp1252", "replace").replace("\r\n", "\n")
    print(f"--- Mail for {', '.join(envelope.rcpt_tos)} ---\n{text[:4000]}", flush=True)


@contextlib.contextmanager
def demo_folder(on_mail=lambda envelope: None):
    """A throw-away working directory, set up for private servers that hold the discussions."""
    articles = [*discussions(), *picture_articles()]
    groups = {article.group for article in articles} - {LATE_GROUP}
    with (NewsServer(groups) as news, MailServer(on_mail) as mail,
          tempfile.TemporaryDirectory(prefix="nuvel-demo-") as folder):
        news.add_groups([LATE_GROUP])
        news.feed(articles)
        write_settings(Path(folder), news.port, mail.port)
        write_group_list(Path(folder), groups)
        yield Path(folder)


def subscribed_groups():
    return sorted({article.group for article in discussions()} - {LATE_GROUP}
                  - set(UNSUBSCRIBED_GROUPS) | {PICTURE_GROUP})


def main(program):
    for stop in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(stop, lambda *_: sys.exit())
    with demo_folder(print_mail) as folder:
        print(WELCOME, flush=True)
        return subprocess.run([program], cwd=folder, preexec_fn=die_with_parent).returncode


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1]).resolve()))
