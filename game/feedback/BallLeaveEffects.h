#pragma once
// BallLeaveEffects: what the player sees when balls merge and explode, on top of each ball's own death
// effect.
//
// - A merge (a ball absorbed by a touching ball of its colour): the survivor pops, a shell of its colour
//   that squashes, overshoots and fades around it (the absorbed ball's own death effect is the burst).
// - An explosion: a burst in the ball's colour with gold and white sparks that stand out on the felt, a
//   shockwave ring spreading over the board, and the refill shown as small balls of its colour flying to
//   the shooter's ammunition box, one per ball it gives (up to the pool's size).
// - With reduced motion on (the menu's setting, read when an effect starts) nothing travels: the ring
//   appears at its full size and fades, the refill balls fade at the box, the survivor's shell only fades.
//
// It listens to BallMovement's OnABallAbsorbed, which names the merge's survivor, and OnABallExplode (the
// ball is still intact then, so its position, colour and score are read in the handler). A survivor that is
// itself leaving (it exploded on the merge) does not pop. Nothing merges while the board is being cleared, so
// the clear shows no pops.
//
// Every effect object is made by the content before the scene starts and only moved, tinted, shown and
// hidden here: pools whose oldest effect is reused when all are busy. A frame allocates nothing.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/balls/Ball.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/board/BoardStateHandler.h"

#include <vector>

namespace MainGame::Feedback {

class BallLeaveEffects : public Engine::Component {
    ENGINE_COMPONENT(BallLeaveEffects)
public:
    // Authored.
    Engine::Ref<Board::BallShooter> ballShooter;
    Engine::Ref<Board::BallsSpawner> ballsSpawner;
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;
    /// Particle systems that do not play on their own; each burst takes one.
    std::vector<Engine::Ref<Engine::ParticleSystem>> bursts;
    /// Flat rings lying on the board (shockwaves).
    std::vector<Engine::Ref<Engine::MeshRenderer>> rings;
    /// Spheres of unit diameter, transparent (the merge pop's shells).
    std::vector<Engine::Ref<Engine::MeshRenderer>> shells;
    /// Small spheres (the refill's flying balls).
    std::vector<Engine::Ref<Engine::MeshRenderer>> flyers;
    Engine::Color sparkColor = Engine::Color::FromHex(0xffd54f);
    Engine::Color flashColor = Engine::Color::White();
    float popTime = 0.28f;
    float ringTime = 0.5f;
    /// Shockwave diameter at its end, world units.
    float ringSize = 5.0f;
    float flightTime = 0.55f;
    /// Delay between two refill balls leaving.
    float flightStagger = 0.06f;

    /// Effects running now (for tests).
    int ActivePops() const;
    int ActiveRings() const;
    int ActiveFlights() const;
    /// Reduced motion as read when the last effect started.
    bool StillEffects() const { return still; }

    void Awake() override;
    void Update() override;

private:
    struct Slot {
        float age = -1.0f; ///< below 0: free
        float delay = 0.0f;
        Engine::Vector3 from{0.0f};
        Engine::Vector3 to{0.0f};
        Engine::Color color;
        float size = 1.0f;
        bool still = false;
        Engine::Ref<Balls::Ball> follow;
    };

    void OnABallAbsorbed(Balls::Ball& ball, Balls::Ball& survivor);
    void OnABallExplode(Balls::Ball& ball);
    void OnBoardCreated();
    void OnBoardDestroyed();
    void Burst(const Engine::Vector3& at, const Engine::Color& color, int count, float speed, float size);
    static int CountActive(const std::vector<Slot>& slots);
    /// Each moves its pool on by `dt` and returns how many of its slots still run.
    int StepPops(float dt);
    int StepRings(float dt);
    int StepFlights(float dt);

    std::vector<Slot> popSlots, ringSlots, flightSlots;
    std::size_t nextBurst = 0;
    /// Effects (and bursts) still running after the last step; 0 lets a frame skip the steps.
    int running = 0;
    bool clearing = false;
    bool still = false;
    Engine::Handler<Balls::Ball&, Balls::Ball&> OnABallAbsorbedHandle;
    Engine::Handler<Balls::Ball&> OnABallExplodeHandle;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
};

} // namespace MainGame::Feedback
