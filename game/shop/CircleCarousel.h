#pragma once
// CircleCarousel<T>: the carousel as a horizontal ring of radius itemScrollerRadius around the centre, seen
// through a perspective camera (ScrollerStyle::Circle). The ring has turned by the scroller's CurrentAngle;
// item k stands at k steps of ItemAngleSpace (2π / items) from it, and the item within half a step of the
// front grows from minScale to maxScale. A release turns the ring to the nearest step, closing a share of the
// remaining angle each frame (about snapTime as time constant), with the tick sound.
//
// Included where a scroller is instantiated (ShopItemScrollerImpl.h); the CarouselStyle contract holds.

#include "engine/core/Time.h"
#include "framework/SoundManager.h"
#include "game/shop/CarouselStyle.h"
#include "game/shop/ShopItemScroller.h"

#include <cmath>

namespace MainGame::Shop {

template <class T> class CircleCarousel final : public CarouselStyle<T> {
public:
    using typename CarouselStyle<T>::Scroller;
    using typename CarouselStyle<T>::Item;

    /// The one instance every scroller of this item type shares (a style holds no state).
    static const CircleCarousel& Instance() {
        static const CircleCarousel style;
        return style;
    }

    bool Orthographic() const override { return false; }

    void PlaceAtSetup(Scroller& s, Engine::Transform& tf, int index, int) const override {
        tf.SetLocalPosition(s.LocalCenter() + ScrollerMath::RingOffset(index, s.itemAngleSpace,
                                                                       s.currentAngle, s.itemScrollerRadius));
    }

    void SetUpCurrent(Scroller& s, Engine::Transform& tf) const override {
        tf.SetLocalScale(s.maxScale * s.originalScale);
    }

    void PlaceAround(Scroller& s, int current) const override {
        const Engine::Vector3 noMove(0.0f);
        s.currentAngle = static_cast<float>(current) * s.itemAngleSpace;
        for (std::size_t k = 0; k < s.itemList.size(); ++k)
            if (Item* item = s.itemList[k].Get())
                MoveAndScaleCircleVer(s, item->GetTransform(), noMove, static_cast<int>(k));
    }

    void Move(Scroller& s, Engine::Transform& tf, const Engine::Vector3& moveVector,
              int index) const override {
        MoveAndScaleCircleVer(s, tf, moveVector, index);
    }

    Item* Nearest(const Scroller& s) const override { return FindItemNearestToCenterCircleVer(s); }

    Engine::Task Snap(Scroller& s) const override { return SnapAndRotateCircleVer(s); }

    /// Puts item `index` on the ring at the current turn and scales it by its angle from the front;
    /// moveVector is not used (the turn is already in the scroller's angle).
    void MoveAndScaleCircleVer(Scroller& s, Engine::Transform& tf, const Engine::Vector3& moveVector,
                               int index) const {
        (void)moveVector;
        const Engine::Vector3 offset =
            ScrollerMath::RingOffset(index, s.itemAngleSpace, s.currentAngle, s.itemScrollerRadius);
        tf.SetLocalPosition(s.LocalCenter() + offset);
        const float a =
            std::fabs(Engine::Math::Angle(Engine::Vector3(0.0f, 0.0f, -1.0f), offset) * 0.017453292f);
        const float half = s.itemAngleSpace * 0.5f;
        if (a < half)
            tf.SetLocalScale(Engine::Math::Lerp(s.minScale, s.maxScale, 1.0f - a / half) * s.originalScale);
        else
            tf.SetLocalScale(s.minScale * s.originalScale);
    }

    /// The item at the ring step nearest the centre (past the last step: item 0).
    Item* FindItemNearestToCenterCircleVer(const Scroller& s) const {
        const int k = ScrollerMath::NearestRingIndex(s.currentAngle, s.itemAngleSpace,
                                                     static_cast<int>(s.itemList.size()));
        return k >= 0 ? s.itemList[static_cast<std::size_t>(k)].Get() : nullptr;
    }

    /// Turns the ring to the nearest step, with the tick sound, then restarts the spin.
    Engine::Task SnapAndRotateCircleVer(Scroller& s) const {
        const float nextAngle =
            static_cast<float>(ScrollerMath::NearestRingStep(s.currentAngle, s.itemAngleSpace)) *
            s.itemAngleSpace;
        Scroller::PlaySound(&Framework::SoundManager::tick);
        while (std::fabs(s.currentAngle - nextAngle) > 0.01f) {
            const float remaining = nextAngle - s.currentAngle;
            const float step = Engine::Time::DeltaTime() * (remaining / s.snapTime * 10.0f);
            Engine::Vector3 moveVector(step, 0.0f, 0.0f);
            if (std::fabs(step * s.itemAngleSpace) >= std::fabs(remaining)) {
                // A long frame (or a ring of few items) would carry the ring past its target, and past 2π
                // the wrap would send it chasing the target round and round for ever: it stops on the target.
                moveVector.x = remaining / s.itemAngleSpace;
                s.currentAngle = nextAngle;
            } else {
                s.currentAngle = ScrollerMath::WrapOnce(s.currentAngle + step * s.itemAngleSpace);
            }
            for (std::size_t k = 0; k < s.itemList.size(); ++k)
                if (Item* item = s.itemList[k].Get())
                    MoveAndScaleCircleVer(s, item->GetTransform(), moveVector, static_cast<int>(k));
            co_await Engine::NextFrame();
        }
        s.RestartSpinAfterSnap();
    }
};

} // namespace MainGame::Shop
