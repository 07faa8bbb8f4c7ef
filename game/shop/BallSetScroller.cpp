#include "game/shop/BallSetScroller.h"

#include "game/shop/ShopItemScrollerImpl.h"

// The one instantiation the game uses, compiled once here.
template class MainGame::Shop::ShopItemScroller<MainGame::Balls::BallSet>;
