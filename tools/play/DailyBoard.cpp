/*
 * Derives everything about a day's board from one piece of text: the UTC date becomes a string,
 * and that string yields both the seed and the preference key. Scores are stored under that key,
 * and a kept score gives way only to a higher one. The game itself is started through queued
 * pointer events, not by a direct call.
 */
#include "tools/play/DailyBoard.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "framework/menu/MenuLayer.h"

#include <cstdio>

namespace Tools::Play {

std::string DayOf(std::chrono::system_clock::time_point when) {
    // Rounds down, not towards zero, so a time before 1970 also lands on its own day.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(when)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string Today() {
    return DayOf(std::chrono::system_clock::now());
}

std::uint64_t DailySeed(const std::string& day) {
    // FNV-1a of the day's text, then a finaliser (splitmix64's) so that neighbouring days differ in every
    // bit.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : "slingmerge daily " + day) {
        // Plain char may be signed; without the cast a byte above 127 could hash differently
        // between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    // Each step can be undone, so different hashes never collapse into one seed.
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebull;
    hash ^= hash >> 31;
    return hash;
}

std::string DailyBestKey(const std::string& day) {
    std::string key = "DAILY_BEST_";
    for (const char c : day)
        if (c != '-')
            key += c;
    return key;
}

std::string DailyEntryLabel() {
    const std::string key = DailyBestKey(Today());
    return Engine::Preferences::HasKey(key)
               ? "Daily \u00b7 best " + std::to_string(Engine::Preferences::GetInt(key))
               : std::string("Daily");
}

bool KeepDailyScore(const std::string& day, int score) {
    const std::string key = DailyBestKey(day);
    // A tie is not kept: with 44 stored, 44 returns false and 45 is saved. A day's first score is
    // kept even when it is 0.
    if (Engine::Preferences::HasKey(key) && Engine::Preferences::GetInt(key) >= score)
        return false;
    Engine::Preferences::SetInt(key, score);
    Engine::Preferences::Save();
    return true;
}

bool TapPlay(Engine::Application& application) {
    Engine::Scene* scene = application.ActiveScene();
    auto* menu = scene ? scene->FindObjectOfType<Framework::MenuLayer>() : nullptr;
    const Engine::Button* play = menu ? menu->GetWidgets().play.Get() : nullptr;
    if (!play)
        return false;
    application.Events().PushPointerDown(0, play->ScreenCenter());
    application.Events().PushPointerUp(0, play->ScreenCenter());
    return true;
}

} // namespace Tools::Play
