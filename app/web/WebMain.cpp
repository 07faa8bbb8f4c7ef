// slingmerge in a browser: the page's entry point. The data directory lives in the browser's storage;
// once it is loaded the main scene starts in the page's canvas, on the browser backends.

#include "app/web/GameStateProbe.h"
#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/prefs/web/BrowserStorage.h"
#include "engine/window/web/RunInBrowser.h"

#include <cstdint>
#include <emscripten.h>
#include <memory>
#include <string>

// clang-format off
// A page opened with ?seed=N plays the games of that seed (tests); otherwise every visit differs.
EM_JS(double, PageSeed, (), {
    var asked = new URLSearchParams(location.search).get("seed");
    var seed = asked ? Number(asked) : NaN;
    return Number.isInteger(seed) && seed > 0 ? seed : Math.floor(Math.random() * 2147483646) + 1;
});
// ?pixelratio=N draws at up to N device pixels per CSS pixel (measurements); 2 otherwise.
EM_JS(double, PageMaxPixelRatio, (), {
    var asked = Number(new URLSearchParams(location.search).get("pixelratio"));
    return asked > 0 ? asked : 2;
});
EM_JS(void, ReportToPage, (const char* message), {
    var text = UTF8ToString(message);
    if (Module.onGameError) Module.onGameError(text); else console.error(text);
});
// clang-format on

namespace {

constexpr const char* dataDirectory = "/slingmerge";

std::unique_ptr<Engine::Application> application; // lives as long as the page

void Start(bool) {
    Engine::ApplicationSettings settings;
    settings.dataDirectory = dataDirectory;
    settings.seed = static_cast<std::uint64_t>(PageSeed());
    application = std::make_unique<Engine::Application>(settings);
    Content::RegisterMainScene(*application);
    application->LoadScene(Content::MainSceneName);
    Engine::BrowserOptions options;
    options.afterFrame = App::ObserveGame;
    options.maxPixelRatio = PageMaxPixelRatio();
    std::string error;
    if (!Engine::RunInBrowser(*application, options, error))
        ReportToPage(("slingmerge cannot start here: " + error + ".").c_str());
}

} // namespace

int main() {
    Engine::BrowserStorage::Mount(dataDirectory, Start);
    return 0; // the page goes on; frames come from the browser
}
