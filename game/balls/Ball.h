#pragma once
// Ball: a ball in play, on the board or in the shooter. It holds the ball's colour, its score (which decides
// who survives a fusion), the tuning record shared by all balls, and its companion components on the same
// scene object: BallMovement, BallPhysicHandler, a rigid body, a collider and a renderer.
//
// A ball is made from a ball template (see BallSet). Its creator (the shooter or the board spawner) sets
// CommonSetting right after instantiating it; the derived properties below read that record and need it.
// A ball leaves the board only through its BallMovement (Die or Explode), or with the whole scene.
//
// Its renderer's badge shows its level, a warning one merge from the limit, and with "symbols on balls" its
// colour's symbol (BallFace); it follows the score, the shared record and those settings as they change.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/balls/BallSetting.h"
#include "game/balls/BallType.h"

namespace Engine {
class Collider;
class MeshRenderer;
class Rigidbody;
} // namespace Engine

namespace MainGame::Balls {

class BallMovement;
class BallPhysicHandler;

class Ball : public Engine::Component {
    ENGINE_COMPONENT(Ball)
public:
    using Setting = BallSetting;

    // Authored on the template.
    BallType Type() const { return type; }
    void SetType(BallType value) { type = value; }
    /// Template (root object) of the particle effect spawned when the ball dies or explodes; may be null.
    const Engine::GameObject* DeathEffect() const { return deathEffect; }
    void SetDeathEffect(const Engine::GameObject* value) { deathEffect = value; }
    /// Start colour given to the death effect.
    Engine::Color Color() const { return deathEffectColor; }
    void SetDeathEffectColor(const Engine::Color& value) { deathEffectColor = value; }

    /// The shared ball record (from GamePlaySetting::BallSetting), set by the ball's creator.
    const BallSetting* CommonSetting() const { return commonSetting; }
    void SetCommonSetting(const BallSetting* value);

    /// 1 when the ball is created; only fusions raise it.
    int CurrentScore() const { return currentScore; }
    void SetCurrentScore(int value);

    // Companions on the same scene object, resolved when the ball is created (null when missing).
    Engine::Rigidbody* RigidBody() const { return rigidBody; }
    Balls::BallMovement* BallMovement() const { return ballMovement; }
    Balls::BallPhysicHandler* BallPhysicHandler() const { return ballPhysicHandler; }
    void SetBallPhysicHandler(Balls::BallPhysicHandler* value) { ballPhysicHandler = value; }
    Engine::Collider* Collider() const { return collider; }
    Engine::MeshRenderer* Renderer() const { return renderer; }

    // Derived from CommonSetting.
    /// CurrentScore >= ExplosiveLimit.
    bool ShouldExplode() const;
    float FuseSizeMultiplier() const;
    float MovingTime() const;
    float IncreaseSizeTime() const;
    const Engine::AnimationCurve& MoveAnimationCurve() const;

    /// Creation step: score 1, companions resolved.
    void Awake() override;
    /// Reports each missing companion (rigid body, BallMovement, BallPhysicHandler, collider, renderer).
    void OnValidate() override;
    void OnEnable() override;

private:
    /// Shows the level, warning and symbol on the renderer's badge (once the shared record is known).
    void RefreshFace();
    void OnFaceSettingChanged(bool);

    Engine::Handler<bool> OnSymbolsOnBallsChangedHandle;
    Engine::Handler<bool> OnReducedMotionChangedHandle;
    BallType type = BallType::None;
    const Engine::GameObject* deathEffect = nullptr;
    Engine::Color deathEffectColor = Engine::Color::White();
    const BallSetting* commonSetting = nullptr;
    int currentScore = 1;
    // Same-object companions live exactly as long as the ball, so plain pointers do.
    Engine::Rigidbody* rigidBody = nullptr;
    Balls::BallMovement* ballMovement = nullptr;
    Balls::BallPhysicHandler* ballPhysicHandler = nullptr;
    Engine::Collider* collider = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
};

} // namespace MainGame::Balls
