/*
 * Keeps two framebuffers of the frame's size: the scene one, multisampled when samples are asked
 * for, and a plain one that Present resolves it into before copying to the window. Create builds
 * both and Resize replaces them when the size changes. ReadFrame reads the plain one, so it
 * returns what the last Present put there. Create, Present and ReadFrame all end with the scene
 * framebuffer bound, so drawing can go on after them.
 */
#include "engine/render/gl/GlRenderTargets.h"

#include "engine/app/ScreenFit.h"
#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

GlRenderTargets::~GlRenderTargets() {
    Destroy();
}

bool GlRenderTargets::Create(int w, int h, int msaaSamples) {
    width = std::max(1, w);
    height = std::max(1, h);
    samples = msaaSamples;
    glGenFramebuffers(1, &sceneFramebuffer);
    glGenRenderbuffers(1, &sceneColor);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
    // Colour and depth take the same sample count, since a framebuffer with differing counts is
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);

    glGenFramebuffers(1, &resolveFramebuffer);
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    // A screenshot taken before the first frame reads black, not whatever the driver left there.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    // Checks the scene framebuffer, which was bound just above and stays bound.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlRenderTargets::Destroy() {
    glDeleteFramebuffers(1, &sceneFramebuffer);
    glDeleteFramebuffers(1, &resolveFramebuffer);
    glDeleteRenderbuffers(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
    glDeleteRenderbuffers(1, &resolveColor);
    // GL skips name 0 on deletion, so the destructor may follow an explicit Destroy.
    sceneFramebuffer = resolveFramebuffer = sceneColor = sceneDepth = resolveColor = 0;
}

void GlRenderTargets::Resize(int w, int h) {
    // Clamped before comparing because Create stores clamped sizes: a second request for 0 × 0
    // becomes 1 × 1 again and rebuilds nothing.
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == width && h == height)
        return;
    Destroy();
    Create(w, h, samples);
}

void GlRenderTargets::BindScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
}

void GlRenderTargets::Present() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    // A blit that resolves samples cannot scale, so this one keeps the size and any fitting waits
    // for the copy to the window.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (presentWidth > 0 && presentHeight > 0 && (presentWidth != width || presentHeight != height)) {
        const ScreenFit fit = ScreenFit::Of(width, height, presentWidth, presentHeight);
        // A scissor box left on would cut both the clear, which paints the black bars, and the
        // blit.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitFramebuffer(0, 0, width, height, fit.x, fit.y, fit.x + fit.width, fit.y + fit.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    } else {
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
}

void GlRenderTargets::PresentIn(int drawableWidth, int drawableHeight) {
    // A zero in either direction makes Present copy at the frame's own size.
    presentWidth = std::max(0, drawableWidth);
    presentHeight = std::max(0, drawableHeight);
}

RgbaImage GlRenderTargets::ReadFrame() const {
    RgbaImage image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    // No padding between rows, as the row size computed below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    image.pixels.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL returns the bottom row first and the image starts at the top, so rows are copied in
    // reverse: with a height of 3, row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row),
            row, image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255; // a screenshot is opaque whatever alpha the widgets left behind
    return image;
}

} // namespace Engine
