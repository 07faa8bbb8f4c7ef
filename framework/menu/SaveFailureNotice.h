#pragma once
// SaveFailureNotice: tells the player, on screen, that their progress cannot be saved (a read-only or full
// disk). It shows a banner the first time a save of the preference store fails, for ShowSeconds of real
// time, and not again for the same store: a save is tried again every second and the player needs to hear it
// once, not every second. The banner goes away by itself; the game goes on.
//
// Which store has had its notice is kept beyond the scene, so that the reload that starts every game does
// not show it again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Engine {
class Scene;
}

namespace Framework {

class SaveFailureNotice : public Engine::Component {
    ENGINE_COMPONENT(SaveFailureNotice)
public:
    static constexpr const char* Message = "Progress cannot be saved";
    static constexpr double ShowSeconds = 8.0;

    /// Builds the notice's objects in `scene` (before activation), hidden. Build it after the other
    /// widgets so that it is drawn over them.
    static SaveFailureNotice& Build(Engine::Scene& scene);

    /// Whether the banner is up.
    bool Showing() const;
    /// The banner's second line: why the save failed.
    Engine::Text* Reason() const { return reason.Get(); }

    void Update() override;

private:
    Engine::Ref<Engine::GameObject> banner;
    Engine::Ref<Engine::Text> reason;
    // The store (Preferences::OpenCount) whose failure was shown, and until when (unscaled seconds).
    static inline int shownForStore = -1;
    static inline double showUntil = 0.0;
};

} // namespace Framework
