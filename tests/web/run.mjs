// The browser tests: the built web folder (scripts/web --build-only) served on 127.0.0.1 and played in
// headless Chromium emulating a phone. Usage: node tests/web/run.mjs SITE_DIR [SCREENSHOT_DIR]
// Every wait is on a condition of the page, with generous time limits: SwiftShader draws slowly.
import fs from "node:fs";
import path from "node:path";
import { Browser, Phone, WaitFor } from "./Browser.mjs";
import { Game, GameState } from "./Game.mjs";
import { Hsv, ReadPng } from "./Png.mjs";
import { createServer, serve } from "../../scripts/web-server.mjs";

const [site, screenshots = path.join(site || ".", "..", "screenshots")] = process.argv.slice(2);
if (!site || !fs.existsSync(path.join(site, "index.html"))) {
  console.error("usage: node tests/web/run.mjs SITE_DIR [SCREENSHOT_DIR] (build it with scripts/web --build-only)");
  process.exit(2);
}
fs.mkdirSync(screenshots, { recursive: true });

function Check(condition, message) {
  if (!condition) throw new Error(message);
}

/** The page's console errors, uncaught exceptions and failed loads since the last call. */
function WatchErrors(browser) {
  let errors = [];
  browser.On((method, params) => {
    if (method === "Runtime.consoleAPICalled" && params.type === "error")
      errors.push("console.error: " + params.args.map((a) => a.value ?? a.description).join(" "));
    else if (method === "Runtime.exceptionThrown")
      errors.push("exception: " + (params.exceptionDetails.exception?.description || params.exceptionDetails.text));
    // The browser asks for /favicon.ico only on the tests' own non-game page (the game's page names its icon).
    else if (method === "Log.entryAdded" && params.entry.level === "error" && !/\/favicon\.ico$/.test(params.entry.url || ""))
      errors.push(`${params.entry.source}: ${params.entry.text} ${params.entry.url || ""}`);
  });
  return () => { const seen = errors; errors = []; return seen; };
}

const Db = { name: "/slingmerge", store: "FILE_DATA", file: "/slingmerge/preferences.json" };

/** Reads (or, with `contents`, replaces) a file of the game's storage straight in IndexedDB. */
function StorageScript(key, contents) {
  return `new Promise((resolve, reject) => {
    const open = indexedDB.open(${JSON.stringify(Db.name)});
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const write = ${contents !== undefined};
      const transaction = db.transaction([${JSON.stringify(Db.store)}], write ? "readwrite" : "readonly");
      const store = transaction.objectStore(${JSON.stringify(Db.store)});
      if (write) {
        store.put({ timestamp: new Date(), mode: 33188,
                    contents: new TextEncoder().encode(${JSON.stringify(contents ?? "")}) }, ${JSON.stringify(key)});
        transaction.oncomplete = () => { db.close(); resolve(true); };
      } else {
        const request = store.get(${JSON.stringify(key)});
        request.onsuccess = () => { db.close(); resolve(request.result ? new TextDecoder().decode(request.result.contents) : null); };
      }
      transaction.onerror = () => reject(transaction.error);
    };
  })`;
}

/** Counts the pixels of the board part of a screenshot (the middle of the canvas) near each ball colour's
 *  hue, for the colours the game says it draws the five coloured balls in. */
function BallColoursInPicture(png, state) {
  const counts = {};
  const hues = [];
  for (const type of [1, 2, 3, 4, 5]) {
    const rgb = state.ballColours[type];
    if (!rgb) continue;
    const look = Hsv(rgb[0] * 255, rgb[1] * 255, rgb[2] * 255);
    hues.push({ type, ...look });
    counts[type] = 0;
  }
  const scale = png.width / Phone.width;
  const top = Math.round((state.canvas.top + state.canvas.height * 0.2) * scale);
  const bottom = Math.round((state.canvas.top + state.canvas.height * 0.62) * scale);
  for (let y = top; y < bottom; ++y)
    for (let x = 0; x < png.width; ++x) {
      const i = (y * png.width + x) * 4;
      const { h, s, v } = Hsv(png.pixels[i], png.pixels[i + 1], png.pixels[i + 2]);
      if (v < 0.2) continue;
      for (const look of hues) {
        const apart = Math.min(Math.abs(h - look.h), 360 - Math.abs(h - look.h));
        if (apart < 10 && s > look.s * 0.6) counts[look.type]++;
      }
    }
  return counts;
}

/** A page of the game's origin that does not run the game (to change its storage unobserved). */
async function OpenOtherPage() {
  await browser.Navigate(url + "manifest.webmanifest");
  await WaitFor("the other page", () => browser.Evaluate(
    "location.pathname.endsWith('manifest.webmanifest') && document.readyState === 'complete' && typeof Module === 'undefined'"));
}

const tests = [];
function Test(name, body) { tests.push({ name, body }); }

let url, server, browser, game, errors, firstFrameMs;

Test("the page loads in a phone's portrait with no console error", async () => {
  const started = Date.now();
  const state = await game.Open(url + "?seed=5");
  firstFrameMs = await browser.Evaluate("Module.firstFrameTime");
  console.log(`# first frame ${Math.round(firstFrameMs)} ms after navigation start (${Date.now() - started} ms here)`);
  const c = state.canvas;
  Check(Math.abs(c.width / c.height - 9 / 16) < 0.01, `the canvas is 9:16 (${c.width}x${c.height})`);
  Check(c.width === Phone.width && c.top > 0, "portrait: full width, letterboxed above and below");
  Check(c.pixelWidth === Phone.width * Phone.pixelRatio, `drawn at the pixel ratio (${c.pixelWidth} px wide)`);
  Check(state.screen[0] === c.pixelWidth && state.screen[1] === c.pixelHeight, "the game's screen is the canvas");
  Check(state.state === GameState.Prepare && Game.ButtonCentre(state, "PLAY"), "the title shows PLAY");
  // The installable app: a manifest linked from the page whose icons are the sizes it says.
  const icons = await browser.Evaluate(`(async () => {
    const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
    return Promise.all(manifest.icons.map((icon) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve({ sizes: icon.sizes, real: image.naturalWidth + "x" + image.naturalHeight });
      image.onerror = () => resolve({ sizes: icon.sizes, real: "unreadable" });
      image.src = icon.src;
    })));
  })()`);
  Check(icons.length >= 2 && icons.every((i) => i.sizes === i.real), "manifest icons: " + JSON.stringify(icons));
  const seen = errors();
  Check(seen.length === 0, "console errors: " + seen.join("; "));
});

Test("a tap on PLAY starts a game and starts the sound", async () => {
  await game.Tap("PLAY");
  const state = await game.WaitState("a game", (s) => s.state === GameState.Playing);
  Check(state.ballsLeft > 0, "the shooter is loaded");
  await game.WaitState("sound running after the first touch", (s) => s.sound);
  // Frames follow the browser's animation frames, no more often than the game's frame rate.
  const start = await game.State(), started = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const end = await game.State(), seconds = (Date.now() - started) / 1000;
  const rate = (end.frames - start.frames) / seconds;
  Check(end.targetFrameRate > 0 && rate <= end.targetFrameRate * 1.15,
        `${rate.toFixed(1)} frames a second against a cap of ${end.targetFrameRate}`);
});

Test("a screenshot shows the board with balls of at least five colours", async () => {
  const state = await game.WaitState("five colours on the board", (s) => s.colours.filter((c) => c >= 1 && c <= 5).length >= 5);
  await game.NextFrames(15);
  const picture = await browser.Screenshot();
  fs.writeFileSync(path.join(screenshots, "web-board.png"), picture);
  const counts = BallColoursInPicture(ReadPng(picture), state);
  const shown = Object.entries(counts).filter(([, n]) => n > 300).map(([type]) => type);
  Check(shown.length >= 5, `ball colours in the picture: ${JSON.stringify(counts)}`);
});

/** Waits for the barrel ball and drags back from the board's middle; resolves to the shots before. */
async function AimAndShoot(extraFinger) {
  let state = await game.WaitState("the shooter ready", (s) => s.ballsLeft > 0);
  const before = state.shots;
  await game.NextFrames(20); // the barrel ball grows to full size before it can be shot
  const from = Game.At(state, 0.5, 0.55), to = Game.At(state, 0.52, 0.75);
  await browser.Touch("touchStart", [from]);
  await game.NextFrames(1);
  if (extraFinger) {
    // A second finger lands on the board and lifts while the first one aims.
    await browser.Touch("touchStart", [from, [...Game.At(state, 0.25, 0.45), 1]]);
    await game.NextFrames(2);
    await browser.Touch("touchMove", [from]);
    await game.NextFrames(2);
  }
  for (let i = 1; i <= 8; ++i) {
    await browser.Touch("touchMove", [[from[0] + ((to[0] - from[0]) * i) / 8, from[1] + ((to[1] - from[1]) * i) / 8]]);
    await game.NextFrames(1);
  }
  await browser.Touch("touchEnd", []);
  await game.WaitState("a ball fired", (s) => s.shots > before, 30000);
  await game.NextFrames(5);
  return before;
}

Test("a touch drag back and release fires one ball, and the page neither scrolls nor zooms", async () => {
  const before = await AimAndShoot(false);
  const state = await game.State();
  Check(state.shots === before + 1, `one ball fired (${before} -> ${state.shots} shots)`);
  const page = await browser.Evaluate("({ x: scrollX, y: scrollY, scale: visualViewport.scale })");
  Check(page.x === 0 && page.y === 0 && page.scale === 1, "the page stayed put: " + JSON.stringify(page));
});

Test("a second finger during the aim leaves no finger stuck: the next drag fires one ball", async () => {
  await AimAndShoot(true);
  const before = await AimAndShoot(false);
  const state = await game.State();
  Check(state.shots === before + 1, `one ball fired (${before} -> ${state.shots} shots)`);
});

Test("a hidden page pauses; the player's own pause outlasts it", async () => {
  await game.SetHidden(true);
  let state = await game.WaitState("the pause on hiding", (s) => s.timeScale === 0 && s.pausePanel);
  const frozen = state.gameTime;
  await game.SetHidden(false);
  state = await game.WaitState("play on showing", (s) => s.timeScale === 1 && !s.pausePanel);
  Check(state.gameTime >= frozen, "game time goes on from where it stopped");

  await game.Tap("II");
  await game.WaitState("the player's pause", (s) => s.timeScale === 0 && Game.ButtonCentre(s, "Resume"));
  await game.SetHidden(true);
  await game.NextFrames(1).catch(() => {}); // a hidden page may get no frames
  await game.SetHidden(false);
  await game.NextFrames(5);
  state = await game.State();
  Check(state.timeScale === 0 && state.pausePanel && Game.ButtonCentre(state, "Resume"), "still paused by the player");
  await game.Tap("Resume");
  await game.WaitState("play after Resume", (s) => s.timeScale === 1 && !s.pausePanel);
});

Test("the back gesture opens the exit dialog; No plays on, Yes returns to the title", async () => {
  await browser.Evaluate("history.back()");
  let state = await game.WaitState("the exit dialog", (s) => s.dialog === "Exit Game");
  Check(Game.ButtonCentre(state, "Yes") && Game.ButtonCentre(state, "No"), "Yes and No are shown");
  await game.Tap("No");
  state = await game.WaitState("the dialog gone", (s) => s.dialog === "");
  Check(state.state === GameState.Playing, "No leaves the game running");
  await browser.Evaluate("history.back()");
  await game.WaitState("the exit dialog again", (s) => s.dialog === "Exit Game");
  await game.Tap("Yes");
  state = await game.WaitState("the title", (s) => s.state === GameState.Prepare && Game.ButtonCentre(s, "PLAY"));
  Check(await browser.Evaluate("location.pathname === '/'"), "the page stayed");
});

Test("a lost WebGL context pauses the game, and the page comes back with it", async () => {
  await game.Tap("PLAY");
  await game.WaitState("a game", (s) => s.state === GameState.Playing);
  await browser.Evaluate(`(window.slingmergeTestMark = true,
    Module.lostContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context"),
    Module.lostContext.loseContext(), true)`);
  await game.WaitState("the pause", (s) => s.timeScale === 0 && s.pausePanel);
  await browser.Evaluate("Module.lostContext.restoreContext(), true");
  await WaitFor("the page started again", () => browser.Evaluate(
    "!window.slingmergeTestMark && typeof Module === 'object' && Module.firstFrameTime > 0 && !!Module._GameStateJson"));
  const state = await game.State();
  Check(state.state === GameState.Prepare && Game.ButtonCentre(state, "PLAY"), "the title is back");
  const seen = errors();
  Check(seen.length === 0, "console errors: " + seen.join("; "));
});

Test("the best score and the coins survive a reload, saved by the game itself", async () => {
  // An earlier visit's store (as the game writes it), put straight into the page's IndexedDB while no
  // game runs at that origin.
  await OpenOtherPage();
  await browser.Evaluate(StorageScript(Db.file, JSON.stringify({ BEST_SCORE: 4321, COIN_BALANCE: 250 })));
  let state = await game.Open(url + "?seed=5");
  Check(state.best === 4321 && state.coins === 250, `read from storage: best ${state.best}, coins ${state.coins}`);
  // The game writes the store again when a setting changes.
  await game.Tap("Settings");
  await game.Tap("SoundToggle");
  state = await game.WaitState("the setting saved to storage", (s) => s.storageCopies > 0 &&
    s.buttons.some((b) => b.label === "Sound effects: Off"));
  const stored = JSON.parse(await browser.Evaluate(StorageScript(Db.file)));
  Check(stored.BEST_SCORE === 4321 && stored.COIN_BALANCE === 250, "the saved file keeps them: " + JSON.stringify(stored));
  state = await game.Open(url + "?seed=5");
  Check(state.best === 4321 && state.coins === 250, `after the reload: best ${state.best}, coins ${state.coins}`);
  await game.Tap("Settings");
  await game.WaitState("the setting kept", (s) => s.buttons.some((b) => b.label === "Sound effects: Off"));
  const seen = errors();
  Check(seen.length === 0, "console errors: " + seen.join("; "));
});

Test("a damaged store is kept aside and reported, the save before it comes back, and the game plays on", async () => {
  const warnings = [];
  browser.On((method, params) => {
    if (method === "Runtime.consoleAPICalled" && params.type === "warning") warnings.push(params.args.map((a) => a.value).join(" "));
  });
  await OpenOtherPage();
  await browser.Evaluate(StorageScript(Db.file, '{"BEST_SCORE": 12, "COIN_BA'));
  let state = await game.Open(url + "?seed=5");
  // The save before the damaged one (the test before this one) comes back.
  Check(state.best === 4321 && state.coins === 250, `the previous save restored: best ${state.best}, coins ${state.coins}`);
  await WaitFor("the damage reported", () => warnings.some((w) => /damaged/.test(w) && /kept as/.test(w)), 10000);
  await game.Tap("Settings");
  await game.Tap("SoundToggle");
  await game.WaitState("the store copied", (s) => s.storageCopies > 0);
  const aside = await browser.Evaluate(StorageScript(Db.file + ".damaged-1"));
  Check(aside === '{"BEST_SCORE": 12, "COIN_BA', "the damaged file is kept aside in storage: " + aside);
  const stored = JSON.parse(await browser.Evaluate(StorageScript(Db.file)));
  Check(stored && stored.BEST_SCORE === 4321, "a whole new file replaced it: " + JSON.stringify(stored));
  await game.Tap("Done");
  await game.Tap("PLAY");
  await game.WaitState("a game", (s) => s.state === GameState.Playing);
});

/** Taps a button of a shared game's overlay: counted in frames shown, as the game's own frames stop while
 *  the replay is paused or over. */
async function TapShown(name, leavesPage = false) {
  const state = await game.WaitState(`the button ${name}`, (s) => Game.ButtonCentre(s, name), 120000);
  const [x, y] = Game.ButtonCentre(state, name);
  const shownFrames = async (count) => {
    const start = await browser.Evaluate("Module.framesShown");
    await WaitFor(`${count} frames shown`, () => browser.Evaluate(`Module.framesShown >= ${start + count}`));
  };
  await browser.Touch("touchStart", [[x, y]]);
  await shownFrames(2);
  await browser.Touch("touchEnd", []);
  if (!leavesPage)
    await shownFrames(2);
}

Test("a game played by touch is shared as a link that replays it to the same score in a new page", async () => {
  await game.Open(url + "?seed=7");
  await game.Tap("PLAY");
  let state = await game.WaitState("a game", (s) => s.state === GameState.Playing);
  // Quick shots at the left wall, which seldom merge or explode: the game runs out of balls soon.
  // Until the game is over: the last ball leaves, and the board clears five seconds later.
  for (let shot = 0; shot < 150 && state.state === GameState.Playing; ++shot) {
    const before = state.shots;
    await game.NextFrames(20); // the barrel ball grows to full size before it can be shot
    const from = Game.At(state, 0.5, 0.55), to = Game.At(state, 0.85, 0.68);
    await browser.Touch("touchStart", [from]);
    await game.NextFrames(1);
    for (let i = 1; i <= 4; ++i) {
      await browser.Touch("touchMove", [[from[0] + ((to[0] - from[0]) * i) / 4, from[1] + ((to[1] - from[1]) * i) / 4]]);
      await game.NextFrames(1);
    }
    await browser.Touch("touchEnd", []);
    // A drag the shooter was not ready for fires nothing: the next one goes.
    await game.WaitState("a ball fired", (s) => s.shots > before || s.state !== GameState.Playing, 8000).catch(() => {});
    state = await game.State();
  }
  state = await game.WaitState("game over", (s) => s.state === GameState.GameOver, 120000);
  await game.NextFrames(30); // the board's last cleared ball counts
  const score = (await game.State()).score;
  await game.Tap("Share");
  const link = await WaitFor("the shared link", () => browser.Evaluate("Module.sharedLink || false"));
  Check(/#replay=[A-Za-z0-9_-]+$/.test(link), "a link to the page with the replay in its fragment: " + link.slice(0, 80));
  console.log(`# a link of ${link.length} characters`);

  Check(link.startsWith(url + "#replay="), "the link opens the page itself: " + link.slice(0, 60));
  // A new page: the link as a friend opens it (not a jump within the page that shared it).
  await browser.Navigate("about:blank");
  await game.Open(link);
  await game.WaitState("the replay's controls", (s) => Game.ButtonCentre(s, "Skip"));
  fs.writeFileSync(path.join(screenshots, "web-replay.png"), await browser.Screenshot());
  await TapShown("Skip");
  state = await game.WaitState("the end of the shared game", (s) => Game.ButtonCentre(s, "Play this board"), 120000);
  Check(state.score === score, `the shared game replays to its score (${state.score}, played ${score})`);
  const noticeBefore = await browser.Evaluate("Module.lastNotice || ''");
  Check(noticeBefore === "", "no notice for a link that plays: " + noticeBefore);
  fs.writeFileSync(path.join(screenshots, "web-replay-end.png"), await browser.Screenshot());
  await TapShown("Play this board", true);
  await WaitFor("the board of the shared seed", () => browser.Evaluate(
    "location.search.startsWith('?seed=') && !location.hash && typeof Module === 'object' && Module.firstFrameTime > 0"));
  state = await game.State();
  Check(state.state === GameState.Prepare, "the title, ready to play the shared board");

  // A link cut in transit: one notice on the page, and the game starts as usual.
  await game.Open(url + "#replay=" + link.split("#replay=")[1].slice(0, 200));
  const notice = await WaitFor("the damaged link's notice", () => browser.Evaluate("Module.lastNotice || false"));
  Check(/cannot be shown/.test(notice), "the notice says the shared game cannot be shown: " + notice);
  state = await game.State();
  Check(state.state === GameState.Prepare && Game.ButtonCentre(state, "PLAY"), "the title shows PLAY");
  fs.writeFileSync(path.join(screenshots, "web-damaged-link.png"), await browser.Screenshot());
  const seen = errors();
  Check(seen.length === 0, "console errors: " + seen.join("; "));
});

Test("after the service worker is installed, a reload with the network cut still plays", async () => {
  const files = await browser.Evaluate(`navigator.serviceWorker.ready.then(async () => {
    const keys = [];
    for (const name of await caches.keys())
      for (const request of await (await caches.open(name)).keys()) keys.push(new URL(request.url).pathname);
    return keys;
  })`);
  const expected = ["/"];
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      if (entry.isDirectory()) walk(path.join(dir, entry.name), prefix + entry.name + "/");
      else if (entry.name !== "sw.js") expected.push("/" + prefix + entry.name);
    }
  };
  walk(site, "");
  const missing = expected.filter((f) => !files.includes(f));
  Check(missing.length === 0, "not cached: " + missing.join(", "));
  const closed = new Promise((resolve) => server.close(resolve));
  server.closeAllConnections(); // the browser's idle keep-alive connections too
  await closed;
  const state = await game.Open(url + "?seed=5");
  Check(state.state === GameState.Prepare, "the title is back");
  await game.Tap("PLAY");
  await game.WaitState("a game offline", (s) => s.state === GameState.Playing);
  await game.NextFrames(10);
  fs.writeFileSync(path.join(screenshots, "web-offline.png"), await browser.Screenshot());
  errors(); // the page's own reports of the cut network are expected here
});

async function Main() {
  server = createServer(site);
  url = await serve(server, 0, "127.0.0.1");
  browser = await Browser.Launch();
  errors = WatchErrors(browser);
  game = new Game(browser);
  let failed = 0;
  try {
    for (const { name, body } of tests) {
      const started = Date.now();
      try {
        await body();
        console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        ++failed;
        console.log(`not ok - ${name}\n  ${error.stack || error}`);
        try { fs.writeFileSync(path.join(screenshots, "web-failure.png"), await browser.Screenshot()); } catch {}
        break; // the tests build on each other
      }
    }
  } finally {
    await browser.Close();
    server.close();
  }
  console.log(failed ? `${failed} browser test failed` : `all ${tests.length} browser tests passed`);
  process.exit(failed ? 1 : 0);
}

Main();
