#!/usr/bin/env python3
"""The page as a screen reader gets it: the browser's accessibility tree
(what NVDA, JAWS, Orca, TalkBack and VoiceOver read), held against the same
table as the desktop's AT-SPI test (tests/reader_tree.json); in Chromium,
through its DevTools protocol's Accessibility domain. Then axe-core's WCAG 2.x
A and AA rules over every window and the error box, in each engine.
Usage: reader_test.py PAGE_FOLDER TOOLS_FOLDER ENGINE
  TOOLS_FOLDER  where the npm packages of tests/web/tools are installed
  ENGINE        chromium | firefox | webkit"""

import json
import os
import re
import sys
import time
import unittest

from browsers import Server, start, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = json.load(open(os.path.join(HERE, "..", "reader_tree.json")))
WINDOWS = TREE["windows"]
MAIN = WINDOWS["main"]["title"]
PAGE, TOOLS, ENGINE = sys.argv[1:4] if __name__ == "__main__" else (None, None, None)
SWITCH = "Увімкнути читач екрана"
# What axe holds the page to: every WCAG 2.0, 2.1 and 2.2 rule of levels A and AA.
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa"]

# The table's roles as Chromium's tree names them (the page makes a message
# box a dialog, as Orca reads an alert dialog that appears as a notice, and a
# main window a group of its controls, named as a dialog is).
ROLES = {"window": {"group"}, "dialog": {"dialog"}, "alert": {"dialog"}, "text": {"textbox"},
         "button": {"button"}, "label": {"StaticText"}, "image": {"image", "img"}, "menu bar": {"menubar"},
         "menu item": {"menuitem"}, "menu": {"menu"}}


def table_role(role):
    for name, roles in ROLES.items():
        if role in roles and name not in ("window",):
            return name
    return role


def spoken(text):
    """A page's text as a reader gets it: HTML runs blanks together."""
    return re.sub(r"\s+", " ", text or "").strip()


# The page's switch for a screen reader, if it has the browser's focus.
ACTIVE_SWITCH = """(() => {
  const active = document.activeElement;
  return active && active.id === 'reader' && !active.hidden ? active.textContent : null;
})()"""

MAIN_SHOWN = """(() => {
  const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
  return !!root && [...root.querySelectorAll('.qt-window')].some(w => w.style.display !== 'none' &&
      (w.querySelector('.window-name') || {}).textContent === %s);
})()""" % json.dumps(MAIN)

# The windows shown with the reader's elements, by their names.
WINDOWS_SHOWN = """(() => {
  const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
  return root ? [...root.querySelectorAll('.qt-window-a11y-container[role]')]
      .filter(d => d.closest('.qt-window').style.display !== 'none').map(d => d.getAttribute('aria-label')) : [];
})()"""


class Node:
    def __init__(self, raw):
        self.raw = raw
        self.role = (raw.get("role") or {}).get("value", "")
        self.name = (raw.get("name") or {}).get("value", "")
        self.value = (raw.get("value") or {}).get("value", "")
        self.description = (raw.get("description") or {}).get("value", "")
        self.properties = {p["name"]: p["value"].get("value") for p in raw.get("properties", [])}
        self.ignored = raw.get("ignored", False)
        self.children = []
        self.parent = None

    def descendants(self):
        for child in self.children:
            if not child.ignored:
                yield child
            yield from child.descendants()

    def heard(self):
        return [table_role(self.role), spoken(self.name)]


class Reader(unittest.TestCase):
    """Chromium's accessibility tree against the table."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(PAGE)
        cls.browser = start("chromium")
        # The page has the browser's focus, as a page in front has.
        cls.browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
        cls.browser.call("Accessibility.enable")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def setUp(self):
        # Each test from a page whose switch has not been pressed.
        self.browser.open(self.server.url)
        self.browser.evaluate("(sessionStorage.clear(), true)")
        self.browser.open(self.server.url)
        wait_for(lambda: self.browser.evaluate(MAIN_SHOWN), "the main window", 60)
        time.sleep(0.5)
        # The switch is the first Tab stop, in the page's language, pressed by Enter.
        self.browser.keys("Tab")
        self.assertEqual(wait_for(lambda: self.browser.evaluate(ACTIVE_SWITCH), "the switch focused by Tab", 10),
                         SWITCH)
        self.browser.keys("Return")
        wait_for(lambda: MAIN in self.browser.evaluate(WINDOWS_SHOWN), "the main window for readers")
        self.wait_heard(WINDOWS["main"]["focus"])

    def tree(self):
        nodes = {}
        for raw in self.browser.call("Accessibility.getFullAXTree")["nodes"]:
            nodes[raw["nodeId"]] = Node(raw)
        for node in nodes.values():
            for child in node.raw.get("childIds", []):
                if child in nodes:
                    nodes[child].parent = node
                    node.children.append(nodes[child])
        return nodes

    def window(self, key):
        expected = WINDOWS[key]
        roles = ROLES[expected["role"]]

        def find():
            return next((n for n in self.tree().values()
                         if n.role in roles and n.name == expected["title"] and not n.ignored), None)
        return wait_for(find, "the window \"%s\" as a %s" % (expected["title"], "/".join(roles)), 10)

    def focused(self):
        found = [n for n in self.tree().values() if n.properties.get("focused") and n.role not in ("RootWebArea",)]
        return found[-1].heard() if found else None

    def wait_heard(self, expected, what=None):
        return wait_for(lambda: self.focused() == [expected[0], spoken(expected[1])],
                        "%s focused (now %s)" % (what or expected, self.focused()), 10)

    def controls(self, window, *roles):
        return [[table_role(n.role), spoken(n.name)] for n in window.descendants()
                if table_role(n.role) in roles]

    def check_window(self, key):
        expected = WINDOWS[key]
        window = self.window(key)
        self.assertEqual(self.controls(window, "text", "button"),
                         [[role, spoken(name)] for role, name in expected["controls"]], key)
        labels = [name for _, name in self.controls(window, "label")]
        for text in expected["labels"]:
            self.assertIn(spoken(text), labels, key)
        pictures = [[spoken(n.name), n.description] for n in window.descendants() if table_role(n.role) == "image"]
        self.assertEqual(pictures, [[spoken(name), description] for name, description in expected.get("images", [])],
                         key)
        if expected.get("modal"):
            self.assertTrue(window.properties.get("modal"), key)
        # A dialog is described by its texts, in the desktop's reading
        # order; a main window by none.
        described = spoken(" ".join(expected["labels"])) if expected["role"] != "window" else ""
        self.assertEqual(spoken(window.description), described, key)
        return window

    def test_the_main_window_names_its_fields_buttons_and_menus_from_the_start(self):
        window = self.check_window("main")
        for node in window.descendants():
            if node.role == "textbox":
                self.assertEqual(bool(node.properties.get("readonly")),
                                 node.name in WINDOWS["main"]["read_only"], node.name)
        bar = next(n for n in window.descendants() if n.role == "menubar")
        self.assertEqual([n.name for n in bar.descendants() if n.role == "menuitem"], WINDOWS["main"]["menu_bar"])

    def test_the_force_is_the_result_fields_value(self):
        self.browser.keys(*TREE["computation"]["keys"])
        name, force = TREE["computation"]["result"]
        wait_for(lambda: next((n.value for n in self.window("main").descendants()
                               if n.role == "textbox" and n.name == name), None) == force,
                 "the force %s as the value of \"%s\"" % (force, name), 10)

    def test_the_dialogs_with_their_texts_and_pictures(self):
        for key in ("law", "about"):
            self.browser.keys(WINDOWS[key]["key"])
            self.wait_heard(WINDOWS[key]["focus"], "OK of " + key)
            self.check_window(key)
            self.browser.keys("Return")
            self.wait_heard(WINDOWS["main"]["focus"], "the field again after " + key)

    def test_the_error_box_is_an_alert_with_its_focused_ok(self):
        self.browser.keys(*TREE["overflow"]["keys"])
        self.wait_heard(WINDOWS["error"]["focus"], "the error box's OK")
        self.check_window("error")
        self.browser.keys("Return")
        self.wait_heard(TREE["overflow"]["after_ok"])

    def test_the_menu_bar_mode_moves_the_focus_along_the_bar(self):
        mode = TREE["menu_bar_mode"]
        bar = [["menu item", name] for name in WINDOWS["main"]["menu_bar"]]
        self.browser.keys(*mode["enter"])
        self.wait_heard(bar[0])
        for move, index in mode["moves"]:
            self.browser.keys(move)
            self.wait_heard(bar[index], move)
        self.browser.keys(mode["leave"])
        self.wait_heard(WINDOWS["main"]["focus"], "the field after the menu bar")
        # Into the drop-down: its first entry, as a menu item inside a menu;
        # Escape closes it back to its item on the bar.
        down, first = mode["into_drop_down"]
        self.browser.keys(*mode["enter"])
        self.wait_heard(bar[0])
        self.browser.keys(down)
        self.wait_heard(first, "the drop-down's first entry")
        entry = next(n for n in self.tree().values() if n.properties.get("focused") and n.role == "menuitem")
        self.assertEqual(entry.parent.role, "menu")
        self.browser.keys(mode["leave"])
        self.wait_heard(bar[0], "the bar's item after the drop-down")
        self.browser.keys(mode["leave"])
        self.wait_heard(WINDOWS["main"]["focus"], "the field after the drop-down")

    def test_space_and_a_click_press_the_switch_too(self):
        for press in (lambda: self.browser.keys("Tab", "space"),
                      lambda: self.browser.evaluate("(document.querySelector('#reader').click(), true)")):
            self.browser.evaluate("(sessionStorage.clear(), true)")
            self.browser.open(self.server.url)
            wait_for(lambda: self.browser.evaluate(MAIN_SHOWN), "the main window", 60)
            time.sleep(0.5)
            self.assertEqual(self.browser.evaluate(WINDOWS_SHOWN), [])
            press()
            wait_for(lambda: MAIN in self.browser.evaluate(WINDOWS_SHOWN), "the main window for readers")
            self.wait_heard(WINDOWS["main"]["focus"])

    def test_the_switch_stays_on_for_a_new_start(self):
        self.browser.open(self.server.url)
        wait_for(lambda: MAIN in self.browser.evaluate(WINDOWS_SHOWN), "the reader's elements without the switch", 60)


def axe_source():
    return open(os.path.join(TOOLS, "node_modules", "axe-core", "axe.min.js")).read()


class Rules(unittest.TestCase):
    """axe-core's WCAG A and AA rules in one engine, over each window."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(PAGE)
        cls.browser = start(ENGINE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def violations(self):
        if not self.browser.evaluate("typeof axe === 'object'"):
            self.browser.evaluate("(() => { const s = document.createElement('script'); s.textContent = %s;"
                                  " document.head.append(s); return true; })()" % json.dumps(axe_source()))
        found = self.browser.evaluate(
            "axe.run(document, {runOnly: {type: 'tag', values: %s}, resultTypes: ['violations']})"
            ".then(r => JSON.stringify(r.violations.map(v => ({id: v.id, nodes: v.nodes.map(n => n.html)}))))"
            % json.dumps(AXE_TAGS))
        return json.loads(found) if isinstance(found, str) else found

    def test_no_violation_in_any_window(self):
        self.browser.open(self.server.url)
        self.browser.evaluate("(sessionStorage.setItem('sila-reader', 'on'), true)")  # switched on at the start
        self.browser.open(self.server.url)
        wait_for(lambda: MAIN in (self.browser.evaluate(WINDOWS_SHOWN) or []), "the reader's elements", 60)
        time.sleep(0.5)
        self.assertEqual(self.violations(), [], "the main window")
        for key in ("law", "about"):
            self.browser.keys(WINDOWS[key]["key"])
            wait_for(lambda: WINDOWS[key]["title"] in self.browser.evaluate(WINDOWS_SHOWN), key)
            time.sleep(0.5)
            self.assertEqual(self.violations(), [], key)
            self.browser.keys("Return")
        self.browser.keys(*TREE["overflow"]["keys"])
        wait_for(lambda: WINDOWS["error"]["title"] in self.browser.evaluate(WINDOWS_SHOWN), "the error box")
        time.sleep(0.5)
        self.assertEqual(self.violations(), [], "the error box")
        self.browser.keys("Return")


class Lighthouse(unittest.TestCase):
    """Lighthouse's accessibility and SEO categories, through a reader's visit (lighthouse_flow.mjs)."""

    def test_every_step_scores_full_marks(self):
        import subprocess
        server = Server(PAGE)
        try:
            run = subprocess.run(["node", os.path.join(HERE, "lighthouse_flow.mjs"), TOOLS, server.url],
                                 capture_output=True, text=True, timeout=400)
        finally:
            server.close()
        self.assertEqual(run.returncode, 0, run.stderr[-3000:])
        steps = json.loads(run.stdout.strip().splitlines()[-1])
        print("\n".join("%s: %s, failed: %s" % (s["name"], s["scores"], s["failed"]) for s in steps), file=sys.stderr)
        self.assertEqual(len(steps), 5, steps)
        for step in steps:
            for category, score in step["scores"].items():
                self.assertEqual(score, 1, "%s: %s (failed: %s)" % (step["name"], category, step["failed"]))
        self.assertIn("seo", steps[0]["scores"])


if __name__ == "__main__":
    tests = unittest.TestSuite()
    loader = unittest.TestLoader()
    if ENGINE == "chromium":
        tests.addTests(loader.loadTestsFromTestCase(Reader))
        tests.addTests(loader.loadTestsFromTestCase(Lighthouse))
    tests.addTests(loader.loadTestsFromTestCase(Rules))
    result = unittest.TextTestRunner(verbosity=2).run(tests)
    sys.exit(0 if result.wasSuccessful() else 1)
