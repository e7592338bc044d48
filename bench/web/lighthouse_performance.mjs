// Lighthouse's performance category for a page, under its mobile preset
// (a phone on slow 4G: 1.6 Mbit/s, 150 ms, the processor slowed four times,
// simulated) and its desktop preset (10 Mbit/s, 40 ms, no slowing), each a
// first visit in a fresh headless Chromium.
//   node lighthouse_performance.mjs TOOLS_FOLDER URL [RUNS]
// Prints one JSON object a run: the preset, the score and the metrics (ms).
import path from "node:path";
import {pathToFileURL} from "node:url";

const [tools, url, runsText] = process.argv.slice(2);
const runs = Number(runsText) || 1;
const from = module => import(pathToFileURL(path.join(tools, "node_modules", module)).href);
const lighthouse = (await from("lighthouse/core/index.js")).default;
const desktop = (await from("lighthouse/core/config/desktop-config.js")).default;
const puppeteer = (await from("puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")).default;

const METRICS = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
                 "speed-index", "interactive", "cumulative-layout-shift"];
const presets = {
  mobile: {extends: "lighthouse:default", settings: {onlyCategories: ["performance"]}},
  desktop: {...desktop, settings: {...desktop.settings, onlyCategories: ["performance"]}},
};

for (let run = 0; run < runs; ++run) {
  for (const [name, config] of Object.entries(presets)) {
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROME_PATH || "/usr/bin/chromium",
      headless: true,
      args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    });
    try {
      const page = await browser.newPage();
      const result = (await lighthouse(url, {output: "json", logLevel: "error"}, config, page)).lhr;
      const metrics = Object.fromEntries(METRICS.map(id => [id, result.audits[id]?.numericValue ?? null]));
      console.log(JSON.stringify({preset: name, score: result.categories.performance.score, metrics}));
    } finally {
      await browser.close();
    }
  }
}
