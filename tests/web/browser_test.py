#!/usr/bin/env python3
"""The page in real browsers: one scenario, run in each engine through its
own remote protocol (browsers.py), the page served from loopback. What the
program shows is read from the page: its windows' title bars and places, and
what Qt gives a screen reader (the page's accessibility elements, switched
on as a screen reader's user does); keys go in as a keyboard sends them,
clicks and taps at the places of the controls' elements.
Usage: browser_test.py PAGE_FOLDER SHOT_FOLDER ENGINE [unittest options]
  ENGINE  chromium | firefox | webkit           keyboard and mouse
          phone | tablet                        Chromium's emulation of a
                                                touch screen (390 x 844,
                                                768 x 1024 CSS pixels)"""

import os
import sys
import unittest

from browsers import Server, start, wait_for

MAIN, LAW, ABOUT, BOX = "Обчислення сили, що діє на тіло", "Другий закон Ньютона", "Про програму", "sila"
# The main window's designed place on the screen, and its client size.
DESIGNED_PLACE, CLIENT_WIDTH = (280, 111), 284
PAGE, SHOTS, ENGINE = sys.argv[1:4] if __name__ == "__main__" else (None, None, None)
# Touch screens as Chromium emulates them: CSS width, height, device pixels per CSS pixel.
DEVICES = {"phone": (390, 844, 3), "tablet": (768, 1024, 2)}


# What the page shows of the program's windows: each visible Qt window with
# its title, its place in the page, its canvas size, whether it is the one in
# front, and the texts Qt gives a screen reader (fields' values).
# Qt puts its screen in an open shadow root inside the page's screen element.
WINDOWS = """(() => {
  const screen = document.querySelector('#screen');
  const root = screen && !screen.hidden && screen.querySelector('#qt-shadow-container');
  if (!root || !root.shadowRoot) return [];
  return [...root.shadowRoot.querySelectorAll('.qt-window')]
    .filter(w => w.style.display !== 'none' && w.getBoundingClientRect().width > 0)
    .map(w => {
      const box = w.getBoundingClientRect();
      const canvas = w.querySelector('canvas');
      const a11y = w.querySelector('.qt-window-a11y-container');
      const name = w.querySelector('.window-name');
      return {
        title: (name || {}).textContent || '',
        titleCut: !!name && name.scrollWidth > name.clientWidth,
        left: Math.round(box.left), top: Math.round(box.top),
        width: Math.round(box.width), height: Math.round(box.height),
        canvasWidth: canvas ? canvas.clientWidth : 0,
        z: Number(getComputedStyle(w).zIndex) || 0,
        texts: a11y ? [...a11y.querySelectorAll('*')].map(e =>
            e.tagName === 'INPUT' ? 'field:' + e.value : e.children.length ? '' : e.textContent)
            .filter(t => t) : [],
      };
    });
})()"""

# The centre of a control's element for a screen reader, in the page: by its
# name (a field's label, a button's caption, a menu item's title), in the
# window of that title.
CONTROL = """(() => {
  const root = document.querySelector('#qt-shadow-container').shadowRoot;
  const window = [...root.querySelectorAll('.qt-window')].find(w =>
      w.style.display !== 'none' && (w.querySelector('.window-name') || {}).textContent === %r);
  if (!window) return null;
  const name = %r;
  const elements = [...window.querySelectorAll('.qt-window-a11y-container *')];
  const element = elements.find(e => e.getAttribute('aria-hidden') !== 'true' &&
      e.getBoundingClientRect().width > 0 &&
      ((e.tagName === 'INPUT' && e.getAttribute('aria-label') === name) ||
       (e.tagName === 'BUTTON' && e.textContent === name)));
  if (!element) return null;
  const box = element.getBoundingClientRect();
  return box.width > 0 ? [box.left + box.width / 2, box.top + box.height / 2] : null;
})()"""


class Page(unittest.TestCase):
    """The page's scenario, by keys and clicks or, on a touch screen, by taps and a soft keyboard."""

    @classmethod
    def setUpClass(cls):
        os.makedirs(SHOTS, exist_ok=True)
        cls.server = Server(PAGE)
        cls.touch = ENGINE in DEVICES
        cls.browser = start("chromium", device=DEVICES[ENGINE]) if cls.touch else start(ENGINE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def shot(self, name):
        self.browser.screenshot(os.path.join(SHOTS, "%s-%s.png" % (ENGINE, name)))

    def windows(self):
        return self.browser.evaluate(WINDOWS) or []

    def window(self, title, present=True, timeout=30.0):
        def find():
            found = [w for w in self.windows() if w["title"] == title]
            return found[0] if found else None
        if present:
            try:
                window = wait_for(find, "the window \"%s\"" % title, timeout)
            except AssertionError as error:
                raise AssertionError("%s; the page's windows: %s; its reports: %s" % (
                    error, [(w["title"], w["texts"]) for w in self.windows()], self.browser.reports())) from None
            self.assertWhollyVisible(window)
            return window
        wait_for(lambda: find() is None, "the window \"%s\" to go" % title, timeout)
        return None

    def assertWhollyVisible(self, window):
        width, height = self.browser.evaluate("[innerWidth, innerHeight]")
        self.assertTrue(window["left"] >= 0 and window["top"] >= 0 and window["left"] + window["width"] <= width
                        and window["top"] + window["height"] <= height,
                        "%s is not wholly in the page's %d x %d" % (window, width, height))

    def start_program(self):
        """Loads the page anew, switches on what Qt gives a screen reader, and
        waits for the main window."""
        self.browser.open(self.server.url)
        self.window(MAIN, timeout=60)
        # The page's switch for a screen reader makes Qt's elements for it
        # (pressed once, it stays on when the page is loaded again).
        self.browser.evaluate("(document.querySelector('#reader').click(), true)")
        wait_for(lambda: len(self.fields()) == 3, "the fields' elements for a screen reader")
        self.browser.evaluate("window.silaTestMark = 1")  # gone if the page is loaded again

    def fields(self):
        return [t[len("field:"):] for t in (self.window(MAIN)["texts"]) if t.startswith("field:")]

    def result(self):
        """The force field's value, as the page gives it to a screen reader."""
        fields = self.fields()
        return fields[2] if len(fields) >= 3 else None

    def touch_control(self, window, name):
        """Clicks (taps, on a touch screen) a control of a window by its name."""
        point = wait_for(lambda: self.browser.evaluate(CONTROL % (window, name)),
                         "the control \"%s\" of \"%s\"" % (name, window))
        self.browser.click(*point)

    def answer_error_box(self):
        """Return, or a tap on the box's OK button where its element for a
        screen reader is: where the box draws it, so that a reader's touch
        exploration finds it there too."""
        if self.touch:
            self.touch_control(BOX, "OK")
        else:
            self.browser.keys("Return")

    def enter(self, field, text):
        """Puts a text into an empty field: typed as keys, or on a touch screen
        tapped into and given by the soft keyboard."""
        if self.touch:
            self.touch_control(MAIN, field)
            self.browser.insert_text(text)
        else:
            self.browser.keys(*["period" if c == "." else c for c in text])

    def compute(self):
        if self.touch:
            self.touch_control(MAIN, "Обрахувати")
        else:
            self.browser.keys("F3")

    def test_the_page_computes_shows_its_dialogs_and_ends_as_a_page_does(self):
        self.start_program()
        main = self.window(MAIN)
        if not self.touch:
            # At its designed place in the page's screen, as designed in size.
            self.assertLessEqual(abs(main["left"] - DESIGNED_PLACE[0]), 2, main)
            self.assertLessEqual(abs(main["top"] - DESIGNED_PLACE[1]), 2, main)
        self.assertEqual(main["canvasWidth"], CLIENT_WIDTH, main)
        self.assertFalse(main["titleCut"], "the title bar cuts the title")
        self.shot("main")

        # The mass, the acceleration, the force.
        self.enter("Маса тіла", "12.5")
        if not self.touch:
            self.browser.keys("Tab")
        self.enter("Прискорення, з яким рухається тіло", "2")
        self.compute()
        self.assertEqual(wait_for(lambda: self.result() == "25.000000" and self.result(),
                                  "the force 25.000000, not %s" % self.fields(), timeout=10), "25.000000")

        # Both dialogs from the menu bar, and by their keys; over the main window.
        for title, key in ((LAW, "F1"), (ABOUT, "F5")):
            ways = ["menu"] if self.touch else ["menu", "key"]
            for way in ways:
                if way == "menu":
                    self.touch_control(MAIN, title)
                else:
                    self.browser.keys(key)
                dialog = self.window(title)
                self.assertGreater(dialog["z"], self.window(MAIN)["z"], title)
                self.shot("%s-by-%s" % ("law" if title == LAW else "about", way))
                if self.touch:
                    self.touch_control(title, "OK")
                else:
                    self.browser.keys("Return")
                self.window(title, present=False)
        self.assertEqual(self.browser.evaluate("window.silaTestMark"), 1, "the page was loaded again")

        # An overflow: the error box, modal over the main window. By keys:
        # 12.5 times 2e307, the acceleration's text carried on where it ends.
        # By touch: a new start, 1e200 times 1e200 (a tap in a field that has
        # a text may select it, so the fields start empty).
        before = self.result()
        if self.touch:
            self.start_program()
            before = self.result()
            self.enter("Маса тіла", "1e200")
            self.enter("Прискорення, з яким рухається тіло", "1e200")
        else:
            self.browser.keys("e", "3", "0", "7")  # the field still has the focus
        self.compute()
        box = self.window(BOX)
        self.assertIn("Floating point overflow.", box["texts"])
        self.assertGreater(box["z"], self.window(MAIN)["z"])
        self.shot("error-box")
        # The main window takes no key, click or tap meanwhile.
        if not self.touch:
            self.browser.keys("F1")
        self.browser.click(main["left"] + 5, main["top"] + 5)
        point = self.browser.evaluate(CONTROL % (MAIN, LAW))
        if point:
            self.browser.click(*point)
        self.assertIsNone(next((w for w in self.windows() if w["title"] == LAW), None))
        self.assertIsNotNone(next((w for w in self.windows() if w["title"] == BOX), None))
        self.answer_error_box()
        self.window(BOX, present=False)
        self.assertEqual(self.result(), before)  # the overflow left the result as it was
        # The program goes on: the same dialog opens now.
        self.touch_control(MAIN, LAW)
        self.window(LAW)
        if self.touch:
            self.touch_control(LAW, "OK")
        else:
            self.browser.keys("Return")
        self.window(LAW, present=False)

        # "Вихід" (F4 from the keyboard) ends the program: the page says so and
        # starts it again on request.
        if self.touch:
            self.touch_control(MAIN, "Вихід")
        else:
            self.browser.keys("F4")
        wait_for(lambda: self.browser.evaluate(
            "!document.querySelector('#again').hidden && document.querySelector('#message').textContent"),
            "the page's word that the program has ended")
        self.assertEqual(self.browser.evaluate("document.querySelector('#message').textContent"),
                         "Програму завершено.")
        self.assertEqual(self.windows(), [])
        self.browser.evaluate("document.querySelector('#again').click()")
        self.window(MAIN, timeout=60)

        self.assertEqual(self.browser.reports(), [])

    @unittest.skipUnless(ENGINE in DEVICES, "a device turned: touch screens")
    def test_windows_stay_on_a_turned_screen(self):
        self.start_program()
        self.touch_control(MAIN, ABOUT)
        self.window(ABOUT)
        width, height, scale = DEVICES[ENGINE]
        # Turned: landscape; a narrow window, where the windows' places do not
        # fit; back as it was.
        for size in ((height, width), (340, 600), (width, height)):
            self.browser.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                              deviceScaleFactor=scale, mobile=True)
            wait_for(lambda: self.browser.evaluate("innerWidth") == size[0], "the turned screen")
            for title in (MAIN, ABOUT):
                wait_for(lambda: self.visible(title), "\"%s\" wholly on the %d x %d screen" % (title, *size), 10)
            self.shot("turned-%dx%d" % size)
        self.touch_control(ABOUT, "OK")
        self.window(ABOUT, present=False)
        self.assertEqual(self.browser.reports(), [])

    def visible(self, title):
        try:
            self.window(title, timeout=1)
            return True
        except AssertionError:
            return False


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[4:])
