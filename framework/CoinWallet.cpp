/*
 * Reads the balance from the preference store on each call and keeps no copy of it. Add() and
 * Remove() check the amount, then pass the new balance and the signed change to Store(). Store()
 * writes before it raises the event, so a listener that calls Balance() gets the new value.
 */
#include "framework/CoinWallet.h"

#include "engine/prefs/Preferences.h"

#include <limits>

namespace Framework {

void CoinWallet::Awake() {
    instance = this;
}

void CoinWallet::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

int CoinWallet::Balance() const {
    const int stored = Engine::Preferences::GetInt(BalanceKey, 0);
    // Starting from 0 or more also keeps the room computed in Add() from overflowing.
    return stored < 0 ? 0 : stored;
}

void CoinWallet::Add(int amount) {
    if (amount <= 0)
        return;
    const int balance = Balance();
    // A balance that would overflow stays at the largest value rather than wrapping to a debt.
    const int room = std::numeric_limits<int>::max() - balance;
    // With 3 left below the maximum, Add(10) adds and reports 3.
    const int added = amount > room ? room : amount;
    if (added > 0)
        Store(balance + added, added);
}

bool CoinWallet::Remove(int amount) {
    if (amount < 0)
        return false;
    const int balance = Balance();
    if (amount > balance)
        return false;
    if (amount > 0)
        Store(balance - amount, -amount);
    return true;
}

void CoinWallet::Store(int balance, int change) {
    Engine::Preferences::SetInt(BalanceKey, balance);
    Engine::Preferences::RequestSave();
    OnBalanceChanged.Raise(balance, change);
}

} // namespace Framework
