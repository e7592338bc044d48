#!/usr/bin/env python3
"""The page in a real browser: headless Chromium, driven through its DevTools
protocol, loads the page from a server on loopback; keys go in as a keyboard
sends them, and what the program shows is read from the page: its windows'
title bars, and what Qt gives a screen reader (the page's accessibility
elements, switched on as a screen reader's user does).
Usage: browser_test.py PAGE_FOLDER SHOT_FOLDER"""

import os
import sys
import unittest

from chromium import Browser, Server, wait_for

MAIN, LAW, ABOUT, BOX = "Обчислення сили, що діє на тіло", "Другий закон Ньютона", "Про програму", "sila"
# The main window's designed place on the screen, and its client size.
DESIGNED_PLACE, CLIENT_WIDTH = (280, 111), 284


# What the page shows of the program's windows: each visible Qt window with
# its title, its place in the screen element, its canvas size, whether it is
# the one in front, and the texts Qt gives a screen reader (fields' values).
# Qt puts its screen in an open shadow root inside the page's screen element.
WINDOWS = """(() => {
  const screen = document.querySelector('#screen');
  const root = screen && !screen.hidden && screen.querySelector('#qt-shadow-container');
  if (!root || !root.shadowRoot) return [];
  const origin = screen.getBoundingClientRect();
  return [...root.shadowRoot.querySelectorAll('.qt-window')]
    .filter(w => w.style.display !== 'none' && w.getBoundingClientRect().width > 0)
    .map(w => {
      const box = w.getBoundingClientRect();
      const canvas = w.querySelector('canvas');
      const a11y = w.querySelector('.qt-window-a11y-container');
      return {
        title: (w.querySelector('.window-name') || {}).innerText || '',
        left: Math.round(box.left - origin.left), top: Math.round(box.top - origin.top),
        width: Math.round(box.width), height: Math.round(box.height),
        canvasWidth: canvas ? canvas.clientWidth : 0,
        z: Number(getComputedStyle(w).zIndex) || 0,
        texts: a11y ? [...a11y.querySelectorAll('*')].map(e =>
            e.tagName === 'INPUT' ? 'field:' + e.textContent : e.children.length ? '' : e.textContent)
            .filter(t => t) : [],
      };
    });
})()"""


class InChromium(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(SHOTS, exist_ok=True)
        cls.server = Server(PAGE)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def windows(self):
        return self.browser.evaluate(WINDOWS) or []

    def window(self, title, present=True, timeout=30.0):
        def find():
            found = [w for w in self.windows() if w["title"] == title]
            return found[0] if found else None
        if present:
            try:
                return wait_for(find, "the window \"%s\"" % title, timeout)
            except AssertionError as error:
                raise AssertionError("%s; the page's windows: %s; its errors: %s" % (
                    error, [(w["title"], w["texts"]) for w in self.windows()], self.browser.errors())) from None
        wait_for(lambda: find() is None, "the window \"%s\" to go" % title, timeout)
        return None

    def start(self):
        """Loads the page anew, switches on what Qt gives a screen reader, and
        waits for the main window."""
        self.browser.events.clear()
        self.browser.call("Page.navigate", url=self.server.url)
        self.window(MAIN, timeout=60)
        # Qt's page offers a screen reader a button that switches its elements on.
        self.browser.evaluate("""[...document.querySelector('#qt-shadow-container').shadowRoot
            .querySelectorAll('button')].filter(b => b.innerText === 'Enable Screen Reader')
            .forEach(b => b.click())""")
        self.browser.evaluate("window.silaTestMark = 1")  # gone if the page is loaded again

    def result(self):
        """The force field's value, as the page gives it to a screen reader."""
        fields = [t for t in self.window(MAIN)["texts"] if t.startswith("field:")]
        return fields[2][len("field:"):] if len(fields) >= 3 else None

    def test_the_page_computes_shows_its_dialogs_and_ends_as_a_page_does(self):
        self.start()
        main = self.window(MAIN)
        # At its designed place in the page's screen, as designed in size.
        self.assertLessEqual(abs(main["left"] - DESIGNED_PLACE[0]), 2, main)
        self.assertLessEqual(abs(main["top"] - DESIGNED_PLACE[1]), 2, main)
        self.assertEqual(main["canvasWidth"], CLIENT_WIDTH, main)
        self.browser.screenshot(os.path.join(SHOTS, "web-main.png"),
                                {"x": main["left"], "y": main["top"], "width": main["width"],
                                 "height": main["height"]})

        # Typed as keys, computed with F3.
        self.browser.keys("1", "2", "period", "5", "Tab", "2", "F3")
        self.assertEqual(wait_for(lambda: self.result() == "25.000000" and self.result(),
                                  "the force 25.000000", timeout=10), "25.000000")

        # An overflow: the error box, modal over the main window; the program goes on.
        self.browser.keys("Tab", "Tab", "Tab", "Tab")  # round to the mass field
        self.browser.keys(*"1 e 2 0 0 Tab 1 e 2 0 0 F3".split())
        box = self.window(BOX)
        self.assertIn("Floating point overflow.", box["texts"])
        self.assertGreater(box["z"], self.window(MAIN)["z"])
        self.browser.keys("F1")  # the main window takes no keys meanwhile
        self.assertIsNone(next((w for w in self.windows() if w["title"] == LAW), None))
        self.browser.keys("Return")
        self.window(BOX, present=False)
        self.browser.screenshot(os.path.join(SHOTS, "web-after-error.png"))

        # F1 and F5 show the dialogs over the main window; F5 reloads nothing.
        for key, title in (("F1", LAW), ("F5", ABOUT)):
            self.browser.keys(key)
            dialog = self.window(title)
            self.assertGreater(dialog["z"], self.window(MAIN)["z"], title)
            self.browser.screenshot(os.path.join(SHOTS, "web-%s.png" % key))
            self.browser.keys("Return")
            self.window(title, present=False)
        self.assertEqual(self.browser.evaluate("window.silaTestMark"), 1, "the page was loaded again")
        self.assertEqual(self.result(), "25.000000")  # the overflow left the result as it was

        # F4 ends the program: the page says so and starts it again on request.
        self.browser.keys("F4")
        wait_for(lambda: self.browser.evaluate(
            "!document.querySelector('#again').hidden && document.querySelector('#message').textContent"),
            "the page's word that the program has ended")
        self.assertEqual(self.browser.evaluate("document.querySelector('#message').textContent"),
                         "Програму завершено.")
        self.assertEqual(self.windows(), [])
        self.browser.evaluate("document.querySelector('#again').click()")
        self.window(MAIN, timeout=60)

        self.assertEqual(self.browser.errors(), [])

    def test_what_a_screen_reader_gets(self):
        """Chromium's accessibility tree of the page: the fields and the buttons with their names."""
        self.start()
        self.browser.call("Accessibility.enable")
        wait_for(lambda: self.window(MAIN)["texts"], "the elements for a screen reader")
        # Round the window with Tab, as a screen reader's user goes through it:
        # Qt names a field's element when the field has had the focus.
        self.browser.keys("Tab", "Tab", "Tab", "Tab", "Tab")
        nodes = self.browser.call("Accessibility.getFullAXTree")["nodes"]
        named = {(n.get("role", {}).get("value"), n.get("name", {}).get("value")) for n in nodes
                 if not n.get("ignored")}
        with open(os.path.join(SHOTS, "web-accessibility.txt"), "w") as file:
            for role, name in sorted(named, key=str):
                print(role, name, sep="\t", file=file)
        self.assertIn(("button", "Обрахувати"), named)
        self.assertIn(("button", "Вихід"), named)
        # Besides the fields, Qt's own text input element of the page, unnamed.
        fields = sorted(name for role, name in named if role == "textbox" and name)
        self.assertEqual(fields, sorted(["Маса тіла", "Прискорення, з яким рухається тіло", "Сила"]), named)


if __name__ == "__main__":
    PAGE, SHOTS = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
