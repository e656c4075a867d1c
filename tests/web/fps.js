// The browser build's frame rate by quality level, as the browser test's phone sees it: each
// round loads ?scene=Town_Highway&quality=Q in headless chromium (SwiftShader) on the 800 x 360
// touch viewport at device pixel ratio 2, holds the gas pedal, counts the frames of 4 s after
// 3 s of driving and saves a screenshot (build/web-test/fps-qQ.png); levels run in turns, and
// the median of the rounds is printed per level.
//
// Usage: node tests/web/fps.js [LEVELS, default 0 2 5] (OVERTAKE_FPS_ROUNDS, default 3)
"use strict";

const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("./serve");

const root = path.resolve(__dirname, "../..");
const site = process.env.OVERTAKE_WEB_SITE || path.join(root, "build/web");
const outDir = path.join(root, "build/web-test");
const phone = { width: 800, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const status = (page) => page.evaluate(() => (window.Module && Module.overtakeStatus ? Module.overtakeStatus() : null));

async function measure(browser, base, level) {
  const page = await browser.newPage();
  await page.goto(`${base}/index.html?fullscreen=0&scene=Town_Highway&quality=${level}`, { waitUntil: "load" });
  for (let i = 0; i < 240; ++i) {
    const s = await status(page);
    if (s && s.running && s.scene === "Town_Highway" && s.frames > 10) break;
    await sleep(250);
  }
  await page.touchscreen.touchStart(phone.width * 0.92, phone.height * 0.8);
  await sleep(3000);
  const a = await status(page);
  await sleep(4000);
  const b = await status(page);
  await page.screenshot({ path: path.join(outDir, `fps-q${level}.png`) });
  await page.touchscreen.touchEnd();
  await page.close();
  return (b.frames - a.frames) / (b.seconds - a.seconds);
}

async function main() {
  const levels = process.argv.slice(2).map(Number);
  if (!levels.length) levels.push(0, 2, 5);
  const rounds = Number(process.env.OVERTAKE_FPS_ROUNDS || 3);
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(site);
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--headless", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const userDataDir = fs.mkdtempSync(path.join(require("os").tmpdir(), "overtake-fps-"));
  const browser = await puppeteer.launch({ executablePath: process.env.OVERTAKE_CHROMIUM || "/usr/bin/chromium",
                                           headless: true, args, userDataDir, defaultViewport: phone });
  const fps = Object.fromEntries(levels.map((l) => [l, []]));
  try {
    const base = `http://127.0.0.1:${server.address().port}`;
    for (let r = 0; r < rounds; ++r)
      for (const level of levels) fps[level].push(await measure(browser, base, level));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
  for (const level of levels) {
    const v = fps[level].slice().sort((x, y) => x - y);
    console.log(`quality ${level}: ${v[Math.floor(v.length / 2)].toFixed(1)} fps median (${v.map((x) => x.toFixed(1)).join(", ")})`);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
