// The desktop and the browser builds play the same run, byte for byte: a table of scenes,
// seeds and recorded inputs runs headless in the desktop program and on a run page of the
// browser build (?dump=1, in Debian's headless chromium), and the final scene dumps must be
// identical. Both print a state checksum every 50 frames; on a mismatch the first frame whose
// checksums differ is named, which is where to look.
//
// Usage: node tests/web/cross-build-test.js   (OVERTAKE_BIN: the desktop program, default
// build/release/apps/overtake/overtake; OVERTAKE_CHROMIUM: another chromium binary)
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
const site = path.join(root, "build/web");
const testData = path.join(root, "tests/data");
const bin = process.env.OVERTAKE_BIN || path.join(root, "build/release/apps/overtake/overtake");
const browserPath = process.env.OVERTAKE_CHROMIUM || "/usr/bin/chromium";
const checksumEvery = 50;

// Each row: the run's command line; every one must end the same in both builds.
const runs = [
  { name: "highway day, weave", scene: "Town_Highway", seed: 1, seconds: 120, input: "world/weave.json" },
  { name: "highway night, weave", scene: "Town_Highway_Night", seed: 1, seconds: 120, input: "world/weave.json" },
  { name: "arena, safe win", scene: "Arena", seed: 1, seconds: 180, input: "arena/safe_win.json" },
  { name: "free roam flight", scene: "Town_FreeRoam", seed: 1, seconds: 30, input: "vehicles/flight.json",
    set: ["CarIndex=8"] },
  // The traffic of other seeds: seed 2 once crashed a car in one build only, 45 s in.
  { name: "highway day, weave, seed 2", scene: "Town_Highway", seed: 2, seconds: 60, input: "world/weave.json" },
  { name: "highway night, weave, seed 7", scene: "Town_Highway_Night", seed: 7, seconds: 60, input: "world/weave.json" },
];

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".json": "application/json" };

// Serves build/web at / and tests/data at /test-data/ on 127.0.0.1; only files inside them.
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const [base, rest] = name.startsWith("/test-data/") ? [testData, name.slice(11)] : [site, name === "/" ? "index.html" : name];
    const file = path.join(base, rest);
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function desktopRun(run) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "overtake-cross-"));
  try {
    const dump = path.join(dir, "dump.json");
    const args = ["--headless", "--data-dir", path.join(dir, "save"), "--dump", dump, "--scene", run.scene,
                  "--seed", String(run.seed), "--seconds", String(run.seconds), "--input", path.join(testData, run.input),
                  "--checksum-every", String(checksumEvery)];
    for (const pair of run.set || []) args.push("--set", pair);
    const out = execFileSync(bin, args, { cwd: root, encoding: "utf8", maxBuffer: 64 << 20, stdio: ["ignore", "pipe", "ignore"] });
    return { dump: fs.readFileSync(dump, "utf8"), checksums: out.split("\n").filter((l) => l.startsWith("checksum frame ")) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function browserRun(browser, port, run) {
  const q = new URLSearchParams({ dump: "1", scene: run.scene, seed: String(run.seed), seconds: String(run.seconds),
                                  input: `/test-data/${run.input}`, "checksum-every": String(checksumEvery) });
  for (const pair of run.set || []) q.append("set", pair);
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  try {
    await page.goto(`http://127.0.0.1:${port}/index.html?${q}`, { waitUntil: "load" });
    const until = Date.now() + 600 * 1000;
    while (Date.now() < until) {
      const result = await page.evaluate(() => (window.Module && Module.overtakeDump ? Module.overtakeDump() : null));
      if (result) return result;
      if (errors.length) throw new Error(`page error: ${errors.join(" | ")}`);
      await sleep(500);
    }
    throw new Error("the run page did not finish in 600 s");
  } finally {
    await page.close();
  }
}

// The first checksum line that differs, or that only one side has.
function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); ++i)
    if (a[i] !== b[i]) return `desktop "${a[i] || "(none)"}", browser "${b[i] || "(none)"}"`;
  return null;
}

async function main() {
  if (!fs.existsSync(path.join(site, "overtake.wasm"))) throw new Error("build/web is missing: run scripts/build-web.sh");
  if (!fs.existsSync(bin)) throw new Error(`${bin} is missing: build the desktop program (target overtake)`);
  const server = await serve();
  const args = ["--headless", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "overtake-chromium-"));
  const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, args, userDataDir });
  let passed = 0, failed = 0;
  try {
    for (const run of runs) {
      const started = Date.now();
      const desktop = desktopRun(run);
      const web = await browserRun(browser, server.address().port, run);
      const same = desktop.dump === web.dump;
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      if (same && desktop.checksums.length > 0 && firstDifference(desktop.checksums, web.checksums) === null) {
        ++passed;
        console.log(`ok: ${run.name}: dumps identical (${desktop.dump.length} B, ${web.frames} frames, ` +
                    `${desktop.checksums.length} checksums, ${seconds} s)`);
      } else {
        ++failed;
        const where = firstDifference(desktop.checksums, web.checksums);
        console.log(`FAILED: ${run.name}: dumps ${same ? "identical" : "differ"}; first differing checksum: ${where || "none"}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
  console.log(`cross-build: ${passed} passed, ${failed} failed`);
  if (failed) process.exit(1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
