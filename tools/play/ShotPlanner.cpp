#include "tools/play/ShotPlanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceInversion.h"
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

namespace Tools::Play {

namespace {

using MainGame::Balls::Ball;
using MainGame::Balls::BallType;

// Extra coasting past the target's centre: the ball must still be moving when it gets there, and a ball
// that arrives with some speed left pushes the fused ball on into others (measured over 200 seeds: 1.0 gave
// 4.3 explosions a game, 1.75 gave 6.1, 2.5 gave 12.5 but games three times as long).
constexpr float coastMargin = 1.75f;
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

/// The balls on the board with where they are, for a quick look down a lane before the physics cast.
struct Lanes {
    std::vector<const Ball*> balls;
    std::vector<Engine::Vector3> positions;
    std::vector<float> radii;

    void Add(const Ball& ball) {
        balls.push_back(&ball);
        positions.push_back(ball.GetTransform().Position());
        radii.push_back(WorldRadius(ball));
    }
    /// Whether a ball other than the two given stands within reach of the lane of a sphere of `radius`
    /// from `from` along `direction` for `length`. The cast alone decides a lane that looks clear.
    bool Blocked(const Engine::Vector3& from, const Engine::Vector3& direction, float length, float radius,
                 const Ball* except, const Ball* alsoExcept) const {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (balls[i] == except || balls[i] == alsoExcept)
                continue;
            Engine::Vector3 offset = positions[i] - from;
            offset.y = 0.0f;
            const float along = glm::dot(offset, direction);
            if (along < 0.0f || along > length)
                continue;
            const float across = Engine::Math::Magnitude(offset - direction * along);
            if (across < (radius + radii[i]) * castRadiusFactor * 0.95f)
                return true;
        }
        return false;
    }
};

struct Path {
    Engine::Vector3 direction{0.0f};
    float length = 0.0f; ///< how far the ball travels until it meets the target
    float cost = 0.0f;   ///< taken off the shot's value: a glancing shot is less sure
};

/// A straight shot at the target's middle or at either side of it that meets nothing before the target.
/// (The walls do not bounce a ball back, it slides along them: a shot off a wall is no shot.)
std::optional<Path> FindPath(const Engine::PhysicsWorld& physics, const Lanes& lanes, const Ball& barrel,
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
        if (lanes.Blocked(from, aim, aimDistance, radius, &target, nullptr))
            continue;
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
std::optional<Carom> FindCarom(const Engine::PhysicsWorld& physics, const Lanes& lanes, const Ball& barrel,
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
    if (lanes.Blocked(from, aim, length, radius, &struck, nullptr) ||
        lanes.Blocked(at, way, apart, struckRadius, &struck, &partner))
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

float PullForSpeed(const MainGame::Settings::GamePlaySetting& settings, float speed, float mass) {
    const auto& shooter = settings.BallShooterSetting();
    const float force = Engine::ForceInversion::ForceForSpeedChange(shooter.ForceMode(), speed, mass,
                                                                    Engine::Time::FixedDeltaTime());
    return Engine::ForceInversion::PullForForce(force, shooter.ForceMultiplier(), shooter.MinForceClamp(),
                                                shooter.MaxForceClamp());
}

std::optional<PlannedShot> PlanShot(const MainGame::Board::BallShooter& shooter,
                                    const MainGame::Board::BallsSpawner& spawner,
                                    const MainGame::Settings::GamePlaySetting& settings,
                                    const Engine::PhysicsWorld& physics) {
    const Ball* barrel = shooter.CurrentBall();
    if (!barrel)
        return std::nullopt;
    const Engine::Vector3 from = barrel->GetTransform().Position();
    const float radius = WorldRadius(*barrel);
    const int limit = settings.BallSetting().ExplosiveLimit();
    const bool grey = barrel->Type() == BallType::Grey;
    const Engine::Rigidbody* body = barrel->RigidBody();
    const float drag = body ? body->Drag() : 0.0f;
    const float mass = body ? body->Mass() : 1.0f;
    const float step = Engine::Time::FixedDeltaTime();

    Lanes lanes;
    std::map<BallType, int> scoreByColour;
    for (const auto& entry : spawner.SpawnedBalls()) {
        const Ball* ball = entry.Get();
        if (!Usable(ball) || ball == barrel || ball == shooter.NextBall())
            continue;
        lanes.Add(*ball);
        scoreByColour[ball->Type()] += ball->CurrentScore();
    }

    // What each shot would be worth, best first; the first one that can be played is the one.
    struct Candidate {
        float value;
        float distance;
        const Ball* target;
        const Ball* partner; ///< for a carom: the ball the target is knocked into
        bool explodes;
    };
    std::vector<Candidate> candidates;
    for (const Ball* target : lanes.balls) {
        if (target->Type() == BallType::Grey)
            continue; // never aimed at: it would destroy the ball
        Engine::Vector3 offset = target->GetTransform().Position() - from;
        offset.y = 0.0f;
        const float distance = Engine::Math::Magnitude(offset);
        if (distance < 0.0001f || offset.z <= 0.05f)
            continue; // behind the barrel or under it: the pull cannot point there
        if (grey) {
            // The cheapest loss: a low ball of a colour that has little on the board.
            candidates.push_back(
                {100.0f - static_cast<float>(scoreByColour[target->Type()] * 4 + target->CurrentScore()),
                 distance, target, nullptr, false});
        } else if (target->Type() == barrel->Type()) {
            const int fused = barrel->CurrentScore() + target->CurrentScore();
            const bool explodes = fused >= limit;
            candidates.push_back(
                {explodes ? 1000.0f + static_cast<float>(fused) : 100.0f + 10.0f * static_cast<float>(fused),
                 distance, target, nullptr, explodes});
        } else {
            // Knock it into a ball of its own colour, or at least nudge it.
            for (const Ball* partner : lanes.balls)
                if (partner != target && partner->Type() == target->Type()) {
                    const int fused = target->CurrentScore() + partner->CurrentScore();
                    const bool explodes = fused >= limit;
                    candidates.push_back({explodes ? 900.0f + static_cast<float>(fused)
                                                   : 50.0f + 10.0f * static_cast<float>(fused),
                                          distance, target, partner, explodes});
                }
            candidates.push_back({1.0f, distance, target, nullptr, false});
        }
    }
    // Stable: equal candidates keep the order they were found in, the same on every standard library.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.value != b.value ? a.value > b.value : a.distance < b.distance;
    });

    std::optional<PlannedShot> best;
    float bestValue = 0.0f;
    for (const Candidate& candidate : candidates) {
        if (best && candidate.value <= bestValue)
            break; // every one after is worth less
        PlannedShot shot;
        shot.target = candidate.target;
        shot.explodes = candidate.explodes;
        float value = candidate.value;
        if (candidate.partner) {
            const auto carom =
                FindCarom(physics, lanes, *barrel, from, radius, *candidate.target, *candidate.partner);
            if (!carom)
                continue;
            // The struck ball takes the push along the line of centres, cos(cut) of the speed.
            const float speedAtContact =
                SpeedToCoast(carom->onward + coastMargin, drag, step) / carom->cosCut;
            shot.direction = carom->direction;
            shot.pull =
                PullForSpeed(settings, speedAtContact + SpeedToCoast(carom->length, drag, step), mass);
        } else {
            const auto path = FindPath(physics, lanes, *barrel, from, radius, *candidate.target);
            if (!path)
                continue;
            value -= path->cost;
            shot.direction = path->direction;
            shot.pull = PullForSpeed(settings, SpeedToCoast(path->length + coastMargin, drag, step), mass);
        }
        if (!best || value > bestValue) {
            best = shot;
            bestValue = value;
        }
    }
    return best;
}

} // namespace Tools::Play
