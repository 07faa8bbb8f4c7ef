// The notice that progress cannot be saved, in a window over the title screen: a red banner at the bottom
// with its message, below everything the player needs.

#include "content/scenes/MainScene.h"
#include "engine/prefs/Preferences.h"
#include "framework/menu/SaveFailureNotice.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WindowFixture.h"

#include <fstream>

using namespace Engine;
using namespace WindowTests;

TEST_F(WindowFixture, TheNoticeThatProgressCannotBeSavedShowsOverTheTitle) {
    // A regular file where the data directory should be: the first save fails.
    const Tests::TempDirectory directory;
    const auto blocked = directory / "blocked";
    std::ofstream(blocked) << "";
    Preferences::Open(blocked / "data" / "preferences.json");
    Preferences::SetInt("COIN_BALANCE", 1);
    Preferences::RequestSave();

    Content::RegisterMainScene(*app, {});
    app->LoadScene(Content::MainSceneName);
    SKIP_WITHOUT_WINDOW(RunLoaded(20));
    Preferences::OpenInMemory();
    ASSERT_TRUE(result.Ok()) << result.message;

    const auto* notice = app->ActiveScene()->FindObjectOfType<Framework::SaveFailureNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->Showing());
    // The banner: red across the middle of the screen, near its bottom edge.
    int red = 0;
    for (int x = width / 4; x < width * 3 / 4; ++x)
        red += Reddish(image.At(x, height - height * 60 / 960)) ? 1 : 0;
    EXPECT_GT(red, width / 4) << "the banner is drawn over the title screen";
}
