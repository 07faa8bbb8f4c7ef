// slingmerge in a browser: the page's entry point. The data directory lives in the browser's storage;
// once it is loaded the main scene starts in the page's canvas, on the browser backends.

#include "app/web/GameStateProbe.h"
#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/prefs/web/BrowserStorage.h"
#include "engine/window/web/RunInBrowser.h"
#include "tools/play/RunSeed.h"

#include <cstdint>
#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <optional>
#include <string>

// clang-format off
// The seed a page opened with ?seed=N asks for (tests), or -1.
EM_JS(double, PageSeed, (), {
    var asked = new URLSearchParams(location.search).get("seed");
    var seed = asked ? Number(asked) : NaN;
    return Number.isSafeInteger(seed) && seed >= 0 ? seed : -1;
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
    // Every visit deals other boards, from the system's entropy, unless the page asks for a seed.
    const double asked = PageSeed();
    settings.seed = Tools::Play::RunSeed(
        Tools::Play::RunKind::Browser,
        asked >= 0.0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(asked)) : std::nullopt);
    // On the page's console (standard output), where a bug report can find it.
    std::printf("%s\n", Tools::Play::SeedLine(settings.seed).c_str());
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
