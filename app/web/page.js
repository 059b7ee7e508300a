"use strict";
// The page around the game: turns the query into the game's command line, keeps the save
// folder in IndexedDB, shows the loading bar, pauses with the tab, and exports and imports
// the save. The lines the game prints go to console.log exactly as the binary prints them;
// its log goes to console.warn, and a failure to console.error.
(function () {
  const kFlags = { autoplay: "--autoplay", buy: "--buy", narrate: "--narrate", headless: "--headless", dump: "--dump-save" };
  const kValues = { seed: "--seed", days: "--days", skill: "--skill", take: "--take", seconds: "--seconds" };
  const kSaveRoot = "/save";                 // IndexedDB-backed; the game's data folder is below it
  const kDataDir = kSaveRoot + "/daycare";
  const kPendingImport = kSaveRoot + "/pending-import.txt";

  // The query as arguments; a bad parameter is named and nothing starts.
  function ArgumentsOf(search) {
    const args = [];
    const seen = new Set();
    for (const [name, value] of new URLSearchParams(search)) {
      if (seen.has(name)) return { error: `page: parameter "${name}" is given twice` };
      seen.add(name);
      if (name in kFlags) {
        if (value !== "1" && value !== "0") return { error: `page: parameter "${name}" takes 1 or 0, not "${value}"` };
        if (value === "1") args.push(kFlags[name]);
      } else if (name in kValues) {
        args.push(kValues[name], value);
      } else {
        return { error: `page: unknown parameter "${name}" (known: ${Object.keys(kFlags).concat(Object.keys(kValues)).join(", ")})` };
      }
    }
    return { args };
  }

  const parsed = ArgumentsOf(location.search);
  window.daycare = { exitCode: null, started: false };
  if (parsed.error) {
    console.error(parsed.error);
    window.daycare.exitCode = 2;
    document.getElementById("loading").hidden = true;
    return;
  }

  const canvas = document.getElementById("canvas");
  const bar = document.querySelector("#loading > div");
  const headless = parsed.args.includes("--headless") || parsed.args.includes("--dump-save");
  let capture = null;       // lines kept instead of logged (export)
  let lastError = "";
  let syncing = false, syncAgain = false;

  // The size the game draws at: the stage's size in device pixels.
  function WindowArgument() {
    const r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(90, Math.min(8192, Math.round(r.width * dpr)));
    const h = Math.max(160, Math.min(8192, Math.round(r.height * dpr)));
    return `${w}x${h}`;
  }

  // The save folder lives in memory and is copied to IndexedDB after every commit of the game's
  // store (the engine calls Module.daycareCopyStore): one copy runs at a time, and one more
  // waits for every request made meanwhile. A refused copy is told to the game, which shows
  // "saving is paused" as for a full disk, and the next commit tries again.
  let loaded = false;          // IndexedDB was read at the start
  let copying = false, again = false, waiting = [];
  let told = "";               // the problem the game knows of
  let running = false;         // a windowed game runs and can be told
  const kUnread = "unread";
  window.daycare.lastCopy = null;  // the last copy finished: when it began (page time), its problem
  window.daycare.askedAt = null;   // when the game last asked for one (page time)

  function ProblemOf(err) {
    if (!err) return "";
    if (err === kUnread) return "the browser's storage could not be read when the page opened";
    const text = String((err && (err.name + " " + err.message)) || err);
    if (/quota/i.test(text)) return "the browser's storage is full";
    return "the browser's storage is unavailable";
  }

  function Tell(problem) {
    if (problem !== told) {
      if (problem) console.warn("save: IndexedDB refused the save; saving is paused (" + problem + ")");
      else if (told) console.warn("save: IndexedDB takes the save again");
    }
    told = problem;
    if (running) Module.ccall("daycare_store_copied", null, ["string"], [problem]);
  }

  function CopyOnce(done) {
    if (loaded) return FS.syncfs(false, done);
    // IndexedDB could not be read at the start: write only where it holds nothing, never over
    // a save this page has not seen.
    IDBFS.getRemoteSet(FS.lookupPath(kSaveRoot).node.mount, (err, remote) => {
      if (err) return done(err);
      if (Object.keys(remote.entries).length) return done(kUnread);
      loaded = true;
      FS.syncfs(false, done);
    });
  }

  function SyncSave(done) {
    if (done) waiting.push(done);
    if (copying) { again = true; return; }
    copying = true;
    again = false;
    const these = waiting;
    waiting = [];
    let answered = false;
    const startedAt = performance.now();
    CopyOnce((err) => {
      if (answered) return;  // a transaction that aborts after an error reports twice
      answered = true;
      copying = false;
      window.daycare.lastCopy = { startedAt, problem: ProblemOf(err) };
      Tell(ProblemOf(err));
      for (const f of these) f(err);
      if (again || waiting.length) SyncSave();
    });
  }
  window.daycare.sync = () => new Promise((resolve) => SyncSave(resolve));

  // Emscripten's IndexedDB store reports a transaction that fails late (the quota, mostly) to
  // no one, so its copy would never finish: the abort is reported to the copy in its place.
  function ReportAborts() {
    for (const name of ["storeRemoteEntry", "removeRemoteEntry"]) {
      const original = IDBFS[name];
      IDBFS[name] = (store, path, ...rest) => {
        const done = rest[rest.length - 1];
        const tx = store.transaction;
        if (!tx.daycareWatched) {
          tx.daycareWatched = true;
          tx.addEventListener("abort", () => done(tx.error || new Error("the copy was aborted")));
        }
        return original(store, path, ...rest);
      };
    }
  }

  function Run(args) {
    window.daycare.started = true;
    const code = Module.callMain(args);
    return code;
  }

  window.Module = {
    canvas,
    noInitialRun: true,
    print: (line) => { if (capture) capture.push(line); else console.log(line); },
    printErr: (line) => { lastError = line; console.warn(line); },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
      if (!text) document.getElementById("loading").hidden = true;
    },
    preRun: [() => {
      ENV.XDG_DATA_HOME = kSaveRoot;
      ENV.DAYCARE_ASSETS = "/assets";
      ENV.DAYCARE_FONT_DIR = "/fonts";
      FS.mkdir(kSaveRoot);
      FS.mount(IDBFS, {}, kSaveRoot);
      ReportAborts();
      Module.daycareCopyStore = () => { window.daycare.askedAt = performance.now(); SyncSave(); };
      addRunDependency("save");
      FS.syncfs(true, (err) => {
        loaded = !err;
        if (err) Tell(ProblemOf(err));
        removeRunDependency("save");
      });
    }],
    onRuntimeInitialized: () => {
      document.getElementById("loading").hidden = true;
      // An import chosen before the reload replaces the save before the game opens it.
      if (FS.analyzePath(kPendingImport).exists) {
        const code = Module.callMain(["--data-dir", kDataDir, "--import-save", kPendingImport]);
        FS.unlink(kPendingImport);
        if (code !== 0) console.error("import: " + lastError);
        SyncSave();
      }
      const args = ["--data-dir", kDataDir].concat(parsed.args);
      if (!headless) args.push("--window", WindowArgument());
      const code = Run(args);
      running = !headless && code === undefined;
      if (running && told) Tell(told);
      WriteBackWhenHidden();
      // The game's main loop steps in the browser's next frame: that frame is its first.
      if (!headless) requestAnimationFrame(() => { window.daycare.firstFrameAt = performance.now(); });
      // A headless run or a tool returns here; a windowed game keeps running from the browser
      // (its start hands no code back).
      if (headless || (code !== undefined && code !== 0)) {
        window.daycare.exitCode = code;
        if (code !== 0) console.error(lastError || "daycare: stopped with code " + code);
        SyncSave(() => { window.daycare.synced = true; });
      }
    },
  };

  // Besides every commit, the save is copied when the page goes away; the page's listeners come
  // after the game's own (added when it starts), so a hidden page's pause is committed first.
  function WriteBackWhenHidden() {
    document.addEventListener("visibilitychange", () => { if (document.hidden) SyncSave(); });
    window.addEventListener("pagehide", () => SyncSave());
  }

  // For tests: where a UI node is drawn on the page ({ x, y } its middle, { w, h } its size, in
  // the page's pixels), or null when the running game has no such node.
  window.daycare.rectOf = (path) => {
    const answer = Module.ccall("daycare_rect_of", "string", ["string"], [path]);
    if (!answer) return null;
    const [x, y, w, h, width, height] = answer.split(" ").map(Number);
    const r = canvas.getBoundingClientRect();
    const sx = r.width / width, sy = r.height / height;
    return { x: r.left + x * sx, y: r.top + (height - y) * sy, w: w * sx, h: h * sy };
  };

  // Export: the dump-save text as a download. Import: kept beside the save, applied at the reload.
  window.daycare.dumpSave = () => {
    capture = [];
    const code = Module.callMain(["--data-dir", kDataDir, "--dump-save"]);
    const text = capture.join("\n") + (capture.length ? "\n" : "");
    capture = null;
    if (code !== 0) { console.error("export: " + lastError); return null; }
    return text;
  };
  window.daycare.importSave = (text) => new Promise((resolve) => {
    FS.writeFile(kPendingImport, text);
    SyncSave(() => { location.reload(); resolve(); });
  });
  document.getElementById("export").addEventListener("click", () => {
    const text = window.daycare.dumpSave();
    if (text === null) return;
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    a.download = "daycare-save.txt";
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  });
  const file = document.getElementById("import-file");
  document.getElementById("import").addEventListener("click", () => file.click());
  file.addEventListener("change", async () => {
    if (file.files.length) window.daycare.importSave(await file.files[0].text());
  });

  const script = document.createElement("script");
  script.src = "daycare.js";
  document.body.appendChild(script);
})();
