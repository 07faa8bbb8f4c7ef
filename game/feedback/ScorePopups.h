#pragma once
// ScorePopups: a floating "+N" where a ball leaves the board, N being the score it adds (the same score the
// score keeper receives). The number rises and fades; an explosion's is bigger and gold. With reduced
// motion on it fades where it appeared.
//
// It listens to BallMovement's OnABallDestroyed and OnABallExplode and places its texts over the ball's
// position as the main camera sees it. The texts are made by the content and reused (the oldest when all
// are showing); a number of a few digits fits in the string's own storage, so showing one allocates nothing.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/balls/Ball.h"

#include <vector>

namespace MainGame::Feedback {

class ScorePopups : public Engine::Component {
    ENGINE_COMPONENT(ScorePopups)
public:
    // Authored.
    /// Unanchored texts; each popup takes one.
    std::vector<Engine::Ref<Engine::Text>> popupTexts;
    float lifetime = 0.9f;
    /// Reference pixels a popup rises over its life.
    float rise = 70.0f;
    float fontSize = 30.0f;
    float explosionFontSize = 44.0f;
    Engine::Color color = Engine::Color::White();
    Engine::Color explosionColor = Engine::Color::FromHex(0xffd54f);

    /// Popups showing now.
    int ActiveCount() const;

    void Awake() override;
    void Update() override;

private:
    struct Popup {
        float age = -1.0f;
        Engine::Vector2 origin{0.0f};
        Engine::Color color;
        bool still = false;
    };
    void Show(Balls::Ball& ball, bool explosion);

    std::vector<Popup> popups;
    int showing = 0; ///< an upper bound between two frames: 0 lets a frame skip the walk
    Engine::Handler<Balls::Ball&> OnABallDestroyedHandle;
    Engine::Handler<Balls::Ball&> OnABallExplodeHandle;
};

} // namespace MainGame::Feedback
