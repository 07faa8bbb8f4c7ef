#include "engine/ui/AlertDialog.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
Ref<AlertDialog> openDialog;

Text& AddText(Scene& scene, Transform& parent, const std::string& name, const std::string& value, float size,
              float offsetY, bool bold) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    Text& text = object.AddComponent<Text>();
    text.SetText(value);
    text.SetFontSize(size);
    text.SetBold(bold);
    text.SetRichText(false);
    text.SetSize({380.0f, size * 1.6f});
    text.SetAnchor({0.5f, 0.5f}, {0.0f, offsetY});
    return text;
}
} // namespace

AlertDialog* AlertDialog::Open() {
    return openDialog.Get();
}

AlertDialog* AlertDialog::Show(const std::string& title, const std::string& message,
                               const std::string& firstButton, const std::string& secondButton) {
    Scene* scene = Scene::Current();
    if (!scene || !scene->IsActivated() || Open())
        return nullptr;

    GameObject& root = scene->CreateGameObject("AlertDialog");
    // The dim backdrop covers the screen and swallows the pointer.
    Image& backdrop = root.AddComponent<Image>();
    backdrop.SetColor(Color(0.0f, 0.0f, 0.0f, 0.55f));
    backdrop.SetFillsScreen(true);
    backdrop.SetRaycastTarget(true);
    AlertDialog& dialog = root.AddComponent<AlertDialog>();
    dialog.title = title;
    dialog.message = message;

    GameObject& panelObject = scene->CreateGameObject("Panel", &root.GetTransform());
    Image& panel = panelObject.AddComponent<Image>();
    panel.SetShape(ImageShape::Panel);
    // Dark like the game's other panels, with light text, so the prompt reads as part of the same screens.
    panel.SetColor(Color::FromHex(0x1d2b3a, 0.96f));
    panel.SetSize({420.0f, 270.0f});
    panel.SetAnchor({0.5f, 0.5f});
    panel.SetRaycastTarget(true);

    Transform& panelTransform = panelObject.GetTransform();
    AddText(*scene, panelTransform, "Title", title, 30.0f, 85.0f, true).SetColor(Color::White());
    AddText(*scene, panelTransform, "Message", message, 22.0f, 28.0f, false)
        .SetColor(Color::FromHex(0xc3ccd6));

    const std::string* labels[2] = {&firstButton, &secondButton};
    Ref<Button>* slots[2] = {&dialog.first, &dialog.second};
    for (int i = 0; i < 2; ++i) {
        GameObject& buttonObject =
            scene->CreateGameObject(i == 0 ? "FirstButton" : "SecondButton", &panelTransform);
        Button& button = buttonObject.AddComponent<Button>();
        button.SetLabel(*labels[i]);
        button.SetFontSize(26.0f);
        // A thumb's target: 76 reference pixels are 45 CSS pixels on a phone 320 CSS pixels wide, the
        // narrowest the game lays out for, and more on anything larger.
        button.SetSize({170.0f, ButtonHeight});
        button.SetColor(i == 0 ? Color::FromHex(0x3a7bd5) : Color::FromHex(0x6f7d8c));
        // First button on the left, second on the right, as the platform's alerts order them.
        button.SetAnchor({0.5f, 0.5f}, {i == 0 ? -95.0f : 95.0f, -78.0f});
        AlertDialog* owner = &dialog;
        button.OnClick.Add(Handler<>([owner, i] { owner->Press(i); }));
        *slots[i] = &button;
    }
    // Place the widgets now so the buttons can be found where they will be drawn.
    Widget::LayoutAll();
    openDialog = &dialog;
    Time::Hold(TimeHold::Dialog);
    return &dialog;
}

void AlertDialog::Press(int index) {
    if (completed || (index != 0 && index != 1))
        return;
    completed = true;
    if (openDialog.Get() == this)
        openDialog = nullptr;
    Time::Release(TimeHold::Dialog);
    Destroy(GetGameObject());
    OnCompleted.Raise(index);
}

void AlertDialog::OnDestroy() {
    if (openDialog.Get() == this) {
        openDialog = nullptr;
        Time::Release(TimeHold::Dialog);
    }
}

} // namespace Engine
