#include "game/shop/BallSetScroller.h"

// The one instantiation the game uses, compiled once here.
template class MainGame::Shop::Base::ShopItemScroller<MainGame::Balls::BallSet>;
