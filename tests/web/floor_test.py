#!/usr/bin/env python3
"""Qt's floor page, which bench/web/page_load.py sets beside the page, starts
with the page's Qt and flags: its window stands with its title, and it
reports nothing. A floor that does not start leaves the bench without its
measure.
Usage: floor_test.py FLOOR_FOLDER [unittest options]"""

import sys
import unittest

from browsers import Server, start, wait_for

FLOOR = sys.argv.pop(1) if __name__ == "__main__" else None
SHOWN = """(() => {
  const root = document.querySelector('#qt-shadow-container');
  return !!root && [...root.shadowRoot.querySelectorAll('.qt-window .window-name')]
    .some(t => t.textContent === 'Floor');
})()"""


class Floor(unittest.TestCase):
    def setUp(self):
        self.server = Server(FLOOR, "floor.html")
        self.browser = start("chromium")

    def tearDown(self):
        self.browser.close()
        self.server.close()

    def test_starts_and_shows_its_window(self):
        self.browser.open(self.server.url)
        wait_for(lambda: self.browser.evaluate(SHOWN), "the floor's window", 60)
        # Qt's own page shows Qt's logo while it loads and names no icon, so
        # the browser asks for favicon.ico; the floor's folder holds only the
        # files the bench measures, and neither is found.
        reports = [r for r in self.browser.reports() if not r.endswith(("/qtlogo.svg", "/favicon.ico"))]
        self.assertEqual(reports, [])


if __name__ == "__main__":
    unittest.main()
