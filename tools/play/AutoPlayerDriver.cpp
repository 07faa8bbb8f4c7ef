#include "tools/play/AutoPlayerDriver.h"

#include "tools/play/AutoPlayer.h"

namespace Tools::Play {

void AutoPlayerDriver::Start() {
    // A new load of the scene: whatever drag was under way belonged to the old one.
    if (player)
        player->Reset();
}

void AutoPlayerDriver::Update() {
    if (player)
        player->BeforeFrame();
}

} // namespace Tools::Play
