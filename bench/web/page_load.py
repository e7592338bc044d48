#!/usr/bin/env python3
"""The page's download size and its time to the first drawn window in
headless Chromium, beside Qt's floor (bench/web/floor: the smallest Widgets
program of the same kind, linked with the same Qt and flags).

Sizes: each file a first visit downloads, as it is and compressed as a web
server sends it: gzip level 6 (a server compressing on the fly) and the
gzip -9 and brotli forms kept beside the files (a server sending those as
they are).

Times, medians over the runs, from the start of the navigation, the page and
the floor alternated in one Chromium:
  loopback     a first visit (cache and service worker bypassed) from
               loopback: the page's load event, the program file's arrival,
               the main window shown with its title
  line rate    the same over a 10 Mbit/s line (Chromium's network emulation,
               the files sent brotli-compressed): the program file's
               arrival, the first window, and the first window's lag behind
               the program file (what compiling and starting add to the
               download); for the page also when its progress bar first
               moved and how many values it showed
  repeat visit the page opened again after a visit, as a pupil does the next
               lesson: the service worker answers from what it kept, and the
               browser reuses the program's compiled code
Then Lighthouse's performance score and its metrics under its mobile preset
(slow 4G, a slowed processor) and its desktop preset, for the page and the
floor, where Lighthouse is installed (SILA_WEB_TOOLS, by default
/keep/web-tools as scripts/web-test installs it; lighthouse_performance.mjs).
Usage: bench/web/page_load.py PAGE_FOLDER [FLOOR_FOLDER] [RUNS]
(build-web/page and build-web/floor-page after scripts/web-test, inside the
Debian 13 system where Chromium is; RUNS 11 on loopback, fewer over the line)"""

import gzip
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browsers import Chromium as Browser, Server, wait_for  # noqa: E402

PAGE = ("sila", "Обчислення сили, що діє на тіло")
FLOOR = ("floor", "Floor")
LINE = 10e6  # bits a second
# Notes the time at which a main window first stands in the page with its
# title (either program's).
WATCH = """
new MutationObserver((_, observer) => {
  const root = document.querySelector('#qt-shadow-container');
  const shadow = root && root.shadowRoot;
  if (!shadow) return;
  if (!root.silaWatched) {  // Qt's windows live in its shadow root
    root.silaWatched = true;
    observer.observe(shadow, {subtree: true, childList: true, attributes: true, characterData: true});
  }
  for (const w of shadow.querySelectorAll('.qt-window')) {
    const title = w.querySelector('.window-name');
    if (w.style.display !== 'none' && title && %r.includes(title.innerText)) {
      window.silaFirstWindow = performance.now();
      observer.disconnect();
      return;
    }
  }
}).observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
// The page's progress bar: when it first shows a share of the program file,
// and how many values it shows.
window.silaProgressValues = 0;
new MutationObserver(() => {
  const bar = document.querySelector('#progress');
  if (!bar || bar.hidden || !bar.hasAttribute('value') || bar.value === window.silaLastProgress) return;
  window.silaLastProgress = bar.value;
  window.silaProgressValues += 1;
  window.silaFirstProgress = window.silaFirstProgress || performance.now();
}).observe(document, {subtree: true, attributes: true, attributeFilter: ['value', 'hidden']});
""" % [PAGE[1], FLOOR[1]]


def sizes(folder, name):
    """Prints the four files' sizes; returns the brotli total."""
    total = {"raw": 0, "gzip -6": 0, "gz": 0, "br": 0}
    for file in (name + ".html", name + ".js", name + ".wasm", "qtloader.js"):
        data = open(os.path.join(folder, file), "rb").read()
        row = {"raw": len(data), "gzip -6": len(gzip.compress(data, 6))}
        for suffix in ("gz", "br"):
            row[suffix] = os.path.getsize(os.path.join(folder, file + "." + suffix))
        for key in total:
            total[key] += row[key]
        print("  %-12s %12d %12d %12d %12d" % (file, row["raw"], row["gzip -6"], row["gz"], row["br"]))
    print("  %-12s %12d %12d %12d %12d" % ("total", total["raw"], total["gzip -6"], total["gz"], total["br"]))
    return total["br"]


def visit(browser, url):
    """Opens url; the first window's time, the load event's and the program
    file's arrival (ms from the navigation's start)."""
    browser.call("Page.navigate", url="about:blank")
    time.sleep(0.2)
    browser.call("Page.navigate", url=url)
    shown = wait_for(lambda: browser.evaluate("window.silaFirstWindow"), "the main window", 120)
    load = wait_for(lambda: browser.evaluate("performance.getEntriesByType('navigation')[0].loadEventEnd"),
                    "the load event", 60)
    wasm = browser.evaluate(
        "(performance.getEntriesByType('resource').find(r => r.name.endsWith('.wasm')) || {}).responseEnd || 0")
    progress = browser.evaluate("[window.silaFirstProgress || 0, window.silaProgressValues]")
    return shown, load, wasm, progress


def first_visits(browser, servers, runs, line):
    browser.call("Network.setCacheDisabled", cacheDisabled=True)
    browser.call("Network.setBypassServiceWorker", bypass=True)
    browser.call("Network.emulateNetworkConditions", offline=False, latency=20 if line else 0,
                 downloadThroughput=LINE / 8 if line else -1, uploadThroughput=LINE / 8 if line else -1)
    times = {name: [] for name in servers}
    for _ in range(runs):
        for name, server in servers.items():
            times[name].append(visit(browser, server.url))
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)
    return times


def keep_for_repeat_visits(browser, server):
    """Visits the page until its service worker keeps it and controls it
    and the browser keeps the program's code compiled: what a repeat visit
    finds."""
    browser.call("Network.setCacheDisabled", cacheDisabled=False)
    browser.call("Network.setBypassServiceWorker", bypass=False)
    visit(browser, server.url)
    wait_for(lambda: browser.evaluate(
        "navigator.serviceWorker.ready.then(r => !!r.active && r.active.state === 'activated')"),
        "the service worker", 60)
    # Twice more: the service worker takes over the page, and the browser
    # keeps the program's code compiled after a run.
    for _ in range(2):
        visit(browser, server.url)


def repeat_visits(browser, server, runs):
    """The page opened again and again once its service worker keeps it."""
    keep_for_repeat_visits(browser, server)
    shown = [visit(browser, server.url)[0] for _ in range(runs)]
    controlled = browser.evaluate("!!navigator.serviceWorker.controller")
    return shown, controlled


def median(values):
    return statistics.median(values)


def main():
    page = sys.argv[1]
    floor = sys.argv[2] if len(sys.argv) > 2 and not sys.argv[2].isdigit() else None
    runs = int(sys.argv[-1]) if sys.argv[-1].isdigit() else 11
    print("%-14s %12s %12s %12s %12s" % ("", "bytes", "gzip -6", "gzip -9 (.gz)", "brotli (.br)"))
    print("the page")
    page_br = sizes(page, PAGE[0])
    folders = {PAGE[0]: page}
    if floor:
        print("Qt's floor")
        floor_br = sizes(floor, FLOOR[0])
        folders[FLOOR[0]] = floor
        print("the page over the floor, brotli: %.3f" % (page_br / floor_br))

    servers = {name: Server(folder, name + ".html") for name, folder in folders.items()}
    browser = Browser()
    try:
        browser.call("Network.enable")
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        loopback = first_visits(browser, servers, runs, line=False)
        line = first_visits(browser, servers, max(3, runs // 2), line=True)
        repeat, controlled = repeat_visits(browser, servers[PAGE[0]], runs)
    finally:
        browser.close()
        for server in servers.values():
            server.close()

    print("loopback, first visit (%d runs, medians, ms): load event, program file arrived, first window "
          "(min-max)" % runs)
    for name, times in loopback.items():
        shown, load, wasm, _ = zip(*times)
        print("  %-6s %6.0f %6.0f %6.0f (%.0f-%.0f)" % (name, median(load), median(wasm), median(shown),
                                                       min(shown), max(shown)))
    if floor:
        print("  the page's first window over the floor's: %.2f" % (
            median([t[0] for t in loopback[PAGE[0]]]) / median([t[0] for t in loopback[FLOOR[0]]])))
    print("%.0f Mbit/s line, brotli, first visit (%d runs, medians, ms): program file arrived, first window, "
          "first window after the program file" % (LINE / 1e6, len(line[PAGE[0]])))
    for name, times in line.items():
        shown, _, wasm, _ = zip(*times)
        print("  %-6s %6.0f %6.0f %6.0f" % (name, median(wasm), median(shown),
                                            median([s - w for s, _, w, _ in times])))
    first, values = zip(*[t[3] for t in line[PAGE[0]]])
    print("  the page's progress bar: first moved at %.0f ms, %d values shown (medians)" % (
        median(first), median(values)))
    print("repeat visit (service worker %s, %d runs, ms): first window median %.0f (min %.0f, max %.0f)" % (
        "controlling the page" if controlled else "NOT controlling the page", runs, median(repeat),
        min(repeat), max(repeat)))
    lighthouse(folders)


def lighthouse(folders):
    """Lighthouse's performance scores, median of three runs each."""
    tools = os.environ.get("SILA_WEB_TOOLS", "/keep/web-tools")
    if not os.path.isdir(os.path.join(tools, "node_modules", "lighthouse")):
        print("Lighthouse: not installed in %s (scripts/web-test installs it)" % tools)
        return
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lighthouse_performance.mjs")
    print("Lighthouse performance (median of 3 runs): score; first and largest contentful paint, "
          "total blocking time, speed index, interactive (ms)")
    for name, folder in folders.items():
        server = Server(folder, name + ".html")
        try:
            run = subprocess.run(["node", script, tools, server.url, "3"], capture_output=True, text=True,
                                 timeout=900, check=True)
        finally:
            server.close()
        results = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
        for preset in ("mobile", "desktop"):
            mine = [r for r in results if r["preset"] == preset]
            # A run that could not measure something gives null for it.
            measured = lambda values: median([v for v in values if v is not None] or [0])  # noqa: E731
            metrics = [measured([r["metrics"][key] for r in mine]) for key in (
                "first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index",
                "interactive")]
            print("  %-6s %-8s %3.0f  %6.0f %6.0f %6.0f %6.0f %6.0f" % (
                name, preset, 100 * measured([r["score"] for r in mine]), *metrics))


if __name__ == "__main__":
    main()
