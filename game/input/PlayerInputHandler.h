#pragma once
// PlayerInputHandler: turns the player's drags on the input surface into three events in world
// coordinates. It sits on the input surface (an object with a collider over the play field, hit by the
// pointer's ray) and reports the world point of each ray hit on the surface as it comes: no filtering, no
// clamping.
//
// Every point it passes on is a point of the board. A press only reaches it on the surface (a press on a
// widget is the widget's). While the pressed pointer is over a widget or an overlay, or off the surface,
// the ray meets no board point: the drag keeps the last board point it had, and a release there ends the
// drag at that point.
//
// While the game is paused (time scale 0) or a dialog is up, no shot may come of a drag: a press is not
// recorded, a drag movement is not passed on, and a release ends the drag where it started, which is
// shorter than any shot (the aiming aids still close). A touch the system took away (the notification
// shade, an edge swipe, a call) ends the same way: the aim is dropped, nothing is fired.
//
// Input is accepted only while a board exists: from the board state's OnBoardCreated to its
// OnBoardDestroyed. While input is off every pointer event is ignored, and a press is not recorded.
// All pointers share one start position: a second finger's press replaces it.
//
// The events are raised synchronously inside the platform's pointer calls, on the main thread.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "game/board/BoardStateHandler.h"

namespace MainGame::Input {

class PlayerInputHandler : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IDragHandler,
                           public Engine::IPointerUpHandler {
    ENGINE_COMPONENT(PlayerInputHandler)
public:
    /// Authored: the source of the board created and destroyed events.
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;

    /// A press started a drag at this world point.
    Engine::Event<Engine::Vector3> OnStartDragging;
    /// The pressed pointer moved: (start, current).
    Engine::Event<Engine::Vector3, Engine::Vector3> OnDragging;
    /// The pointer was released: (start, end).
    Engine::Event<Engine::Vector3, Engine::Vector3> OnEndDragging;

    /// World point of the last accepted press; (0, 0, 0) before the first.
    Engine::Vector3 StartPosition() const { return startPosition; }
    /// Whether pointer events are being accepted (a board exists).
    bool GameStartFlag() const { return gameStartFlag; }

    void Awake() override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;

private:
    /// The world point of the current ray when it hit this surface, else the last board point.
    Engine::Vector3 BoardPoint(const Engine::PointerEventData& eventData);
    /// The game is paused or a dialog is up.
    static bool InputHeld();

    Engine::Vector3 startPosition{0.0f};
    Engine::Vector3 lastBoardPosition{0.0f};
    bool gameStartFlag = false;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
};

} // namespace MainGame::Input
