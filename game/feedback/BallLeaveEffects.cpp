/*
 * Runs the merge and explosion effects from fixed pools of scene objects. The ball events fill
 * slots with everything an effect needs, and Update then moves each pool on and writes position,
 * scale and colour to the object with the slot's index. Particle bursts have no slots and are
 * watched through their own active and alive states. All of them share the running count, which
 * decides whether the component is updated at all, so whatever starts an effect must raise it and
 * switch updating on. Board events set the clearing flag that holds back merge pops.
 */
#include "game/feedback/BallLeaveEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/menu/MenuSettings.h"
#include "game/balls/BallMovement.h"
#include "game/board/BallShooterSetting.h"
#include "game/feedback/EffectSlots.h"

#include <algorithm>
#include <cmath>

namespace MainGame::Feedback {

using Balls::Ball;
using Engine::Vector3;

namespace {

using EffectSlots::SetShown;

// World width of the ball as drawn: extents are half sizes, hence the doubling. A ball without a
// renderer counts as 0.5 wide.
float Diameter(const Ball& ball) {
    const Engine::MeshRenderer* renderer = ball.Renderer();
    return renderer ? renderer->WorldBounds().extents.x * 2.0f : 0.5f;
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void BallLeaveEffects::Awake() {
    // Each pool gets one slot per authored object, because the step functions use the slot's index
    // to pick the object. An empty list gives an empty pool, which must never reach Take.
    popSlots.assign(shells.size(), Slot{});
    ringSlots.assign(rings.size(), Slot{});
    flightSlots.assign(flyers.size(), Slot{});
    for (const auto& shell : shells)
        SetShown(shell.Get(), false);
    for (const auto& ring : rings)
        SetShown(ring.Get(), false);
    for (const auto& flyer : flyers)
        SetShown(flyer.Get(), false);
    // Idle bursts sleep: an inactive object costs the frame nothing.
    for (const auto& burst : bursts)
        SetShown(burst.Get(), false);
    OnABallAbsorbedHandle = Engine::Handler<Ball&, Ball&>::Bind(this, &BallLeaveEffects::OnABallAbsorbed);
    OnABallExplodeHandle = Engine::Handler<Ball&>::Bind(this, &BallLeaveEffects::OnABallExplode);
    OnBoardCreatedHandle = Engine::Handler<>::Bind(this, &BallLeaveEffects::OnBoardCreated);
    OnBoardDestroyedHandle = Engine::Handler<>::Bind(this, &BallLeaveEffects::OnBoardDestroyed);
    Subscribe(Balls::BallMovement::OnABallAbsorbed, OnABallAbsorbedHandle);
    Subscribe(Balls::BallMovement::OnABallExplode, OnABallExplodeHandle);
    if (auto* board = boardStateHandler.Get()) {
        Subscribe(board->OnBoardCreated, OnBoardCreatedHandle);
        Subscribe(board->OnBoardDestroyed, OnBoardDestroyedHandle);
    }
    // Updated only while an effect runs.
    SetUpdating(running > 0);
}

void BallLeaveEffects::OnBoardCreated() {
    clearing = false;
}

void BallLeaveEffects::OnBoardDestroyed() {
    clearing = true;
}

int BallLeaveEffects::CountActive(const std::vector<Slot>& slots) {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.age >= 0.0f; }));
}

int BallLeaveEffects::ActivePops() const {
    return CountActive(popSlots);
}
int BallLeaveEffects::ActiveRings() const {
    return CountActive(ringSlots);
}
int BallLeaveEffects::ActiveFlights() const {
    return CountActive(flightSlots);
}

// Takes the systems in turn, so with three of them a fourth burst restarts the first. The turn
// moves on even when the entry is empty, and that burst is then dropped.
void BallLeaveEffects::Burst(const Vector3& at, const Engine::Color& color, int count, float speed,
                             float size) {
    if (bursts.empty())
        return;
    Engine::ParticleSystem* system = bursts[nextBurst % bursts.size()].Get();
    nextBurst = (nextBurst + 1) % bursts.size();
    if (!system)
        return;
    // The system was put to sleep when idle, so it is woken before it is set up and played.
    SetShown(system, true);
    ++running;
    SetUpdating(true);
    system->GetTransform().SetPosition(at);
    system->SetStartColor(color);
    system->burstCount = count;
    system->startSpeed = speed;
    system->startSize = size;
    system->Play();
}

void BallLeaveEffects::OnABallAbsorbed(Ball& ball, Ball& survivor) {
    if (clearing)
        return;
    if (const auto* movement = survivor.BallMovement(); movement && movement->IsLeaving())
        return;
    still = Framework::MenuSettings::ReducedMotion();
    if (popSlots.empty())
        return;
    Slot& slot = popSlots[EffectSlots::Take(popSlots)];
    // Clears whatever an earlier effect left in the slot before the new values go in. The colour
    // comes from the absorbed ball, the size from the survivor that the shell will surround.
    slot = Slot{};
    slot.age = 0.0f;
    slot.color = ball.Color();
    slot.size = Diameter(survivor);
    slot.still = still;
    slot.follow = &survivor;
    ++running;
    SetUpdating(true);
}

void BallLeaveEffects::OnABallExplode(Ball& ball) {
    still = Framework::MenuSettings::ReducedMotion();
    const Vector3 at = ball.GetTransform().Position();
    // Half the diameter, so the bursts and the refill balls start one radius above the ball's
    // position, while the ring uses the position itself.
    const float lift = Diameter(ball) * 0.5f;
    Burst(at + Vector3(0.0f, lift, 0.0f), ball.Color(), 40, 5.0f, 0.16f);
    Burst(at + Vector3(0.0f, lift, 0.0f), sparkColor, 32, 6.5f, 0.12f);
    Burst(at + Vector3(0.0f, lift, 0.0f), flashColor, 20, 3.5f, 0.1f);

    if (!ringSlots.empty()) {
        Slot& ring = ringSlots[EffectSlots::Take(ringSlots)];
        ring = Slot{};
        ring.age = 0.0f;
        ring.from = at;
        ring.color = sparkColor;
        ring.size = Diameter(ball);
        ring.still = still;
        ++running;
        SetUpdating(true);
    }

    const auto* shooter = ballShooter.Get();
    if (!shooter || !shooter->CommonSetting())
        return;
    const Vector3 box = shooter->CommonSetting()->AmmoBoxPosition();
    // One flight per point of score, capped by the pool: with 12 flyers a score of 8 sends 8 and a
    // score of 64 sends 12. A score of zero or less sends none.
    const int count = std::min(ball.CurrentScore(), static_cast<int>(flightSlots.size()));
    for (int i = 0; i < count; ++i) {
        Slot& flight = flightSlots[EffectSlots::Take(flightSlots)];
        flight = Slot{};
        flight.age = 0.0f;
        // Flights leave one after another; at the default stagger the third (i = 2) waits 0.12
        // seconds.
        flight.delay = flightStagger * static_cast<float>(i);
        flight.from = at + Vector3(0.0f, lift, 0.0f);
        flight.to = box + Vector3(0.0f, 0.2f, 0.0f);
        flight.color = ball.Color();
        flight.size = 0.3f;
        flight.still = still;
        ++running;
        SetUpdating(true);
    }
}

void BallLeaveEffects::Update() {
    if (running == 0)
        return;
    const float dt = Engine::Time::DeltaTime();
    // Assigned, not added: the count is rebuilt from the pools each frame and the live bursts are
    // added below, so increments made for a reused slot or system do not pile up.
    running = StepPops(dt) + StepRings(dt) + StepFlights(dt);
    for (const auto& burst : bursts) {
        Engine::ParticleSystem* system = burst.Get();
        if (!system || !system->GetGameObject().ActiveSelf())
            continue;
        // A finished system is hidden here, which also takes it out of this loop until Burst wakes
        // it again.
        if (system->IsAlive())
            ++running;
        else
            SetShown(system, false);
    }
    SetUpdating(running > 0);
}

int BallLeaveEffects::StepPops(float dt) {
    return EffectSlots::Step(
        popSlots, dt, popTime,
        [this](std::size_t i, Slot& slot, float t) {
            Engine::MeshRenderer* shell = shells[i].Get();
            const Ball* ball = slot.follow.Get();
            // The survivor can disappear during its pop; the shell then has nothing to surround
            // and the effect reports that it is over.
            if (!shell || !ball)
                return false;
            // Squash first (wide and low), then spring up past the ball and fade.
            float wide = 1.0f, tall = 1.0f;
            if (!slot.still) {
                // The squash is a half sine over the first 0.3 of the pop: at t = 0.15 the shell
                // is 1.25 wide and 0.8 tall, relative to the ball. Both factors are back at 1.05
                // at t = 0.3, where the growth takes over without a jump, ending at 1.35 and 1.4.
                const float squash = t < 0.3f ? Engine::Math::Sin(t / 0.3f * Engine::Math::Pi) : 0.0f;
                const float grow = t >= 0.3f ? SmoothStep((t - 0.3f) / 0.7f) : 0.0f;
                wide = 1.05f + 0.2f * squash + 0.3f * grow;
                tall = 1.05f - 0.25f * squash + 0.35f * grow;
            } else {
                wide = tall = 1.1f;
            }
            Engine::Transform& tf = shell->GetTransform();
            tf.SetPosition(ball->GetTransform().Position());
            tf.SetLocalScale({slot.size * wide, slot.size * tall, slot.size * wide});
            shell->GetMaterial().color = slot.color.WithAlpha(0.55f * (1.0f - t));
            SetShown(shell, true);
            return true;
        },
        [this](std::size_t i, Slot& slot) {
            slot.follow = nullptr;
            SetShown(shells[i].Get(), false);
        });
}

int BallLeaveEffects::StepRings(float dt) {
    return EffectSlots::Step(
        ringSlots, dt, ringTime,
        [this](std::size_t i, const Slot& slot, float t) {
            Engine::MeshRenderer* ring = rings[i].Get();
            if (!ring)
                return false;
            // Fast at first, then slowing: t = 0.5 already gives 0.75, so a ball 1 wide with
            // ringSize 5 has a ring 4 wide. With reduced motion the spread stays at 0.8, which
            // makes that ring 4.2 throughout.
            const float spread = slot.still ? 0.8f : 1.0f - (1.0f - t) * (1.0f - t);
            const float size = slot.size + (ringSize - slot.size) * spread;
            Engine::Transform& tf = ring->GetTransform();
            // Only x and z follow the explosion; the ring keeps its authored height above the
            // board.
            tf.SetPosition({slot.from.x, tf.Position().y, slot.from.z});
            tf.SetLocalScale({size, size, 1.0f});
            ring->GetMaterial().color = slot.color.WithAlpha(0.9f * (1.0f - t));
            SetShown(ring, true);
            return true;
        },
        [this](std::size_t i, const Slot&) { SetShown(rings[i].Get(), false); });
}

int BallLeaveEffects::StepFlights(float dt) {
    return EffectSlots::Step(
        flightSlots, dt, flightTime,
        [this](std::size_t i, const Slot& slot, float t) {
            Engine::MeshRenderer* flyer = flyers[i].Get();
            if (!flyer)
                return false;
            // Returning true keeps the slot taken during its delay, before the flyer is moved or
            // shown.
            if (t < 0.0f)
                return true; // still waiting for its turn
            Vector3 at = slot.to;
            float alpha = 1.0f;
            if (slot.still) {
                alpha = 1.0f - t;
            } else {
                const float u = SmoothStep(t);
                // A straight eased path plus a half sine of height: halfway along, the ball is 1.6
                // units above the line, and at both ends the arc adds nothing.
                at = Engine::Math::Lerp(slot.from, slot.to, u) +
                     Vector3(0.0f, Engine::Math::Sin(u * Engine::Math::Pi) * 1.6f, 0.0f);
            }
            Engine::Transform& tf = flyer->GetTransform();
            tf.SetPosition(at);
            // Shrinks on the way to 0.6 of the starting size, from 0.3 to 0.18.
            tf.SetLocalScale(Vector3(slot.size * (1.0f - 0.4f * t)));
            flyer->GetMaterial().color = slot.color.WithAlpha(alpha);
            SetShown(flyer, true);
            return true;
        },
        [this](std::size_t i, const Slot&) { SetShown(flyers[i].Get(), false); });
}

} // namespace MainGame::Feedback
