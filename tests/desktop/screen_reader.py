"""A screen reader's desktop for the tests: a private D-Bus session with the
accessibility bus (at-spi2-core) switched on as a reader switches it on, and
Orca itself, Debian's screen reader, reading whatever runs on the display,
its speech taken from its debug log (braille off; speech on, so that the log
also holds what Orca says as messages of its own, but nothing is voiced
without a sound card).
Shared by the desktop's and the page's tests of what a reader hears."""
import json
import os
import re
import subprocess
import sys
import threading
import time
import tty

from x11_desktop import tail


class AccessibilityBus:
    """A private D-Bus session; the accessibility bus starts on demand."""

    def __init__(self, folder):
        # The session bus and what it starts (the accessibility bus) write here.
        self.log = os.path.join(folder, "dbus.log")
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                       stdout=subprocess.PIPE, stderr=open(self.log, "w"), text=True)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.daemon.stdout.readline().strip()
        from gi.repository import Gio, GLib
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        def call(method, arguments):
            return session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", method,
                                     arguments, None, Gio.DBusCallFlags.NONE, 10000, None).unpack()
        try:
            # at-spi2-core 2.62 has IsEnabled alone; earlier ones also the
            # screen reader's switch, which Orca sets there.
            status = call("GetAll", GLib.Variant("(s)", ("org.a11y.Status",)))[0]
            for switch in ("IsEnabled", "ScreenReaderEnabled"):
                if switch in status or switch == "IsEnabled":
                    call("Set", GLib.Variant("(ssv)", ("org.a11y.Status", switch, GLib.Variant("b", True))))
        except GLib.Error as error:
            raise SystemExit("the accessibility bus did not start: %s\n-- %s:\n%s"
                             % (error.message, self.log, tail(self.log)))

    def close(self):
        self.daemon.terminate()
        self.daemon.wait()


# One utterance in Orca's debug log: SPEECH OUTPUT: 'text' and, in most
# versions, the voice it is spoken with ({...}, which from Orca 51 on goes on
# over the next lines).
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{.*|None.*|ACSS.*)?$")


def normalised(text):
    """An utterance as the tests compare it: blanks collapsed, no final point."""
    return " ".join(text.split()).rstrip(".").strip()


def own_session_pgrep(folder):
    """A folder with a pgrep that finds only the processes of this D-Bus
    session (the run's own desktop), for Orca's check for another Orca."""
    import shutil
    import stat
    real = shutil.which("pgrep") or "/usr/bin/pgrep"
    tools = os.path.join(folder, "own-session")
    os.makedirs(tools, exist_ok=True)
    path = os.path.join(tools, "pgrep")
    with open(path, "w") as script:
        script.write("""#!/bin/sh
# pgrep, but only the processes whose D-Bus session is this one.
status=1
for pid in $(%s "$@"); do
    if tr '\\0' '\\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"; then
        echo "$pid"
        status=0
    fi
done
exit $status
""" % real)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
    return tools


class Orca:
    """Orca running on the display and bus of the environment, for the whole
    run; `heard()` is what it has spoken so far, one utterance an entry."""

    def __init__(self, folder):
        self.log = os.path.join(folder, "orca-debug.log")
        self.output = os.path.join(folder, "orca.log")
        self._lines, self._changed = [], time.monotonic()
        self.version = int(re.search(r"\d+", subprocess.run(["orca", "--version"], capture_output=True,
                                                             text=True).stdout).group())
        # Orca writes its log through a file's buffer, which it flushes
        # now and then: what it said would come late, seconds or a minute
        # after. Written to a terminal, a file is flushed line by line.
        terminal, orca_end = os.openpty()
        tty.setraw(orca_end)
        command = ["orca", "--debug-file", os.ttyname(orca_end)]
        env = dict(os.environ)
        # Its settings in a folder of the run's: nothing of the machine's
        # user is read or changed.
        settings = os.path.join(folder, "orca-settings")
        os.makedirs(settings, exist_ok=True)
        env["XDG_CONFIG_HOME"] = env["XDG_DATA_HOME"] = settings
        # Orca refuses to start while another Orca of the same user runs
        # (pgrep), even in another session: another test's, or a release
        # system's on the same machine. It looks only at this session's.
        env["PATH"] = own_session_pgrep(folder) + os.pathsep + env.get("PATH", "")
        if "--disable" in subprocess.run(["orca", "--help"], capture_output=True, text=True).stdout:
            # Speech on: with it off, Orca leaves out of its log what it
            # says as a message of its own (a live region's words, such as
            # the page's loading words); without a sound card nothing is
            # voiced.
            command += ["--enable", "speech", "--disable", "braille", "--user-prefs", settings]
        else:
            # Orca 49 and later keep their settings in GSettings and have no
            # switches for them: the memory back end gives the defaults, and
            # without a speech server or braille display nothing is voiced.
            env["GSETTINGS_BACKEND"] = "memory"
        self.process = subprocess.Popen(command, stdout=open(self.output, "w"), stderr=subprocess.STDOUT,
                                        env=env)
        self._orca_end = orca_end  # open until Orca ends: it opens the terminal by its name
        self._reader = threading.Thread(target=self._read, args=(terminal,), daemon=True)
        self._reader.start()
        self.settle(first=True)
        self.mark()

    def _read(self, terminal):
        """Takes Orca's log from the terminal as it comes; keeps a copy in `log`."""
        pending = b""
        with open(self.log, "wb") as copy:
            while True:
                try:
                    chunk = os.read(terminal, 65536)
                except OSError:  # Orca has ended
                    chunk = b""
                if not chunk:
                    break
                copy.write(chunk)
                copy.flush()
                pending += chunk
                *complete, pending = pending.split(b"\n")
                self._lines.extend(line.decode(errors="replace").rstrip("\r") for line in complete)
                self._changed = time.monotonic()
        os.close(terminal)

    def lines(self):
        return list(self._lines)

    def heard(self):
        """Every utterance so far, normalised."""
        spoken, pending = [], None
        for line in self.lines():
            # An utterance with a line break in it (a text that ends its
            # line, as a dialog's title does in WebKit) goes on over the
            # log's next lines.
            if pending is not None:
                line = pending + " " + line.strip()
            elif "SPEECH OUTPUT: '" not in line:
                continue
            match = SPOKEN.search(line)
            pending = None if match or len(line) > 100000 else line
            if match:
                spoken.append(normalised(match.group(1)))
        return [text for text in spoken if text]

    def mark(self):
        """From here on: what `since_mark` gives."""
        self._mark = len(self.heard())

    def since_mark(self):
        return self.heard()[self._mark:]

    def settle(self, quiet=1.5, timeout=60.0, first=False, until=None):
        """Waits for Orca's log to go quiet (its speech follows keys by
        seconds), or, given `until`, for until() to hold and then quiet."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.process.poll() is not None:
                raise AssertionError("Orca ended (code %s):\n%s" % (self.process.returncode, tail(self.output)))
            quiet_for = time.monotonic() - self._changed
            if (self._lines or not first) and quiet_for >= quiet and (until is None or until()):
                return
            time.sleep(0.05)
        if until is not None and not until():
            return  # the caller reports what was heard instead
        raise AssertionError("Orca's log did not go quiet in %d s" % timeout)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._orca_end)
        self._reader.join(5)


def find_in_order(heard, expected):
    """Whether each expected text is found in what was heard, in order (a
    later one in the same utterance or a later one); returns the first text
    not found, or None."""
    transcript = " | ".join(heard)
    at = 0
    for text in expected:
        found = transcript.find(normalised(text), at)
        if found < 0:
            return text
        at = found + len(normalised(text))
    return None


def expected(speech, step, version, engine=None):
    """What a step of the table's "speech" must let be heard with this Orca
    (and in this browser, for the page): the step's texts, or its entry for
    the browser ("firefox") or for the browser with the newest Orca version
    not above this one ("firefox 48"); with the role words of the newest Orca
    version in the table not above this one (newer Orcas say "button" for
    "push button" ...)."""
    texts = step["heard"]
    variants = step.get("page_heard_in", {}) if engine else {}
    if engine in variants:
        texts = variants[engine]
    fitting = sorted(int(key.split()[1]) for key in variants
                     if len(key.split()) == 2 and key.split()[0] == engine and int(key.split()[1]) <= version)
    if fitting:
        texts = variants["%s %d" % (engine, fitting[-1])]
    changes = speech["role_words_from_orca"]
    newest = [int(v) for v in changes if int(v) <= version]
    words = changes[str(max(newest))] if newest else {}
    worded = []
    for text in texts:
        for said, now in words.items():
            text = text.replace(" " + said, (" " + now) if now else "")
        worded.append(text)
    return worded


# The windows' titles, which readers say with each window (and Orca with
# the page it has loaded): a window's text inside a title ("Обчислення сили"
# in the main window's) is not that text heard.
TITLES = sorted((window["title"] for window in json.load(open(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "reader_tree.json")))["windows"].values()), key=len, reverse=True)


def times_heard(heard, text):
    """How often a text was heard as a whole (not inside a longer word, nor
    inside a window's title), in one utterance or across two."""
    transcript = " ".join(normalised(said) for said in heard)
    for title in TITLES:
        if normalised(text) != normalised(title):
            transcript = transcript.replace(normalised(title), " ")
    return len(re.findall(r"(?<!\w)%s(?!\w)" % re.escape(normalised(text)), transcript))


def heard_twice(speech, heard, version, where):
    """The windows' texts (the table's "once") that were heard more than
    once, but for those the table lets this reader repeat ("repeated_in",
    by "desktop" or the browser's name, with an Orca version from which on
    it does, or a range of them: "chromium 43-47")."""
    allowed = set()
    for key, entry in speech.get("repeated_in", {}).items():
        place, versions = key.split()
        low, _, high = versions.partition("-")
        if place == where and int(low) <= version <= int(high or version):
            allowed.update(entry["texts"])
    return [text for text in speech["once"] if text not in allowed and times_heard(heard, text) > 1]


def hold_step(test, orca, speech, step, wanted, where, engine=None):
    """Waits for what a step must let be heard (at most until Orca's log has
    been quiet a while), tells what was heard, and holds it to the table in
    a subtest of its own, so that the next steps still run and tell: the
    texts in order, none of the windows' texts twice, nothing of "never"."""
    orca.settle(until=lambda: find_in_order(orca.since_mark(), wanted) is None)
    heard = orca.since_mark()
    print("%s: %s" % (step["what"], " | ".join(heard)), file=sys.stderr)
    with test.subTest(step["what"]):
        missing = find_in_order(heard, wanted)
        test.assertIsNone(missing, "%r not heard (Orca %d %s heard %s)"
                          % (missing, orca.version, where, " | ".join(heard)))
        twice = heard_twice(speech, heard, orca.version, engine or "desktop")
        test.assertEqual(twice, [], "heard more than once (Orca %d %s heard %s)"
                         % (orca.version, where, " | ".join(heard)))
        for text in speech["never"]:
            test.assertFalse(any(text in said for said in heard), (text, heard))


def run_under_orca():
    """Runs the main module's tests on a desktop of their own (Xvfb at 96 dpi
    with openbox, a private session and accessibility bus) that Orca reads,
    given to them as the main module's `orca`; returns the exit code."""
    import tempfile
    import unittest
    from x11_desktop import Desktop
    desktop = Desktop(96, tools=("dbus-daemon", "orca"))
    bus = AccessibilityBus(desktop.dir)
    orca = Orca(tempfile.mkdtemp())
    sys.modules["__main__"].orca = orca
    try:
        result = unittest.main(module="__main__", argv=[sys.argv[0], "-v"], exit=False).result
    finally:
        orca.close()
        bus.close()
        desktop.close()
    return 0 if result.wasSuccessful() else 1
