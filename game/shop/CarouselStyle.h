#pragma once
// CarouselStyle<T>: one way of laying out the shop carousel's items (ScrollerStyle), as its own object: where
// the items stand and how large they are, which one is nearest the centre and how a release snaps one onto
// it. ShopItemScroller<T> reads the pointer, keeps the state and asks the style that its scrollerStyle
// names; LineCarousel<T> and CircleCarousel<T> are the two styles.
//
// A style holds nothing of its own: every call works on the scroller it is given, so one shared instance of
// each serves every scroller. Snap returns a frame task that the scroller starts and owns (it ends with the
// scroller's object, as every task of the scroller).

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "game/shop/ShopItem.h"

namespace MainGame::Shop {

template <class T> class ShopItemScroller;

template <class T> class CarouselStyle {
public:
    using Scroller = ShopItemScroller<T>;
    using Item = ShopItem<T>;

    virtual ~CarouselStyle() = default;

    /// Whether the carousel's camera looks through an orthographic projection.
    virtual bool Orthographic() const = 0;
    /// Setup: puts the fresh copy `tf` of item `index`, just parented at the centre, in its place when item
    /// `current` is the current one (sizes are left to SetUpCurrent and the later moves).
    virtual void PlaceAtSetup(Scroller& scroller, Engine::Transform& tf, int index, int current) const = 0;
    /// Setup: brings the current item `tf` forward in full size.
    virtual void SetUpCurrent(Scroller& scroller, Engine::Transform& tf) const = 0;
    /// Lays every item out around item `current`: it at the centre, full size, the others in their places.
    virtual void PlaceAround(Scroller& scroller, int current) const = 0;
    /// One drag or snap step of item `index` (transform `tf`) by `moveVector` (x only).
    virtual void Move(Scroller& scroller, Engine::Transform& tf, const Engine::Vector3& moveVector,
                      int index) const = 0;
    /// The item nearest the centre now; null when there is none.
    virtual Item* Nearest(const Scroller& scroller) const = 0;
    /// The snap after a release, whose new current item the scroller has just set.
    virtual Engine::Task Snap(Scroller& scroller) const = 0;
};

} // namespace MainGame::Shop
