#pragma once
// Text: a line of overlay text. With rich text on (the default) the markup of TextMarkup is rendered.

#include "engine/ui/Widget.h"

#include <string>

namespace Engine {

enum class TextAlignment { Left, Center, Right };

class Text : public Widget {
    ENGINE_COMPONENT(Text)
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float referencePixels) { fontSize = referencePixels; }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }
    bool RichText() const { return richText; }
    void SetRichText(bool value) { richText = value; }
    bool Bold() const { return bold; }
    void SetBold(bool value) { bold = value; }

private:
    std::string text;
    float fontSize = 28.0f;
    TextAlignment alignment = TextAlignment::Center;
    bool richText = true;
    bool bold = false;
};

} // namespace Engine
