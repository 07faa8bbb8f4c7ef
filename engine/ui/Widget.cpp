#include "engine/ui/Widget.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <optional>

namespace Engine {

namespace {
std::vector<Widget*>& Registry() {
    static std::vector<Widget*> widgets;
    return widgets;
}
} // namespace

const std::vector<Widget*>& Widget::All() {
    return Registry();
}

void Widget::OnEnable() {
    // Keep the drawing order of creation, whatever order objects are shown and hidden in.
    auto& all = Registry();
    const auto at = std::lower_bound(all.begin(), all.end(), this, [](const Widget* a, const Widget* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    all.insert(at, this);
    ++anyPlaceChanges;
}
void Widget::OnDisable() {
    std::erase(Registry(), this);
}

float Widget::Scale() {
    return std::min(static_cast<float>(Screen::SafeWidth()) / 540.0f,
                    static_cast<float>(Screen::SafeHeight()) / 960.0f);
}

void Widget::SetAnchor(const Vector2& anchorFraction, const Vector2& offsetPixels) {
    anchor = anchorFraction;
    offset = offsetPixels;
    anchored = true;
    ++placeChanges;
    ++anyPlaceChanges;
}

void Widget::LayoutAll() {
    const std::uint32_t screen = Screen::Changes();
    // Most frames change nothing a layout reads: the screen, the widgets' placing and the transforms of
    // the widgets laid out (watched, see below) are as they were at the start of the last layout. Its own
    // moves count as changes, so the layout after one looks once more (a moved parent moves a child laid
    // out before it).
    struct Inputs {
        std::uint32_t screen, placing, transforms;
        bool operator==(const Inputs&) const = default;
    };
    static std::optional<Inputs> lastInputs;
    const Inputs inputs{screen, anyPlaceChanges, Transform::WatchedChanges()};
    if (lastInputs == inputs)
        return;
    lastInputs = inputs;
    const float scale = Scale();
    // Screen y runs up: the safe area starts above the bottom inset.
    const float left = static_cast<float>(Screen::SafeLeft()),
                bottom = static_cast<float>(Screen::SafeBottom());
    const float width = static_cast<float>(Screen::SafeWidth()),
                height = static_cast<float>(Screen::SafeHeight());
    for (Widget* widget : Registry()) {
        if (!widget->anchored && !widget->fillsScreen)
            continue;
        // Most frames move nothing: leave those transforms (and their children's world matrices) alone,
        // and do not even work out where they are when nothing moved them since the last layout, nor
        // where they go when the screen and their placing are the same.
        // A widget laid out before is laid out for its own transform: a copy starts without one.
        LaidOut& last = widget->laidOut;
        if (last.transform && last.version == last.transform->Version() && last.screen == screen &&
            last.placeChanges == widget->placeChanges)
            continue;
        Transform& transform = widget->GetTransform();
        const bool unmoved = last.transform == &transform && last.version == transform.Version();
        const Vector3 place =
            widget->fillsScreen
                ? Vector3(static_cast<float>(Screen::Width()) * 0.5f,
                          static_cast<float>(Screen::Height()) * 0.5f, 0.0f)
                : Vector3(left + widget->anchor.x * width + widget->offset.x * scale,
                          bottom + widget->anchor.y * height + widget->offset.y * scale, 0.0f);
        last.screen = screen;
        last.placeChanges = widget->placeChanges;
        if (unmoved && last.place == place)
            continue;
        if (transform.Position() != place)
            transform.SetPosition(place);
        transform.Watch();
        last.transform = &transform;
        last.version = transform.Version();
        last.place = place;
    }
}

Vector2 Widget::ScreenCenter() const {
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

Vector2 Widget::ScreenHalfSize() const {
    if (fillsScreen)
        return {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
    const Vector3 s = GetTransform().LossyScale();
    return size * 0.5f * Scale() * Vector2(s.x, s.y);
}

bool Widget::Contains(const Vector2& point) const {
    const Vector2 c = ScreenCenter(), h = ScreenHalfSize();
    return point.x >= c.x - h.x && point.x <= c.x + h.x && point.y >= c.y - h.y && point.y <= c.y + h.y;
}

} // namespace Engine
