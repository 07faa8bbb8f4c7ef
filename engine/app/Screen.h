#pragma once
// Screen: the size of the drawable window in pixels (a headless run keeps the default portrait size).

namespace Engine {

class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }

private:
    static inline int width = 540;
    static inline int height = 960;
};

} // namespace Engine
