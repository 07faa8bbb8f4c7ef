/*
 * Maps each ball colour to its template and draws random templates through that same mapping.
 * SetBall and GetBall must pair every colour with the same slot, because the random draws and
 * Validate both go through GetBall. A slot that was never filled comes back as null, from a random
 * draw too.
 */
#include "game/balls/BallSet.h"

#include "engine/core/Random.h"
#include "game/balls/Ball.h"
#include "game/settings/ValidateUtilities.h"

#include <string>

namespace MainGame::Balls {

void BallSet::SetBall(BallType type, const Ball* ballTemplate) {
    switch (type) {
    case BallType::Red:
        redBall = ballTemplate;
        break;
    case BallType::Purple:
        purpleBall = ballTemplate;
        break;
    case BallType::Yellow:
        yellowBall = ballTemplate;
        break;
    case BallType::Green:
        greenBall = ballTemplate;
        break;
    case BallType::Blue:
        blueBall = ballTemplate;
        break;
    case BallType::Grey:
        greyBall = ballTemplate;
        break;
    case BallType::None:
        break;
    }
}

const Ball* BallSet::GetBall(BallType ballType) const {
    switch (ballType) {
    case BallType::Red:
        return redBall;
    case BallType::Purple:
        return purpleBall;
    case BallType::Yellow:
        return yellowBall;
    case BallType::Green:
        return greenBall;
    case BallType::Blue:
        return blueBall;
    case BallType::Grey:
        return greyBall;
    case BallType::None:
        break;
    }
    return nullptr;
}

const Ball* BallSet::GetRandomBall() const {
    // The upper bound is exclusive: the draw gives 1 to 6, Red to Grey, and never None. The cast
    // relies on the enumerators staying consecutive.
    return GetBall(static_cast<BallType>(Engine::Random::Range(1, 7)));
}

const Ball* BallSet::GetRandomBallWithoutGreyBall() const {
    // Leaves out 6, which works only while Grey is the last enumerator.
    return GetBall(static_cast<BallType>(Engine::Random::Range(1, 6)));
}

void BallSet::Validate() const {
    const std::string id = std::to_string(GetInstanceID());
    for (int slot = static_cast<int>(BallType::Red); slot <= static_cast<int>(BallType::Grey); ++slot) {
        const auto type = static_cast<BallType>(slot);
        const std::string typeName(BallTypeName(type));
        const Ball* ball = GetBall(type);
        // An empty slot is reported once and skipped, since the colour check below dereferences
        // the template.
        if (!Settings::ValidateUtilities::ValidateCondition(
                ball, [](const Ball* b) { return b != nullptr; },
                "There is no " + typeName + " ball in this BallSet. InstanceID = " + id))
            continue;
        // A Blue template in the Red slot, for example, is reported as not being Red.
        Settings::ValidateUtilities::ValidateCondition(
            ball, [type](const Ball* b) { return b->Type() == type; },
            "This ball's color is not: " + typeName + ". InstanceID = " + id);
    }
}

} // namespace MainGame::Balls
