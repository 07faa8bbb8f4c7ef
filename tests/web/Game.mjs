// Game: the game's page as the tests see it: its read-only state (Module._GameStateJson), where its buttons
// are, and a finger that taps and drags on the phone's screen.
import { WaitFor } from "./Browser.mjs";

export const GameState = { Prepare: 0, Playing: 1, Paused: 2, PreGameOver: 3, GameOver: 4 };

export class Game {
  constructor(browser) { this.browser = browser; }

  async Open(url) {
    await this.browser.Navigate(url);
    await WaitFor("the first frame", () => this.browser.Evaluate("typeof Module === 'object' && Module.firstFrameTime > 0 && !!Module._GameStateJson"));
    return this.State();
  }

  State() {
    return this.browser.Evaluate(`(() => {
      const state = JSON.parse(UTF8ToString(Module._GameStateJson()));
      const canvas = document.getElementById("canvas"), rect = canvas.getBoundingClientRect();
      state.canvas = { left: rect.left, top: rect.top, width: rect.width, height: rect.height,
                       pixelWidth: canvas.width, pixelHeight: canvas.height };
      return state;
    })()`);
  }

  async WaitState(what, check, timeoutMs = 60000) {
    return WaitFor(what, async () => { const s = await this.State(); return check(s) ? s : false; }, timeoutMs);
  }

  /** A point of the canvas (fractions of its width and height from the top left) in page CSS pixels. */
  static At(state, fx, fy) {
    return [state.canvas.left + fx * state.canvas.width, state.canvas.top + fy * state.canvas.height];
  }

  /** The centre, in page CSS pixels, of the shown button whose label or object name is `name`. */
  static ButtonCentre(state, name) {
    const button = state.buttons.find((b) => b.label === name || b.name === name);
    if (!button) return null;
    const c = state.canvas;
    return [c.left + (button.x * c.width) / c.pixelWidth, c.top + ((c.pixelHeight - button.y) * c.height) / c.pixelHeight];
  }

  async Tap(name) {
    const state = await this.WaitState(`the button ${name}`, (s) => Game.ButtonCentre(s, name));
    const [x, y] = Game.ButtonCentre(state, name);
    await this.TapAt(x, y);
  }

  async TapAt(x, y) {
    await this.browser.Touch("touchStart", [[x, y]]);
    await this.NextFrames(2);
    await this.browser.Touch("touchEnd", []);
    await this.NextFrames(2);
  }

  /** Waits until the game has run `count` more frames (events reach it at the start of a frame). */
  async NextFrames(count) {
    const start = (await this.State()).frames;
    await this.WaitState(`${count} frames`, (s) => s.frames >= start + count, 30000);
  }

  /** A finger pressed at `from`, moved in steps to `to` and lifted there (page CSS pixels). */
  async Drag(from, to, steps = 8) {
    await this.browser.Touch("touchStart", [from]);
    await this.NextFrames(1);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.browser.Touch("touchMove", [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
      await this.NextFrames(1);
    }
    await this.browser.Touch("touchEnd", []);
    await this.NextFrames(2);
  }

  /** Makes the page hidden or visible again, as switching apps does. */
  async SetHidden(hidden) {
    await this.browser.Evaluate(`(() => {
      if (${hidden}) {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      } else {
        delete document.hidden;
        delete document.visibilityState;
      }
      document.dispatchEvent(new Event("visibilitychange"));
    })()`);
  }
}
