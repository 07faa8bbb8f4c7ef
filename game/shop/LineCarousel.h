#pragma once
// LineCarousel<T>: the carousel as a row along its local x, seen through an orthographic camera
// (ScrollerStyle::Line). Items stand itemSpace apart; within half a space of the centre an item grows from
// minScale to maxScale and comes forward by up to moveForwardAmount. A release slides the whole row at a
// constant speed so that the nearest item reaches the centre in about snapTime, with the tick sound.
//
// Included where a scroller is instantiated (ShopItemScrollerImpl.h); the CarouselStyle contract holds.

#include "engine/core/Time.h"
#include "framework/SoundManager.h"
#include "game/shop/CarouselStyle.h"
#include "game/shop/ShopItemScroller.h"

#include <cmath>

namespace MainGame::Shop {

template <class T> class LineCarousel final : public CarouselStyle<T> {
public:
    using typename CarouselStyle<T>::Scroller;
    using typename CarouselStyle<T>::Item;

    /// The one instance every scroller of this item type shares (a style holds no state).
    static const LineCarousel& Instance() {
        static const LineCarousel style;
        return style;
    }

    bool Orthographic() const override { return true; }

    void PlaceAtSetup(Scroller& s, Engine::Transform& tf, int index, int current) const override {
        tf.SetLocalPosition(tf.LocalPosition() +
                            Engine::Vector3(static_cast<float>(index - current) * s.itemSpace, 0.0f, 0.0f));
    }

    void SetUpCurrent(Scroller& s, Engine::Transform& tf) const override {
        tf.SetLocalScale(s.maxScale * s.originalScale);
        tf.SetLocalPosition(tf.LocalPosition() + Engine::Vector3(0.0f, 0.0f, s.moveForwardAmount));
    }

    void PlaceAround(Scroller& s, int current) const override {
        const Engine::Vector3 noMove(0.0f);
        for (std::size_t k = 0; k < s.itemList.size(); ++k) {
            Item* item = s.itemList[k].Get();
            if (!item)
                continue;
            Engine::Transform& tf = item->GetTransform();
            tf.SetLocalPosition(
                s.LocalCenter() +
                Engine::Vector3(static_cast<float>(static_cast<int>(k) - current) * s.itemSpace, 0.0f, 0.0f));
            MoveAndScale(s, tf, noMove);
        }
    }

    void Move(Scroller& s, Engine::Transform& tf, const Engine::Vector3& moveVector, int) const override {
        MoveAndScale(s, tf, moveVector);
    }

    Item* Nearest(const Scroller& s) const override { return FindItemNearestToCenter(s); }

    Engine::Task Snap(Scroller& s) const override {
        const Item* current = s.currentItem.Get();
        const float snapDistance =
            current ? s.LocalCenter().x - current->GetTransform().LocalPosition().x : 0.0f;
        return SnapAndRotate(s, snapDistance);
    }

    /// Moves one item by moveVector and scales it (and brings it forward) by its distance from the centre.
    void MoveAndScale(Scroller& s, Engine::Transform& tf, const Engine::Vector3& moveVector) const {
        const Engine::Vector3 center = s.LocalCenter();
        Engine::Vector3 position = tf.LocalPosition() + moveVector;
        const float d = std::fabs(position.x - center.x);
        const float half = s.itemSpace * 0.5f;
        if (d < half) {
            const float t = 1.0f - d / half;
            tf.SetLocalScale(Engine::Math::Lerp(s.minScale, s.maxScale, t) * s.originalScale);
            position.z = center.z + Engine::Math::Lerp(0.0f, s.moveForwardAmount, t);
        } else {
            tf.SetLocalScale(s.minScale * s.originalScale);
            position.z = center.z;
        }
        tf.SetLocalPosition(position);
    }

    /// The item whose world position is nearest the centre; the earlier one on a tie. Null when empty.
    Item* FindItemNearestToCenter(const Scroller& s) const {
        Item* best = nullptr;
        float bestDistance = -1.0f;
        for (const auto& entry : s.itemList) {
            Item* item = entry.Get();
            if (!item)
                continue;
            const float distance = Engine::Math::Distance(item->GetTransform().Position(), s.centerPoint);
            if (bestDistance < 0.0f || distance < bestDistance) {
                best = item;
                bestDistance = distance;
            }
        }
        return best;
    }

    /// Slides the row by snapDistance in about snapTime, with the tick sound, then restarts the spin.
    Engine::Task SnapAndRotate(Scroller& s, float snapDistance) const {
        const float snapDistanceAbs = std::fabs(snapDistance);
        const float snapSpeed = snapDistanceAbs / s.snapTime;
        const float sign = snapDistance < 0.0f ? -1.0f : 1.0f;
        float movedDistance = 0.0f;
        Scroller::PlaySound(&Framework::SoundManager::tick);
        while (std::fabs(movedDistance) < snapDistanceAbs) {
            float d = sign * snapSpeed * Engine::Time::DeltaTime();
            const float remainedDistance = std::fabs(snapDistanceAbs - std::fabs(movedDistance));
            d = Engine::Math::Clamp(d, -remainedDistance, remainedDistance);
            const Engine::Vector3 moveVector(d, 0.0f, 0.0f);
            for (const auto& entry : s.itemList)
                if (Item* item = entry.Get())
                    MoveAndScale(s, item->GetTransform(), moveVector);
            movedDistance += d;
            co_await Engine::NextFrame();
        }
        s.RestartSpinAfterSnap();
    }
};

} // namespace MainGame::Shop
