#include "engine/window/Window.h"

#include "engine/app/Application.h"
#include "engine/window/QuietStandardError.h"

#include <cstdlib>
#include <epoxy/gl.h>
#include <optional>
#include <string>

namespace Engine {

Window::~Window() {
    Close();
}

bool Window::Open(const WindowOptions& options) {
    Close();
    // Probing the video drivers prints complaints about every display that is not there.
    std::optional<QuietStandardError> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display could be opened (") + SDL_GetError() + ")";
        return false;
    }
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    // Phones speak OpenGL ES 3.0, which the renderer's shaders also target.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Anti-aliasing happens in the renderer's own multisampled framebuffer, which works on every visual.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // On a phone: the back key reaches the game (its exit prompt) instead of closing the app, and the
    // screen stays upright.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");

    // Without a display SDL falls back to drawing off screen, where nobody would see the game. That is only
    // wanted when asked for by name (SDL_VIDEODRIVER=offscreen, for pictures on a machine without a display).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !(requested && driver == requested)) {
        error = "no display was found (set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw pictures only)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }

    quiet.reset();

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) {
        error = std::string("no window could be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Below this the portrait layout's buttons would overlap.
    SDL_SetWindowMinimumSize(window, 270, 400);
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    const int needed = epoxy_is_desktop_gl() ? 33 : 30;
    if (epoxy_gl_version() < needed) {
        error = std::string("the OpenGL driver offers version ") + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10) +
                (epoxy_is_desktop_gl() ? ", 3.3" : ", ES 3.0") + " is needed";
        Close();
        return false;
    }
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        SDL_GL_SetSwapInterval(0);
    RefreshSizes();
    return true;
}

void Window::Close() {
    if (context)
        SDL_GL_DeleteContext(context);
    context = nullptr;
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    window = nullptr;
}

void Window::RefreshSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    translator.SetSizes(ww, wh, drawableWidth, drawableHeight);
}

bool Window::PumpEvents(Application& application) {
    bool resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        for (const PlatformEvent& e : translator.Translate(event)) {
            switch (e.kind) {
            case PlatformEvent::Kind::Input:
                application.Events().Push(e.input);
                break;
            case PlatformEvent::Kind::Focus:
                application.PlatformFocus(e.flag);
                break;
            case PlatformEvent::Kind::Pause:
                application.PlatformPause(e.flag);
                break;
            case PlatformEvent::Kind::Resize:
                resized = true;
                break;
            case PlatformEvent::Kind::Quit:
                application.Quit();
                break;
            }
        }
        if (resized)
            RefreshSizes();
    }
    return resized;
}

bool Window::SetClipboardText(const std::string& text) {
    return window && SDL_SetClipboardText(text.c_str()) == 0;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window);
}

} // namespace Engine
