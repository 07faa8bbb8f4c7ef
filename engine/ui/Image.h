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
    /// A ring's stroke in reference pixels (scaled like the size); 0, the default, is a fifth of its radius.
    float LineWidth() const { return lineWidth; }
    void SetLineWidth(float referencePixels) { lineWidth = referencePixels; }

private:
    ImageShape shape = ImageShape::Rectangle;
    float lineWidth = 0.0f;
};

} // namespace Engine
