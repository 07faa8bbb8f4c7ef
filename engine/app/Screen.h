#pragma once
// Screen: the size of the drawable window in pixels (a headless run keeps the default portrait size), and the
// safe area inside it: the part a phone's notch, rounded corners and home indicator leave clear. Anchored
// widgets keep to the safe area; backgrounds and the 3D view use the whole screen.

#include <algorithm>
#include <cstdint>

namespace Engine {

class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static void SetSize(int w, int h) {
        if (w != width || h != height)
            ++changes;
        width = w;
        height = h;
    }

    /// Pixels the safe area leaves at each edge (0 where nothing covers the screen).
    static int SafeLeft() { return safeLeft; }
    static int SafeRight() { return safeRight; }
    static int SafeTop() { return safeTop; }
    static int SafeBottom() { return safeBottom; }
    /// Insets in pixels; negative ones count as 0.
    static void SetSafeArea(int left, int top, int right, int bottom) {
        const int l = std::max(0, left), t = std::max(0, top), r = std::max(0, right),
                  b = std::max(0, bottom);
        if (l != safeLeft || t != safeTop || r != safeRight || b != safeBottom)
            ++changes;
        safeLeft = l;
        safeRight = r;
        safeTop = t;
        safeBottom = b;
    }
    /// The safe area's width and height in pixels (at least 1).
    static int SafeWidth() { return std::max(1, width - safeLeft - safeRight); }
    static int SafeHeight() { return std::max(1, height - safeTop - safeBottom); }
    /// Counts the changes of the size or the safe area, so that what is laid out for the screen can tell
    /// that it is still laid out for the same one.
    static std::uint32_t Changes() { return changes; }

private:
    static inline int width = 540;
    static inline int height = 960;
    static inline int safeLeft = 0, safeRight = 0, safeTop = 0, safeBottom = 0;
    static inline std::uint32_t changes = 0;
};

} // namespace Engine
