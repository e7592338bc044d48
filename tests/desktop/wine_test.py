#!/usr/bin/python3
"""sila.exe, the Windows program, under Wine on the X11 desktop (Xvfb, openbox).

    wine_test.py SILA_EXE [TEST ...]

Wine shows a Windows program's windows as X11 windows: the program is driven
with real key events (XTEST) and read through the window manager and the
clipboard, as the desktop test does with the Linux program. Wine's prefix and
its settings come from the environment (the cross-windows test preset).
"""
import os
import subprocess
import sys
import unittest

from x11_desktop import ABOUT, LAW, MAIN, Desktop, Program, run, wait_for

PROGRAM = sys.argv[1]
DPI = 96


class WineProgram(Program):
    """sila.exe under Wine. Its windows are found by their class (the program
    file's name), which Wine gives every window of the program."""

    def __init__(self):
        super().__init__(["wine", PROGRAM])
        # Wine takes the keyboard focus itself when the window manager offers it
        # (WM_TAKE_FOCUS), a little after the window became the active one: keys
        # sent before go nowhere.
        wait_for(lambda: run("xdotool", "getwindowfocus", check=False).strip() == self.main, "the keyboard focus")

    def ids(self):
        return run("xdotool", "search", "--onlyvisible", "--classname", "sila.exe", check=False).split()

    def find(self, title):
        for id in self.ids():
            if run("xdotool", "getwindowname", id, check=False).strip() == title:
                return id
        return None

    def windows_shown(self):
        return len(self.ids())


def frame(window):
    """The top-left corner of the window's whole frame and its inner size, in screen pixels."""
    info = run("xwininfo", "-id", window)
    value = lambda name: int(info.split(name + ":")[1].split()[0])
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[1]
    left, _, top, _ = (int(v) for v in extents.split(","))
    return (value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top), \
        (value("Width"), value("Height"))


def clipboard():
    return wait_for(lambda: run("xclip", "-o", "-selection", "clipboard", check=False), "text on the clipboard")


class UnderWine(unittest.TestCase):
    def setUp(self):
        subprocess.run(["xclip", "-selection", "clipboard"], input="", text=True, check=True)
        self.program = WineProgram()
        self.addCleanup(self.program.close)

    def result(self):
        """The result field's text: Tab from the acceleration field reaches it."""
        self.program.keys("Tab", "Tab", "ctrl+a", "ctrl+c")
        return clipboard()

    def test_the_main_window_stands_at_its_place_with_its_size(self):
        place, size = frame(self.program.main)
        print("main window: frame at %s, inside %s" % (place, size), file=sys.stderr)
        # Qt on Windows places the frame from Windows' own frame sizes, where
        # the side borders are invisible; under Wine the window manager draws
        # a frame of its own sizes instead, so its corner is off by a few pixels.
        self.assertLessEqual(abs(place[0] - 280), 4, place)
        self.assertLessEqual(abs(place[1] - 111), 4, place)
        # The designed client area, 284 x 290, under a menu bar of one line of
        # Windows' menu font.
        self.assertEqual(size[0], 284)
        self.assertIn(size[1] - 290, range(17, 25), size)

    def test_f3_computes(self):
        self.program.keys("1", "2", "period", "5", "Tab", "2", "F3")
        self.assertEqual(self.result(), "25.000000")

    def test_an_overflow_shows_the_error_box_and_the_program_goes_on(self):
        self.program.keys(*"1 e 2 0 0 Tab 1 e 2 0 0 F3".split())
        box = wait_for(lambda: self.program.find("sila"), "the error box")
        self.assertNotEqual(box, self.program.main)
        self.program.keys("ctrl+c")  # a Windows message box copies its title and text
        self.assertIn("Floating point overflow.", clipboard())
        self.program.keys("Return")
        wait_for(lambda: self.program.find("sila") is None, "the error box closed")
        run("xdotool", "windowactivate", "--sync", self.program.main)
        self.program.keys("shift+Tab", "ctrl+a", "1", "2", "period", "5", "Tab", "ctrl+a", "2", "F3")
        self.assertEqual(self.result(), "25.000000")

    def test_f1_and_f5_show_the_dialogs(self):
        for key, title in (("F1", LAW), ("F5", ABOUT)):
            dialog = self.program.show(key, title)
            self.assertNotEqual(dialog, self.program.main)
        self.assertEqual(self.program.windows_shown(), 3)

    def test_f4_from_a_dialog_ends_the_program_at_once(self):
        self.program.show("F1", LAW)
        self.program.keys("F4")
        self.assertTrue(self.program.ended(3.0), "still running after F4 in a dialog")
        self.assertEqual(self.program.process.returncode, 0)


if __name__ == "__main__":
    desktop = Desktop(DPI, tools=("wine",))
    # The prefix is made on the first start, which takes a while: before the tests.
    subprocess.run(["wineboot", "-i"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        result = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[2:], exit=False).result
    finally:
        subprocess.run(["wineserver", "-k"], check=False)
        desktop.close()
    sys.exit(0 if result.wasSuccessful() else 1)
