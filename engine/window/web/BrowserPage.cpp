#include "engine/window/web/BrowserPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(double, JsViewportWidth, (), { return window.innerWidth; });
EM_JS(double, JsViewportHeight, (), { return window.innerHeight; });
// The safe-area insets (CSS pixels) read from a hidden probe padded by env(safe-area-inset-*); a page or a
// test may override them with the custom properties --safe-top, --safe-right, --safe-bottom, --safe-left.
EM_JS(double, JsSafeAreaInset, (int side), {
    var probe = Module.slingmergeSafeProbe;
    if (!probe) {
        probe = document.createElement("div");
        probe.setAttribute("aria-hidden", "true");
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
            "padding:var(--safe-top, env(safe-area-inset-top, 0px)) var(--safe-right, env(safe-area-inset-right, 0px)) " +
            "var(--safe-bottom, env(safe-area-inset-bottom, 0px)) var(--safe-left, env(safe-area-inset-left, 0px))";
        document.body.appendChild(probe);
        Module.slingmergeSafeProbe = probe;
    }
    var style = getComputedStyle(probe);
    var value = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][side];
    return parseFloat(value) || 0;
});
// A screen driven by fingers rather than a mouse (phones, tablets; touch emulation in the tests). A laptop
// with a touch screen has a mouse or a trackpad for its primary pointer: not one of these.
EM_JS(int, JsIsTouchScreen, (), {
    return window.matchMedia && matchMedia("(pointer: coarse)").matches ? 1 : 0;
});
// Shows or hides the page's "turn your phone upright" notice (an element the page styles).
EM_JS(void, JsShowUprightNotice, (const char* selector, int shown), {
    var notice = document.querySelector(UTF8ToString(selector));
    if (notice) notice.hidden = !shown;
});
EM_JS(void, JsPlaceCanvas, (const char* selector, double left, double top, double width, double height), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    canvas.style.position = "fixed";
    canvas.style.left = left + "px";
    canvas.style.top = top + "px";
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
});
// The renderer the browser draws WebGL with; Chrome reports SwiftShader where no graphics card serves.
EM_JS(int, JsWebGlIsSoftware, (), {
    var info = GLctx.getExtension("WEBGL_debug_renderer_info");
    var name = info ? String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
});
// While the game wants the back (Application::BackWanted), the page keeps a history entry of its own on top:
// the back gesture or key pops it, it is put back at once, and the game hears the back key. While the game
// does not, the entry is taken away again, so the next back leaves the page as it leaves any page. Browsers
// honour an entry only when pushed after the player touched the page.
EM_JS(void, JsSyncBackTrap, (int wanted), {
    if (!window.history || !history.pushState) return;
    if (!Module.slingmergeBackListening) {
        Module.slingmergeBackListening = true;
        window.addEventListener("popstate", function() {
            if (Module.slingmergeBackDropping) { Module.slingmergeBackDropping = false; return; }
            if (!Module.slingmergeBackTrapped) return;
            history.pushState({slingmerge: true}, "");
            Module._BrowserBackPressed();
        });
    }
    if (wanted && !Module.slingmergeBackTrapped && !Module.slingmergeBackDropping) {
        Module.slingmergeBackTrapped = true;
        history.pushState({slingmerge: true}, "");
    } else if (!wanted && Module.slingmergeBackTrapped && history.state && history.state.slingmerge) {
        Module.slingmergeBackTrapped = false;
        Module.slingmergeBackDropping = true;
        history.back();
    }
});
// A short buzz where the device has a motor (Android's browsers; not iOS Safari, not desktops).
EM_JS(void, JsVibrateDevice, (int milliseconds), {
    if (navigator.vibrate) try { navigator.vibrate(milliseconds); } catch (e) {}
});
// Keeps the screen on while asked (Screen Wake Lock); the browser drops the lock when the page hides, so it
// is asked for again on return while still wanted.
EM_JS(void, JsSyncWakeLock, (int wanted), {
    Module.slingmergeAwakeWanted = !!wanted;
    if (!navigator.wakeLock) return;
    var lock = Module.slingmergeWakeLock;
    if (wanted && !lock && !Module.slingmergeWakeLockAsked && document.visibilityState === "visible") {
        Module.slingmergeWakeLockAsked = true;
        navigator.wakeLock.request("screen").then(function(sentinel) {
            Module.slingmergeWakeLockAsked = false;
            if (!Module.slingmergeAwakeWanted) { sentinel.release(); return; }
            Module.slingmergeWakeLock = sentinel;
            sentinel.addEventListener("release", function() {
                if (Module.slingmergeWakeLock === sentinel) Module.slingmergeWakeLock = null;
            });
        }, function() { Module.slingmergeWakeLockAsked = false; });
    } else if (!wanted && lock) {
        Module.slingmergeWakeLock = null;
        lock.release();
    }
});
EM_JS(void, JsReloadPage, (), { location.reload(); });
EM_JS(void, JsNotifyPageOfFrame, (int frames), {
    if (Module.onGameFrame) Module.onGameFrame(frames);
});
// clang-format on

namespace Engine::BrowserPage {

double ViewportWidth() {
    return JsViewportWidth();
}
double ViewportHeight() {
    return JsViewportHeight();
}
double SafeAreaInset(int side) {
    return JsSafeAreaInset(side);
}
int IsTouchScreen() {
    return JsIsTouchScreen();
}
void ShowUprightNotice(const char* selector, int shown) {
    JsShowUprightNotice(selector, shown);
}
void PlaceCanvas(const char* selector, double left, double top, double width, double height) {
    JsPlaceCanvas(selector, left, top, width, height);
}
int WebGlIsSoftware() {
    return JsWebGlIsSoftware();
}
void SyncBackTrap(int wanted) {
    JsSyncBackTrap(wanted);
}
void VibrateDevice(int milliseconds) {
    JsVibrateDevice(milliseconds);
}
void SyncWakeLock(int wanted) {
    JsSyncWakeLock(wanted);
}
void ReloadPage() {
    JsReloadPage();
}
void NotifyPageOfFrame(int frames) {
    JsNotifyPageOfFrame(frames);
}

} // namespace Engine::BrowserPage
