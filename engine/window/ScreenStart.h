#pragma once
// ScreenStart: what the desktop window (RunWindowed) and the browser's page (RunInBrowser) both do to play
// an application on screen: give it the GL renderer and the ImGui widgets at the drawable's size, keep
// Screen, the application and the renderer at that size, and run one shown frame.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Application;
class GlRenderBackend;

/// Gives `application` the GL renderer (`samples` multisample samples, 0 for none) and the ImGui widgets
/// for a drawable of `width` x `height` pixels and sets Screen to that size. Returns the renderer, which
/// the application owns, or nullptr with `error` set to one line ("the `driver` driver failed: …"); the
/// application's backends are then the ones it had.
GlRenderBackend* StartOnScreen(Application& application, int width, int height, int samples,
                               std::string_view driver, std::string& error);

/// The drawable has a new size: Screen, the application (a recorded resize) and the renderer follow it.
void FollowDrawableSize(Application& application, GlRenderBackend& gl, int width, int height);

/// One frame that the screen shows: the application's own frame of `seconds` (of its fixed duration with
/// `fixedStep`), or, when `runFrames` is set, as many frames as it runs (none redraws the scene as it
/// stands: a paused replay).
void RunShownFrame(Application& application, const std::function<int()>& runFrames, bool fixedStep,
                   double seconds);

} // namespace Engine
