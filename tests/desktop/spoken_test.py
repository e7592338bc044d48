#!/usr/bin/python3
"""What a blind pupil hears of the program: Orca, Debian's screen reader,
reads the program on an X11 desktop (Xvfb with openbox, a private D-Bus
session and accessibility bus), driven with real keys (XTEST) as a pupil
drives it: the start, the fields by Tab, a computation and its force, the
law (F1), the About box (F5), an overflow's error box and back. What must be
heard at each step, in order, is the table's (tests/reader_tree.json,
"speech"), with what this release's Orca says differently; no window's text
may be heard twice. The same Orca then reads plain Qt dialogs with the same
texts, so that a failure shows whether the reader or the program differs.

    spoken_test.py PROGRAM PLAIN_DIALOG
"""
import json
import os
import subprocess
import sys
import unittest

from screen_reader import expected, hold_step, run_under_orca
from x11_desktop import Keyboard, Program, run, wait_for

PROGRAM, PLAIN_DIALOG = sys.argv[1:3] if __name__ == "__main__" else (None, None)
TREE = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reader_tree.json")))
SPEECH = TREE["speech"]

# The screen reader reading the run (run_under_orca gives it).
orca = None


def plain_heard(step, version):
    """What must be heard of a plain Qt dialog like the step's window, with this Orca."""
    since = [int(v) for v in step.get("plain_heard_from_orca", {}) if int(v) <= version]
    texts = step["plain_heard_from_orca"][str(max(since))] if since else step["plain_heard"]
    return expected(SPEECH, {"heard": texts}, version)  # with this Orca's role words


class HeardByOrca(unittest.TestCase):
    def test_a_pupil_hears_each_step(self):
        program = None
        for step in SPEECH["desktop"]:
            wanted = expected(SPEECH, step, orca.version)
            orca.mark()
            if program is None:  # the first step is the start
                program = Program(PROGRAM)
                self.addCleanup(program.close)
            program.keys(*step["keys"])
            hold_step(self, orca, SPEECH, step, wanted, "on the desktop")

    def test_plain_qt_dialogs_with_the_same_texts_are_heard_alike(self):
        keyboard = Keyboard()
        self.addCleanup(keyboard.close)
        for step in [step for step in SPEECH["desktop"] if "window" in step]:
            window = TREE["windows"][step["window"]]
            text = " ".join(window.get("lines", window["labels"]))
            command = [PLAIN_DIALOG] + (["--alert"] if window["role"] == "alert" else []) + [window["title"], text]
            orca.mark()
            dialog = subprocess.Popen(command, stderr=subprocess.PIPE, text=True)
            try:
                wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--pid", str(dialog.pid),
                                     check=False).split(), "the plain dialog " + window["title"])
                hold_step(self, orca, SPEECH, dict(step, what="a plain Qt dialog like " + step["what"]),
                          plain_heard(step, orca.version), "on the desktop, of a plain Qt dialog,")
                keyboard.press("Return")
                self.assertEqual(dialog.wait(10), 0, dialog.stderr.read())
                orca.settle()  # its window gone, before the next one comes
            finally:
                if dialog.poll() is None:
                    dialog.kill()
                    dialog.wait()

if __name__ == "__main__":
    sys.exit(run_under_orca())
