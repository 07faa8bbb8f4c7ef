#pragma once
// ShopItemScroller<T>: the shop carousel. It shows every offer of a shop item manager as a 3D model seen
// through a camera of its own, in a row (ScrollerStyle::Line, LineCarousel.h) or on a horizontal ring
// (ScrollerStyle::Circle, CircleCarousel.h). The player swipes sideways to scroll; the offer nearest the
// centre grows (and, in the row, comes forward); on release the carousel snaps one offer exactly to the
// centre and it becomes the current item. The current item spins slowly about its own vertical axis. The
// scroller reads the pointer, keeps the state and the spin; the style named by scrollerStyle places, picks
// and snaps; the shop panel (ShopPanel.h) shows the balance, the price and the buttons.
//
// Contract:
// - Setup (Start) runs once, before the scroller's first frame: it copies every offer's template under the
//   scroller, on the layer named cameraCulingMaskName, and keeps those copies for as long as it exists.
//   The manager's stored choice picks the first current item (clamped into the list; the stored value is
//   not changed). Without a manager or without offers it writes one error line and stays empty and idle.
// - Update reads the primary pointer every frame the scroller is active, moves the items, picks the new
//   current item on release and then raises OnStepped. While no scaled time passes (time scale 0) a drag
//   moves nothing; the finger's travel is kept and applied once time runs again.
// - Snap tasks are not tracked: a drag during a snap moves the items too, and a second release starts a
//   second snap beside the first. A ring's snap that one frame would carry past its target stops on it.
//   At most one spin task runs; the turn-back task is not tracked either.
// - All frame tasks belong to the scroller and end when its object is switched inactive (the shop screen
//   hidden); enabling it again puts every item back in its place around the current one (a snap cut short
//   by hiding the shop leaves nothing off-centre) and restarts the spin of the current item.
// - The manager and the camera are non-owning references authored by the scene builder. The sound manager
//   is the framework's live instance.
//
// The member bodies are in ShopItemScrollerImpl.h, compiled once per item type where that type's scroller
// is explicitly instantiated (BallSetScroller.cpp); the scroller's header declares that instantiation extern.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/SoundManager.h"
#include "game/shop/ScrollerStyle.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemManager.h"

#include <string>
#include <vector>

namespace MainGame::Shop {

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

template <class T> class CarouselStyle;
template <class T> class LineCarousel;
template <class T> class CircleCarousel;

template <class T> class ShopItemScroller : public Engine::Component {
public:
    using Item = ShopItem<T>;
    using Manager = Shop::ShopItemManager<T>;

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

    /// Raised at the end of every frame's step of a carousel with items (after a release has picked the new
    /// current item), inside Update; the shop panel refreshes its texts and buttons in it.
    Engine::Event<> OnStepped;

    /// The manager whose offers the carousel shows.
    virtual Manager* ShopItemManager() const = 0;
    /// Setup: lays the copies out around the stored choice and starts the spin.
    void Start() override;
    /// Drag and release, then OnStepped.
    void Update() override;
    /// From the second enabling on (after setup), puts the items in place and restarts the current one's
    /// spin.
    void OnEnable() override;
    /// Lays every item out around the current item as setup does: the current one at the centre, full size
    /// (and forward, in the row), the others at their spacing (on the ring, at their steps).
    void PlaceItemsAroundCurrent();

    /// The style scrollerStyle names (a shared instance that holds no state).
    const CarouselStyle<T>& Style() const;

    // The two styles' operations, forwarded (LineCarousel.h and CircleCarousel.h say what each does).
    void MoveAndScale(Engine::Transform& tf, const Engine::Vector3& moveVector);
    void MoveAndScaleCircleVer(Engine::Transform& tf, const Engine::Vector3& moveVector, int index);
    Item* FindItemNearestToCenter() const;
    Item* FindItemNearestToCenterCircleVer() const;
    Engine::Task SnapAndRotate(float snapDistance);
    Engine::Task SnapAndRotateCircleVer();

    /// Stops any spin and spins the current item.
    void StartRotateCurrentItem();
    /// Stops the spin; with resetRotation the current item also turns back to originalRotation.
    void StopRotateCurrentItem(bool resetRotation);
    /// Turns itemTf about its own y axis by rotateSpeed degrees per second, forever.
    Engine::Task CRRotateItem(Engine::Transform& itemTf);
    /// Turns itemTf back to originalRotation at resetRotateSpeed (timed by the y angle alone).
    Engine::Task CRResetItemRotation(Engine::Transform& itemTf);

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
    friend class LineCarousel<T>;
    friend class CircleCarousel<T>;

    void DragStep();
    void Release();
    /// The end of a snap: restarts the spin when the current item changed or was not spinning.
    void RestartSpinAfterSnap();
    /// Plays one of the sound manager's entries once, when there is a sound manager.
    static void PlaySound(Framework::SoundEntry Framework::SoundManager::*entry);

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

} // namespace MainGame::Shop
