/*
 * Holds the running score in memory and writes the best score and the game count to the preference
 * store. Add() chooses how soon a new best is saved: by request during play, at once after
 * CountGame() has set gameEnded. Reset() clears that flag, so it belongs before the first Add() of
 * a game.
 */
#include "framework/ScoreKeeper.h"

#include "engine/core/Math.h"
#include "engine/prefs/Preferences.h"

namespace Framework {

void ScoreKeeper::Awake() {
    instance = this;
}

void ScoreKeeper::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

int ScoreKeeper::BestScore() const {
    return Engine::Preferences::GetInt(BestScoreKey, 0);
}

int ScoreKeeper::GamesPlayed() const {
    // The version starts empty, so the first call reads the store; later calls read again only
    // after it changed.
    if (gamesPlayedVersion != Engine::Preferences::Version()) {
        gamesPlayed = Engine::Preferences::GetInt(GamesPlayedKey, 0);
        gamesPlayedVersion = Engine::Preferences::Version();
    }
    return gamesPlayed;
}

void ScoreKeeper::CountGame() {
    Engine::Preferences::SetInt(GamesPlayedKey, GamesPlayed() + 1);
    gameEnded = true;
    SaveNow();
}

void ScoreKeeper::SaveNow() {
    Engine::Preferences::RequestSave();
    Engine::Preferences::SaveIfRequested(/*force*/ true);
}

void ScoreKeeper::Reset() {
    currentScore = 0;
    newBest = false;
    gameEnded = false;
    OnScoreChanged.Raise(currentScore, BestScore());
}

void ScoreKeeper::Add(int amount) {
    currentScore = Engine::Math::SaturatingAdd(currentScore, amount);
    // Equalling the best score is not a new best.
    if (currentScore > BestScore()) {
        Engine::Preferences::SetInt(BestScoreKey, currentScore);
        newBest = true;
        if (gameEnded)
            SaveNow();
        else
            Engine::Preferences::RequestSave();
    }
    OnScoreChanged.Raise(currentScore, BestScore());
}

} // namespace Framework
