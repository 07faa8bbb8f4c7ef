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

/** The page's console errors, uncaught exceptions, failed loads and audio-start warnings since the last call. */
function WatchErrors(browser) {
  let errors = [];
  browser.On((method, params) => {
    if (method === "Runtime.consoleAPICalled" && params.type === "warning" && /AudioContext/.test(params.args.map((a) => a.value).join(" ")))
      errors.push("console.warn: " + params.args.map((a) => a.value ?? a.description).join(" "));
    else if (method === "Runtime.consoleAPICalled" && params.type === "error")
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

// SLINGMERGE_WEB_TESTS, a regular expression, runs only the tests whose names match (and the first, which
// loads the page), for a closer look at one of them.
const only = process.env.SLINGMERGE_WEB_TESTS ? new RegExp(process.env.SLINGMERGE_WEB_TESTS) : null;
const tests = [];
function Test(name, body) { if (!only || tests.length === 0 || only.test(name)) tests.push({ name, body }); }

let url, server, browser, game, errors, consoleLines, firstFrameMs;
const served = []; // every answer of the server: path, status, content encoding, bytes

Test("the page loads in a phone's portrait with no console error", async () => {
  const started = Date.now();
  const state = await game.Open(url + "?seed=5");
  firstFrameMs = await browser.Evaluate("Module.firstFrameTime");
  console.log(`# first frame ${Math.round(firstFrameMs)} ms after navigation start (${Date.now() - started} ms here)`);
  const c = state.canvas;
  Check(c.left === 0 && c.top === 0 && c.width === Phone.width && c.height === Phone.height,
        `the canvas covers the screen (${c.width}x${c.height} at ${c.left},${c.top})`);
  Check(c.pixelWidth === Phone.width * Math.min(2, Phone.pixelRatio), `drawn at the capped pixel ratio (${c.pixelWidth} px wide)`);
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

/** The files of the built site the service worker keeps (every file but itself and the .gz copies). */
function SiteFiles() {
  const files = ["/"];
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      if (entry.isDirectory()) walk(path.join(dir, entry.name), prefix + entry.name + "/");
      else if (entry.name !== "sw.js" && !entry.name.endsWith(".gz")) files.push("/" + prefix + entry.name);
    }
  };
  walk(site, "");
  return files;
}

/** The paths the service worker's caches hold, once it is ready. */
function CachedPaths() {
  return browser.Evaluate(`navigator.serviceWorker.ready.then(async () => {
    const keys = [];
    for (const name of await caches.keys())
      for (const request of await (await caches.open(name)).keys()) keys.push(new URL(request.url).pathname);
    return keys;
  })`);
}

Test("the first visit sends each file once, compressed, and the service worker keeps them all", async () => {
  const expected = SiteFiles();
  await WaitFor("the service worker's cache filled", async () => {
    const cached = await CachedPaths();
    return expected.every((f) => cached.includes(f));
  }, 60000);
  // By address: the page opened as /?seed=5 is another entry of the HTTP cache than the worker's "/".
  const sent = {};
  for (const answer of served) if (answer.status === 200) (sent[answer.url] ??= []).push(answer);
  const twice = Object.entries(sent).filter(([, answers]) => answers.length > 1).map(([p, a]) => `${p} x${a.length}`);
  Check(twice.length === 0, "sent more than once: " + twice.join(", "));
  const revalidated = served.filter((a) => a.status === 304).map((a) => a.path);
  Check(revalidated.includes("/slingmerge.wasm"), "the worker asked for the game's files again with validators: " +
        JSON.stringify(served.map((a) => `${a.path} ${a.status}`)));
  for (const file of ["/slingmerge.wasm", "/slingmerge.data", "/slingmerge.js", "/index.html"]) {
    const answer = served.find((a) => a.status === 200 && (a.path === file || (file === "/index.html" && a.path === "/")));
    Check(answer && answer.encoding === "gzip", `${file} was sent gzip: ${JSON.stringify(answer)}`);
  }
  const bytes = served.reduce((sum, a) => sum + a.bytes, 0);
  console.log(`# first visit: ${served.length} answers, ${(bytes / 1e6).toFixed(2)} MB sent`);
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

// The mix passes a limiter on its way to the speakers, as on the desktop: its own builder, rendered offline,
// lets a quiet tone through as it was and holds tones far over full scale under it.
Test("the sound's mix has a limiter: a quiet tone plays as it was, a crowd far over full scale does not clip", async () => {
  const { live, peaks } = JSON.parse(await browser.Evaluate(`(async () => {
    const live = !!Module.audioLimiter && Module.audioLimiter.output.context instanceof AudioContext;
    const peaks = [];
    for (const amplitude of [0.5, 4, 32]) {
      const context = new OfflineAudioContext(1, 24000, 48000);
      const tone = context.createOscillator(), loud = context.createGain();
      loud.gain.value = amplitude;
      const limiter = Module.MakeAudioLimiter(context);
      tone.connect(loud);
      loud.connect(limiter.input);
      limiter.output.connect(context.destination);
      tone.start();
      const samples = (await context.startRendering()).getChannelData(0);
      let peak = 0;
      for (const sample of samples) peak = Math.max(peak, Math.abs(sample));
      peaks.push(peak);
    }
    return JSON.stringify({ live, peaks });
  })()`));
  Check(live, "the game's audio context plays through the limiter");
  Check(Math.abs(peaks[0] - 0.5) < 0.005, `a tone at half of full scale peaks at ${peaks[0].toFixed(3)}`);
  Check(peaks[1] < 0.99 && peaks[2] < 0.99,
        `tones at 4 and 32 times full scale peak at ${peaks[1].toFixed(3)} and ${peaks[2].toFixed(3)}`);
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

/** Paints the page behind the canvas a loud magenta, takes a screenshot and puts the page back: any magenta
 *  pixel on the picture's outer rows or columns is page showing past the game (a letterbox bar). */
async function ScreenshotOverLoudPage(file) {
  await browser.Evaluate("document.documentElement.style.background = document.body.style.background = '#ff00ff', true");
  await game.NextFrames(2);
  const bytes = await browser.Screenshot();
  await browser.Evaluate("document.documentElement.style.background = document.body.style.background = '', true");
  fs.writeFileSync(path.join(screenshots, file), bytes);
  const png = ReadPng(bytes);
  const lines = [];
  for (const y of [0, 1, png.height - 2, png.height - 1]) lines.push(Array.from({ length: png.width }, (_, x) => [x, y]));
  for (const x of [0, 1, png.width - 2, png.width - 1]) lines.push(Array.from({ length: png.height }, (_, y) => [x, y]));
  let page = 0, dark = 0, all = 0;
  for (const line of lines)
    for (const [x, y] of line) {
      const i = (y * png.width + x) * 4, [r, g, b] = [png.pixels[i], png.pixels[i + 1], png.pixels[i + 2]];
      ++all;
      if (r > 200 && b > 200 && g < 80) ++page;
      if (r + g + b < 12) ++dark;
    }
  return { png, page, dark, all };
}

/** Whether every shown widget of the state lies in the game's safe area (texts by their line of glyphs). */
function WidgetsOutsideSafeArea(state) {
  const [left, top, right, bottom] = state.safeArea, [width, height] = state.screen;
  const outside = [];
  for (const w of state.widgets) {
    const halfHeight = w.kind === "text" ? w.fontPixels / 2 : w.halfHeight;
    const halfWidth = w.kind === "text" ? 0 : w.halfWidth; // a text's box is wider than its words
    if (w.x - halfWidth < left - 0.5 || w.x + halfWidth > width - right + 0.5 ||
        w.y - halfHeight < bottom - 0.5 || w.y + halfHeight > height - top + 0.5)
      outside.push(`${w.name} (${w.kind} at ${Math.round(w.x)},${Math.round(w.y)})`);
  }
  return outside;
}

Test("the game fills a tall phone's screen edge to edge: no bars above or below", async () => {
  const state = await game.WaitState("a game in play", (s) => s.state === GameState.Playing);
  Check(state.screen[0] === Phone.width * 2 && state.screen[1] === Phone.height * 2,
        `the game's screen is the whole phone at 2x (${state.screen})`);
  const { page, dark, all } = await ScreenshotOverLoudPage("web-full-screen.png");
  Check(page === 0, `${page} of ${all} edge pixels show the page behind the game`);
  Check(dark < all / 10, `${dark} of ${all} edge pixels are black: the game's background is not drawn there`);
});

Test("a drag that starts where the bars were aims and fires", async () => {
  for (const [from, to] of [[[Phone.width * 0.3, 30], [Phone.width * 0.32, 300]],          // the top bar
                            [[Phone.width * 0.7, Phone.height - 25], [Phone.width * 0.4, Phone.height - 5]]]) { // the bottom bar
    let state = await game.WaitState("the shooter ready", (s) => s.ballsLeft > 0);
    await game.NextFrames(20);
    const before = state.shots;
    await browser.Touch("touchStart", [from]);
    await game.NextFrames(1);
    for (let i = 1; i <= 6; ++i) {
      await browser.Touch("touchMove", [[from[0] + ((to[0] - from[0]) * i) / 6, from[1] + ((to[1] - from[1]) * i) / 6]]);
      await game.NextFrames(1);
    }
    state = await game.State();
    Check(state.aimShown, `the aim shows for a drag from ${from.map(Math.round)}`);
    await browser.Touch("touchEnd", []);
    state = await game.WaitState(`a ball fired from ${from.map(Math.round)}`, (s) => s.shots === before + 1, 30000);
    await game.NextFrames(5);
  }
});

Test("on a phone with a notch and a home bar the HUD keeps to the safe area", async () => {
  const insets = { top: 59, bottom: 34 }; // a phone with a camera island, in portrait
  let state = await game.State();
  Check(WidgetsOutsideSafeArea(state).length === 0, "with no insets everything is on the screen: " + WidgetsOutsideSafeArea(state));
  // What the notch would hide: the pause button comes closer to the top than that without insets.
  const pause = state.buttons.find((b) => b.label === "II");
  Check(pause && (state.screen[1] - pause.y - pause.halfHeight) / 2 < insets.top, "the pause button is near the top");
  await browser.Evaluate(`(() => {
    const style = document.createElement("style");
    style.id = "test-insets";
    style.textContent = ":root { --safe-top: ${insets.top}px; --safe-bottom: ${insets.bottom}px; --safe-left: 0px; --safe-right: 0px; }";
    document.head.appendChild(style);
    // What the phone covers, drawn over the page so the picture shows it.
    const cover = document.createElement("div");
    cover.id = "test-notch";
    cover.style.cssText = "position:fixed;left:0;right:0;top:0;height:${insets.top}px;pointer-events:none;z-index:5;" +
      "background:rgba(0,0,0,0.55);border-bottom:1px solid #ff0";
    const island = document.createElement("div");
    island.style.cssText = "position:absolute;left:50%;top:11px;width:126px;height:37px;margin-left:-63px;border-radius:19px;background:#000";
    cover.appendChild(island);
    const bar = document.createElement("div");
    bar.id = "test-home-bar";
    bar.style.cssText = "position:fixed;left:0;right:0;bottom:0;height:${insets.bottom}px;pointer-events:none;z-index:5;" +
      "background:rgba(0,0,0,0.55);border-top:1px solid #ff0";
    document.body.append(cover, bar);
    return true;
  })()`);
  state = await game.WaitState("the insets taken", (s) => s.safeArea[1] === insets.top * 2 && s.safeArea[3] === insets.bottom * 2);
  await game.NextFrames(2);
  state = await game.State();
  const outside = WidgetsOutsideSafeArea(state);
  Check(outside.length === 0, "outside the safe area: " + outside.join(", "));
  fs.writeFileSync(path.join(screenshots, "web-safe-area.png"), await browser.Screenshot());
  // The pause panel's shade still covers the whole screen, behind the notch too.
  await game.Tap("II");
  state = await game.WaitState("the pause", (s) => Game.ButtonCentre(s, "Resume"));
  Check(WidgetsOutsideSafeArea(state).length === 0, "the pause panel keeps to the safe area: " + WidgetsOutsideSafeArea(state));
  const { page } = await ScreenshotOverLoudPage("web-safe-area-paused.png");
  Check(page === 0, "the pause panel leaves no bar");
  await game.Tap("Resume");
  await browser.Evaluate("['test-insets', 'test-notch', 'test-home-bar'].forEach((id) => document.getElementById(id).remove()), true");
  await game.WaitState("the insets gone", (s) => s.safeArea.every((v) => v === 0) && s.timeScale === 1);
});

Test("a phone turned on its side asks to be turned upright and holds the game until it is", async () => {
  await browser.Emulate({ width: Phone.height, height: Phone.width, pixelRatio: Phone.pixelRatio });
  let state = await game.WaitState("the upright notice", (s) => s.sideways && s.timeScale === 0);
  const notice = await browser.Evaluate(`(() => {
    const n = document.getElementById("upright"), r = n.getBoundingClientRect();
    return { shown: getComputedStyle(n).display !== "none", text: n.innerText, width: r.width, height: r.height };
  })()`);
  Check(notice.shown && /Turn your phone upright/.test(notice.text), "the notice is shown: " + JSON.stringify(notice));
  Check(notice.width === Phone.height && notice.height === Phone.width, "it covers the screen: " + JSON.stringify(notice));
  const held = state.gameTime, shots = state.shots;
  // A drag on the notice reaches no game.
  await game.Drag([Phone.height * 0.5, Phone.width * 0.3], [Phone.height * 0.5, Phone.width * 0.9]);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await game.NextFrames(10);
  state = await game.State();
  Check(state.gameTime === held, `game time stood still (${held} -> ${state.gameTime})`);
  Check(state.shots === shots && !state.aimShown, "the drag on the notice fired nothing");
  fs.writeFileSync(path.join(screenshots, "web-landscape.png"), await browser.Screenshot());
  const seen = errors();
  Check(seen.length === 0, "console errors: " + seen.join("; "));

  await browser.Emulate(Phone);
  state = await game.WaitState("upright again", (s) => !s.sideways && s.timeScale === 1 && s.screen[0] === Phone.width * 2);
  Check(await browser.Evaluate("document.getElementById('upright').hidden"), "the notice is gone");
  await game.NextFrames(5);
  Check((await game.State()).gameTime > held, "the clock runs again");
  await AimAndShoot(false);
});

Test("a tablet plays edge to edge upright and on its side, with thumb-sized buttons and readable text", async () => {
  for (const [tablet, file] of [[{ width: 768, height: 1024, pixelRatio: 2 }, "web-tablet.png"],
                                [{ width: 1024, height: 768, pixelRatio: 2 }, "web-tablet-landscape.png"]]) {
    await browser.Emulate(tablet);
    let state = await game.WaitState(`the game laid out at ${tablet.width}x${tablet.height}`,
                                     (s) => s.screen[0] === tablet.width * 2 && s.screen[1] === tablet.height * 2);
    await game.NextFrames(3);
    state = await game.State();
    Check(!state.sideways && state.timeScale === 1, `${file}: the game plays, no upright notice`);
    const { page, dark, all } = await ScreenshotOverLoudPage(file);
    Check(page === 0 && dark < all / 10, `${file}: ${page} page and ${dark} black pixels of ${all} at the edges`);
    const css = state.canvas.pixelHeight / state.canvas.height;
    const smallestButton = Math.min(...state.buttons.map((b) => (2 * b.halfHeight) / css));
    const smallestText = Math.min(...state.widgets.filter((w) => w.kind === "text").map((w) => w.fontPixels / css));
    Check(smallestButton >= 44, `${file}: the smallest button is ${smallestButton.toFixed(1)} CSS pixels tall`);
    Check(smallestText >= 14, `${file}: the smallest text is ${smallestText.toFixed(1)} CSS pixels`);
    Check(WidgetsOutsideSafeArea(state).length === 0, `${file}: off the screen: ` + WidgetsOutsideSafeArea(state));
  }
  // A short, wide desktop window driven by a mouse is no phone on its side: it plays, laid out across.
  await browser.Emulate({ width: 1024, height: 500, pixelRatio: 1, touch: false });
  let state = await game.WaitState("the desktop window", (s) => s.screen[0] === 1024 && s.screen[1] === 500);
  await game.NextFrames(3);
  state = await game.State();
  Check(!state.sideways && state.timeScale === 1, "a desktop window plays, no upright notice");
  fs.writeFileSync(path.join(screenshots, "web-desktop-wide.png"), await browser.Screenshot());
  await browser.Emulate(Phone);
  await game.WaitState("the phone again", (s) => s.screen[0] === Phone.width * 2 && s.screen[1] === Phone.height * 2);
  await AimAndShoot(false);
});

Test("a second finger during the aim leaves no finger stuck: the next drag fires one ball", async () => {
  await AimAndShoot(true);
  const before = await AimAndShoot(false);
  const state = await game.State();
  Check(state.shots === before + 1, `one ball fired (${before} -> ${state.shots} shots)`);
});

Test("a touch the system cancels mid-aim fires nothing and hides the aim, without a console error", async () => {
  let state = await game.WaitState("the shooter ready", (s) => s.ballsLeft > 0);
  await game.NextFrames(20);
  const before = state.shots;
  const from = Game.At(state, 0.5, 0.55), to = Game.At(state, 0.52, 0.75);
  await browser.Touch("touchStart", [from]);
  await game.NextFrames(1);
  for (let i = 1; i <= 6; ++i) {
    await browser.Touch("touchMove", [[from[0] + ((to[0] - from[0]) * i) / 6, from[1] + ((to[1] - from[1]) * i) / 6]]);
    await game.NextFrames(1);
  }
  await browser.Touch("touchCancel", []);
  await game.NextFrames(30);
  state = await game.State();
  Check(state.shots === before, `no ball fired (${before} -> ${state.shots} shots)`);
  Check(state.aimShown === false, "the arrow and the path are hidden");
  fs.writeFileSync(path.join(screenshots, "web-cancelled-aim.png"), await browser.Screenshot());
  const seen = errors();
  Check(seen.length === 0, "console errors: " + seen.join("; "));
  await AimAndShoot(false); // the next drag shoots
});

Test("the exit dialog holds the game clock, and No gives the game back running", async () => {
  await browser.Evaluate("history.back()");
  let state = await game.WaitState("the exit dialog", (s) => s.dialog === "Exit Game");
  const held = state.gameTime;
  await new Promise((resolve) => setTimeout(resolve, 2000));
  await game.NextFrames(10);
  state = await game.State();
  Check(state.gameTime === held && state.timeScale === 0, `game time stood still (${held} -> ${state.gameTime})`);
  for (const name of ["Yes", "No"]) {
    const b = state.buttons.find((x) => x.label === name);
    const cssTall = (2 * b.halfHeight * state.canvas.height) / state.canvas.pixelHeight;
    Check(cssTall >= 44, `${name} is ${cssTall.toFixed(1)} CSS pixels tall`);
  }
  fs.writeFileSync(path.join(screenshots, "web-exit-dialog.png"), await browser.Screenshot());
  await game.Tap("No");
  state = await game.WaitState("play again", (s) => s.dialog === "" && s.timeScale === 1);
  await game.NextFrames(5);
  Check((await game.State()).gameTime > held, "the clock runs again");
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

Test("back in Settings closes it; back on the title leaves the page like any other", async () => {
  await game.Tap("Settings");
  let state = await game.WaitState("Settings", (s) => s.buttons.some((b) => b.name === "VibrationToggle"));
  Check(state.buttons.some((b) => b.label === "Vibration: On"), "the Vibration switch is on by default");
  fs.writeFileSync(path.join(screenshots, "web-settings.png"), await browser.Screenshot());
  await game.NextFrames(3); // the game claims the back once a panel is open
  await browser.Evaluate("history.back()");
  state = await game.WaitState("the title again", (s) => Game.ButtonCentre(s, "PLAY") && !s.buttons.some((b) => b.name === "VibrationToggle"));
  Check(state.dialog === "", "no exit dialog");
  await game.NextFrames(5);
  const at = await browser.Evaluate("location.href");
  await browser.Evaluate("setTimeout(() => history.back(), 50), true");
  await WaitFor("the page left", () => browser.Evaluate("location.href").then((h) => h !== at).catch(() => false), 10000);
  await game.Open(url + "?seed=5");
});

Test("the shop's carousel fills the phone's screen too, its items in sight", async () => {
  await game.Tap("Shop");
  const state = await game.WaitState("the shop", (s) => Game.ButtonCentre(s, "Back"));
  await game.NextFrames(10);
  const { page, dark, all } = await ScreenshotOverLoudPage("web-shop.png");
  Check(page === 0 && dark < all / 10, `${page} page and ${dark} black pixels of ${all} at the edges`);
  Check(WidgetsOutsideSafeArea(state).length === 0, "off the screen: " + WidgetsOutsideSafeArea(state));
  await game.Tap("Back");
  await game.WaitState("the title", (s) => Game.ButtonCentre(s, "PLAY"));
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
async function TapShown(name, leavesPage = false, timeoutMs = 60000) {
  const state = await game.WaitState(`the button ${name}`, (s) => Game.ButtonCentre(s, name), 120000);
  const [x, y] = Game.ButtonCentre(state, name);
  const shownFrames = async (count) => {
    const start = await browser.Evaluate("Module.framesShown");
    await WaitFor(`${count} frames shown`, () => browser.Evaluate(`Module.framesShown >= ${start + count}`), timeoutMs);
  };
  await browser.Touch("touchStart", [[x, y]]);
  await shownFrames(2);
  await browser.Touch("touchEnd", []);
  if (!leavesPage)
    await shownFrames(2);
}

/** Everything the page writes to its console (every level) since the last call, as "level: text". */
function WatchConsole(browser) {
  let lines = [];
  browser.On((method, params) => {
    if (method === "Runtime.consoleAPICalled")
      lines.push(`${params.type}: ` + params.args.map((a) => a.value ?? a.description).join(" "));
  });
  return () => { const seen = lines; lines = []; return seen; };
}

/** The phone of the tests that play whole games: the same 390x844 touch screen at one device pixel per CSS
 *  pixel. The game steps a fixed time per frame, and SwiftShader draws 390x844 at 2x in about 150 ms a frame
 *  against about 60 ms at 1x on two cores, so a whole game takes over twice as long at 2x. What these games
 *  check (the console, the replays' scores, the saved best) does not depend on the pixel ratio; the look at
 *  @3 and its 2x cap are checked by the tests before and by the frame-time test. */
const GamePhone = { ...Phone, pixelRatio: 1 };

/** Shoots quick shots at the left wall, which seldom merge or explode, until the game leaves play (the last
 *  ball fired and the board cleared); resolves to the state then. */
async function ShootAtTheWallUntilTheEnd() {
  let state = await game.State();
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
    // A drag the shooter was not ready for fires nothing, and so do the drags of the countdown after the last
    // ball: the next one goes.
    await game.WaitState("a ball fired", (s) => s.shots > before || s.state !== GameState.Playing, 8000).catch(() => {});
    state = await game.State();
  }
  return state;
}

/** Plays a game by touch from the title to its Game Over panel (ShootAtTheWallUntilTheEnd, so that the game
 *  runs out of balls soon); returns the state with the final score. */
async function PlayQuickGame() {
  await game.Tap("PLAY");
  await game.WaitState("a game", (s) => s.state === GameState.Playing);
  await ShootAtTheWallUntilTheEnd();
  await game.WaitState("game over", (s) => s.state === GameState.GameOver, 120000);
  await game.NextFrames(30); // the board's last cleared ball counts
  return game.State();
}

// Seed 2, shot at the wall as above, runs out after the 20 balls the shooter loads at the start: no explosion
// or coin refills it, so it is as short as a game gets (about 1,150 frames; of the seeds 1 to 4 and 6 to 8, four
// needed 21 to 28 shots). It still merges balls and scores 29, not a trivial game to replay.
const quickSeed = 2;

// One whole game, for all that needs one: four whole games of two to five minutes each on two cores were most
// of the browser tests' time.
Test("a whole game by touch says no error or warning, Watch replay plays it again to its score, and Share gives a link that replays it to the same score in a new page", async () => {
  await browser.Emulate(GamePhone);
  const state0 = await game.Open(url + `?seed=${quickSeed}`);
  Check(state0.canvas.width === 390 && state0.canvas.height === 844, "a 390x844 phone");
  errors();
  consoleLines();
  const over = await PlayQuickGame();
  const noisy = consoleLines().filter((line) => /^(error|warning|assert):/.test(line));
  const seen = errors();
  Check(noisy.length === 0 && seen.length === 0, "console errors or warnings in a game: " + [...noisy, ...seen].join("; "));

  // Share, from the Game Over panel: the link, kept for the new page below.
  await game.Tap("Share");
  const link = await WaitFor("the shared link", () => browser.Evaluate("Module.sharedLink || false"));
  Check(/#replay=[A-Za-z0-9_-]+$/.test(link), "a link to the page with the replay in its fragment: " + link.slice(0, 80));
  console.log(`# a link of ${link.length} characters`);
  Check(link.startsWith(url + "#replay="), "the link opens the page itself: " + link.slice(0, 60));

  // The page's notice of the copied link sits over the score: the next tap, Watch replay, puts it away.
  const copied = await browser.Evaluate("({ text: Module.lastNotice || '', shown: !document.getElementById('notice').hidden })");
  Check(copied.shown && /^Link copied/.test(copied.text), "the page says the link is copied: " + JSON.stringify(copied));

  // Watch replay, in the page that played the game.
  await TapShown("Watch replay");
  Check(await browser.Evaluate("document.getElementById('notice').hidden"), "the notice went at the tap on Watch replay");
  let state = await game.WaitState("the replay's badge and controls", (s) =>
    Game.ButtonCentre(s, "Skip") && s.widgets.some((w) => w.name === "ReplayBadge"), 30000);
  Check(state.score < over.score || state.state !== GameState.GameOver, "the replay starts from the game's start");
  // Under way once it fired a ball: a game shot at the wall may score nothing before its board clears.
  await game.WaitState("the replay under way", (s) => s.state === GameState.Playing && s.shots > state.shots, 120000);
  fs.writeFileSync(path.join(screenshots, "web-watch-replay.png"), await browser.Screenshot());
  await TapShown("Skip", false, 300000); // the rest of the game in one shown frame: long on a busy machine
  // The replay's own Game Over, counted as its game ends (the page prints the game's line).
  const line = await WaitFor("the replayed game's line", () =>
    consoleLines().find((l) => /^log: game \d+ score \d+/.test(l)) || false, 120000);
  const replayed = Number(/score (\d+)/.exec(line)[1]);
  Check(replayed === over.score, `the replay plays to the game's score (${replayed}, shown ${over.score})`);
  state = await game.State();
  Check(state.state === GameState.GameOver && state.score === over.score && Game.ButtonCentre(state, "Skip"),
        `the replay's last frame shows its Game Over at ${over.score} (state ${state.state}, score ${state.score})`);
  fs.writeFileSync(path.join(screenshots, "web-watch-replay-end.png"), await browser.Screenshot());
  // Then a new game from the title, with the best the game set.
  state = await game.WaitState("the title after the replay", (s) => s.state === GameState.Prepare &&
    Game.ButtonCentre(s, "PLAY") && !Game.ButtonCentre(s, "Skip"), 30000);
  Check(state.best === over.best, `the best after the replay is ${state.best}, not ${over.best}`);
  await game.Tap("PLAY");
  await game.WaitState("the next game", (s) => s.state === GameState.Playing);
  fs.writeFileSync(path.join(screenshots, "web-after-replay.png"), await browser.Screenshot());
  const after = [...errors(), ...consoleLines().filter((l) => /^(error|warning|assert):/.test(l))];
  Check(after.length === 0, "console errors or warnings around the replay: " + after.join("; "));

  // A new page: the link as a friend opens it (not a jump within the page that shared it).
  await browser.Navigate("about:blank");
  await game.Open(link);
  await game.WaitState("the replay's controls", (s) => Game.ButtonCentre(s, "Skip"));
  fs.writeFileSync(path.join(screenshots, "web-replay.png"), await browser.Screenshot());
  await TapShown("Skip", false, 300000); // the whole game in one shown frame: long on a busy machine
  state = await game.WaitState("the end of the shared game", (s) => Game.ButtonCentre(s, "Play this board"), 120000);
  Check(state.score === over.score, `the shared game replays to its score (${state.score}, played ${over.score})`);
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
  const last = errors();
  Check(last.length === 0, "console errors around the shared game: " + last.join("; "));
  await browser.Emulate(Phone);
});

/** Mean milliseconds between the game's frames over a few seconds of a game in play. */
async function MeanFrameMs(query) {
  await game.Open(url + "?seed=5" + query);
  await game.Tap("PLAY");
  await game.WaitState("a game", (s) => s.state === GameState.Playing);
  await game.NextFrames(30);
  return browser.Evaluate(`new Promise((resolve) => {
    const start = performance.now(), first = JSON.parse(UTF8ToString(Module._GameStateJson())).frames;
    setTimeout(() => {
      const frames = JSON.parse(UTF8ToString(Module._GameStateJson())).frames - first;
      resolve((performance.now() - start) / Math.max(1, frames));
    }, 4000);
  })`);
}

Test("the canvas is drawn at no more than twice its CSS pixels (frame times at 3x and at 2x)", async () => {
  const full = await MeanFrameMs("&pixelratio=3");
  const capped = await MeanFrameMs("");
  const state = await game.State();
  Check(state.canvas.pixelWidth === state.canvas.width * 2, `drawn at 2x (${state.canvas.pixelWidth} px wide)`);
  console.log(`# frame time at 390x844: ${full.toFixed(1)} ms at 3x, ${capped.toFixed(1)} ms at 2x (SwiftShader)`);
  const seen = errors();
  Check(seen.length === 0, "console errors: " + seen.join("; "));
});

const gameOverTries = Number(process.env.SLINGMERGE_WEB_GAME_OVER_TRIES || 1);
// Seed 6 is the first game here: like seed 2 above, 20 shots at the wall and no refill. The tries after it (the
// soak's) play the seeds after it.
const reloadSeed = 6;

// scripts/test plays 1 game here; scripts/soak (its web-reload part) plays 20.
Test(`a reload right after Game Over keeps the new best (${gameOverTries} ${gameOverTries === 1 ? "game" : "games"})`, async () => {
  await browser.Emulate(GamePhone);
  const lost = [];
  for (let attempt = 1; attempt <= gameOverTries; ++attempt) {
    // A low best of an earlier visit, so that this game beats it.
    await OpenOtherPage();
    await browser.Evaluate(StorageScript(Db.file, JSON.stringify({ BEST_SCORE: 1, COIN_BALANCE: 250 })));
    await game.Open(url + `?seed=${reloadSeed + attempt - 1}`);
    await game.Tap("PLAY");
    await game.WaitState("a game", (s) => s.state === GameState.Playing);
    await ShootAtTheWallUntilTheEnd();
    // The first frame the panel shows, the player closes the page.
    const over = await game.WaitState("the Game Over panel", (s) => s.state === GameState.GameOver &&
      Game.ButtonCentre(s, "Restart"), 120000);
    Check(over.best > 1 && over.best === over.score, `a new best: score ${over.score}, best ${over.best}`);
    // Already in the browser's storage as the panel appears, not only thanks to the page's goodbye.
    const stored = JSON.parse(await browser.Evaluate(StorageScript(Db.file)));
    Check(stored.BEST_SCORE === over.best, `stored as the panel shows: ${JSON.stringify(stored)}, best ${over.best}`);
    if (attempt === 1) fs.writeFileSync(path.join(screenshots, "web-game-over.png"), await browser.Screenshot());
    const after = await game.Open(url + "?seed=5");
    if (after.best !== over.best) lost.push(`try ${attempt}: the best after the reload is ${after.best}, not ${over.best}`);
    else if (after.coins !== over.coins) lost.push(`try ${attempt}: coins after the reload ${after.coins}, not ${over.coins}`);
  }
  console.log(`# a reload right after Game Over kept the new best in ${gameOverTries - lost.length} of ${gameOverTries} tries`);
  Check(lost.length === 0, lost.join("; "));
  await browser.Emulate(Phone);
});

Test("after the service worker is installed, a reload with the network cut still plays", async () => {
  const files = await CachedPaths();
  const expected = SiteFiles();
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
  server.on("request", (request, response) => response.on("finish", () => served.push({
    path: new URL(request.url, "http://localhost").pathname, url: request.url, status: response.statusCode,
    encoding: response.getHeader("content-encoding"), bytes: Number(response.getHeader("content-length") || 0) })));
  url = await serve(server, 0, "127.0.0.1");
  browser = await Browser.Launch();
  errors = WatchErrors(browser);
  consoleLines = WatchConsole(browser);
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
        // What the page said last: the first place to look.
        for (const line of [...errors(), ...consoleLines()].slice(-30)) console.log(`  # page: ${line}`);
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
