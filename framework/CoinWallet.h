#pragma once
// CoinWallet: the player's coin balance, kept across games and runs.
//
// How game code reaches it: the wallet is a component on a scene object of the game scene. While it is awake,
// CoinWallet::Instance() returns it; otherwise nullptr (callers that may run without one test the pointer).
// A newer wallet replaces an older one as Instance().
//
// The balance is kept in the preference store under "COIN_BALANCE" at every change, so every wallet of the
// process (one per loaded scene) reads the same balance; each change asks for a save, which the application
// writes within the save interval and at once on pause, focus loss, scene load and exit (Preferences::
// RequestSave). The balance never goes below 0.
//
// OnBalanceChanged (new balance, change) is raised synchronously inside Add() and Remove() after the balance
// was stored, and only when it really changed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Framework {

class CoinWallet : public Engine::Component {
    ENGINE_COMPONENT(CoinWallet)
public:
    static constexpr const char* BalanceKey = "COIN_BALANCE";

    /// The live wallet of the current scene, or nullptr.
    static CoinWallet* Instance() { return instance; }

    int Balance() const;
    /// Adds `amount` coins. A negative or zero amount changes nothing.
    void Add(int amount);
    /// Takes `amount` coins when the balance covers them and returns true; otherwise changes nothing and
    /// returns false. A negative amount is refused; 0 succeeds without a change.
    bool Remove(int amount);

    /// Raised with (new balance, signed change) after every real change of the balance.
    Engine::Event<int, int> OnBalanceChanged;

    void Awake() override;
    void OnDestroy() override;

private:
    void Store(int balance, int change);
    static inline CoinWallet* instance = nullptr;
};

} // namespace Framework
