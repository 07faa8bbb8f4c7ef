#pragma once
// Image: a tinted picture on the overlay. Pictures are drawn shapes (the game ships no bitmaps).

#include "engine/ui/Widget.h"

namespace Engine {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring, Coin, Arrow, Panel };

class Image : public Widget {
    ENGINE_COMPONENT(Image)
public:
    ImageShape Shape() const { return shape; }
    void SetShape(ImageShape value) { shape = value; }

private:
    ImageShape shape = ImageShape::Rectangle;
};

} // namespace Engine
