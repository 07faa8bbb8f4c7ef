// Browser: Debian's Chromium, headless, driven over the DevTools protocol through a pipe
// (--remote-debugging-pipe: JSON messages separated by NUL bytes on file descriptors 3 and 4), so the tests
// need no package beyond Node itself. One page, emulating a phone: 390x844 CSS pixels, pixel ratio 3, touch
// (Emulate turns it into another touch screen: a tablet, a phone on its side).
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

export const Phone = { width: 390, height: 844, pixelRatio: 3 };

export function FindChromium() {
  for (const candidate of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"])
    if (candidate && fs.existsSync(candidate)) return candidate;
  throw new Error("Chromium is not installed (scripts/setup installs Debian's chromium)");
}

/** Waits until `check` returns a truthy value (polling), or fails after `timeoutMs` saying `what`. */
export async function WaitFor(what, check, timeoutMs = 60000, everyMs = 100) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} (last: ${String(last)})`);
    await new Promise((resolve) => setTimeout(resolve, everyMs));
  }
}

export class Browser {
  static async Launch() {
    const browser = new Browser();
    await browser.Start();
    return browser;
  }

  async Start() {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), "slingmerge-chromium-"));
    const flags = [
      "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", // WebGL 2 without a GPU
      "--remote-debugging-pipe", `--user-data-dir=${this.profile}`, "--no-first-run",
      "--no-default-browser-check", "--disable-background-networking", "--disable-extensions",
      "--disable-component-update", "--disable-sync", "--mute-audio",
      `--window-size=${Phone.width},${Phone.height}`, "about:blank",
    ];
    if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox"); // Chromium refuses root otherwise
    this.process = spawn(FindChromium(), flags, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    this.stderr = "";
    this.process.stderr.on("data", (chunk) => { this.stderr = (this.stderr + chunk).slice(-4000); });
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.process.stdio[4].on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end; (end = buffer.indexOf(0)) >= 0; buffer = buffer.subarray(end + 1))
        this.Receive(JSON.parse(buffer.subarray(0, end).toString("utf8")));
    });
    this.exited = new Promise((resolve) => this.process.once("exit", resolve));
    this.exited.then(() => {
      for (const { reject } of this.pending.values()) reject(new Error("Chromium exited: " + this.stderr));
      this.pending.clear();
    });
    const { targetId } = await this.Send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.Send("Target.attachToTarget", { targetId, flatten: true });
    this.targetId = targetId;
    this.session = sessionId;
    await this.Page("Page.enable");
    await this.Page("Runtime.enable");
    await this.Page("Log.enable");
    await this.Emulate(Phone);
  }

  /** Emulates a touch screen of `width` x `height` CSS pixels at `pixelRatio` (landscape when wider), or with
   *  `touch` false a desktop browser's window driven by a mouse. */
  async Emulate({ width, height, pixelRatio, touch = true }) {
    const landscape = width > height;
    await this.Page("Emulation.setTouchEmulationEnabled", touch ? { enabled: true, maxTouchPoints: 5 } : { enabled: false });
    await this.Page("Emulation.setDeviceMetricsOverride", {
      width, height, deviceScaleFactor: pixelRatio, mobile: touch,
      screenOrientation: landscape ? { type: "landscapePrimary", angle: 90 } : { type: "portraitPrimary", angle: 0 },
    });
  }

  Receive(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiter) return;
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  /** A DevTools command to the browser (or to the page's session when `session` is given). */
  Send(method, params = {}, session = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (session) message.sessionId = session;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.process.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }
  Page(method, params = {}) { return this.Send(method, params, this.session); }

  /** Calls `listener(method, params)` for every event of the page. */
  On(listener) {
    this.listeners.push((message) => { if (message.sessionId === this.session) listener(message.method, message.params); });
  }

  /** Evaluates an expression in the page (awaiting a promise) and returns its value. */
  async Evaluate(expression) {
    const { result, exceptionDetails } = await this.Page("Runtime.evaluate", {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  async Navigate(url) {
    await this.Page("Page.navigate", { url });
  }

  async Touch(type, points) {
    await this.Page("Input.dispatchTouchEvent", {
      type, touchPoints: points.map(([x, y, id = 0]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  /** A PNG of the page as the phone shows it (device pixels). */
  async Screenshot() {
    const { data } = await this.Page("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  async Close() {
    try { await Promise.race([this.Send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]); } catch {}
    if (this.process.exitCode === null) this.process.kill("SIGKILL");
    await this.exited;
    // Chromium's helper processes may still be writing their last files for a moment.
    try { fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); } catch {}
  }
}
