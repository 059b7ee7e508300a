// The page in headless Chromium: the query is the command line, the lines it prints are the
// desktop binary's for the same seed, the save lives in IndexedDB across reloads, an exported
// save imports back exactly, and a page hidden while it loads keeps the time away.
//   node tests/web/run.mjs BUILD_WEB_DIR [NATIVE_BINARY]
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import net from "node:net";
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";

const root = resolve(new URL("../..", import.meta.url).pathname);
const site = resolve(process.argv[2] || join(root, "build-web"));
const native = resolve(process.argv[3] || join(root, "build", "daycare"));
const shots = process.env.DAYCARE_WEB_SHOTS || join(site, "shots");

let server, browser, base;

function FreePort() {
  return new Promise((ok, fail) => {
    const s = net.createServer();
    s.listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => ok(port)); });
    s.on("error", fail);
  });
}

async function WaitForServer(url) {
  for (let i = 0; i < 100; ++i) {
    try { if ((await fetch(url)).ok) return; } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error("the page server did not start: " + url);
}

before(async () => {
  const port = await FreePort();
  server = spawn(join(root, "scripts", "web"), ["serve", String(port)], { stdio: "ignore",
    env: { ...process.env, DAYCARE_WEB_BUILD_DIR: site } });
  base = `http://127.0.0.1:${port}/`;
  await WaitForServer(base + "index.html");
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--window-size=540,960", "--autoplay-policy=no-user-gesture-required"],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

// A fresh profile (its own IndexedDB) whose console lines are kept by kind.
async function NewPage(context) {
  const page = await (context || (await browser.createBrowserContext())).newPage();
  await page.setViewport({ width: 540, height: 960 });
  const lines = { log: [], warn: [], error: [] };
  page.on("console", (m) => {
    const kind = m.type() === "warning" ? "warn" : m.type();
    // The deployment's promotion host does not exist here: the browser reports the failed
    // request itself, and the game goes on without the promotion, as it does offline.
    if (kind === "error" && /^Failed to load resource/.test(m.text()) && /promo\.example\.org/.test(m.location().url || "")) return;
    if (lines[kind]) lines[kind].push(m.text());
  });
  page.on("pageerror", (e) => lines.error.push("pageerror: " + e.message));
  page.lines = lines;
  return page;
}

// Opens the page with a query and waits until the game has stopped and the save is written.
async function RunToEnd(page, query, timeout = 240000) {
  page.lines.log.length = 0;
  await page.goto(base + "index.html" + query);
  await page.waitForFunction(() => window.daycare && window.daycare.exitCode !== null &&
                             (window.daycare.exitCode !== 0 || window.daycare.synced), { timeout, polling: 100 });
  return page.evaluate(() => window.daycare.exitCode);
}

// Waits until a line the page printed matches `re`; `what` names it when it never comes.
async function WaitForLine(page, re, what, timeout = 90000) {
  const deadline = Date.now() + timeout;
  while (!page.lines.log.some((l) => re.test(l))) {
    assert.ok(Date.now() < deadline, `${what}: never came\n` + page.lines.log.slice(-20).join("\n"));
    await new Promise((r) => setTimeout(r, 200));
  }
  return page.lines.log.find((l) => re.test(l));
}

// The credits a day line reports, as the save holds them.
function CreditLine(dayLine) {
  return "org.example.daycare.PlayerCredit\ttext\t" + /credits (\d+)/.exec(dayLine)[1];
}

// Waits until the save the page holds in memory shows `line`, then until a copy to IndexedDB
// has finished that began after the commit that wrote it (each commit asks for a copy at once,
// so after the latest ask seen by then); gives the copy's problem (empty when it was kept).
async function CopiedAfter(page, line) {
  await page.waitForFunction((want) => (window.daycare.dumpSave() || "").split("\n").includes(want),
                             { timeout: 30000, polling: 500 }, line);
  const askedAt = await page.evaluate(() => window.daycare.askedAt);
  assert.notEqual(askedAt, null, "the game never asked for a copy");
  await page.waitForFunction((t) => window.daycare.lastCopy && window.daycare.lastCopy.startedAt >= t,
                             { timeout: 30000, polling: 50 }, askedAt);
  return page.evaluate(() => window.daycare.lastCopy.problem);
}

// The page hidden (a switched tab, a locked phone) or shown again, as the browser tells it.
function SetPageHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The game played in the page by itself, drawn, for `days` days.
const kPlayedWindowed = "?seed=7&autoplay=1&skill=perfect&narrate=1&days=";
const kPausedFull = /SaveNotice\/Text \| Saving is paused: the browser's storage is full\. Your progress is kept and saved once it can be\.$/;
const kPausedUnavailable = /SaveNotice\/Text \| Saving is paused: the browser's storage is unavailable\. Your progress is kept and saved once it can be\.$/;

function NativeLines(args) {
  const data = mkdtempSync(join(tmpdir(), "daycare-native-"));
  try {
    const out = execFileSync(native, ["--data-dir", data, ...args], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    return out.split("\n").filter((l) => l.length);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

test("three autoplayed days print the desktop binary's lines for the same seed", async () => {
  const page = await NewPage();
  const code = await RunToEnd(page, "?headless=1&seed=7&autoplay=1&days=3&skill=perfect&take=1x");
  assert.equal(code, 0, page.lines.error.join("\n"));
  const want = NativeLines(["--headless", "--seed", "7", "--autoplay", "--days", "3", "--skill", "perfect", "--take", "1x"]);
  assert.ok(want.filter((l) => l.startsWith("day ")).length >= 3, "the native run played three days:\n" + want.join("\n"));
  // Kept for a byte comparison with cmp beside the test.
  writeFileSync(join(site, "web-days.txt"), page.lines.log.join("\n") + "\n");
  writeFileSync(join(site, "native-days.txt"), want.join("\n") + "\n");
  assert.deepEqual(page.lines.log, want);
  assert.deepEqual(page.lines.error, []);
  await page.browserContext().close();
});

test("a bad parameter is one error naming it, and the game does not start", async () => {
  for (const [query, named] of [["?sed=7", "sed"], ["?autoplay=yes", "autoplay"], ["?seed=7&seed=8", "seed"]]) {
    const page = await NewPage();
    await page.goto(base + "index.html" + query);
    await page.waitForFunction(() => window.daycare && window.daycare.exitCode !== null, { timeout: 20000 });
    assert.equal(page.lines.error.length, 1, query + ": " + page.lines.error.join("\n"));
    assert.match(page.lines.error[0], new RegExp(`"${named}"`));
    assert.equal(await page.evaluate(() => window.daycare.started), false, query);
    await page.browserContext().close();
  }
  // A bad value reaches the game's own checks, which name the option.
  const page = await NewPage();
  assert.equal(await RunToEnd(page, "?headless=1&days=0&autoplay=1"), 2);
  assert.equal(page.lines.error.length, 1, page.lines.error.join("\n"));
  assert.match(page.lines.error[0], /--days/);
  await page.browserContext().close();
});

test("the save outlives a reload, and an exported save imports back exactly", async () => {
  const context = await browser.createBrowserContext();
  const page = await NewPage(context);
  assert.equal(await RunToEnd(page, "?headless=1&seed=3&autoplay=1&days=1&skill=perfect"), 0, page.lines.error.join("\n"));
  const after = await page.evaluate(() => window.daycare.dumpSave());
  assert.ok(after && after.split("\n").length > 3, "the day left a save:\n" + after);
  // Native: the same day leaves the same save text, bar the keys a clock writes.
  const credits = (text) => text.split("\n").filter((l) => /credit/i.test(l.split("\t")[0]));
  assert.ok(credits(after).length > 0, "the save holds the credits:\n" + after);

  // A reload reads the save back from IndexedDB.
  assert.equal(await RunToEnd(page, "?dump=1"), 0, page.lines.error.join("\n"));
  assert.deepEqual(page.lines.log.join("\n") + "\n", after);

  // Import what was exported (through the same checks as --import-save), then export again.
  await page.evaluate((text) => { window.daycare.importSave(text); }, after);
  await page.waitForNavigation({ timeout: 30000 }).catch(() => {});
  await page.waitForFunction(() => window.daycare && window.daycare.started, { timeout: 30000 });
  const again = await page.evaluate(() => window.daycare.dumpSave());
  assert.equal(again, after);
  await context.close();
});

// A tab switched away while the game still loads: the player has been away since the last
// session's pause all along, and the welcome back on return counts from there.
test("a page hidden while the game loads keeps the time away since the last session", async () => {
  const context = await browser.createBrowserContext();
  const page = await NewPage(context);
  // A career of this version (its version line read off a short first run) that paused 125
  // minutes ago, imported as a player would.
  assert.equal(await RunToEnd(page, "?headless=1&seconds=5"), 0, page.lines.error.join("\n"));
  const id = "org.example.daycare.";
  const version = (await page.evaluate(() => window.daycare.dumpSave())).split("\n").find((l) => l.startsWith(id + "appVersion\t"));
  assert.ok(version, "the first run saved its version");
  const away = new Date(Date.now() - 125 * 60000).toISOString().replace(/\.\d+Z$/, "+00:00");
  const save = `isFirstTime\tint\t0\n${id}PauseTime\ttext\t${away}\n${version}\n${id}upgrade3\tint\t2\n`;
  assert.equal(await RunToEnd(page, "?dump=1"), 0);  // the import's reload then only dumps the save
  await page.evaluate((text) => { window.daycare.importSave(text); }, save);
  await page.waitForNavigation({ timeout: 30000 }).catch(() => {});
  await page.waitForFunction(() => window.daycare && window.daycare.exitCode === 0, { timeout: 30000 });

  page.lines.log.length = 0;
  await page.goto(base + "index.html?seed=5&autoplay=1&days=1&take=1x");
  await page.waitForFunction(() => window.daycare && window.daycare.started, { timeout: 30000, polling: 10 });
  await SetPageHidden(page, true);
  await new Promise((r) => setTimeout(r, 1500));
  await SetPageHidden(page, false);
  await WaitForLine(page, /^day 1: /, "the day after the welcome back");
  // 125 minutes, or 126 on a machine slow enough to take a minute from the import to here.
  const welcome = ["welcome back: away 125 min, paid 312, credits 5312", "welcome back: away 126 min, paid 315, credits 5315"];
  assert.ok(welcome.includes(page.lines.log[0]), "the time away was lost:\n" + page.lines.log.join("\n"));
  assert.deepEqual(page.lines.error, []);
  await context.close();
});

// The browser's request behind an HTTP request the game lets go of must stop with it: a request
// left running writes its reply into memory the game has freed.
test("a promotion request still under way when the game stops is aborted in the browser", async () => {
  const page = await NewPage();
  await page.setRequestInterception(true);
  let held = null, failed = null;
  page.on("request", (r) => {
    if (!/promo\.example\.org/.test(r.url())) return r.continue();
    held = r;  // never answered: the game's own time-out is far longer than this run
  });
  page.on("requestfailed", (r) => { if (r === held) failed = r.failure().errorText; });
  assert.equal(await RunToEnd(page, "?headless=1&seed=3&seconds=2"), 0, page.lines.error.join("\n"));
  assert.ok(held, "the game asked for no promotion");
  for (let i = 0; i < 50 && failed === null; ++i) await new Promise((r) => setTimeout(r, 100));
  assert.equal(failed, "net::ERR_ABORTED", "the request ran on after the game let go of it");
  await page.browserContext().close();
});

test("every commit is copied to IndexedDB at once: a reload right after a played day keeps it", async () => {
  const context = await browser.createBrowserContext();
  const page = await NewPage(context);
  await page.goto(base + "index.html" + kPlayedWindowed + "2");
  const day = await WaitForLine(page, /^day 1: /, "the first day's line");
  assert.equal(await CopiedAfter(page, CreditLine(day)), "");
  assert.equal(await RunToEnd(page, "?dump=1"), 0, page.lines.error.join("\n"));
  assert.ok(page.lines.log.includes(CreditLine(day)), "the reload lost the day:\n" + page.lines.log.join("\n"));
  assert.deepEqual(page.lines.error, []);
  await context.close();
});

// Plays `days` days in the page, which first says saving is paused (`notice`, named `what`);
// gives the line of the first day, played while paused.
async function FirstDayWhilePaused(page, days, notice, what) {
  await page.goto(base + "index.html" + kPlayedWindowed + days);
  await WaitForLine(page, notice, what);
  return WaitForLine(page, /^day 1: /, "a day played while saving is paused");
}

// The store's failure contract in the browser: the game runs on, says "saving is paused" as on
// a full disk, and the save is copied whole at the first commit that finds room again.
test("a full IndexedDB pauses saving, the game goes on, and the save is kept once there is room", async () => {
  const context = await browser.createBrowserContext();
  const page = await NewPage(context);
  const cdp = await page.createCDPSession();
  const origin = base.replace(/\/$/, "");
  await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 2000 });
  const day = await FirstDayWhilePaused(page, 2, kPausedFull, "the notice of a full storage");
  assert.equal(await CopiedAfter(page, CreditLine(day)), "the browser's storage is full");

  // Room again: the next commit (the pause a hidden page saves) copies everything.
  await cdp.send("Storage.overrideQuotaForOrigin", { origin });
  const hiddenAt = await page.evaluate(() => performance.now());
  await SetPageHidden(page, true);
  await page.waitForFunction((t) => window.daycare.lastCopy.startedAt >= t && window.daycare.lastCopy.problem === "",
                             { timeout: 30000, polling: 50 }, hiddenAt);
  assert.equal(await RunToEnd(page, "?dump=1"), 0, page.lines.error.join("\n"));
  assert.ok(page.lines.log.includes(CreditLine(day)), "the day played while paused was lost:\n" + page.lines.log.join("\n"));
  assert.deepEqual(page.lines.error, []);
  await context.close();
});

test("IndexedDB refused from the start (a private window): saving is paused and the game goes on", async () => {
  const context = await browser.createBrowserContext();
  const page = await NewPage(context);
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function () { throw new DOMException("storage is off in this window", "InvalidStateError"); };
  });
  const day = await FirstDayWhilePaused(page, 1, kPausedUnavailable, "the notice of an unavailable storage");
  assert.equal(await CopiedAfter(page, CreditLine(day)), "the browser's storage is unavailable");
  assert.deepEqual(page.lines.error, []);
  await context.close();
});

// Storage that fails at the start but works later may hold a career the page never read: the
// session is not written over it.
test("a save IndexedDB would not give at the start is never written over", async () => {
  const context = await browser.createBrowserContext();
  const first = await NewPage(context);
  assert.equal(await RunToEnd(first, "?headless=1&seed=3&autoplay=1&days=1&skill=perfect"), 0, first.lines.error.join("\n"));
  const career = await first.evaluate(() => window.daycare.dumpSave());
  await first.close();

  const page = await NewPage(context);
  await page.evaluateOnNewDocument(() => {
    // The save's database (named after its folder) is refused once: the load at the start.
    const open = IDBFactory.prototype.open;
    let refused = false;
    IDBFactory.prototype.open = function (name, ...rest) {
      if (name === "/save" && !refused) { refused = true; throw new DOMException("storage is busy", "UnknownError"); }
      return open.call(this, name, ...rest);
    };
  });
  await page.goto(base + "index.html" + kPlayedWindowed + "1");
  await WaitForLine(page, /SaveNotice\/Text \| Saving is paused: the browser's storage could not be read when the page opened\./, "the notice of a save not read");
  const day = await WaitForLine(page, /^day 1: /, "a day played while saving is paused");
  assert.equal(await CopiedAfter(page, CreditLine(day)), "the browser's storage could not be read when the page opened");
  await page.close();

  const again = await NewPage(context);
  assert.equal(await RunToEnd(again, "?dump=1"), 0, again.lines.error.join("\n"));
  assert.equal(again.lines.log.join("\n") + "\n", career);
  await context.close();
});

test("the board appears on a WebGL2 canvas, narrated, with no console error", async () => {
  const page = await NewPage();
  await page.goto(base + "index.html?seed=7&narrate=1");
  await page.waitForFunction(() => window.daycare && window.daycare.started, { timeout: 60000 });
  const deadline = Date.now() + 90000;
  while (!page.lines.log.some((l) => /^\[say\] [0-9.]+ \S*ClassifiedScreen\S* \| DAY 1$/.test(l))) {
    assert.ok(Date.now() < deadline, "no DAY 1 on the board:\n" + page.lines.log.join("\n"));
    await new Promise((r) => setTimeout(r, 200));
  }
  assert.equal(await page.evaluate(() => !!document.getElementById("canvas").getContext("webgl2")), true);
  await new Promise((r) => setTimeout(r, 1000));
  mkdirSync(shots, { recursive: true });
  const shot = join(shots, "board.png");
  await page.screenshot({ path: shot });
  assert.ok(statSync(shot).size > 10000, "the picture holds more than a blank page");
  assert.deepEqual(page.lines.error, []);
  await page.browserContext().close();
});

// Taps through the page's own pointer events (the browser's mouse on the canvas), as a player
// would: choose a baby on the board, open the day, then tap the crying baby the tutorial's hand
// points at, which opens its menu and the tutorial's next step. The hand's place on the page
// comes from window.daycare.rectOf, the page's one test hook; its finger points up at the baby,
// so a player taps one finger's height above it (the finger itself covers the baby's seat).
test("a tap on the canvas reaches the game: a baby is chosen, the day opens, the crying baby answers", async () => {
  const page = await NewPage();
  await page.goto(base + "index.html?seed=7&narrate=1");
  const said = (re) => page.lines.log.some((l) => re.test(l));
  // Taps at a point until the game says what follows, waiting `settle` ms after each tap: the
  // screen may still be fading in, and a tap repeated after the screen changed would land on
  // whatever the next screen has there (the day's Upgrades button sits where the board's Next was).
  async function TapUntil(at, re, what, settle) {
    const deadline = Date.now() + 90000;
    while (!said(re)) {
      assert.ok(Date.now() < deadline, `${what}: never came after taps at ${at.x},${at.y}\n` + page.lines.log.slice(-20).join("\n"));
      await page.mouse.click(at.x, at.y, { delay: 50 });
      const until = Date.now() + settle;
      while (!said(re) && Date.now() < until) await new Promise((r) => setTimeout(r, 100));
    }
  }
  const kStep0 = "GuiController/MainCanvas/TutorialScreen/Base/Step0";
  // The board's middle page: its first ad's Select, then Next.
  await TapUntil({ x: 408, y: 399 }, /Page1\/Ad0\/Chosen\/Text \| Chosen ✓$/, "the baby was not chosen", 1000);
  await TapUntil({ x: 270, y: 903 }, /DayScreen\/Base\/Gameplay\/Today\/Text \| /, "the day did not open", 3000);
  await WaitForLine(page, /Step0\/Bubble\/Text \| Tap the crying baby!$/, "the tutorial's first step");
  const finger = await page.evaluate((p) => window.daycare.rectOf(p), kStep0 + "/Hands/Hand/Finger");
  assert.ok(finger && finger.h > 0 && finger.x > 0 && finger.y > finger.h && finger.x < 540 && finger.y < 960,
            "the hand is on the page: " + JSON.stringify(finger));
  await TapUntil({ x: finger.x, y: finger.y - finger.h }, /Step1\/Caption\/Text \| Pick the care it needs$/, "the crying baby's menu did not open", 4000);
  assert.deepEqual(page.lines.error, []);
  await page.browserContext().close();
});
