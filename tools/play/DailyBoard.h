#pragma once
// DailyBoard: the board of the day. Every player who plays the daily board on one UTC day gets the same
// seed, so the same board and the same balls, wherever and on whichever build; the next day brings the
// next. Its best score is kept per day in the profile, apart from the game's own best score.

#include <chrono>
#include <cstdint>
#include <string>

namespace Engine {
class Application;
}

namespace Tools::Play {

/// The UTC day of `when`, written yyyy-mm-dd.
std::string DayOf(std::chrono::system_clock::time_point when);
/// Today's UTC day.
std::string Today();
/// The seed of the board of `day` (yyyy-mm-dd): a fixed mix of its text, the same on every machine.
std::uint64_t DailySeed(const std::string& day);
/// The preference key of the best score of `day`'s board ("DAILY_BEST_20261226").
std::string DailyBestKey(const std::string& day);
/// The title's Daily entry: "Daily", with today's best once there is one ("Daily · best 44").
std::string DailyEntryLabel();
/// Keeps `score` as the day's best when it beats the one kept; true when it did.
bool KeepDailyScore(const std::string& day, int score);
/// Starts the daily board as a player would, by a tap on the title's PLAY (a pointer down and up at its
/// centre, handled next frame): input like any other, so the run's replay needs nothing else. Call once
/// the title is laid out (after a frame); false when no PLAY shows.
bool TapPlay(Engine::Application& application);

} // namespace Tools::Play
