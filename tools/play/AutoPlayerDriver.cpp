#include "content/play/AutoPlayerDriver.h"

#include "content/play/AutoPlayer.h"

namespace Content {

void AutoPlayerDriver::Start() {
    // A new load of the scene: whatever drag was under way belonged to the old one.
    if (player)
        player->Reset();
}

void AutoPlayerDriver::Update() {
    if (player)
        player->BeforeFrame();
}

} // namespace Content
