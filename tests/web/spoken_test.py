#!/usr/bin/env python3
"""What a blind pupil hears of the page: Orca, Debian's screen reader, reads
the page in a browser's window (Chromium, Firefox or WebKitGTK's MiniBrowser,
not headless) on an X11
desktop (Xvfb with openbox, a private D-Bus session and accessibility bus),
driven with real keys (XTEST) as a pupil drives it: the page coming over a
slow line (its loading words), the page's switch for a
screen reader, the fields by Tab, a computation and its force, the law
(F1), the About box (F5), an overflow's error box and back. What must be
heard at each step, in order, is the table's (tests/reader_tree.json,
"speech", "page"), with what a browser or an Orca version says differently;
no window's text may be heard twice. The same Orca then reads plain HTML
dialogs with the same texts in the same browser (tests/web/plain_dialogs.html),
so that a failure shows whether the reader or the program differs.
Usage: spoken_test.py PAGE_FOLDER ENGINE
  ENGINE  chromium | firefox | webkit"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))

from browsers import Server, start, wait_for  # noqa: E402
from screen_reader import expected, hold_step, run_under_orca  # noqa: E402
from x11_desktop import Keyboard  # noqa: E402

TREE = json.load(open(os.path.join(HERE, "..", "reader_tree.json")))
SPEECH = TREE["speech"]
MAIN = TREE["windows"]["main"]["title"]
PAGE, ENGINE = sys.argv[1:3] if __name__ == "__main__" else (None, None)

MAIN_SHOWN = """(() => {
  const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
  return !!root && [...root.querySelectorAll('.qt-window')].some(w => w.style.display !== 'none' &&
      (w.querySelector('.window-name') || {}).textContent === %s);
})()""" % json.dumps(MAIN)

def front(browser):
    """The browser's window in front, with the keyboard."""
    ids = wait_for(lambda: [id for pid in browser.window_pids() for id in subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", pid], capture_output=True, text=True).stdout.split()],
        "the browser's window", 30)
    subprocess.run(["xdotool", "windowactivate", "--sync", ids[-1]], capture_output=True)


# The page comes over a slow line (2 Mbit/s, bytes a second), as to a
# classroom that shares one: its loading words must be heard meanwhile.
SLOW_LINE = 2e6 / 8

# The screen reader reading the run (run_under_orca gives it).
orca = None


class HeardByOrca(unittest.TestCase):
    def test_a_pupil_hears_each_step(self):
        server = Server(PAGE, rate=SLOW_LINE)
        self.addCleanup(server.close)
        browser = None
        keyboard = Keyboard()
        self.addCleanup(keyboard.close)
        for step in SPEECH["page"]:
            wanted = expected(SPEECH, step, orca.version, ENGINE)
            orca.mark()
            if browser is None:  # the first step is the page's load
                # Opened with the page, as from a link: the keyboard is in the page.
                browser = start(ENGINE, headless=False, url=server.url)
                self.addCleanup(browser.close)
                wait_for(lambda: browser.evaluate(MAIN_SHOWN), "the main window", 60)
                front(browser)
            for key in step.get("keys_in", {}).get(ENGINE, step["keys"]):
                keyboard.press(key)
            hold_step(self, orca, SPEECH, step, wanted, "in " + ENGINE, ENGINE)

    def test_plain_html_dialogs_with_the_same_texts_are_heard_alike(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(os.path.join(HERE, "plain_dialogs.html"), folder)
        server = Server(folder, page="plain_dialogs.html")
        self.addCleanup(server.close)
        keyboard = Keyboard()
        self.addCleanup(keyboard.close)
        for step in [step for step in SPEECH["page"] if "window" in step]:
            window = TREE["windows"][step["window"]]
            asked = {"title": window["title"], "text": " ".join(window.get("lines", window["labels"]))}
            browser = start(ENGINE, headless=False,
                            url=server.url + "#" + urllib.parse.quote(json.dumps(asked, ensure_ascii=False)))
            try:
                front(browser)
                orca.settle()
                orca.mark()
                keyboard.press("Tab")
                keyboard.press("Return")
                hold_step(self, orca, SPEECH, dict(step, what="a plain HTML dialog like " + step["what"]),
                          expected(SPEECH, {"heard": step["plain_heard"]}, orca.version),
                          "in %s, of a plain HTML dialog," % ENGINE, ENGINE)
            finally:
                browser.close()
            orca.settle()

if __name__ == "__main__":
    sys.exit(run_under_orca())
