#pragma once
// The member bodies of ShopItemScroller<T> (its contract is in ShopItemScroller.h). Include this file only
// where a scroller is explicitly instantiated for one item type, so the bodies are compiled once.

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/CoinWallet.h"
#include "game/shop/ShopItemScroller.h"

#include <cmath>
#include <string>

namespace MainGame::Shop {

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
    if (!currentItem)
        return;
    PlaceItemsAroundCurrent();
    StartRotateCurrentItem();
}

template <class T> void ShopItemScroller<T>::PlaceItemsAroundCurrent() {
    int current = -1;
    for (std::size_t k = 0; k < itemList.size(); ++k)
        if (itemList[k].Get() == currentItem.Get())
            current = static_cast<int>(k);
    if (current < 0)
        return;
    const Engine::Vector3 noMove(0.0f);
    if (scrollerStyle == ScrollerStyle::Circle)
        currentAngle = static_cast<float>(current) * itemAngleSpace;
    for (std::size_t k = 0; k < itemList.size(); ++k) {
        Item* item = itemList[k].Get();
        if (!item)
            continue;
        Engine::Transform& tf = item->GetTransform();
        if (scrollerStyle == ScrollerStyle::Circle) {
            MoveAndScaleCircleVer(tf, noMove, static_cast<int>(k));
        } else {
            tf.SetLocalPosition(
                LocalCenter() +
                Engine::Vector3(static_cast<float>(static_cast<int>(k) - current) * itemSpace, 0.0f, 0.0f));
            MoveAndScale(tf, noMove);
        }
    }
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

template <class T> void ShopItemScroller<T>::Show(Engine::Component* widget, bool visible) {
    if (widget)
        widget->GetGameObject().SetActive(visible);
}

template <class T>
void ShopItemScroller<T>::PlaySound(Framework::SoundEntry Framework::SoundManager::*entry) {
    if (auto* sounds = Framework::SoundManager::Instance())
        sounds->PlayOnce(sounds->*entry);
}

template <class T> int ShopItemScroller<T>::Balance() {
    const auto* wallet = Framework::CoinWallet::Instance();
    return wallet ? wallet->Balance() : 0;
}

} // namespace MainGame::Shop
