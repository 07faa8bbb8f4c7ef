#include "content/play/ShotPlanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/settings/GamePlaySetting.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Content {

namespace {

using MainGame::Balls::Ball;
using MainGame::Balls::BallType;

// Extra coasting past the target's centre: the ball must still be moving when it gets there.
constexpr float coastMargin = 1.5f;
// The cast's sphere is a little smaller than the ball, so that grazing a neighbour does not rule a shot out
// and the board under the ball is never touched.
constexpr float castRadiusFactor = 0.9f;

float WorldRadius(const Ball& ball) {
    const Engine::Vector3 scale = ball.GetTransform().LossyScale();
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(ball.Collider()))
        return sphere->Radius() * largest;
    return 0.5f * largest;
}

bool Usable(const Ball* ball) {
    return ball && !(ball->BallMovement() && ball->BallMovement()->IsLeaving());
}

const Engine::GameObject* FirstMet(const Engine::PhysicsWorld& physics, const Ball& moving,
                                   const Engine::Vector3& from, const Engine::Vector3& direction,
                                   float radius, float distance, Engine::RaycastHit& hit) {
    if (!physics.SphereCast(Engine::Ray{from, direction}, radius * castRadiusFactor, distance,
                            Engine::Physics::AllLayers, hit, moving.Collider()))
        return nullptr;
    return hit.collider ? &hit.collider->GetGameObject() : nullptr;
}

struct Path {
    Engine::Vector3 direction{0.0f};
    float length = 0.0f; ///< how far the ball travels until it meets the target
    float cost = 0.0f;   ///< taken off the shot's value: a glancing shot is less sure
};

/// A straight shot at the target's middle or at either side of it that meets nothing before the target.
/// (The walls do not bounce a ball back, it slides along them: a shot off a wall is no shot.)
std::optional<Path> FindPath(const Engine::PhysicsWorld& physics, const Ball& barrel,
                             const Engine::Vector3& from, float radius, const Ball& target) {
    Engine::Vector3 to = target.GetTransform().Position();
    to.y = from.y;
    const float reach = radius + WorldRadius(target);
    Engine::RaycastHit hit;
    // Straight: the middle first, then ever more glancing (the fused ball keeps more of the push).
    for (const float side : {0.0f, 0.45f, -0.45f, 0.8f, -0.8f}) {
        Engine::Vector3 along = to - from;
        const float distance = Engine::Math::Magnitude(along);
        along /= distance;
        const Engine::Vector3 across(along.z, 0.0f, -along.x);
        Engine::Vector3 aim = to + across * (side * reach) - from;
        const float aimDistance = Engine::Math::Magnitude(aim);
        if (aimDistance < 0.0001f || aim.z <= 0.05f)
            continue;
        aim /= aimDistance;
        const Engine::GameObject* met =
            FirstMet(physics, barrel, from, aim, radius, aimDistance + reach, hit);
        if (met == &target.GetGameObject())
            return Path{aim, hit.distance, std::abs(side) * 10.0f};
    }
    return std::nullopt;
}

struct Carom {
    Engine::Vector3 direction{0.0f};
    float length = 0.0f; ///< the barrel ball's travel until it strikes
    float onward = 0.0f; ///< the struck ball's travel until it meets its partner
    float cosCut = 1.0f; ///< cosine of the angle between the shot and the struck ball's way
};

// A cut thinner than this passes too little of the push on.
constexpr float minCosCut = 0.5f;

/// A shot that strikes `struck` so that it rolls straight into `partner`, both ways clear.
std::optional<Carom> FindCarom(const Engine::PhysicsWorld& physics, const Ball& barrel,
                               const Engine::Vector3& from, float radius, const Ball& struck,
                               const Ball& partner) {
    Engine::Vector3 at = struck.GetTransform().Position();
    Engine::Vector3 goal = partner.GetTransform().Position();
    at.y = goal.y = from.y;
    Engine::Vector3 way = goal - at;
    const float apart = Engine::Math::Magnitude(way);
    if (apart < 0.0001f)
        return std::nullopt;
    way /= apart;
    const float struckRadius = WorldRadius(struck);
    // Where the barrel ball's centre must be at the moment of the strike.
    const Engine::Vector3 contact = at - way * (radius + struckRadius);
    Engine::Vector3 aim = contact - from;
    const float length = Engine::Math::Magnitude(aim);
    if (length < 0.0001f || aim.z <= 0.05f)
        return std::nullopt;
    aim /= length;
    const float cosCut = glm::dot(aim, way);
    if (cosCut < minCosCut)
        return std::nullopt;
    Engine::RaycastHit hit;
    if (FirstMet(physics, barrel, from, aim, radius, length + radius, hit) != &struck.GetGameObject() ||
        std::abs(hit.distance - length) > radius * 0.5f)
        return std::nullopt;
    if (FirstMet(physics, struck, at, way, struckRadius, apart, hit) != &partner.GetGameObject())
        return std::nullopt;
    return Carom{aim, length, hit.distance, cosCut};
}

} // namespace

float SpeedToCoast(float distance, float drag, float fixedStep) {
    // Each step first divides the velocity by (1 + drag * step), then moves the ball: the distance coasted
    // is the geometric series v * step * (1 / (drag * step)) = v / drag.
    if (drag <= 0.0f || fixedStep <= 0.0f)
        return distance; // no drag: any speed gets there; one unit a second is plenty
    return distance * drag;
}

float PullForSpeed(const MainGame::Setting::GamePlaySetting& settings, float speed, float mass) {
    const auto& shooter = settings.BallShooterSetting();
    float force = speed;
    switch (shooter.ForceMode()) {
    case Engine::ForceMode::Impulse:
        force = speed * mass;
        break;
    case Engine::ForceMode::Force:
        force = speed * mass / Engine::Time::FixedDeltaTime();
        break;
    case Engine::ForceMode::Acceleration:
        force = speed / Engine::Time::FixedDeltaTime();
        break;
    case Engine::ForceMode::VelocityChange:
        break;
    }
    const float multiplier = shooter.ForceMultiplier() > 0.0f ? shooter.ForceMultiplier() : 1.0f;
    return Engine::Math::Clamp(force / multiplier, shooter.MinForceClamp(), shooter.MaxForceClamp());
}

std::optional<PlannedShot> PlanShot(const MainGame::Board::BallShooter::BallShooter& shooter,
                                    const MainGame::Board::BallsSpawner& spawner,
                                    const MainGame::Setting::GamePlaySetting& settings,
                                    const Engine::PhysicsWorld& physics, Engine::RandomGenerator& random) {
    const Ball* barrel = shooter.CurrentBall();
    if (!barrel)
        return std::nullopt;
    const Engine::Vector3 from = barrel->GetTransform().Position();
    const float radius = WorldRadius(*barrel);
    const int limit = settings.BallSetting().ExplosiveLimit();
    const bool grey = barrel->Type() == BallType::Grey;

    std::vector<const Ball*> onBoard;
    std::map<BallType, int> scoreByColour;
    for (const auto& entry : spawner.SpawnedBalls()) {
        const Ball* ball = entry.Get();
        if (!Usable(ball) || ball == barrel || ball == shooter.NextBall())
            continue;
        onBoard.push_back(ball);
        scoreByColour[ball->Type()] += ball->CurrentScore();
    }

    struct Choice {
        PlannedShot shot;
        float value = -1.0f;
        float distance = 0.0f;
    };
    std::optional<Choice> best;
    for (const Ball* target : onBoard) {
        if (target->Type() == BallType::Grey)
            continue;
        Engine::Vector3 offset = target->GetTransform().Position() - from;
        offset.y = 0.0f;
        const float distance = Engine::Math::Magnitude(offset);
        if (distance < 0.0001f || offset.z <= 0.05f)
            continue; // behind the barrel or under it: the pull cannot point there

        float value;
        bool explodes = false;
        if (grey) {
            // The cheapest loss: a lone low ball of a colour that has little on the board.
            value = 100.0f - static_cast<float>(scoreByColour[target->Type()] * 4 + target->CurrentScore());
        } else if (target->Type() == barrel->Type()) {
            const int fused = barrel->CurrentScore() + target->CurrentScore();
            explodes = fused >= limit;
            value =
                explodes ? 1000.0f + static_cast<float>(fused) : 100.0f + 10.0f * static_cast<float>(fused);
        } else {
            value = 1.0f; // a nudge: it may push the ball into one of its own colour
        }
        if (best && value < best->value)
            continue;

        const auto path = FindPath(physics, *barrel, from, radius, *target);
        if (!path)
            continue;
        value -= path->cost;
        if (best && value < best->value)
            continue;

        const bool better = !best || value > best->value || distance < best->distance - 0.01f ||
                            (std::abs(distance - best->distance) <= 0.01f && (random.Next() & 1u));
        if (!better)
            continue;
        const Engine::Rigidbody* body = barrel->RigidBody();
        const float speed = SpeedToCoast(path->length + coastMargin, body ? body->Drag() : 0.0f,
                                         Engine::Time::FixedDeltaTime());
        Choice choice;
        choice.shot.direction = path->direction;
        choice.shot.pull = PullForSpeed(settings, speed, body ? body->Mass() : 1.0f);
        choice.shot.target = target;
        choice.shot.explodes = explodes;
        choice.value = value;
        choice.distance = distance;
        best = choice;
    }
    // Billiards: knock a ball into one of its own colour, when that is worth more than the best direct shot.
    if (!grey) {
        for (const Ball* struck : onBoard) {
            if (struck->Type() == BallType::Grey || struck->Type() == barrel->Type())
                continue;
            for (const Ball* partner : onBoard) {
                if (partner == struck || partner->Type() != struck->Type())
                    continue;
                const int fused = struck->CurrentScore() + partner->CurrentScore();
                const bool explodes = fused >= limit;
                const float value =
                    explodes ? 900.0f + static_cast<float>(fused) : 50.0f + 10.0f * static_cast<float>(fused);
                if (best && value <= best->value)
                    continue;
                const auto carom = FindCarom(physics, *barrel, from, radius, *struck, *partner);
                if (!carom)
                    continue;
                const Engine::Rigidbody* body = barrel->RigidBody();
                const float drag = body ? body->Drag() : 0.0f;
                const float step = Engine::Time::FixedDeltaTime();
                // The struck ball takes the push along the line of centres, cos(cut) of the speed.
                const float speedAtContact =
                    SpeedToCoast(carom->onward + coastMargin, drag, step) / carom->cosCut;
                const float speed = speedAtContact + SpeedToCoast(carom->length, drag, step);
                Choice choice;
                choice.shot.direction = carom->direction;
                choice.shot.pull = PullForSpeed(settings, speed, body ? body->Mass() : 1.0f);
                choice.shot.target = struck;
                choice.shot.explodes = explodes;
                choice.value = value;
                choice.distance = carom->length;
                best = choice;
            }
        }
    }
    if (!best)
        return std::nullopt;
    return best->shot;
}

} // namespace Content
