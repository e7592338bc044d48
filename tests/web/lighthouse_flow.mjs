// Lighthouse over the page as a screen reader's user goes through it: the
// page's load (accessibility and SEO), then with the reader's switch pressed
// the main window, each dialog and the error box (accessibility).
//   node lighthouse_flow.mjs TOOLS_FOLDER URL
// Prints one JSON object: each step's name, scores and failed audits.
import path from "node:path";
import {pathToFileURL} from "node:url";

const [tools, url] = process.argv.slice(2);
const from = module => import(pathToFileURL(path.join(tools, "node_modules", module)).href);
const {startFlow} = await from("lighthouse/core/index.js");
const puppeteer = (await from("puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")).default;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROME_PATH || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
const steps = [];
try {
  const page = await browser.newPage();
  const flow = await startFlow(page, {config: {extends: "lighthouse:default",
                                               settings: {onlyCategories: ["accessibility", "seo"]}}});
  await flow.navigate(url, {name: "load"});
  // The page has the browser's focus, as a page in front has.
  await (await page.createCDPSession()).send("Emulation.setFocusEmulationEnabled", {enabled: true});

  // The windows shown with the reader's elements, by their names.
  const windows = () => page.evaluate(() => {
    const root = document.querySelector("#qt-shadow-container")?.shadowRoot;
    return root ? [...root.querySelectorAll(".qt-window-a11y-container[role]")]
      .filter(d => d.closest(".qt-window").style.display !== "none").map(d => d.getAttribute("aria-label")) : [];
  });
  const until = async (title, what) => {
    for (let i = 0; i < 300; ++i) {
      if ((await windows()).includes(title)) return;
      await new Promise(resolve => setTimeout(resolve, 100));
    }
    throw new Error("no " + what);
  };
  const snapshot = async name => {
    await new Promise(resolve => setTimeout(resolve, 500));
    await flow.snapshot({name});
  };

  await page.waitForFunction(() => [...(document.querySelector("#qt-shadow-container")?.shadowRoot
    ?.querySelectorAll(".qt-window") || [])].some(w => w.style.display !== "none"), {timeout: 60000});
  await new Promise(resolve => setTimeout(resolve, 500));
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await until("Обчислення сили, що діє на тіло", "main window");
  await snapshot("main window");
  for (const [key, title] of [["F1", "Другий закон Ньютона"], ["F5", "Про програму"]]) {
    await page.keyboard.press(key);
    await until(title, title);
    await snapshot(title);
    await page.keyboard.press("Enter");
  }
  for (const key of "1e200") await page.keyboard.press(key);
  await page.keyboard.press("Tab");
  for (const key of "1e200") await page.keyboard.press(key);
  await page.keyboard.press("F3");
  await until("sila", "error box");
  await snapshot("error box");

  for (const step of (await flow.createFlowResult()).steps) {
    const result = step.lhr;
    const failed = Object.values(result.audits)
      .filter(audit => audit.scoreDisplayMode === "binary" && audit.score === 0)
      .map(audit => audit.id);
    const scores = Object.fromEntries(Object.entries(result.categories).map(([id, c]) => [id, c.score]));
    steps.push({name: step.name, scores, failed});
  }
} finally {
  await browser.close();
}
console.log(JSON.stringify(steps));
