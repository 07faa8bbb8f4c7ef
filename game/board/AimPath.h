#pragma once
// AimPath: while a drag lasts, shows where the barrel ball would go and how hard: a dotted path from the
// ball to the first wall or ball in its way (a sphere of the ball's size cast through the scene's physics
// along the shot's own direction, so the path is the shot's, not a guess), a ring where it would touch, and
// a power meter along the aim arrow that fills with the pull and turns to FullPowerColor at full force.
//
// Everything turns disabledColor while a release would not fire (the drag is too short, or the next ball is
// still moving into the barrel); the arrow's picture is tinted with it as well, and gets its own tint back
// when a release would fire again or the drag ends. The arrow, the path and the meter agree after every
// drag event and every frame: when the aim arrow re-tints its picture on leaving the sideways pose, the
// next drag handler here (the aim arrow subscribes first, being made first) greys it again.
//
// It listens to the drag events of the input handler and, while a drag lasts, works the path out once per
// frame in Update (the gun becomes ready without the finger moving), after the frame's physics step. It never
// changes the shot. (The cast is a query, but Bullet's sweep is not bit-for-bit free of side effects: a
// seeded game with drags can take another course than it would without the path; the same inputs still give
// the same game, so replays hold.) The dots and the ring are made by the content and only moved, shown and
// tinted here, so a drag allocates nothing.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BallShooter.h"
#include "game/input/PlayerInputHandler.h"

#include <vector>

namespace MainGame::Board {

class AimPath : public Engine::Component {
    ENGINE_COMPONENT(AimPath)
public:
    // Authored.
    Engine::Ref<Input::PlayerInputHandler> playerInputHandler;
    Engine::Ref<BallShooter> ballShooter;
    /// The path's dots, in order from the barrel; as many as the longest path needs.
    std::vector<Engine::Ref<Engine::MeshRenderer>> pathDots;
    /// Lies on the board where the ball would first touch.
    Engine::Ref<Engine::MeshRenderer> hitMarker;
    /// The meter's fill: its object's local y scale runs from 0 to meterLength with the power.
    Engine::Ref<Engine::MeshRenderer> powerMeter;
    /// The aim arrow's picture, greyed with the rest.
    Engine::Ref<Engine::MeshRenderer> arrowImage;
    /// Layers the path stops at (walls and balls).
    int castLayerMask = ~0;
    float dotSpacing = 0.45f;
    float maxPathLength = 14.0f;
    /// Local y along the arrow where the meter starts, and its length when full.
    float meterBase = 0.35f;
    float meterLength = 1.0f;
    Engine::Color pathColor{1.0f, 1.0f, 1.0f, 0.85f};
    Engine::Color meterColor = Engine::Color::FromHex(0x4fc3f7);
    Engine::Color fullPowerColor = Engine::Color::FromHex(0xff7043);
    Engine::Color disabledColor{0.55f, 0.58f, 0.62f, 0.55f};

    /// Whether a drag is being shown.
    bool Showing() const { return dragging; }
    /// Whether the last refresh found that a release would fire.
    bool Ready() const { return ready; }
    /// Dots shown by the last refresh.
    int ShownDots() const { return shownDots; }
    /// The last refresh's shot power, 0 to 1.
    float Power() const { return power; }
    /// Where the last refresh found the ball would first touch, and whether it found anything.
    Engine::Vector3 HitPoint() const { return hitPoint; }
    bool HasHit() const { return hasHit; }

    void Awake() override;
    void Update() override;

private:
    void OnStartDragging(Engine::Vector3 start);
    void OnDragging(Engine::Vector3 start, Engine::Vector3 current);
    void OnEndDragging(Engine::Vector3 start, Engine::Vector3 end);
    void Refresh();
    void SetShown(bool shown);
    void GreyArrow(bool grey);
    void ShowDots(int count, const Engine::Vector3& origin, const Engine::Vector3& direction,
                  const Engine::Color& color);

    Engine::Vector3 dragStart{0.0f};
    Engine::Vector3 dragCurrent{0.0f};
    Engine::Vector3 hitPoint{0.0f};
    Engine::Color arrowOwnColor;
    bool arrowGreyed = false;
    bool dragging = false;
    bool ready = false;
    bool hasHit = false;
    int shownDots = -1;
    float power = 0.0f;
    Engine::Handler<Engine::Vector3> OnStartDraggingHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> OnDraggingHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> OnEndDraggingHandle;
};

} // namespace MainGame::Board
