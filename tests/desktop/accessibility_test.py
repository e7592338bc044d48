#!/usr/bin/python3
"""The program as a screen reader hears it, through AT-SPI.

    accessibility_test.py PROGRAM [TEST ...]

Starts Xvfb with openbox, a D-Bus session of its own with the accessibility
bus (at-spi2-core), and switches the desktop's screen reader on as Orca does
(org.a11y.Status). Then it reads the running program through pyatspi, the
client library of Orca: the controls' roles and names, the texts of the
fields and windows, and the focus events a reader speaks.
"""
import json
import os
import subprocess
import sys
import time
import unittest

from screen_reader import AccessibilityBus
from x11_desktop import Desktop, Program, wait_for

PROGRAM = sys.argv[1]
# What a reader must get, the same table as the page's reader test (roles in
# the table's own words, ROLES below).
TREE = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reader_tree.json")))
WINDOWS = TREE["windows"]
MAIN = WINDOWS["main"]["title"]


# The roles the tests look for, by their AT-SPI constants; the names are the
# table's. AT-SPI's own names of the roles, and the constants' nicknames,
# change between releases ("push button" became "button").
ROLES = {"ALERT": "alert", "DIALOG": "dialog", "FRAME": "window", "IMAGE": "image", "LABEL": "label", "MENU_BAR": "menu bar", "MENU_ITEM": "menu item",
         "PUSH_BUTTON": "button", "TEXT": "text"}


def role(accessible):
    """The object's role as one of ROLES, or its constant's number."""
    import pyatspi
    value = accessible.getRole()
    for constant, name in ROLES.items():
        if value == getattr(pyatspi, "ROLE_" + constant):
            return name
    return "role %d" % int(value)


class Reader:
    """What a screen reader hears: each object that gains the focus."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.atspi = pyatspi
        self.context = GLib.MainContext.default()
        self.heard = []
        pyatspi.Registry.registerEventListener(self._focused, "object:state-changed:focused")

    def _focused(self, event):
        from gi.repository import GLib
        try:
            if event.detail1:
                self.heard.append((role(event.source), event.source.name))
        except GLib.Error:
            pass  # from a program of an earlier test, gone meanwhile

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def listen(self, program, *keys):
        """Presses the keys, then waits until the focus events settle; returns what was heard."""
        self.pump()
        self.heard.clear()
        program.keys(*keys)
        quiet_since, count = time.monotonic(), -1
        end = time.monotonic() + 10
        while time.monotonic() < end:
            self.pump()
            if len(self.heard) != count:
                quiet_since, count = time.monotonic(), len(self.heard)
            elif time.monotonic() - quiet_since > 0.4:
                break
            time.sleep(0.02)
        return list(self.heard)

    def application(self, pid):
        def find():
            self.pump()
            for app in self.atspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == pid:
                    return app
            return None
        return wait_for(find, "the program on the accessibility bus", logs=(bus.log,))

    def window(self, app, title):
        def find():
            for window in app:
                if window is not None and window.name == title and self.showing(window):
                    return window
            return None
        return wait_for(find, "the window " + title)

    def showing(self, accessible):
        return accessible.getState().contains(self.atspi.STATE_SHOWING)

    def states(self, accessible):
        return set(accessible.getState().getStates())

    def descendants(self, accessible):
        """Every object below, depth first, as (role, name, object)."""
        found = []
        for child in accessible:
            if child is None:
                continue
            found.append((role(child), child.name, child))
            found.extend(self.descendants(child))
        return found

    def named(self, accessible, role, name):
        for found_role, found_name, child in self.descendants(accessible):
            if found_role == role and found_name == name:
                return child
        raise AssertionError("no %s named %r" % (role, name))

    def text(self, accessible):
        text = accessible.queryText()
        return text.getText(0, text.characterCount)


class AsAScreenReaderHearsIt(unittest.TestCase):
    def setUp(self):
        self.program = Program(PROGRAM)
        self.addCleanup(self.program.close)
        self.app = reader.application(self.program.process.pid)
        self.main = reader.window(self.app, MAIN)

    def controls(self, window, *roles):
        return [(role, name) for role, name, _ in reader.descendants(window) if role in roles]

    def shown_labels(self, window):
        """The texts a reader reads of the window: its labels that are shown."""
        return [name for found, name, child in reader.descendants(window)
                if found == "label" and reader.showing(child) and name]

    def test_each_control_has_its_role_and_the_fields_are_named_by_their_labels(self):
        main = WINDOWS["main"]
        self.assertEqual(role(self.main), main["role"])
        self.assertEqual(self.controls(self.main, "text", "button"), [tuple(c) for c in main["controls"]])
        items = [("menu item", name) for name in main["menu_bar"]]
        # The bar, its first item with its drop-down's items, then the bar's other items.
        drop_down = [("menu item", name) for name in main["drop_down"]]
        self.assertEqual(self.controls(self.main, "menu bar", "menu item"),
                         [("menu bar", "")] + items[:1] + drop_down + items[1:])
        # The texts as a sighted pupil reads them: the formula as one, each
        # field with its symbol and unit, no field's label again beside it.
        self.assertEqual(self.shown_labels(self.main), main["labels"])
        for name, description in main["descriptions"].items():
            self.assertEqual(reader.named(self.main, "text", name).description, description, name)
        for name in main["read_only"]:
            self.assertIn(reader.atspi.STATE_READ_ONLY, reader.states(reader.named(self.main, "text", name)))

    def test_the_result_field_gives_the_force_after_a_computation(self):
        self.program.keys(*TREE["computation"]["keys"])
        name, force = TREE["computation"]["result"]
        result = reader.named(self.main, "text", name)
        wait_for(lambda: reader.text(result) == force, "the force in the result field", timeout=5)
        self.assertIn(reader.atspi.STATE_READ_ONLY, reader.states(result))

    def test_the_error_box_gives_its_message_and_its_button(self):
        expected = WINDOWS["error"]
        heard = reader.listen(self.program, *TREE["overflow"]["keys"])
        box = wait_for(lambda: next((w for w in self.app if w is not None and role(w) == expected["role"]
                                     and reader.showing(w)), None), "the error box")
        self.assertEqual(box.name, expected["title"])
        self.assertEqual(self.shown_labels(box), expected["labels"])
        self.assertEqual(box.description, "")  # the message once, as its text
        self.assertEqual(self.controls(box, "button"), [tuple(c) for c in expected["controls"]])
        self.assertIn(tuple(expected["focus"]), heard)  # the box's button has the focus
        heard = reader.listen(self.program, "Return")
        self.assertEqual(heard[-1:], [tuple(TREE["overflow"]["after_ok"])])

    def test_both_dialogs_give_their_texts(self):
        for expected in (WINDOWS["law"], WINDOWS["about"]):
            title = expected["title"]
            heard = reader.listen(self.program, expected["key"])
            self.assertEqual(heard[-1:], [tuple(expected["focus"])], title)
            dialog = reader.window(self.app, title)
            self.assertEqual(role(dialog), expected["role"], title)
            # Its texts once: as its labels, read whole, and not again as its description.
            self.assertEqual(dialog.description, "", title)
            self.assertEqual(self.controls(dialog, "button"), [tuple(c) for c in expected["controls"]], title)
            self.assertEqual(self.shown_labels(dialog), expected["labels"], title)
            # Pictures are heard by what they show.
            pictures = [[name, child.description]
                        for found, name, child in reader.descendants(dialog) if found == "image" and name]
            self.assertEqual(pictures, expected.get("images", []), title)
            reader.listen(self.program, "Return")

    def test_the_menu_bar_mode_is_heard_from_each_window(self):
        mode = TREE["menu_bar_mode"]
        bar = [("menu item", name) for name in WINDOWS["main"]["menu_bar"]]
        for key, back in [(WINDOWS[w].get("key"), tuple(WINDOWS[w]["focus"])) for w in ("main", "law", "about")]:
            where = key or "the main window"
            if key:
                self.assertEqual(reader.listen(self.program, key)[-1:], [back], where)
            for enter in mode["enter"] + ["Alt_L"]:
                self.assertEqual(reader.listen(self.program, enter), [bar[0]], (where, enter))
                item = reader.named(self.main, *bar[0])
                self.assertTrue({reader.atspi.STATE_FOCUSED, reader.atspi.STATE_SELECTED} <= reader.states(item))
                for move, index in mode["moves"]:
                    self.assertEqual(reader.listen(self.program, move), [bar[index]], where)
                self.assertNotIn(reader.atspi.STATE_FOCUSED, reader.states(item))
                self.assertEqual(reader.listen(self.program, mode["leave"]), [back], where)
            # Into the drop-down and back along the bar.
            reader.listen(self.program, mode["enter"][0])
            down, first = mode["into_drop_down"]
            # As Qt's own bar does, the item whose drop-down opens, then its first entry.
            self.assertEqual(reader.listen(self.program, down), [bar[0], tuple(first)], where)
            self.assertEqual(reader.listen(self.program, mode["leave"]), [bar[0]], where)
            self.assertEqual(reader.listen(self.program, mode["enter"][0]), [back], where)

    def test_a_field_holding_a_long_text_gives_its_text_and_cursor(self):
        text = "".join(str(i % 10) for i in range(100000))
        subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True, check=True)
        self.program.keys("ctrl+v")
        field = reader.named(self.main, "text", "Маса тіла")
        wait_for(lambda: field.queryText().characterCount == len(text), "the long text in the field", timeout=10)
        reader.pump()
        view = field.queryText()
        self.assertEqual(view.caretOffset, len(text))
        self.assertEqual(view.getText(len(text) - 20, len(text)), text[-20:])
        self.program.keys("Home", "Right", "Right", "Right", "shift+Right")
        wait_for(lambda: field.queryText().caretOffset == 4, "the cursor moved by the keys", timeout=5)
        self.assertEqual(field.queryText().getText(0, 10), text[:10])
        self.assertEqual(field.queryText().getSelection(0)[:2], (3, 4))


if __name__ == "__main__":
    desktop = Desktop(96, tools=("dbus-daemon",))
    bus = AccessibilityBus(desktop.dir)
    reader = Reader()
    try:
        result = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[2:], exit=False).result
    finally:
        bus.close()
        desktop.close()
    sys.exit(0 if result.wasSuccessful() else 1)
