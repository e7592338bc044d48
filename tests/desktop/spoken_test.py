#!/usr/bin/python3
"""What a blind pupil hears of the program: Orca, Debian's screen reader,
reads the program on an X11 desktop (Xvfb with openbox, a private D-Bus
session and accessibility bus), driven with real keys (XTEST) as a pupil
drives it: the start, the fields by Tab, a computation and its force, the
law (F1), the About box (F5), an overflow's error box and back. What must be
heard at each step, in order, is the table's (tests/reader_tree.json,
"speech"), with what this release's Orca says differently.

    spoken_test.py PROGRAM
"""
import json
import os
import sys
import unittest

from screen_reader import expected, hold_step, run_under_orca
from x11_desktop import Program

PROGRAM = sys.argv[1] if __name__ == "__main__" else None
TREE = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reader_tree.json")))
SPEECH = TREE["speech"]

# The screen reader reading the run (run_under_orca gives it).
orca = None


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

if __name__ == "__main__":
    sys.exit(run_under_orca())
