#!/usr/bin/env python3
"""The page's download size and its time to the first drawn window in
headless Chromium, a pupil's first visit each time (the browser's cache off).
Sizes: each file a first visit downloads, as it is and compressed as a web
server sends it: gzip level 6 (a server compressing on the fly) and the
gzip -9 and brotli forms the page carries beside its files (a server sending
those as they are). Times (medians over the runs, from the start of the navigation):
the page's load event, the program file's arrival, and the main window
shown with its title in the page.
The page is served from loopback, so the times leave out the network: add
the download at the class's speed (the gzip total over the line's rate).
Usage: bench/web/page_load.py PAGE_FOLDER [RUNS]   (build-web/page after scripts/web-test)"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browsers import Chromium as Browser, Server, wait_for  # noqa: E402

MAIN = "Обчислення сили, що діє на тіло"
# Notes the time at which the main window first stands in the page with its title.
WATCH = """
new MutationObserver((_, observer) => {
  const root = document.querySelector('#qt-shadow-container');
  if (!root || !root.shadowRoot) return;
  if (!root.silaWatched) {  // Qt's windows live in its shadow root
    root.silaWatched = true;
    observer.observe(root.shadowRoot, {subtree: true, childList: true, attributes: true, characterData: true});
  }
  for (const w of root.shadowRoot.querySelectorAll('.qt-window')) {
    const title = w.querySelector('.window-name');
    if (w.style.display !== 'none' && title && title.innerText === %r) {
      window.silaFirstWindow = performance.now();
      observer.disconnect();
      return;
    }
  }
}).observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
""" % MAIN


def main():
    page = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    total = total_gzip = 0
    total_kept = {"gz": 0, "br": 0}
    print("%-12s %12s %12s %12s %12s" % ("file", "bytes", "gzip -6", "gzip -9 (.gz)", "brotli (.br)"))
    for name in ("sila.html", "sila.js", "sila.wasm", "qtloader.js"):
        data = open(os.path.join(page, name), "rb").read()
        packed = len(gzip.compress(data, 6))
        kept = {suffix: os.path.getsize(os.path.join(page, name + "." + suffix)) for suffix in total_kept}
        total, total_gzip = total + len(data), total_gzip + packed
        for suffix in total_kept:
            total_kept[suffix] += kept[suffix]
        print("%-12s %12d %12d %12d %12d" % (name, len(data), packed, kept["gz"], kept["br"]))
    print("%-12s %12d %12d %12d %12d" % ("total", total, total_gzip, total_kept["gz"], total_kept["br"]))

    server, browser = Server(page), Browser()
    try:
        browser.call("Network.enable")
        browser.call("Network.setCacheDisabled", cacheDisabled=True)
        browser.call("Network.setBypassServiceWorker", bypass=True)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        loads, arrivals, windows = [], [], []
        for _ in range(runs):
            browser.call("Page.navigate", url="about:blank")
            time.sleep(0.2)
            browser.call("Page.navigate", url=server.url)
            shown = wait_for(lambda: browser.evaluate("window.silaFirstWindow"), "the main window", 60)
            loads.append(browser.evaluate("performance.getEntriesByType('navigation')[0].loadEventEnd"))
            arrivals.append(browser.evaluate(
                "performance.getEntriesByType('resource').find(r => r.name.endsWith('.wasm')).responseEnd"))
            windows.append(shown)
        print("runs %d: load event %.0f ms, sila.wasm arrived %.0f ms, first window %.0f ms "
              "(medians; first window min %.0f, max %.0f)" % (
                  runs, statistics.median(loads), statistics.median(arrivals), statistics.median(windows),
                  min(windows), max(windows)))
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
