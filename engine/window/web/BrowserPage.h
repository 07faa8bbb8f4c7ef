#pragma once
// BrowserPage: the page's own pieces that html5.h does not reach, for RunInBrowser: the viewport, the
// safe-area insets, where the canvas sits, the upright notice, the renderer's kind, the back trap, the
// vibration motor, the screen wake lock, a reload and the page's frame notice. Main thread only.

namespace Engine::BrowserPage {

/// The viewport's size in CSS pixels.
double ViewportWidth();
double ViewportHeight();
/// One safe-area inset in CSS pixels (0 left, 1 top, 2 right, 3 bottom): env(safe-area-inset-*), or the
/// page's --safe-top, --safe-right, --safe-bottom and --safe-left custom properties that override it.
double SafeAreaInset(int side);
/// 1 on a screen driven by fingers rather than a mouse (phones, tablets; touch emulation in the tests).
int IsTouchScreen();
/// Shows (1) or hides (0) the page's "turn your phone upright" notice found by `selector`.
void ShowUprightNotice(const char* selector, int shown);
/// Puts the canvas found by `selector` at this place and size (CSS pixels, fixed to the viewport).
void PlaceCanvas(const char* selector, double left, double top, double width, double height);
/// 1 when the current WebGL context draws in software (SwiftShader, llvmpipe).
int WebGlIsSoftware();
/// While `wanted`, the page keeps a history entry of its own on top, so that the back gesture or key
/// reaches the game (BrowserBackPressed) instead of leaving the page.
void SyncBackTrap(int wanted);
/// A short buzz where the device has a motor.
void VibrateDevice(int milliseconds);
/// While `wanted`, a Screen Wake Lock keeps the screen on (asked for again when the page returns).
void SyncWakeLock(int wanted);
void ReloadPage();
/// Tells the page (Module.onGameFrame) how many frames have been shown.
void NotifyPageOfFrame(int frames);

} // namespace Engine::BrowserPage
