/*
 * Animates a coin with frame tasks that write its transform. Start launches the bob and the spin,
 * which run side by side because one writes the height and the other the rotation. GoUp hands the
 * height over from Bounce to Up by way of the stop flag, while the spin carries on until the coin
 * is destroyed.
 */
#include "game/coins/CoinMovement.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace MainGame::Coins {

namespace {
constexpr float riseHeight = 10.0f;
}

void CoinMovement::Start() {
    StartTask(Bounce());
    StartTask(Rotate());
}

void CoinMovement::GoUp() {
    // Bounce tests this flag before each height it writes, so the bob and the rise never pull the
    // coin in two directions.
    stop = true;
    StartTask(Up());
}

void CoinMovement::SetHeight(float y) {
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.Position();
    position.y = y;
    transform.SetPosition(position);
}

Engine::Task CoinMovement::Rotate() {
    if (!commonSetting)
        co_return;
    while (true) {
        // No frame time enters here: the default 2.5 degrees make 150 degrees a second at 60
        // frames and 75 at 30.
        GetTransform().Rotate(commonSetting->RotateAxis() * commonSetting->RotateSpeed());
        co_await Engine::EndOfFrame();
    }
}

Engine::Task CoinMovement::Bounce() {
    if (!commonSetting)
        co_return;
    while (true) {
        const float halfTime = commonSetting->BounceTime() * 0.5f;
        const float startY = GetTransform().Position().y;
        const float endY = startY + commonSetting->BounceHeight();
        if (!(halfTime > 0.0f)) {
            // A cycle without duration would repeat forever within the frame: rest for this frame instead.
            if (stop)
                co_return;
            co_await Engine::EndOfFrame();
            continue;
        }
        for (float t = 0.0f; t < halfTime;) {
            if (stop)
                co_return;
            t += Engine::Time::DeltaTime();
            SetHeight(Engine::Math::Lerp(startY, endY, t / halfTime));
            co_await Engine::EndOfFrame();
        }
        for (float r = 0.0f; r < halfTime;) {
            if (stop)
                co_return;
            r += Engine::Time::DeltaTime();
            SetHeight(Engine::Math::Lerp(endY, startY, r / halfTime));
            co_await Engine::EndOfFrame();
        }
    }
}

Engine::Task CoinMovement::Up() {
    if (!commonSetting)
        co_return;
    const float halfTime = commonSetting->GoUpTime() * 0.5f;
    const float startY = GetTransform().Position().y;
    const float endY = startY + riseHeight;
    for (float t = 0.0f;;) {
        // Testing before the next step leaves the last height in place for the end of a frame
        // before the coin goes. The default GoUpTime of 0.75 gives a rise of 0.375 seconds.
        if (!(t < halfTime)) {
            Engine::Destroy(GetGameObject());
            co_return;
        }
        t += Engine::Time::DeltaTime();
        SetHeight(Engine::Math::Lerp(startY, endY, t / halfTime));
        co_await Engine::EndOfFrame();
    }
}

} // namespace MainGame::Coins
