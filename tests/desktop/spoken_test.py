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
import tempfile
import unittest

from screen_reader import AccessibilityBus, Orca, expected, find_in_order
from x11_desktop import Desktop, Program

PROGRAM = sys.argv[1] if __name__ == "__main__" else None
TREE = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reader_tree.json")))
SPEECH = TREE["speech"]


class HeardByOrca(unittest.TestCase):
    def test_a_pupil_hears_each_step(self):
        never = SPEECH["never"]
        program = None
        for step in SPEECH["desktop"]:
            wanted = expected(SPEECH, step, orca.version)
            orca.mark()
            if program is None:  # the first step is the start
                program = Program(PROGRAM)
                self.addCleanup(program.close)
            program.keys(*step["keys"])
            orca.settle(until=lambda: find_in_order(orca.since_mark(), wanted) is None)
            heard = orca.since_mark()
            print("%s: %s" % (step["what"], " | ".join(heard)), file=sys.stderr)
            # Each step is held on its own: the next ones still run and tell.
            with self.subTest(step["what"]):
                missing = find_in_order(heard, wanted)
                self.assertIsNone(missing, "%r not heard (Orca %d heard %s)"
                                  % (missing, orca.version, " | ".join(heard)))
                for text in never:
                    self.assertFalse(any(text in said for said in heard), (text, heard))


if __name__ == "__main__":
    desktop = Desktop(96, tools=("dbus-daemon", "orca"))
    bus = AccessibilityBus(desktop.dir)
    folder = tempfile.mkdtemp()
    orca = Orca(folder)
    try:
        result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    finally:
        orca.close()
        bus.close()
        desktop.close()
    sys.exit(0 if result.wasSuccessful() else 1)
