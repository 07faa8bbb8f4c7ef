/*
 * Lets a pointer event through by two conditions, that a board exists and that input is not held,
 * and raises drag events with world points. A press sets both the start and the last board point;
 * during the drag BoardPoint() moves the latter on, and it supplies the end point on release.
 */
#include "game/input/PlayerInputHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/AlertDialog.h"
#include "game/board/BoardStateHandler.h"

namespace MainGame::Input {

void PlayerInputHandler::Awake() {
    OnBoardCreatedHandle = Engine::Handler<>([this] { gameStartFlag = true; });
    OnBoardDestroyedHandle = Engine::Handler<>([this] { gameStartFlag = false; });
    if (auto* board = boardStateHandler.Get()) {
        Subscribe(board->OnBoardCreated, OnBoardCreatedHandle);
        Subscribe(board->OnBoardDestroyed, OnBoardDestroyedHandle);
    }
}

bool PlayerInputHandler::InputHeld() {
    return Engine::Time::TimeScale() == 0.0f || Engine::AlertDialog::Open() != nullptr;
}

Engine::Vector3 PlayerInputHandler::BoardPoint(const Engine::PointerEventData& eventData) {
    const Engine::GameObject* hit = eventData.pointerCurrentRaycast.gameObject;
    // The search through the parents lets a hit on a child object count as this surface.
    if (hit && hit->GetComponentInParent<PlayerInputHandler>() == this)
        lastBoardPosition = eventData.pointerCurrentRaycast.worldPosition;
    return lastBoardPosition;
}

void PlayerInputHandler::OnPointerDown(const Engine::PointerEventData& eventData) {
    if (!gameStartFlag || InputHeld())
        return;
    // The event system presses only the object its ray hit: the press point is on the surface.
    const Engine::Vector3 p = eventData.pointerCurrentRaycast.worldPosition;
    startPosition = p;
    // Without this, a drag that leaves the surface at once would report a point of the previous
    // drag.
    lastBoardPosition = p;
    if (OnStartDragging.HasHandlers())
        OnStartDragging.Raise(p);
}

void PlayerInputHandler::OnDrag(const Engine::PointerEventData& eventData) {
    if (!gameStartFlag || !OnDragging.HasHandlers() || InputHeld())
        return;
    OnDragging.Raise(startPosition, BoardPoint(eventData));
}

void PlayerInputHandler::OnPointerUp(const Engine::PointerEventData& eventData) {
    if (!gameStartFlag || !OnEndDragging.HasHandlers())
        return;
    // A held release is still raised, unlike a held drag: pressed at x = 2 and let go at x = 5
    // while paused, it reports (2, 2).
    const bool shotAllowed = !eventData.cancelled && !InputHeld();
    OnEndDragging.Raise(startPosition, shotAllowed ? BoardPoint(eventData) : startPosition);
}

} // namespace MainGame::Input
