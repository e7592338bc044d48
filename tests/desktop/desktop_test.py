#!/usr/bin/python3
"""The program on a real X11 desktop: Xvfb with the openbox window manager.

    desktop_test.py PROGRAM DPI [TEST ...]

Starts its own X server and window manager, runs PROGRAM once per test and
drives it with real key events (XTEST), then reads what the window manager
and the task list (libwnck, as the Xfce, MATE and Budgie panels use) see.
"""
import subprocess
import sys
import unittest

from x11_desktop import ABOUT, LAW, MAIN, SCREEN, Desktop, Program, run, wait_for

PROGRAM = sys.argv[1]
DPI = int(sys.argv[2])

def frame(window):
    """The top-left corner and size of the window's whole frame, in screen pixels."""
    info = run("xwininfo", "-id", window)
    value = lambda name: int(info.split(name + ":")[1].split()[0])
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[1]
    left, right, top, bottom = (int(v) for v in extents.split(","))
    return ((value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top),
            (value("Width") + left + right, value("Height") + top + bottom))


def centred(window):
    _, (width, height) = frame(window)
    return (max(0, (SCREEN[0] - width) // 2), max(0, (SCREEN[1] - height) // 2))


def clipboard():
    """What the program put on the clipboard (waited for: xclip fails until then)."""
    return wait_for(lambda: run("xclip", "-o", "-selection", "clipboard", check=False), "text on the clipboard")


def tasks(pid):
    """The task list entries of the process, as libwnck lists them."""
    script = ("import gi; gi.require_version('Wnck', '3.0'); from gi.repository import Wnck;"
              "s = Wnck.Screen.get_default(); s.force_update();"
              "print('\\n'.join(w.get_icon_name() for w in s.get_windows()"
              " if w.get_pid() == %d and not w.is_skip_tasklist()))" % pid)
    return run("/usr/bin/python3", "-c", script).splitlines()


class OnTheDesktop(unittest.TestCase):
    def setUp(self):
        self.program = Program(PROGRAM)
        self.addCleanup(self.program.close)

    def test_main_window_stands_at_its_designed_place_at_every_dpi(self):
        self.assertEqual(frame(self.program.main)[0], (280, 111))

    def test_dialogs_are_centred_frame_and_all_on_first_showing(self):
        for key, title in (("F1", LAW), ("F5", ABOUT)):
            dialog = self.program.show(key, title)
            self.assertEqual(frame(dialog)[0], centred(dialog), title)

    def test_one_taskbar_entry_titled_with_the_program_name(self):
        self.program.show("F1", LAW)
        self.program.show("F5", ABOUT)
        self.assertEqual(tasks(self.program.process.pid), ["sila"])
        self.assertIn('"sila"', run("xprop", "-id", self.program.main, "_NET_WM_ICON_NAME"))
        self.assertIn('"sila"', run("xprop", "-id", self.program.main, "WM_ICON_NAME"))
        self.assertEqual(run("xdotool", "getwindowname", self.program.main).strip(), MAIN)

    def test_minimising_hides_every_window_and_restoring_brings_them_back_in_place(self):
        law = self.program.show("F1", LAW)
        about = self.program.show("F5", ABOUT)
        run("xdotool", "windowmove", law, "40", "50")
        wait_for(lambda: frame(law)[0] != centred(law), "the dialog's move")
        places = {law: frame(law)[0], about: frame(about)[0]}
        run("xdotool", "windowminimize", self.program.main)
        wait_for(lambda: self.program.windows_shown() == 0, "every window hidden")
        run("xdotool", "windowactivate", self.program.main)
        wait_for(lambda: self.program.windows_shown() == 3, "every window back")
        for window, place in places.items():
            self.assertEqual(frame(window)[0], place)

    def test_f10_highlights_the_bar_and_a_letter_without_access_key_does_nothing(self):
        for enter in ("F10", "Alt_L"):
            # Had a drop-down opened, "х" would choose "Вихід" in it.
            self.program.keys(enter, "Cyrillic_ha", "x", "Escape")
            # Keys are handled in their order: once F1 has shown the law dialog,
            # every key before it has been handled.
            self.program.show("F1", LAW)
            self.assertIsNone(self.program.process.poll(), "the program ended")
            self.assertEqual(self.program.windows_shown(), 2, "only the main window and the law dialog")
            self.program.keys("Return")
            wait_for(lambda: self.program.find(LAW) is None, "the law dialog hidden by its OK button")
            run("xdotool", "windowactivate", "--sync", self.program.main)
            wait_for(lambda: self.program.active() == self.program.main, "the main window active")
        # In the drop-down, "х" is the access key of "Вихід".
        self.program.keys("F10", "Down")
        wait_for(lambda: self.program.windows_shown() == 2, "the drop-down")
        self.program.keys("Cyrillic_ha")
        self.assertTrue(self.program.ended())
        self.assertEqual(self.program.process.returncode, 0)

    def test_alt_with_a_letter_never_types(self):
        self.program.keys("1", "alt+x", "alt+Cyrillic_ef", "2", "ctrl+a", "ctrl+c")
        self.assertEqual(clipboard(), "12")  # the copy is the last key: every key before it was handled
        self.assertEqual(self.program.windows_shown(), 1)

    def test_a_middle_click_pastes_a_long_selection_into_the_field(self):
        text = "7" * 8000  # long, yet shorter than a paste that goes in as one change by its size alone
        subprocess.run(["xclip", "-selection", "primary"], input=text, text=True, check=True)
        # The mass field: at (83, 51) and 121 x 21 of the client area at 96 dpi, below the menu bar.
        scale = DPI / 96
        info = run("xwininfo", "-id", self.program.main)
        left = int(info.split("Absolute upper-left X:")[1].split()[0])
        top = int(info.split("Absolute upper-left Y:")[1].split()[0])
        run("xdotool", "mousemove", str(left + int(140 * scale)), str(top + int(81 * scale)), "click", "2")
        self.program.keys("ctrl+a", "ctrl+c")
        self.assertEqual(len(clipboard()), len(text))

    def test_the_bar_is_reached_from_each_dialog_and_the_keys_go_back(self):
        self.program.keys("2", "Tab", "3")
        law = self.program.show("F1", LAW)
        wait_for(lambda: self.program.active() == law, "the law dialog active")
        # Along the bar to "Про програму", from the law dialog.
        self.program.keys("F10", "Right", "Right", "Return")
        about = wait_for(lambda: self.program.find(ABOUT), ABOUT)
        wait_for(lambda: self.program.active() == about, "the About dialog active")
        self.assertIsNotNone(self.program.find(LAW))
        # And back to "Другий закон Ньютона", from the About dialog.
        self.program.keys("F10", "Right", "Return")
        wait_for(lambda: self.program.active() == law, "the law dialog active again")
        # A drop-down entry (File > Compute) runs, and the dialog keeps the
        # keys: Enter then presses its OK button.
        self.program.keys("F10", "Down", "Return")
        wait_for(lambda: self.program.windows_shown() == 3, "the drop-down closed")
        self.assertEqual(self.program.active(), law)
        self.program.keys("Return")
        wait_for(lambda: self.program.find(LAW) is None, "the law dialog hidden by its OK button")
        wait_for(lambda: self.program.active() == about, "the About dialog active")
        # The result: Tab from the last field of the main window reaches it.
        run("xdotool", "windowactivate", "--sync", self.program.main)
        self.program.keys("Tab", "Tab", "ctrl+c")
        self.assertEqual(clipboard(), " 6.000000")


if __name__ == "__main__":
    desktop = Desktop(DPI)
    try:
        result = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:], exit=False).result
    finally:
        desktop.close()
    sys.exit(0 if result.wasSuccessful() else 1)
