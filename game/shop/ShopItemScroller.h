#pragma once
// ShopItemScroller<T>: the shop carousel. It shows every offer of a shop item manager as a 3D model seen
// through a camera of its own, in a row (ScrollerStyle::Line) or on a horizontal ring
// (ScrollerStyle::Circle). The player swipes sideways to scroll; the offer nearest the centre grows (and, in
// the row, comes forward); on release the carousel snaps one offer exactly to the centre and it becomes the
// current item. The current item spins slowly about its own vertical axis; the screen shows the coin balance,
// the current item's price and one of the select, unlock and locked buttons.
//
// Contract:
// - Setup (Start) runs once, before the scroller's first frame: it copies every offer's template under the
//   scroller, on the layer named cameraCulingMaskName, and keeps those copies for as long as it exists.
//   The manager's stored choice picks the first current item (clamped into the list; the stored value is
//   not changed). Without a manager or without offers it writes one error line and stays empty and idle.
// - Update reads the primary pointer every frame the scroller is active, moves the items, picks the new
//   current item on release and refreshes the texts and buttons. While no scaled time passes (time scale 0)
//   a drag moves nothing; the finger's travel is kept and applied once time runs again.
// - Snap tasks are not tracked: a drag during a snap moves the items too, and a second release starts a
//   second snap beside the first. A ring's snap that one frame would carry past its target stops on it.
//   At most one spin task runs; the turn-back task is not tracked either.
// - All frame tasks belong to the scroller and end when its object is switched inactive (the shop screen
//   hidden); enabling it again restarts the spin of the current item.
// - UnlockItem and SelectItem are meant for the unlock and select buttons' OnClick.
// - The manager, the camera and the widgets are non-owning references authored by the scene builder; a
//   missing widget is skipped. The coin wallet and the sound manager are the framework's live instances.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CoinWallet.h"
#include "framework/SoundManager.h"
#include "game/shop/ScrollerStyle.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemManager.h"

#include <cmath>
#include <string>
#include <vector>

namespace MainGame::Shop::Base {

/// The number work of the carousel, shared by every instantiation.
namespace ScrollerMath {
inline constexpr float TwoPi = 2.0f * Engine::Math::Pi;
/// One wrap by 2π: above 2π loses 2π, below 0 gains 2π, anything else is kept.
float WrapOnce(float angle);
/// angle / space rounded to the nearest integer, halves to the even one (the ring step nearest the centre).
int NearestRingStep(float angle, float space);
/// The ring step nearest the centre mapped to an item: past the last item is item 0, below 0 the last.
int NearestRingIndex(float angle, float space, int count);
/// Where item `index` stands on the ring, relative to the centre, when the ring has turned by `angle`.
Engine::Vector3 RingOffset(int index, float space, float angle, float radius);
/// Horizontal move of one drag step from the finger's start x to its end x over `elapsed` scaled seconds:
/// the items follow the finger at the drag's speed. Callers must not call it with `elapsed` 0.
float DragMove(float startX, float endX, double elapsed, float speedFactor, float frameDuration);
} // namespace ScrollerMath

template <class T> class ShopItemScroller : public Engine::Component {
public:
    using Item = ShopItem<T>;
    using Manager = Base::ShopItemManager<T>;

    // Authored.
    /// The camera that shows the carousel; setup makes it orthographic for Line, perspective for Circle.
    Engine::Ref<Engine::Camera> itemScrollerCamera;
    /// Name of the layer every displayed item is put on; the carousel camera's culling mask shows it.
    std::string cameraCulingMaskName;
    /// Scale factor of an item away from the centre.
    float minScale = 1.0f;
    /// Scale factor of the item at the centre.
    float maxScale = 1.5f;
    /// Line: distance between neighbouring items along local x.
    float itemSpace = 3.0f;
    /// Line: how far the centred item comes forward along local +z.
    float moveForwardAmount = 2.0f;
    /// Horizontal pointer travel, in screen pixels, that a drag step needs before it moves the carousel.
    float swipeThresholdX = 5.0f;
    /// Spin of the current item, degrees per second.
    float rotateSpeed = 30.0f;
    /// Line: duration of the snap slide; Circle: time constant of the snap approach (seconds).
    float snapTime = 0.3f;
    /// Degrees per second when an item is turned back.
    float resetRotateSpeed = 180.0f;
    /// Circle: radius of the ring.
    float itemScrollerRadius = 100.0f;
    /// Drag speed factor, authored within 0.1 to 1.
    float scrollSpeedFactor = 0.25f;
    ScrollerStyle scrollerStyle = ScrollerStyle::Line;
    /// The carousel's centre: authored in the scroller's local space, a world position after setup.
    Engine::Vector3 centerPoint{0.0f};
    /// Base scale of every displayed item.
    Engine::Vector3 originalScale{1.0f};
    /// Euler degrees every displayed item is created with and turned back to.
    Engine::Vector3 originalRotation{0.0f};
    Engine::Ref<Engine::Text> totalCoins;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Image> priceImg;
    Engine::Ref<Engine::Button> selectButon;
    Engine::Ref<Engine::Button> unlockButton;
    Engine::Ref<Engine::Button> lockButton;

    /// The manager whose offers the carousel shows.
    virtual Manager* ShopItemManager() const = 0;
    /// Setup: lays the copies out around the stored choice and starts the spin.
    void Start() override;
    /// Drag, release and the refresh of texts and buttons.
    void Update() override;
    /// From the second enabling on (after setup), restarts the spin of the current item.
    void OnEnable() override;

    /// Line: moves one item by moveVector and scales it by its distance from the centre.
    void MoveAndScale(Engine::Transform& tf, const Engine::Vector3& moveVector);
    /// Circle: puts item `index` on the ring at the current turn and scales it by its angle from the front;
    /// moveVector is not used.
    void MoveAndScaleCircleVer(Engine::Transform& tf, const Engine::Vector3& moveVector, int index);
    /// Line: the item whose world position is nearest the centre; the earlier one on a tie. Null when empty.
    Item* FindItemNearestToCenter() const;
    /// Circle: the item at the ring step nearest the centre.
    Item* FindItemNearestToCenterCircleVer() const;
    /// Line: slides the row by snapDistance in about snapTime, with the tick sound, then restarts the spin.
    Engine::Task SnapAndRotate(float snapDistance);
    /// Circle: turns the ring to the nearest step, with the tick sound, then restarts the spin.
    Engine::Task SnapAndRotateCircleVer();

    /// Stops any spin and spins the current item.
    void StartRotateCurrentItem();
    /// Stops the spin; with resetRotation the current item also turns back to originalRotation.
    void StopRotateCurrentItem(bool resetRotation);
    /// Turns itemTf about its own y axis by rotateSpeed degrees per second, forever.
    Engine::Task CRRotateItem(Engine::Transform& itemTf);
    /// Turns itemTf back to originalRotation at resetRotateSpeed (timed by the y angle alone).
    Engine::Task CRResetItemRotation(Engine::Transform& itemTf);
    /// Pays for the current item; on success swaps unlock for select and plays the unlock sound.
    void UnlockItem();
    /// Stores the current item as the player's choice (the next board uses its purchase object).
    void SelectItem();

    // Run-time state, read-only.
    const std::vector<Engine::Ref<Item>>& ItemList() const { return itemList; }
    Item* CurrentItem() const { return currentItem.Get(); }
    Item* LastCurrentItem() const { return lastCurrentItem.Get(); }
    float ItemAngleSpace() const { return itemAngleSpace; }
    float CurrentAngle() const { return currentAngle; }
    bool IsCurrentItemRotating() const { return isCurrentItemRotating; }
    bool HasMoved() const { return hasMoved; }
    /// centerPoint in the scroller's local space, with the scroller's transform now.
    Engine::Vector3 LocalCenter() const { return GetTransform().InverseTransformPoint(centerPoint); }

protected:
    ShopItemScroller() = default;
    ShopItemScroller(const ShopItemScroller&) = default;

private:
    void DragStep();
    void Release();
    void RefreshTextsAndButtons();
    static void Show(Engine::Component* widget, bool visible) {
        if (widget)
            widget->GetGameObject().SetActive(visible);
    }
    static void PlaySound(Framework::SoundEntry Framework::SoundManager::*entry) {
        if (auto* sounds = Framework::SoundManager::Instance())
            sounds->PlayOnce(sounds->*entry);
    }
    static int Balance() {
        const auto* wallet = Framework::CoinWallet::Instance();
        return wallet ? wallet->Balance() : 0;
    }

    std::vector<Engine::Ref<Item>> itemList;
    Engine::Ref<Item> currentItem;
    Engine::Ref<Item> lastCurrentItem;
    Engine::TaskHandle rotateTask;
    Engine::Vector3 startPos{0.0f};
    Engine::Vector3 endPos{0.0f};
    double startTime = 0.0;
    double endTime = 0.0;
    float itemAngleSpace = 1.0f;
    float currentAngle = 0.0f;
    bool isCurrentItemRotating = false;
    bool hasMoved = false;
};

template <class T> void ShopItemScroller<T>::Start() {
    Manager* manager = ShopItemManager();
    if (!manager) {
        Engine::Log::Error("The shop item scroller has no shop item manager.");
        return;
    }
    const auto items = manager->ShopItems();
    const int count = items ? static_cast<int>(items->size()) : 0;
    if (count == 0) {
        // Nothing to show: the carousel stays empty and ignores input.
        Engine::Log::Error("The shop item scroller has no shop items to show.");
        return;
    }

    const int index = Engine::Math::Clamp(manager->CurrentItemIndex(), 0, count - 1);
    Engine::Transform& self = GetTransform();
    centerPoint = self.TransformPoint(centerPoint);
    if (auto* camera = itemScrollerCamera.Get())
        camera->SetOrthographic(scrollerStyle == ScrollerStyle::Line);

    itemAngleSpace = ScrollerMath::TwoPi / static_cast<float>(count);
    currentAngle = static_cast<float>(index) * itemAngleSpace;

    const int layer = Engine::LayerMask::NameToLayer(cameraCulingMaskName);
    if (layer < 0)
        Engine::Log::Warning("The shop item layer '" + cameraCulingMaskName + "' is not defined.");
    const Engine::Quaternion rotation = Engine::Math::Euler(originalRotation);
    Engine::Scene& scene = *GetGameObject().GetScene();
    for (int i = 0; i < count; ++i) {
        const Item* source = (*items)[static_cast<std::size_t>(i)].Get();
        if (!source) {
            // A missing entry keeps its place in the list, so indices still match the manager's.
            itemList.emplace_back(nullptr);
            continue;
        }
        Item& copy = scene.Instantiate(*source, centerPoint, rotation);
        copy.SetItemSequenceNumber(i);
        itemList.emplace_back(&copy);
        Engine::Transform& tf = copy.GetTransform();
        tf.SetLocalScale(originalScale);
        tf.SetParent(&self, true);
        if (scrollerStyle == ScrollerStyle::Circle)
            tf.SetLocalPosition(LocalCenter() + ScrollerMath::RingOffset(i, itemAngleSpace, currentAngle,
                                                                         itemScrollerRadius));
        else
            tf.SetLocalPosition(tf.LocalPosition() +
                                Engine::Vector3(static_cast<float>(i - index) * itemSpace, 0.0f, 0.0f));
        if (layer >= 0)
            copy.GetGameObject().SetLayer(layer);
    }

    currentItem = itemList[static_cast<std::size_t>(index)].Get();
    if (Item* item = currentItem.Get()) {
        Engine::Transform& tf = item->GetTransform();
        tf.SetLocalScale(maxScale * originalScale);
        if (scrollerStyle == ScrollerStyle::Line)
            tf.SetLocalPosition(tf.LocalPosition() + Engine::Vector3(0.0f, 0.0f, moveForwardAmount));
    }
    lastCurrentItem = nullptr;
    StartRotateCurrentItem();
}

template <class T> void ShopItemScroller<T>::Update() {
    if (itemList.empty())
        return;
    DragStep();
    if (Engine::Input::PointerReleasedThisFrame() && hasMoved)
        Release();
    RefreshTextsAndButtons();
}

template <class T> void ShopItemScroller<T>::OnEnable() {
    if (currentItem)
        StartRotateCurrentItem();
}

template <class T> void ShopItemScroller<T>::DragStep() {
    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    if (Engine::Input::PointerPressedThisFrame()) {
        startPos = Engine::Vector3(pointer, 0.0f);
        startTime = Engine::Time::GameTime();
        hasMoved = false;
        return;
    }
    if (!Engine::Input::PointerHeld())
        return;
    endPos = Engine::Vector3(pointer, 0.0f);
    endTime = Engine::Time::GameTime();
    const float dx = std::fabs(startPos.x - endPos.x);
    if (dx < swipeThresholdX)
        return;
    // With no scaled time since the last step the speed has no divisor: the step waits, like a step below
    // the threshold, and the travel counts once time runs again.
    const double elapsed = endTime - startTime;
    const float frameDuration = Engine::Time::DeltaTime();
    if (elapsed <= 0.0 || frameDuration <= 0.0f)
        return;

    hasMoved = true;
    if (isCurrentItemRotating)
        StopRotateCurrentItem(true);
    const Engine::Vector3 moveVector(
        ScrollerMath::DragMove(startPos.x, endPos.x, elapsed, scrollSpeedFactor, frameDuration), 0.0f, 0.0f);
    currentAngle = ScrollerMath::WrapOnce(currentAngle + moveVector.x * itemAngleSpace / -5.0f);
    for (std::size_t k = 0; k < itemList.size(); ++k) {
        Item* item = itemList[k].Get();
        if (!item)
            continue;
        if (scrollerStyle == ScrollerStyle::Circle)
            MoveAndScaleCircleVer(item->GetTransform(), moveVector, static_cast<int>(k));
        else
            MoveAndScale(item->GetTransform(), moveVector);
    }
    startPos = endPos;
    startTime = endTime;
}

template <class T> void ShopItemScroller<T>::Release() {
    lastCurrentItem = currentItem;
    if (scrollerStyle == ScrollerStyle::Circle) {
        currentItem = FindItemNearestToCenterCircleVer();
        StartTask(SnapAndRotateCircleVer());
        return;
    }
    currentItem = FindItemNearestToCenter();
    const float snapDistance =
        currentItem ? LocalCenter().x - currentItem->GetTransform().LocalPosition().x : 0.0f;
    StartTask(SnapAndRotate(snapDistance));
}

template <class T>
void ShopItemScroller<T>::MoveAndScale(Engine::Transform& tf, const Engine::Vector3& moveVector) {
    const Engine::Vector3 center = LocalCenter();
    Engine::Vector3 position = tf.LocalPosition() + moveVector;
    const float d = std::fabs(position.x - center.x);
    const float half = itemSpace * 0.5f;
    if (d < half) {
        const float t = 1.0f - d / half;
        tf.SetLocalScale(Engine::Math::Lerp(minScale, maxScale, t) * originalScale);
        position.z = center.z + Engine::Math::Lerp(0.0f, moveForwardAmount, t);
    } else {
        tf.SetLocalScale(minScale * originalScale);
        position.z = center.z;
    }
    tf.SetLocalPosition(position);
}

template <class T>
void ShopItemScroller<T>::MoveAndScaleCircleVer(Engine::Transform& tf, const Engine::Vector3& moveVector,
                                                int index) {
    (void)moveVector;
    const Engine::Vector3 offset =
        ScrollerMath::RingOffset(index, itemAngleSpace, currentAngle, itemScrollerRadius);
    tf.SetLocalPosition(LocalCenter() + offset);
    const float a = std::fabs(Engine::Math::Angle(Engine::Vector3(0.0f, 0.0f, -1.0f), offset) * 0.017453292f);
    const float half = itemAngleSpace * 0.5f;
    if (a < half)
        tf.SetLocalScale(Engine::Math::Lerp(minScale, maxScale, 1.0f - a / half) * originalScale);
    else
        tf.SetLocalScale(minScale * originalScale);
}

template <class T> typename ShopItemScroller<T>::Item* ShopItemScroller<T>::FindItemNearestToCenter() const {
    Item* best = nullptr;
    float bestDistance = -1.0f;
    for (const auto& entry : itemList) {
        Item* item = entry.Get();
        if (!item)
            continue;
        const float distance = Engine::Math::Distance(item->GetTransform().Position(), centerPoint);
        if (bestDistance < 0.0f || distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

template <class T>
typename ShopItemScroller<T>::Item* ShopItemScroller<T>::FindItemNearestToCenterCircleVer() const {
    const int k =
        ScrollerMath::NearestRingIndex(currentAngle, itemAngleSpace, static_cast<int>(itemList.size()));
    return k >= 0 ? itemList[static_cast<std::size_t>(k)].Get() : nullptr;
}

template <class T> Engine::Task ShopItemScroller<T>::SnapAndRotate(float snapDistance) {
    const float snapDistanceAbs = std::fabs(snapDistance);
    const float snapSpeed = snapDistanceAbs / snapTime;
    const float sign = snapDistance < 0.0f ? -1.0f : 1.0f;
    float movedDistance = 0.0f;
    PlaySound(&Framework::SoundManager::tick);
    while (std::fabs(movedDistance) < snapDistanceAbs) {
        float d = sign * snapSpeed * Engine::Time::DeltaTime();
        const float remainedDistance = std::fabs(snapDistanceAbs - std::fabs(movedDistance));
        d = Engine::Math::Clamp(d, -remainedDistance, remainedDistance);
        const Engine::Vector3 moveVector(d, 0.0f, 0.0f);
        for (const auto& entry : itemList)
            if (Item* item = entry.Get())
                MoveAndScale(item->GetTransform(), moveVector);
        movedDistance += d;
        co_await Engine::NextFrame();
    }
    if (currentItem != lastCurrentItem || !isCurrentItemRotating) {
        StopRotateCurrentItem(false);
        StartRotateCurrentItem();
    }
}

template <class T> Engine::Task ShopItemScroller<T>::SnapAndRotateCircleVer() {
    const float nextAngle =
        static_cast<float>(ScrollerMath::NearestRingStep(currentAngle, itemAngleSpace)) * itemAngleSpace;
    PlaySound(&Framework::SoundManager::tick);
    while (std::fabs(currentAngle - nextAngle) > 0.01f) {
        const float remaining = nextAngle - currentAngle;
        const float step = Engine::Time::DeltaTime() * (remaining / snapTime * 10.0f);
        Engine::Vector3 moveVector(step, 0.0f, 0.0f);
        if (std::fabs(step * itemAngleSpace) >= std::fabs(remaining)) {
            // A long frame (or a ring of few items) would carry the ring past its target, and past 2π the
            // wrap would send it chasing the target round and round for ever: it stops on the target.
            moveVector.x = remaining / itemAngleSpace;
            currentAngle = nextAngle;
        } else {
            currentAngle = ScrollerMath::WrapOnce(currentAngle + step * itemAngleSpace);
        }
        for (std::size_t k = 0; k < itemList.size(); ++k)
            if (Item* item = itemList[k].Get())
                MoveAndScaleCircleVer(item->GetTransform(), moveVector, static_cast<int>(k));
        co_await Engine::NextFrame();
    }
    if (currentItem != lastCurrentItem || !isCurrentItemRotating) {
        StopRotateCurrentItem(false);
        StartRotateCurrentItem();
    }
}

template <class T> void ShopItemScroller<T>::StartRotateCurrentItem() {
    StopRotateCurrentItem(false);
    Item* item = currentItem.Get();
    if (!item)
        return;
    rotateTask = StartTask(CRRotateItem(item->GetTransform()));
    isCurrentItemRotating = true;
}

template <class T> void ShopItemScroller<T>::StopRotateCurrentItem(bool resetRotation) {
    if (rotateTask)
        StopTask(rotateTask);
    isCurrentItemRotating = false;
    if (resetRotation)
        if (Item* item = currentItem.Get())
            StartTask(CRResetItemRotation(item->GetTransform()));
}

template <class T> Engine::Task ShopItemScroller<T>::CRRotateItem(Engine::Transform& itemTf) {
    const Engine::Ref<Engine::Transform> target(itemTf);
    while (Engine::Transform* tf = target.Get()) {
        tf->Rotate(Engine::Vector3(0.0f, rotateSpeed * Engine::Time::DeltaTime(), 0.0f));
        co_await Engine::NextFrame();
    }
}

template <class T> Engine::Task ShopItemScroller<T>::CRResetItemRotation(Engine::Transform& itemTf) {
    const Engine::Ref<Engine::Transform> target(itemTf);
    const Engine::Vector3 startRotation = itemTf.EulerAngles();
    const Engine::Vector3 endRotation = originalRotation;
    float timePast = 0.0f;
    const float rotateAngle = std::fabs(endRotation.y - startRotation.y);
    const float rotateTime = rotateAngle / resetRotateSpeed;
    while (timePast < rotateTime) {
        Engine::Transform* tf = target.Get();
        if (!tf)
            break;
        timePast += Engine::Time::DeltaTime();
        const float t = std::fmin(timePast / rotateTime, 1.0f);
        const Engine::Vector3 rotation = Engine::Math::Lerp(startRotation, endRotation, t);
        tf->SetEulerAngles(rotation);
        co_await Engine::NextFrame();
    }
}

template <class T> void ShopItemScroller<T>::UnlockItem() {
    Item* item = currentItem.Get();
    if (!item || !item->Unlock())
        return;
    Show(unlockButton.Get(), false);
    Show(selectButon.Get(), true);
    PlaySound(&Framework::SoundManager::unlock);
}

template <class T> void ShopItemScroller<T>::SelectItem() {
    Manager* manager = ShopItemManager();
    Item* item = currentItem.Get();
    if (manager && item)
        manager->SetCurrentItemIndex(item->ItemSequenceNumber());
}

template <class T> void ShopItemScroller<T>::RefreshTextsAndButtons() {
    const int balance = Balance();
    if (auto* text = totalCoins.Get())
        text->SetText(std::to_string(balance));
    Item* item = currentItem.Get();
    if (!item)
        return;
    if (item->IsFree()) {
        Show(priceText.Get(), false);
        Show(priceImg.Get(), false);
    } else {
        if (auto* text = priceText.Get()) {
            text->SetText(std::to_string(item->Price()));
            Show(text, true);
        }
        Show(priceImg.Get(), true);
    }
    if (currentItem == lastCurrentItem)
        return;
    if (item->IsUnlocked()) {
        Show(unlockButton.Get(), false);
        Show(lockButton.Get(), false);
        Show(selectButon.Get(), true);
    } else {
        Show(selectButon.Get(), false);
        const bool affordable = balance >= item->Price();
        Show(unlockButton.Get(), affordable);
        Show(lockButton.Get(), !affordable);
    }
}

} // namespace MainGame::Shop::Base
