#pragma once
// The settings tests play with: the shipped asset with a JSON merge patch over it, read as the game reads its
// file. Settings(R"({"ballSetting": {"explosiveLimit": 4}})") is the shipped tuning with one value changed;
// Settings() is the shipped tuning itself. The coin template is assigned, as the main scene assigns it.

#include "content/coins/CoinTemplate.h"
#include "content/settings/GamePlayAsset.h"
#include "game/settings/GamePlaySetting.h"
#include "game/settings/GamePlaySettingFile.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace Tests {

inline std::shared_ptr<MainGame::Settings::GamePlaySetting> Settings(const std::string& patch = "{}") {
    std::ifstream file(Content::GamePlayAsset::DefaultPath());
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json merged = nlohmann::json::parse(text.str());
    merged.merge_patch(nlohmann::json::parse(patch));
    auto settings = MainGame::Settings::GamePlaySettingFile::Parse(merged.dump(), "test settings");
    settings->SetCoinTemplate(&Content::CoinTemplate::Get());
    return settings;
}

} // namespace Tests
