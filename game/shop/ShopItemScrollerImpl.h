/*
 * Builds a carousel from copies of the manager's items and lets a horizontal drag move it. Start
 * sets it up, Update turns pointer travel into steps, and letting go after a drag picks the
 * nearest item and starts a snap task. Placing, moving and snapping are left to one of two styles,
 * circle or line, which get the scroller itself as an argument. The current item, the last one and
 * the spin task are shared state: a drag stops the spin, and it starts again around the current
 * item. Listeners of OnStepped run last in Update, so they see the frame's drag and release
 * already applied.
 */
#pragma once
// The member bodies of ShopItemScroller<T> (its contract is in ShopItemScroller.h). Include this file only
// where a scroller is explicitly instantiated for one item type, so the bodies are compiled once.

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/shop/CircleCarousel.h"
#include "game/shop/LineCarousel.h"
#include "game/shop/ShopItemScroller.h"

#include <cmath>
#include <string>

namespace MainGame::Shop {

// Chosen afresh on each call; every value other than Circle gives the line style.
template <class T> const CarouselStyle<T>& ShopItemScroller<T>::Style() const {
    if (scrollerStyle == ScrollerStyle::Circle)
        return CircleCarousel<T>::Instance();
    return LineCarousel<T>::Instance();
}

template <class T> void ShopItemScroller<T>::Start() {
    Manager* manager = ShopItemManager();
    if (!manager) {
        Engine::Log::Error("The shop item scroller has no shop item manager.");
        return;
    }
    const auto items = manager->ShopItems();
    // A manager without a list is treated like one with an empty list.
    const int count = items ? static_cast<int>(items->size()) : 0;
    if (count == 0) {
        // Nothing to show: the carousel stays empty and ignores input.
        Engine::Log::Error("The shop item scroller has no shop items to show.");
        return;
    }

    // With 5 items a stored index of 7 becomes 4, which keeps the lookup in itemList below in
    // range. The clamp needs the count to be above zero, so it follows the check.
    const int index = Engine::Math::Clamp(manager->CurrentItemIndex(), 0, count - 1);
    Engine::Transform& self = GetTransform();
    // Overwrites the local point with its world position, so this must run once, before the copies
    // are placed with it.
    centerPoint = self.TransformPoint(centerPoint);
    const CarouselStyle<T>& style = Style();
    if (auto* camera = itemScrollerCamera.Get())
        camera->SetOrthographic(style.Orthographic());

    itemAngleSpace = ScrollerMath::TwoPi / static_cast<float>(count);
    // With 8 items the spacing is an eighth of a turn, and index 2 starts at a quarter turn.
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
        // The number is the item's place in the manager's list; ShopPanel hands it back to the
        // manager when the player selects.
        copy.SetItemSequenceNumber(i);
        itemList.emplace_back(&copy);
        Engine::Transform& tf = copy.GetTransform();
        tf.SetLocalScale(originalScale);
        tf.SetParent(&self, true);
        style.PlaceAtSetup(*this, tf, i, index);
        if (layer >= 0)
            copy.GetGameObject().SetLayer(layer);
    }

    // This is null when the chosen entry is missing; then nothing is set up as current and no spin
    // starts.
    currentItem = itemList[static_cast<std::size_t>(index)].Get();
    if (Item* item = currentItem.Get())
        style.SetUpCurrent(*this, item->GetTransform());
    // Null differs from a real item, so a panel comparing the two sets its buttons before any drag
    // has happened.
    lastCurrentItem = nullptr;
    StartRotateCurrentItem();
}

template <class T> void ShopItemScroller<T>::Update() {
    if (itemList.empty())
        return;
    // A press clears hasMoved before the release check, so a press and release within one frame
    // never snaps.
    DragStep();
    if (Engine::Input::PointerReleasedThisFrame() && hasMoved)
        Release();
    OnStepped.Raise();
}

template <class T> void ShopItemScroller<T>::OnEnable() {
    // Until Start has chosen an item there is nothing to lay out or spin.
    if (!currentItem)
        return;
    PlaceItemsAroundCurrent();
    StartRotateCurrentItem();
}

template <class T> void ShopItemScroller<T>::PlaceItemsAroundCurrent() {
    // A null current item would match a missing entry of the list; OnEnable rules that out before
    // calling.
    int current = -1;
    for (std::size_t k = 0; k < itemList.size(); ++k)
        if (itemList[k].Get() == currentItem.Get())
            current = static_cast<int>(k);
    if (current >= 0)
        Style().PlaceAround(*this, current);
}

template <class T> void ShopItemScroller<T>::DragStep() {
    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    if (Engine::Input::PointerPressedThisFrame()) {
        // The press only sets the anchor; travel is measured from the next frame on.
        startPos = Engine::Vector3(pointer, 0.0f);
        startTime = Engine::Time::GameTime();
        hasMoved = false;
        return;
    }
    if (!Engine::Input::PointerHeld())
        return;
    endPos = Engine::Vector3(pointer, 0.0f);
    endTime = Engine::Time::GameTime();
    // The anchor stays put below the threshold, so slow travel adds up: with a threshold of 10 and
    // 4 per frame, the third frame moves the carousel by 12.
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
    // The flag is false after the first step, so one drag starts the turn back to the original
    // rotation only once.
    if (isCurrentItemRotating)
        StopRotateCurrentItem(true);
    const Engine::Vector3 moveVector(
        ScrollerMath::DragMove(startPos.x, endPos.x, elapsed, scrollSpeedFactor, frameDuration), 0.0f, 0.0f);
    // A move of 5 along x lowers the angle by one item spacing, before wrapping.
    currentAngle = ScrollerMath::WrapOnce(currentAngle + moveVector.x * itemAngleSpace / -5.0f);
    const CarouselStyle<T>& style = Style();
    for (std::size_t k = 0; k < itemList.size(); ++k)
        if (Item* item = itemList[k].Get())
            style.Move(*this, item->GetTransform(), moveVector, static_cast<int>(k));
    // Moving the anchor keeps the next step from counting the same travel again.
    startPos = endPos;
    startTime = endTime;
}

template <class T> void ShopItemScroller<T>::Release() {
    // Must be saved before the nearest item replaces it: the panel and RestartSpinAfterSnap both
    // compare the two.
    lastCurrentItem = currentItem;
    const CarouselStyle<T>& style = Style();
    currentItem = style.Nearest(*this);
    StartTask(style.Snap(*this));
}

// A spin still running on the same item is left alone, so it does not jump.
template <class T> void ShopItemScroller<T>::RestartSpinAfterSnap() {
    if (currentItem != lastCurrentItem || !isCurrentItemRotating) {
        StopRotateCurrentItem(false);
        StartRotateCurrentItem();
    }
}

// The forwards from here to SnapAndRotateCircleVer name their style outright, whatever
// scrollerStyle says.
template <class T>
void ShopItemScroller<T>::MoveAndScale(Engine::Transform& tf, const Engine::Vector3& moveVector) {
    LineCarousel<T>::Instance().MoveAndScale(*this, tf, moveVector);
}

template <class T>
void ShopItemScroller<T>::MoveAndScaleCircleVer(Engine::Transform& tf, const Engine::Vector3& moveVector,
                                                int index) {
    CircleCarousel<T>::Instance().MoveAndScaleCircleVer(*this, tf, moveVector, index);
}

template <class T> typename ShopItemScroller<T>::Item* ShopItemScroller<T>::FindItemNearestToCenter() const {
    return LineCarousel<T>::Instance().FindItemNearestToCenter(*this);
}

template <class T>
typename ShopItemScroller<T>::Item* ShopItemScroller<T>::FindItemNearestToCenterCircleVer() const {
    return CircleCarousel<T>::Instance().FindItemNearestToCenterCircleVer(*this);
}

template <class T> Engine::Task ShopItemScroller<T>::SnapAndRotate(float snapDistance) {
    return LineCarousel<T>::Instance().SnapAndRotate(*this, snapDistance);
}

template <class T> Engine::Task ShopItemScroller<T>::SnapAndRotateCircleVer() {
    return CircleCarousel<T>::Instance().SnapAndRotateCircleVer(*this);
}

template <class T> void ShopItemScroller<T>::StartRotateCurrentItem() {
    // Ending the earlier spin first keeps two tasks from turning items at once.
    StopRotateCurrentItem(false);
    Item* item = currentItem.Get();
    if (!item)
        return;
    rotateTask = StartTask(CRRotateItem(item->GetTransform()));
    isCurrentItemRotating = true;
}

// The reset applies to the current item at the time of the call, so call this before currentItem
// changes.
template <class T> void ShopItemScroller<T>::StopRotateCurrentItem(bool resetRotation) {
    if (rotateTask)
        StopTask(rotateTask);
    isCurrentItemRotating = false;
    if (resetRotation)
        if (Item* item = currentItem.Get())
            StartTask(CRResetItemRotation(item->GetTransform()));
}

template <class T> Engine::Task ShopItemScroller<T>::CRRotateItem(Engine::Transform& itemTf) {
    // The task outlives the frame it started in, so it looks the transform up again after each
    // wait and ends once it is gone.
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
    // Only the y angle sets the duration: from 90 to 0 at a speed of 180 takes half a second. An
    // item already at its y angle skips the loop.
    const float rotateAngle = std::fabs(endRotation.y - startRotation.y);
    const float rotateTime = rotateAngle / resetRotateSpeed;
    while (timePast < rotateTime) {
        Engine::Transform* tf = target.Get();
        if (!tf)
            break;
        timePast += Engine::Time::DeltaTime();
        // The cap makes a long last frame land exactly on the end rotation.
        const float t = std::fmin(timePast / rotateTime, 1.0f);
        const Engine::Vector3 rotation = Engine::Math::Lerp(startRotation, endRotation, t);
        tf->SetEulerAngles(rotation);
        co_await Engine::NextFrame();
    }
}

// Takes a pointer to member, so callers name a sound without needing a live sound manager; without
// one nothing plays.
template <class T>
void ShopItemScroller<T>::PlaySound(Framework::SoundEntry Framework::SoundManager::*entry) {
    if (auto* sounds = Framework::SoundManager::Instance())
        sounds->PlayOnce(sounds->*entry);
}

} // namespace MainGame::Shop
