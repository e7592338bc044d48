#!/usr/bin/env python3
"""Where a repeat visit's time to the first window goes: the page opened
again in headless Chromium once its service worker keeps it and the browser
has the program's code compiled (as bench/web/page_load.py's repeat visit),
sampled by Chromium's profiler from the navigation to the main window.

Prints the page's own milestones (ms from the navigation's start), then the
functions by their own time and by their time with what they call, over
RUNS visits added up. The program's functions have their names only in a
build linked with --profiling-funcs (a release build shows wasm-function[N]).
Usage: bench/web/start_profile.py PAGE_FOLDER [RUNS] [TOP] [PROFILE_JSON]
(PROFILE_JSON: where the last visit's profile is written, for DevTools'
Performance panel or a closer look)"""

import collections
import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browsers import Chromium, Server, wait_for  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_load import WATCH, keep_for_repeat_visits, visit  # noqa: E402

# What the page has done by the first window, from its resource timings.
MILESTONES = """(() => {
  const at = {};
  const navigation = performance.getEntriesByType('navigation')[0];
  at['page arrived'] = navigation.responseEnd;
  at['page parsed'] = navigation.domInteractive;
  for (const r of performance.getEntriesByType('resource'))
    at[r.name.split('/').pop() + ' arrived'] = r.responseEnd;
  at['first window'] = window.silaFirstWindow;
  return at;
})()"""


def profile_visit(browser, url, interval_us):
    browser.call("Profiler.enable")
    browser.call("Profiler.setSamplingInterval", interval=interval_us)
    browser.call("Page.navigate", url="about:blank")
    time.sleep(0.3)
    browser.call("Profiler.start")
    browser.call("Page.navigate", url=url)
    wait_for(lambda: browser.evaluate("window.silaFirstWindow"), "the main window", 60)
    profile = browser.call("Profiler.stop")["profile"]
    browser.call("Profiler.disable")
    return profile


def times(profile):
    """Self and total time (ms) per function, from one sampled profile."""
    nodes = {node["id"]: node for node in profile["nodes"]}
    parent = {}
    for node in profile["nodes"]:
        for child in node.get("children", []):
            parent[child] = node["id"]
    deltas = profile["timeDeltas"]
    own = collections.Counter()
    total = collections.Counter()
    for sample, delta in zip(profile["samples"][1:], deltas[1:]):
        ms = delta / 1000.0
        frame = nodes[sample]["callFrame"]
        own[name(frame)] += ms
        seen = set()
        node = sample
        while node is not None:
            label = name(nodes[node]["callFrame"])
            if label not in seen:
                seen.add(label)
                total[label] += ms
            node = parent.get(node)
    return own, total


def name(frame):
    where = frame["url"].split("/").pop()
    return "%s (%s)" % (frame["functionName"] or "(anonymous)", where) if where else frame["functionName"]


def main():
    page = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    top = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    keep = sys.argv[4] if len(sys.argv) > 4 else None
    server = Server(page)
    browser = Chromium()
    try:
        browser.call("Network.enable")
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        keep_for_repeat_visits(browser, server)
        # The milestones from visits without the profiler, which slows the
        # program's code several times.
        milestones = collections.defaultdict(list)
        for _ in range(runs):
            visit(browser, server.url)
            for key, value in browser.evaluate(MILESTONES).items():
                milestones[key].append(value)
        own, total = collections.Counter(), collections.Counter()
        for _ in range(runs):
            profile = profile_visit(browser, server.url, 100)
            o, t = times(profile)
            own.update(o)
            total.update(t)
        if keep:
            with open(keep, "w") as file:
                json.dump(profile, file)
    finally:
        browser.close()
        server.close()
    print("milestones, ms from the navigation (median of %d visits without the profiler)" % runs)
    for key, values in sorted(milestones.items(), key=lambda kv: sorted(kv[1])[len(kv[1]) // 2] or 0):
        values = sorted(v for v in values if v is not None)
        if values:
            print("  %-28s %7.1f" % (key, values[len(values) // 2]))
    print("own time, ms per visit")
    for label, ms in own.most_common(top):
        print("  %8.1f  %s" % (ms / runs, label))
    print("with what it calls, ms per visit")
    for label, ms in total.most_common(top):
        print("  %8.1f  %s" % (ms / runs, label))


if __name__ == "__main__":
    main()
