#!/usr/bin/env python3
"""How the page reaches a class: compressed from a web server, installed and
started without a network, as one file opened from a folder, and in words
where a browser cannot run it.
Usage: delivery_test.py PAGE_FOLDER ONE_FILE [unittest options]"""

import os
import shutil
import sys
import tempfile
import unittest

from browsers import Server, start, wait_for

MAIN = "Обчислення сили, що діє на тіло"
SHOWN = """(() => {
  const root = document.querySelector('#qt-shadow-container');
  return !!root && !document.querySelector('#screen').hidden &&
    [...root.shadowRoot.querySelectorAll('.qt-window .window-name')].some(t => t.textContent === %r);
})()""" % MAIN
STATUS = ("(document.querySelector('#status') && !document.querySelector('#status').hidden) ? "
          "document.querySelector('#message').textContent : null")


def program_shown(browser, timeout=60):
    try:
        wait_for(lambda: browser.evaluate(SHOWN), "the main window", timeout)
    except AssertionError as error:
        raise AssertionError("%s; the page says %r; it reported %s" % (
            error, browser.evaluate(STATUS), browser.reports())) from None


class Served(unittest.TestCase):
    def setUp(self):
        self.server = Server(PAGE)
        self.browser = start("chromium")

    def tearDown(self):
        self.browser.close()
        if self.server:
            self.server.close()

    def test_a_server_that_sends_the_compressed_files_sends_them_and_the_page_runs(self):
        self.browser.open(self.server.url)
        program_shown(self.browser)
        sent = {name: encoding for name, encoding, _ in self.server.sent}
        # Chromium accepts brotli from loopback (a secure context).
        for name in ("sila.html", "sila.js", "sila.wasm", "qtloader.js"):
            self.assertEqual(sent.get(name), "br", self.server.sent)
        self.assertEqual(self.browser.reports(), [])

    def test_installable_and_started_again_without_the_network(self):
        browser = self.browser
        browser.open(self.server.url)
        program_shown(browser)
        self.assertEqual(browser.call("Page.getInstallabilityErrors")["installabilityErrors"], [])
        manifest = browser.call("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [], manifest)
        # The service worker has kept the page's files.
        wait_for(lambda: browser.evaluate(
            "navigator.serviceWorker.ready.then(r => !!r.active && r.active.state === 'activated')"),
            "the service worker", 60)
        kept = wait_for(lambda: browser.evaluate(
            "caches.keys().then(k => Promise.all(k.map(n => caches.open(n).then(c => c.keys()))))"
            ".then(l => l.flat().map(r => r.url.split('/').pop()))"), "the kept files", 60)
        self.assertTrue({"sila.html", "sila.js", "sila.wasm", "qtloader.js"} <= set(kept), kept)
        # No server any more: the page starts from what it kept.
        self.server.close()
        self.server = None
        browser.open(browser.evaluate("location.href"))
        program_shown(browser)
        self.assertEqual(browser.reports(), [])


# What the loading page shows, noted in the page as it changes: the bar's
# value (null while it has none) and the words, with the time.
PROGRESS_LOG = """
window.silaProgress = [];
new MutationObserver(() => {
  const bar = document.querySelector('#progress'), words = document.querySelector('#message');
  if (!bar || !words) return;
  const seen = {value: bar.hidden ? 'hidden' : (bar.hasAttribute('value') ? bar.value : null),
                words: words.textContent};
  const last = window.silaProgress[window.silaProgress.length - 1];
  if (!last || last.value !== seen.value || last.words !== seen.words)
    window.silaProgress.push({...seen, at: performance.now()});
}).observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
"""


class SlowLine(unittest.TestCase):
    """The page over a slow line (Chromium's network emulation, 2 Mbit/s):
    the bar rises with the program file's bytes and says so in words, then
    says "Запуск…" until the program's window stands."""

    def test_the_bar_rises_with_the_program_file_and_the_program_follows(self):
        server = Server(PAGE)
        browser = start("chromium")
        try:
            browser.call("Network.enable")
            browser.call("Network.setCacheDisabled", cacheDisabled=True)
            browser.call("Network.emulateNetworkConditions", offline=False, latency=40,
                         downloadThroughput=2e6 / 8, uploadThroughput=2e6 / 8)
            browser.call("Page.addScriptToEvaluateOnNewDocument", source=PROGRESS_LOG)
            browser.call("Page.navigate", url=server.url)
            program_shown(browser, timeout=120)
            log = browser.evaluate("window.silaProgress")
            self.assertEqual(browser.evaluate("document.querySelector('#status').getAttribute('role')"), "status")
            values = [entry["value"] for entry in log if isinstance(entry["value"], (int, float))]
            # It rises, in many steps, to the whole file.
            self.assertEqual(values, sorted(values), log)
            self.assertGreaterEqual(len([v for v in values if 0 < v < 100]), 10, log)
            self.assertEqual(values[-1], 100, log)
            # The words follow in tens of percent, for a reader to hear.
            words = [entry["words"] for entry in log]
            tens = [w for w in words if w.startswith("Завантаження… ")]
            self.assertIn("Завантаження… 50 %", tens, words)
            for entry in log:
                if isinstance(entry["value"], (int, float)) and entry["words"].startswith("Завантаження… "):
                    self.assertEqual(entry["words"], "Завантаження… %d %%" % (entry["value"] // 10 * 10), entry)
            # Then the start, the bar without a measure, until the window stands.
            starting = [entry for entry in log if entry["words"] == "Запуск…"]
            self.assertTrue(starting, words)
            self.assertIsNone(starting[0]["value"], starting[0])
            self.assertGreater(starting[0]["at"], max(e["at"] for e in log if e["value"] == 100) - 1, log)
            self.assertEqual(browser.reports(), [])
        finally:
            browser.close()
            server.close()


class OneFile(unittest.TestCase):
    """sila-VERSION.html opened from a folder, as after a double-click."""

    def test_opens_from_a_folder_in_every_engine(self):
        folder = tempfile.mkdtemp(prefix="sila-one-file-")
        try:
            path = os.path.join(folder, os.path.basename(ONE_FILE))
            shutil.copyfile(ONE_FILE, path)
            for engine in ("chromium", "firefox", "webkit"):
                with self.subTest(engine=engine):
                    browser = start(engine)
                    try:
                        browser.open("file://" + path)
                        program_shown(browser)
                        self.assertEqual(browser.reports(), [])
                    finally:
                        browser.close()
        finally:
            shutil.rmtree(folder)

    def test_the_page_for_a_server_opened_from_a_folder_says_what_to_open(self):
        browser = start("chromium")
        try:
            browser.open("file://" + os.path.join(PAGE, "sila.html"))
            said = wait_for(lambda: browser.evaluate("(%s) || ''" % STATUS).startswith("Відкрита з папки") and
                            browser.evaluate(STATUS), "the page's words")
            self.assertIn("уся програма в одному файлі", said)
        finally:
            browser.close()


class WithoutWebAssembly(unittest.TestCase):
    def test_a_browser_without_webassembly_is_told_so_in_words(self):
        # Firefox with WebAssembly switched off (a setting of its own, as a
        # school's administrator may set it).
        server = Server(PAGE)
        browser = start("firefox", prefs={"javascript.options.wasm": False})
        try:
            browser.open(server.url)
            said = wait_for(lambda: browser.evaluate("(%s) || ''" % STATUS).startswith("Цей браузер") and
                            browser.evaluate(STATUS), "the page's words")
            self.assertIn("немає WebAssembly", said)
            self.assertFalse(browser.evaluate(SHOWN))
        finally:
            browser.close()
            server.close()


if __name__ == "__main__":
    PAGE, ONE_FILE = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
