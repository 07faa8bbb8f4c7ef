// The shooter and the spawner take their balls from the ball set chosen in the shop, read when the board
// is created; a stored choice that no longer names an offer falls back to the default offer.

#include "content/balls/BallTemplates.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/BoardFixture.h"

namespace Tests {
namespace {

class ChosenBallSetTest : public BoardFixture {};

/// Whether `ball` looks like its colour's template in `set`.
bool MadeFrom(const Ball& ball, const MainGame::Balls::BallSet& set) {
    const Ball* source = set.GetBall(ball.Type());
    // A template never runs its creation step: read its renderer from its object.
    const auto* renderer = source ? source->GetGameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
    return renderer && renderer->GetMaterial().color == ball.Renderer()->GetMaterial().color;
}

TEST_F(ChosenBallSetTest, TheBoardUsesTheChosenSetAndTheDefaultOneWhenTheChoiceIsStale) {
    struct Case {
        int stored; // -100: nothing stored
        std::size_t expectedSet;
        int errors;
    };
    const auto& sets = Content::BallTemplates::Get().Sets();
    ASSERT_GE(sets.size(), 3u);
    for (const Case c : {Case{-100, 0, 0}, Case{2, 2, 0}, Case{7, 0, 3}, Case{-1, 0, 3}}) {
        SCOPED_TRACE(c.stored);
        Engine::LogCapture log;
        Load("{}", 1, [&] {
            if (c.stored != -100)
                Engine::Preferences::SetInt("TALOVA_CURRENT_ITEM", c.stored);
        });
        parts.gameManager->StartGame();
        // One line when the shooter is created, one each when the shooter and the spawner fetch the set.
        const std::string line =
            "IndexOutOfRangeException, There is no item at the: " + std::to_string(c.stored) +
            " index in the Shop Item List.";
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, line), c.errors);
        EXPECT_EQ(log.Errors().size(), static_cast<std::size_t>(c.errors));

        const auto& chosen = *sets[c.expectedSet];
        const auto balls = PresentBoardBalls();
        ASSERT_FALSE(balls.empty());
        for (const Ball* ball : balls)
            EXPECT_TRUE(MadeFrom(*ball, chosen));
        ASSERT_NE(Shooter().CurrentBall(), nullptr);
        ASSERT_NE(Shooter().NextBall(), nullptr);
        EXPECT_TRUE(MadeFrom(*Shooter().CurrentBall(), chosen));
        EXPECT_TRUE(MadeFrom(*Shooter().NextBall(), chosen));
    }
}

} // namespace
} // namespace Tests
