/*
 * Shows a temporary banner with a heading and a reason when the preference store fails to save.
 * Build creates the objects hidden; Update then decides each frame whether the banner should be up
 * and switches it. Which store was announced and the end time are static, so a rebuilt notice
 * carries on from them with new objects.
 */
#include "framework/menu/SaveFailureNotice.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"

namespace Framework {

SaveFailureNotice& SaveFailureNotice::Build(Engine::Scene& scene) {
    Engine::GameObject& root = scene.CreateGameObject("SaveFailureNotice");
    SaveFailureNotice& notice = root.AddComponent<SaveFailureNotice>();
    // The component sits on the root, not on the banner, so that switching the banner off does not
    // stop Update.
    Engine::GameObject& banner = scene.CreateGameObject("Banner", &root.GetTransform());
    notice.banner = &banner;

    // At the bottom, below the board and the title screen's panel, where it hides nothing the player needs.
    const Engine::Vector2 anchor{0.5f, 0.0f};
    Engine::Image& panel = banner.AddComponent<Engine::Image>();
    panel.SetShape(Engine::ImageShape::Panel);
    panel.SetColor(Engine::Color::FromHex(0xb3261e, 0.94f));
    panel.SetSize({500.0f, 96.0f});
    panel.SetAnchor(anchor, {0.0f, 75.0f});

    Engine::Text& heading =
        scene.CreateGameObject("Message", &banner.GetTransform()).AddComponent<Engine::Text>();
    heading.SetText(Message);
    heading.SetFontSize(30.0f);
    heading.SetBold(true);
    heading.SetSize({480.0f, 45.0f});
    heading.SetAnchor(anchor, {0.0f, 93.0f});

    Engine::Text& why = scene.CreateGameObject("Reason", &banner.GetTransform()).AddComponent<Engine::Text>();
    why.SetFontSize(20.0f);
    why.SetRichText(false); // a path or a system message, shown as it is
    why.SetSize({480.0f, 30.0f});
    why.SetAnchor(anchor, {0.0f, 53.0f});
    notice.reason = &why;

    banner.SetActive(false);
    return notice;
}

bool SaveFailureNotice::Showing() const {
    const Engine::GameObject* object = banner.Get();
    return object && object->ActiveSelf();
}

void SaveFailureNotice::Update() {
    // Nearly every frame: the store saves, and the banner is down.
    const bool failing = Engine::Preferences::SaveFailing();
    if (!failing && !Showing())
        return;
    const double now = Engine::Time::UnscaledTime();
    // The first failure of a store starts the clock: at 20 s, showUntil becomes 28. Later failures
    // of that store leave it alone, so they do not prolong the banner.
    if (failing && shownForStore != Engine::Preferences::OpenCount()) {
        shownForStore = Engine::Preferences::OpenCount();
        showUntil = now + ShowSeconds;
    }
    // The banner keeps its full time even if saving recovers; opening another store ends it,
    // unless that one fails too.
    const bool show = shownForStore == Engine::Preferences::OpenCount() && now < showUntil;
    Engine::GameObject* object = banner.Get();
    if (!object || object->ActiveSelf() == show)
        return;
    // The reason is read only as the banner goes up, so the text does not change while it is
    // shown.
    if (show)
        if (Engine::Text* text = reason.Get())
            text->SetText(Engine::Preferences::SaveError());
    object->SetActive(show);
}

} // namespace Framework
