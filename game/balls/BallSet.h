#pragma once
// BallSet: a skin of the six ball colours, one ball template per colour. Ball sets are what the shop sells;
// the chosen one decides what the shooter and the board spawner create. Shared read-only data: it holds
// references to templates that outlive every scene, and owns nothing.

#include "engine/core/Object.h"
#include "game/balls/BallType.h"

#include <array>

namespace MainGame::Balls {

class Ball;

class BallSet : public Engine::Object {
public:
    BallSet() = default;

    /// The slots hold the Ball component of each template's root object (null when empty).
    const Ball* RedBall() const { return redBall; }
    const Ball* PurpleBall() const { return purpleBall; }
    const Ball* YellowBall() const { return yellowBall; }
    const Ball* GreenBall() const { return greenBall; }
    const Ball* BlueBall() const { return blueBall; }
    const Ball* GreyBall() const { return greyBall; }
    /// Fills the slot of `type` (authoring); None and values outside 1 to 6 are ignored.
    void SetBall(BallType type, const Ball* ballTemplate);

    /// The template of that colour; nullptr for None or any value outside 1 to 6.
    const Ball* GetBall(BallType ballType) const;
    /// One of the six colours, grey included, uniformly from the shared random source (one draw).
    const Ball* GetRandomBall() const;
    /// One of the five colours Red to Blue, uniformly (one draw).
    const Ball* GetRandomBallWithoutGreyBall() const;

    /// Reports each empty slot and each template whose colour is not its slot's, in slot order.
    void Validate() const;

private:
    const Ball* redBall = nullptr;
    const Ball* purpleBall = nullptr;
    const Ball* yellowBall = nullptr;
    const Ball* greenBall = nullptr;
    const Ball* blueBall = nullptr;
    const Ball* greyBall = nullptr;
};

} // namespace MainGame::Balls
