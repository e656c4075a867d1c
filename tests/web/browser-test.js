// Plays the browser build (build/web) as a phone would, in Debian's chromium driven by
// puppeteer-core: a landscape phone viewport with touch, the start tap, the main menu tapped
// through to a day highway run, the gas pedal held by a finger until the run ends, then the
// tab closed and the game opened in a new one to see the banked coins kept. A second tab opened
// while the first plays must not save: it would bank from the balance it read at its start.
// Writes build/web-test/highway.png, second-tab.png and prints the measured figures.
//
// Usage: node tests/web/browser-test.js   (OVERTAKE_CHROMIUM names another chromium binary)
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
const site = path.join(root, "build/web");
const outDir = path.join(root, "build/web-test");
const browserPath = process.env.OVERTAKE_CHROMIUM || "/usr/bin/chromium";
// A mid-size phone held in landscape.
const phone = { width: 800, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const scene = "Town_Highway";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };

// Serves build/web on 127.0.0.1 (a free port); only files inside the folder.
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = path.join(site, name === "/" ? "index.html" : name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                         "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function status(page) {
  return page.evaluate(() => (window.Module && Module.overtakeStatus ? Module.overtakeStatus() : null));
}

// Polls the game's status until `test` holds; fails with the last status after `seconds`.
async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await status(page);
    if (last && test(last)) return last;
    await sleep(250);
  }
  throw new Error(`timed out waiting for ${what}; last status: ${JSON.stringify(last)}`);
}

function number(text) {
  const n = parseFloat(text);
  return Number.isFinite(n) ? n : NaN;
}

function positionOf(s) {
  const m = /\(([-\d.]+), ([-\d.]+), ([-\d.]+)\)/.exec(s.report.position || "");
  return m ? m.slice(1).map(Number) : null;
}

const failures = [];
let passed = 0;
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (ok) ++passed;
  else failures.push(what);
}

async function main() {
  if (!fs.existsSync(path.join(site, "overtake.wasm"))) throw new Error("build/web is missing: run scripts/build-web.sh");
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html?fullscreen=0`;
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--headless", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
                "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // chromium refuses root otherwise
  const userDataDir = fs.mkdtempSync(path.join(require("os").tmpdir(), "overtake-chromium-"));
  const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, args, userDataDir,
                                           defaultViewport: phone });
  try {
    let page = await browser.newPage();
    const errors = [];
    const watch = (p) => {
      p.on("console", (m) => { if (process.env.OVERTAKE_WEB_LOG) console.log("page:", m.text()); if (m.type() === "error") errors.push(m.text()); });
      p.on("pageerror", (e) => errors.push(String(e)));
    };
    watch(page);

    // 1. Load to the first frame: the main menu.
    const loadStart = Date.now();
    await page.goto(url, { waitUntil: "load" });
    await waitFor(page, "the first frame", (s) => s.running && s.frames > 0, 120);
    const loadSeconds = (Date.now() - loadStart) / 1000;
    const firstFrameMs = (await status(page)).firstFrameMs;

    // A second tab of the game on the same save, opened before the first banks anything: it
    // plays, but the first tab owns the save.
    const second = await browser.newPage();
    watch(second);
    await second.goto(url, { waitUntil: "load" });
    const secondStatus = await waitFor(second, "the second tab's first frame", (s) => s.running && s.frames > 0, 120);
    check(!secondStatus.persistent && secondStatus.saveProblem === "another copy of the game is using this save",
          `a second tab does not save (${secondStatus.saveProblem})`);
    await second.screenshot({ path: path.join(outDir, "second-tab.png") });
    await page.bringToFront();

    // 2. The start tap (unlocks sound and motion), then through the menu: PLAY, HIGHWAY, DAY,
    // DRIVE. Places are CSS pixels of this viewport (the menu scales with the screen).
    const tapAndWait = async (p, what, x, y, test) => {
      for (let attempt = 0; attempt < 3; ++attempt) {  // a tap during a menu's animation may miss
        await sleep(1200);
        await p.touchscreen.tap(x, y);
        const done = await waitFor(p, what, test, 8).catch(() => null);
        if (done) return done;
      }
      throw new Error(`the menu did not reach ${what}: ${JSON.stringify(await status(p))}`);
    };
    // The start tap, then PLAY, HIGHWAY, DAY (choosing a level is stored at once).
    const chooseDayHighway = async (p) => {
      await p.touchscreen.tap(phone.width / 2, phone.height / 2);
      await waitFor(p, "the main menu", (s) => s.scene === "MainMenu", 30);
      await sleep(1500);
      await p.touchscreen.tap(125, 127);  // PLAY
      await sleep(1500);
      await p.touchscreen.tap(199, 178);  // HIGHWAY
      await tapAndWait(p, "the day highway chosen", 300, 180, (s) => s.report["chosen scene"] === scene);  // DAY
    };
    await chooseDayHighway(page);
    // DRIVE asks for a full-screen (simulated) ad, and the game waits behind it: close it by
    // its X, top right, as a player would; the loading panel and the run follow.
    let driving = null;
    for (let attempt = 0; attempt < 3 && !driving; ++attempt) {
      await sleep(1200);
      await page.touchscreen.tap(700, 277);  // DRIVE, bottom right
      await sleep(1500);
      await page.touchscreen.tap(764, 36);
      driving = await waitFor(page, `the ${scene} scene`, (s) => s.scene === scene, 10).catch(() => null);
    }
    if (!driving) throw new Error(`the menu did not reach the ${scene} scene: ${JSON.stringify(await status(page))}`);
    // A run may open with another full-screen ad: closed the same way. Where no ad shows,
    // that corner of the HUD is empty.
    for (let i = 0; i < 2; ++i) {
      await sleep(1500);
      await page.touchscreen.tap(764, 36);
    }
    const before = await waitFor(page, "the car's report", (s) => positionOf(s) !== null, 30);

    // Turned to portrait mid-run: the "turn your phone" notice covers the game, which waits
    // beneath it (time held, the car where it was) and runs on at its own 1.2 once turned back.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: false });
    await sleep(800);
    const turned = await status(page);
    await sleep(2000);
    const waited = await status(page);
    const q0 = positionOf(turned), q1 = positionOf(waited);
    check(turned.timeScale === 0 && waited.timeScale === 0, `portrait holds the game (time scale ${waited.timeScale})`);
    check(q0 && q1 && Math.hypot(q1[0] - q0[0], q1[2] - q0[2]) < 0.01, "the car waits under the notice");
    await page.setViewport(phone);
    const back = await waitFor(page, "the run again in landscape", (s) => s.timeScale > 0, 10).catch(() => status(page));
    check(Math.abs(back.timeScale - 1.2) < 1e-4, `landscape again: the run's own time scale (${back.timeScale})`);
    // The HUD keeps the gas pedal in the bottom-right corner (anchored there at any size).
    const gas = { x: phone.width * 0.92, y: phone.height * 0.8 };
    await page.touchscreen.touchStart(gas.x, gas.y);
    const fpsStart = await status(page);
    await sleep(4000);
    const fpsEnd = await status(page);
    const fps = (fpsEnd.frames - fpsStart.frames) / (fpsEnd.seconds - fpsStart.seconds);
    await page.screenshot({ path: path.join(outDir, "highway.png") });
    const moving = await status(page);
    const ended = await waitFor(page, "the end of the run", (s) => s.report.run === "ended", 150).catch((e) => {
      check(false, e.message);
      return null;
    });
    await page.touchscreen.touchEnd();
    // The end sequence banks the run's coins a moment after the run ends.
    const after = ended ? await waitFor(page, "the banked coins", (s) => number(s.report["banked coins"]) > 0, 20)
                                .catch(() => status(page))
                        : await status(page);

    const p0 = positionOf(before), p1 = positionOf(moving);
    const travelled = p0 && p1 ? Math.hypot(p1[0] - p0[0], p1[2] - p0[2]) : 0;
    check(travelled > 20, `the car moved under the held pedal (${travelled.toFixed(1)} m in 4 s)`);
    check(number(moving.report["speed value"]) > 10, `the car has speed (${moving.report["speed value"]})`);
    const runCoins = number(after.report["run coins"]);
    check(runCoins > 0, `coins were counted in the run (${runCoins})`);
    const banked = number(after.report["banked coins"]);
    check(banked >= runCoins && banked > 0, `the run's coins were banked (${banked})`);

    // Now the second tab's player chooses a level, a write to a store that still holds the
    // balance from before the first tab's run (a saving tab would copy it all to IndexedDB),
    // and closes the tab.
    await second.bringToFront();
    await chooseDayHighway(second);
    await sleep(1000);
    await second.close();
    await page.bringToFront();

    // 3. The saved coins outlive the tab: once copied to IndexedDB, close it and open the game
    // in a new one.
    await waitFor(page, "the copy to IndexedDB", (s) => s.persistedCopies > 0 && !s.unsavedChanges, 10);
    await page.close();
    page = await browser.newPage();
    watch(page);
    await page.goto(url, { waitUntil: "load" });
    const again = await waitFor(page, "the main menu in the new tab",
                                (s) => s.running && s.scene === "MainMenu" && s.report.coins !== undefined, 120);
    check(again.persistent, "the new tab saves to IndexedDB");
    check(number(again.report.coins) === banked, `the menu in a new tab shows the banked coins (${again.report.coins})`);
    check(errors.length === 0, `no page errors${errors.length ? ": " + errors.slice(0, 5).join(" | ") : ""}`);

    const wasm = fs.statSync(path.join(site, "overtake.wasm")).size;
    const data = fs.statSync(path.join(site, "overtake.data")).size;
    console.log(`figures: load to first frame ${firstFrameMs} ms (page load to first frame as seen here ` +
                `${loadSeconds.toFixed(1)} s), highway ${fps.toFixed(1)} fps at ${phone.width}x${phone.height} CSS px ` +
                `x${phone.deviceScaleFactor}, quality level ${moving.qualityLevel}, wasm ${wasm} B, data ${data} B`);
    console.log(`screenshot: ${path.join(outDir, "highway.png")}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
  console.log(`web: ${passed} passed, ${failures.length} failed`);
  if (failures.length) process.exit(1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
