// The page's budgets in headless Chromium, each beside the same figure for a page that only
// clears a WebGL2 canvas (floor.html): load to first drawn frame, frames per second while a
// day is played at 540x960, and the heap after three played days (beside the desktop binary's
// peak resident memory for the same run).
//   node bench/web_budgets.mjs [BUILD_WEB_DIR] [NATIVE_BINARY]
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createRequire } from "node:module";

const root = resolve(new URL("..", import.meta.url).pathname);
const site = resolve(process.argv[2] || join(root, "build-web"));
const native = resolve(process.argv[3] || join(root, "build", "daycare"));
const puppeteer = createRequire(join(root, "tests", "web", "package.json"))("puppeteer-core");

const port = 8600 + Math.floor(Math.random() * 300);
const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", site], { stdio: "ignore" });
const base = `http://127.0.0.1:${port}/`;
for (let i = 0; i < 50; ++i) { try { if ((await fetch(base + "floor.html")).ok) break; } catch {} await new Promise((r) => setTimeout(r, 100)); }

const gz = (f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
const sizes = Object.fromEntries(["daycare.wasm", "daycare.js", "daycare.data", "index.html", "page.js"].map((f) => [f, gz(f)]));
const total = Object.values(sizes).reduce((a, b) => a + b, 0);
console.log(`transfer (gzip -9): ${Object.entries(sizes).map(([f, n]) => `${f} ${(n / 1e6).toFixed(3)} MB`).join(", ")}; total ${(total / 1e6).toFixed(3)} MB`);

const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"] });

async function Measure(path, ready) {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport({ width: 540, height: 960 });
  await page.goto(base + path);
  await page.waitForFunction(ready, { timeout: 120000, polling: 10 });
  const first = await page.evaluate(() => (window.daycare ? window.daycare.firstFrameAt : window.firstFrameAt));
  // Browser frames over 10 s: the game steps once in each.
  const fps = await page.evaluate(() => new Promise((done) => {
    let n = 0; const t0 = performance.now();
    const tick = () => { ++n; if (performance.now() - t0 < 10000) requestAnimationFrame(tick); else done(n / ((performance.now() - t0) / 1000)); };
    requestAnimationFrame(tick);
  }));
  await page.browserContext().close();
  return { first, fps };
}

const floor = await Measure("floor.html", () => window.firstFrameAt !== undefined);
const game = await Measure("index.html?seed=7&autoplay=1&days=1", () => window.daycare && window.daycare.firstFrameAt !== undefined);
console.log(`load to first frame: game ${game.first.toFixed(0)} ms, floor ${floor.first.toFixed(0)} ms`);
console.log(`frames per second while a day is played at 540x960: game ${game.fps.toFixed(1)}, floor ${floor.fps.toFixed(1)}`);

// The heap after three headless days: the wasm memory the page holds, and JavaScript's own.
const page = await (await browser.createBrowserContext()).newPage();
await page.goto(base + "index.html?headless=1&seed=7&autoplay=1&days=3&skill=perfect&take=1x");
await page.waitForFunction(() => window.daycare && window.daycare.synced, { timeout: 240000, polling: 100 });
const heap = await page.evaluate(() => ({ wasm: HEAP8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
await browser.close();
server.kill();
const data = mkdtempSync(join(tmpdir(), "daycare-budget-"));
const rss = spawnSync("/usr/bin/time", ["-f", "%M", native, "--data-dir", data, "--headless", "--seed", "7", "--autoplay",
  "--days", "3", "--skill", "perfect", "--take", "1x"], { encoding: "utf8" }).stderr;
rmSync(data, { recursive: true, force: true });
const kb = Number(rss.trim().split("\n").pop());
console.log(`memory after three days: page wasm heap ${(heap.wasm / 1048576).toFixed(1)} MiB + JS heap ${(heap.js / 1048576).toFixed(1)} MiB; desktop --headless peak RSS ${(kb / 1024).toFixed(1)} MiB`);
