#pragma once
// GlRenderTargets: the frame buffers a GL renderer draws into. The scene and the widgets draw into a
// multisampled buffer (`samples` per pixel, none when 0); Present() resolves it into a plain one, which is
// what a screenshot reads, and copies that to the window's buffer.
//
// Every call needs the GL context current. Create() and Resize() leave the scene buffer bound; Destroy()
// (also run by the destructor) may be called on targets never created.

#include "engine/render/gl/PngFile.h"

namespace Engine {

class GlRenderTargets {
public:
    GlRenderTargets() = default;
    ~GlRenderTargets();
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    /// Makes both buffers for a drawable of `width` x `height` (at least 1 x 1); false when the driver
    /// refuses the scene buffer.
    bool Create(int width, int height, int samples);
    void Destroy();
    /// Remakes the buffers at the drawable's new size; a size that did not change keeps them.
    void Resize(int width, int height);

    /// Binds the scene buffer as the target of drawing and reading.
    void BindScene() const;
    /// The window's buffer is `drawableWidth` x `drawableHeight`: a frame of another size is shown fitted in
    /// it, centred between black bars (ScreenFit). 0 x 0 (the start): the window's buffer is the frame's
    /// size.
    void PresentIn(int drawableWidth, int drawableHeight);
    /// Resolves the samples and copies the frame to the window's buffer (frame buffer 0); the caller swaps.
    void Present() const;
    /// The last presented frame, top row first and opaque.
    RgbaImage ReadFrame() const;

    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width = 0, height = 0;
    int presentWidth = 0, presentHeight = 0;
    int samples = 0;
    unsigned sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
    unsigned resolveFramebuffer = 0, resolveColor = 0;
};

} // namespace Engine
