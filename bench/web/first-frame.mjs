// Time to the game's first frame in headless Chromium emulating a phone: the built site served on
// 127.0.0.1, loaded `runs` times with the browser's cache off (a first visit each time, no service worker
// yet), measured from the navigation's start to the first frame the game shows.
// Usage: node bench/web/first-frame.mjs SITE_DIR [RUNS]; prints "first_frame_ms min median max" and the goal.
import { Browser } from "../../tests/web/Browser.mjs";
import { Game } from "../../tests/web/Game.mjs";
import { createServer, serve } from "../../scripts/web-server.mjs";

const [site, runs = "5"] = process.argv.slice(2);
const server = createServer(site);
const url = await serve(server, 0, "127.0.0.1");
const times = [];
for (let i = 0; i < Number(runs); ++i) {
  const browser = await Browser.Launch(); // a fresh profile: no cache, no service worker
  try {
    await browser.Page("Network.enable");
    await browser.Page("Network.setCacheDisabled", { cacheDisabled: true });
    await new Game(browser).Open(url + "?seed=5");
    times.push(await browser.Evaluate("Module.firstFrameTime"));
  } finally {
    await browser.Close();
  }
}
server.close();
times.sort((a, b) => a - b);
const ms = (t) => Math.round(t);
const median = times[Math.floor(times.length / 2)];
console.log(`first_frame_ms ${ms(times[0])} ${ms(median)} ${ms(times[times.length - 1])}   goal median <= 1000 ms: ` +
            (median <= 1000 ? "ok" : "MISSED"));
