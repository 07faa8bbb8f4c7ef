#include "game/input/PlayerInputHandler.h"

#include "game/board/BoardStateHandler.h"

namespace MainGame::Player {

void PlayerInputHandler::Awake() {
    OnBoardCreatedHandle = Engine::Handler<>([this] { gameStartFlag = true; });
    OnBoardDestroyedHandle = Engine::Handler<>([this] { gameStartFlag = false; });
    if (auto* board = boardStateHandler.Get()) {
        board->OnBoardCreated.Add(OnBoardCreatedHandle);
        board->OnBoardDestroyed.Add(OnBoardDestroyedHandle);
    }
}

void PlayerInputHandler::OnDestroy() {
    // The surface normally lives as long as the board; this only keeps a board that outlives it from calling
    // into a destroyed component.
    if (auto* board = boardStateHandler.Get()) {
        board->OnBoardCreated.Remove(OnBoardCreatedHandle);
        board->OnBoardDestroyed.Remove(OnBoardDestroyedHandle);
    }
}

void PlayerInputHandler::OnPointerDown(const Engine::PointerEventData& eventData) {
    if (!gameStartFlag)
        return;
    const Engine::Vector3 p = eventData.pointerCurrentRaycast.worldPosition;
    startPosition = p;
    if (OnStartDragging.HasHandlers())
        OnStartDragging.Raise(p);
}

void PlayerInputHandler::OnDrag(const Engine::PointerEventData& eventData) {
    if (!gameStartFlag || !OnDragging.HasHandlers())
        return;
    OnDragging.Raise(startPosition, eventData.pointerCurrentRaycast.worldPosition);
}

void PlayerInputHandler::OnPointerUp(const Engine::PointerEventData& eventData) {
    if (!gameStartFlag || !OnEndDragging.HasHandlers())
        return;
    OnEndDragging.Raise(startPosition, eventData.pointerCurrentRaycast.worldPosition);
}

} // namespace MainGame::Player
