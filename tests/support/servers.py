#!/usr/bin/python3
"""Private news and mail servers on loopback, for the tests, the benchmarks and the demo.

As a module it offers NewsServer and MailServer. As a program it serves one of them to its parent
(see engine/server_process.h), until its standard input closes. A request is a line "NAME SIZE" and
that many bytes of fields, each ended by a zero byte; an answer is a line "SIZE" and such fields.
"""

import contextlib
import ctypes
import dataclasses
import email.utils
import fcntl
import os
import pwd
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import uuid
from pathlib import Path

LOOPBACK = "127.0.0.1"
ENCODING = "latin-1"  # Any byte passes through unchanged.
PR_SET_PDEATHSIG = 1
START_SECONDS = 120
LIBC = ctypes.CDLL(None)

# INN runs only as the user "news". Root becomes that user; anybody else borrows the name.
NEWS_USER = pwd.getpwnam("news") if os.getuid() == 0 else None


def die_with_parent():
    LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def download_inn(folder):
    def apt(*arguments):
        return subprocess.run(["apt-get", "-qq", *arguments], cwd=folder, text=True,
                              stdin=subprocess.DEVNULL, capture_output=True)

    packages = ["inn2", "inn2-inews"]
    if apt("download", *packages).returncode == 0:
        return
    # The machine's package lists are missing or stale. Lists of our own need no privileges.
    (folder / "lists/partial").mkdir(parents=True)
    own = ["-o", f"Dir::State::Lists={folder}/lists", "-o", f"Dir::Cache={folder}"]
    updated = apt(*own, "update")
    result = apt(*own, "download", *packages)
    if result.returncode != 0:
        raise RuntimeError(f"INN could not be downloaded:\n{updated.stderr}{result.stderr}")


def unpacked_inn():
    """INN's library folder. Installing its packages would bring cron and a running daemon."""
    cache = Path(f"/var/tmp/nuvel-inn-{os.getuid()}")  # Where the user "news" can reach it.
    cache.mkdir(exist_ok=True)
    if cache.lstat().st_uid != os.getuid():
        raise RuntimeError(f"{cache} belongs to somebody else")
    cache.chmod(0o755)
    with open(cache / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not (cache / "root/usr/lib/news/bin/innd").exists():
            with tempfile.TemporaryDirectory(dir=cache) as scratch:
                download_inn(Path(scratch))
                for package in Path(scratch).glob("*.deb"):
                    subprocess.run(["dpkg", "-x", package, f"{scratch}/root"], check=True)
                shutil.rmtree(cache / "root", ignore_errors=True)
                os.rename(f"{scratch}/root", cache / "root")
    return cache / "root/usr/lib/news"


@dataclasses.dataclass
class Article:
    group: str
    subject: str
    message_id: str = ""
    references: str = ""
    body: str = "A line.\n"
    author: str = "Ann Author <ann@example.org>"
    date: str = ""

    def take_this(self):
        """The command that streams it to a server."""
        message_id = self.message_id or f"<{uuid.uuid4().hex}@example.org>"
        lines = re.split(r"\r?\n", self.body.removesuffix("\n").removesuffix("\r"))
        header = [
            f"TAKETHIS {message_id}",
            "Path: feeder.example.org!not-for-mail",
            f"From: {self.author}",
            f"Newsgroups: {self.group}",
            f"Subject: {self.subject}",
            f"Date: {self.date or email.utils.formatdate(usegmt=True)}",
            f"Message-ID: {message_id}",
            f"Lines: {len(lines)}",
        ]
        if self.references:
            header.append("References: " + "\r\n ".join(self.references.split()))
        stuffed = ("." + line if line.startswith(".") else line for line in lines)
        return "\r\n".join([*header, "", *stuffed, ".", ""]).encode(ENCODING)


def made_up_threads(group):
    """Articles without end. One in five starts a thread; the others answer a recent one."""
    words = ("garden engine winter paper signal harbour copper window bread planet river lantern "
             "question about with small broken first better old new again why how").split()
    chance = random.Random(group)
    start = int(time.time()) - 10 * 86400
    recent = []
    for number in range(1, sys.maxsize):
        message_id = f"<{number}.{chance.getrandbits(48):x}@{group}.example.org>"
        if recent and chance.random() < 0.8:
            topic, ancestors = chance.choice(recent)
        else:
            topic, ancestors = f"{' '.join(chance.choices(words, k=5)).capitalize()} {number}", []
        recent = recent[-199:] + [(topic, ancestors[:1] + ancestors[1:][-4:] + [message_id])]
        name = chance.choice(words)
        yield Article(group, "Re: " + topic if ancestors else topic, message_id, " ".join(ancestors),
                      "".join(" ".join(chance.choices(words, k=10)) + "\n" for _ in range(8)),
                      f"{name.capitalize()} Writer <{name}{number % 97}@example.org>",
                      email.utils.formatdate(start + number, usegmt=True))


class NewsServer(contextlib.ExitStack):
    """INN in a folder of its own: innd stores, and an nnrpd is started for each reader."""

    def __init__(self, groups=(), user="", password=""):
        super().__init__()
        self.inn = unpacked_inn()
        self.login = (user, password) if password else None
        self.processes = []
        self.threads = {}
        self.folder = Path(tempfile.mkdtemp(prefix="nuvel-news-", dir="/tmp"))
        self.callback(shutil.rmtree, self.folder, ignore_errors=True)
        self.callback(self._kill_processes)
        try:
            self._start_innd(groups)
            self._start_reader_service()
        except BaseException:
            self.close()
            raise

    def add_groups(self, names):
        for name in names:
            self._run("ctlinnd", "-s", "newgroup", name, "y", "tests")

    def cancel(self, message_id):
        self._run("ctlinnd", "-s", "cancel", message_id)

    def check_articles(self, checked):
        """Whether the readers from now on look each article up while they answer XOVER, which is
        INN's default. Without that look-up INN answers several times as fast."""
        settings = self.folder / "inn.conf"
        kept = [line for line in settings.read_text(ENCODING).splitlines(keepends=True)
                if not line.startswith("nnrpdcheckart:")]
        settings.write_text("".join(kept) + f"nnrpdcheckart: {str(checked).lower()}\n", ENCODING)

    def feed(self, articles):
        with socket.create_connection((LOOPBACK, self.feed_port)) as peer:
            replies = []
            reader = threading.Thread(target=lambda: replies.extend(peer.makefile("rb")))
            reader.start()
            with peer.makefile("wb", buffering=1 << 16) as stream:
                stream.write(b"MODE STREAM\r\n")
                stream.writelines(article.take_this() for article in articles)
                stream.write(b"QUIT\r\n")
            reader.join()
        refused = [reply for reply in replies if not reply.startswith(b"2")]
        if refused or not replies[-1].startswith(b"205"):
            raise RuntimeError(f"INN refused {refused[:3]}:\n{self._log_tail()}")

    def feed_threads(self, group, count):
        source = self.threads.setdefault(group, made_up_threads(group))
        self.feed(next(source) for _ in range(count))

    def articles(self, group):
        with self._reader(group) as (ask, text, first, last):
            return [text() for n in range(first, last + 1) if ask(f"ARTICLE {n}").startswith("220")]

    def subjects(self, group):
        """Of the group's articles, from the overview in one exchange."""
        with self._reader(group) as (ask, text, first, last):
            if last < first or not ask(f"OVER {first}-{last}").startswith("224"):
                return []
            return [line.split("\t")[1] for line in text().splitlines()]

    @contextlib.contextmanager
    def _reader(self, group):
        """A reader's connection with the group selected: how to ask, how to take a text without
        dot-stuffing, and the group's first and last numbers."""
        with socket.create_connection((LOOPBACK, self.port)) as peer, peer.makefile("rb") as stream:
            def ask(command):
                peer.sendall(f"{command}\r\n".encode(ENCODING))
                return stream.readline().decode(ENCODING)

            def text():
                lines = iter(stream.readline, b".\r\n")
                return b"".join(line.removeprefix(b".") for line in lines).decode(ENCODING)

            stream.readline()
            if self.login:
                ask(f"AUTHINFO USER {self.login[0]}")
                ask(f"AUTHINFO PASS {self.login[1]}")
            first, last = map(int, ask(f"GROUP {group}").split()[2:4])
            yield ask, text, first, last

    def _configuration(self, groups):
        paths = ("news", "archive", "articles", "control", "db", "etc", "filter", "http", "incoming",
                 "log", "outgoing", "overview", "run", "spool", "tmp")
        settings = {
            "domain": "example.org", "pathhost": "news.example.org", "mta": '"/bin/true %s"',
            "hismethod": "hisv6", "ovmethod": "tradindexed", "artcutoff": 0, "maxartsize": 0,
            "localmaxartsize": 0, "bindaddress": LOOPBACK, "port": self.feed_port,
            "maxconnections": 0, "nnrpdloadlimit": 0, "logartsize": "false", "htmlstatus": "false",
            "pathbin": self.inn / "bin", **{f"path{kind}": self.folder for kind in paths},
        }
        access = f"auth: {self.folder}/check-password" if self.login else "default: reader"
        return {
            "inn.conf": "".join(f"{key}: {value}\n" for key, value in settings.items()),
            "readers.conf": f"auth all {{\n hosts: *\n {access}\n}}\n"
                            'access all {\n users: *\n newsgroups: "*,!control*,!junk"\n}\n',
            "check-password": CHECK_PASSWORD,
            "login": "{}\n{}\n".format(*self.login) if self.login else "",
            "incoming.conf": f"peer me {{\n hostname: {LOOPBACK}\n}}\n",
            "newsfeeds": "ME:!*::\n",
            "storage.conf": "method timecaf {\n newsgroups: *\n class: 0\n}\n",
            "active": "".join(f"{name} 0000000000 0000000001 y\n"
                              for name in ("control", "control.cancel", "junk", *groups)),
            "passwd": f"news:x:{os.getuid()}:{os.getgid()}::/:/bin/false\n",
            "group": f"news:x:{os.getgid()}:\n",
            "active.times": "", "newsgroups": "", "history": "",
        }

    def _start_innd(self, groups):
        # While this socket is bound the system gives its port to nobody else, but innd may share it.
        reserved = self.enter_context(socket.socket())
        reserved.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        reserved.bind((LOOPBACK, 0))
        self.feed_port = reserved.getsockname()[1]
        for name, text in self._configuration(groups).items():
            (self.folder / name).write_text(text, ENCODING)
        (self.folder / "check-password").chmod(0o755)
        self.log = self.enter_context(open(self.folder / "output", "a"))
        if NEWS_USER:
            for path in (self.folder, *self.folder.iterdir()):
                os.chown(path, NEWS_USER.pw_uid, NEWS_USER.pw_gid)
        self._run("makedbz", "-i", "-o", "-s", "250000")
        self._wait_until_listening(self._spawn("innd", "-f", "-N"))

    def _wait_until_listening(self, innd):
        deadline = time.monotonic() + START_SECONDS
        while innd.poll() is None and time.monotonic() < deadline:
            with contextlib.suppress(ConnectionError):
                with socket.create_connection((LOOPBACK, self.feed_port), START_SECONDS) as peer:
                    if peer.recv(3) == b"200":
                        return
            time.sleep(0.01)
        raise RuntimeError(f"innd did not start:\n{self._log_tail()}")

    def _start_reader_service(self):
        listener = socket.create_server((LOOPBACK, 0))
        self.port = listener.getsockname()[1]

        def serve():
            with listener, contextlib.suppress(OSError):
                while True:
                    with listener.accept()[0] as reader:
                        self._spawn("nnrpd", "-n", stdin=reader, stdout=reader)

        service = threading.Thread(target=serve, daemon=True)
        service.start()
        self.callback(service.join)
        self.callback(listener.shutdown, socket.SHUT_RDWR)

    def _spawn(self, program, *arguments, stdin=subprocess.DEVNULL, stdout=None):
        environment = {"INNCONF": self.folder / "inn.conf", "LD_LIBRARY_PATH": self.inn}
        identity = {}
        if NEWS_USER:
            identity = {"user": NEWS_USER.pw_uid, "group": NEWS_USER.pw_gid, "extra_groups": []}
        else:
            environment |= {"LD_PRELOAD": "libnss_wrapper.so",
                            "NSS_WRAPPER_PASSWD": self.folder / "passwd",
                            "NSS_WRAPPER_GROUP": self.folder / "group"}
        process = subprocess.Popen(
            [self.inn / "bin" / program, *arguments], cwd=self.folder, env=environment,
            stdin=stdin, stdout=stdout or self.log, stderr=self.log, start_new_session=True,
            preexec_fn=die_with_parent, **identity)
        self.processes = [each for each in self.processes if each.poll() is None] + [process]
        return process

    def _run(self, program, *arguments):
        if self._spawn(program, *arguments).wait() != 0:
            raise RuntimeError(f"{program} failed:\n{self._log_tail()}")

    def _kill_processes(self):
        for process in self.processes:
            process.kill()  # innd can sleep through a gentler signal.
            process.wait()

    def _log_tail(self):
        logs = (self.folder / name for name in ("output", "errlog", "news"))
        return "".join(log.read_text(ENCODING)[-600:] for log in logs if log.exists())


# nnrpd's authenticator: what the reader gave comes as "Key: value" lines, up to a line ".".
CHECK_PASSWORD = r"""#!/bin/sh
given=$(sed -n 's/\r$//; /^\.$/q; s/^ClientAuthname: //p; s/^ClientPassword: //p')
[ "$given" = "$(cat "${0%/*}/login")" ] && printf 'User:reader\r\n'
"""


class MailServer(contextlib.ExitStack):
    """aiosmtpd on a thread of this process. It refuses recipients that begin with "nobody"."""

    def __init__(self, on_mail=lambda envelope: None):
        import asyncio  # Slow to import, and the news server does without.
        from aiosmtpd.smtp import SMTP

        super().__init__()
        self.mails = []
        self.on_mail = on_mail
        listener = socket.create_server((LOOPBACK, 0))
        self.port = listener.getsockname()[1]
        loop = asyncio.new_event_loop()
        loop.run_until_complete(loop.create_server(
            lambda: SMTP(self, hostname="mail.example.org", data_size_limit=0, loop=loop),
            sock=listener))
        threading.Thread(target=loop.run_forever, daemon=True).start()
        self.callback(loop.call_soon_threadsafe, loop.stop)

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nobody"):
            return "550 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.mails.append(envelope)
        self.on_mail(envelope)
        return "250 OK"


def answer_for(server, request, fields):
    match request:
        case "groups":
            server.add_groups(fields)
        case "feed":
            width = len(dataclasses.fields(Article))
            server.feed(Article(*fields[at:at + width]) for at in range(0, len(fields), width))
        case "threads":
            server.feed_threads(fields[0], int(fields[1]))
        case "cancel":
            server.cancel(fields[0])
        case "check":
            server.check_articles(fields[0] == "yes")
        case "articles":
            return server.articles(fields[0])
        case "subjects":
            return server.subjects(fields[0])
        case "mails":
            return [field for mail in server.mails for field in
                    (mail.mail_from, " ".join(mail.rcpt_tos), mail.original_content.decode(ENCODING))]
        case _:
            raise ValueError(f"unknown request {request}")
    return []


def requests():
    while line := sys.stdin.buffer.readline():
        name, size = line.split()
        yield name.decode(), sys.stdin.buffer.read(int(size)).decode(ENCODING).split("\0")[:-1]


def answer(fields):
    payload = "".join(field + "\0" for field in fields).encode(ENCODING)
    sys.stdout.buffer.write(b"%d\n%s" % (len(payload), payload))
    sys.stdout.buffer.flush()


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit())
    signal.signal(signal.SIGINT, lambda *_: sys.exit())
    incoming = requests()
    kind, fields = next(incoming)
    with NewsServer(fields[2:], *fields[:2]) if kind == "news" else MailServer() as server:
        answer([str(server.port)])
        for request, fields in incoming:
            answer(answer_for(server, request, fields))


if __name__ == "__main__":
    main()
