/*
 * Turns a ball colour into text for messages. The returned view points at a string literal, so it
 * stays valid for the whole run.
 */
#include "game/balls/BallType.h"

namespace MainGame::Balls {

std::string_view BallTypeName(BallType type) {
    switch (type) {
    case BallType::Red:
        return "Red";
    case BallType::Purple:
        return "Purple";
    case BallType::Yellow:
        return "Yellow";
    case BallType::Green:
        return "Green";
    case BallType::Blue:
        return "Blue";
    case BallType::Grey:
        return "Grey";
    case BallType::None:
        break;
    }
    return "None";
}

} // namespace MainGame::Balls
