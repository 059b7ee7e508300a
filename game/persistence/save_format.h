// game/persistence/save_format.h — the text forms of saved arrays and of the decor record.
// Flag arrays: "True|False|False"; integer arrays: "0|0|0"; decor: compact JSON. A text that is
// not in its form parses to nullopt: the caller then uses the key's default.
#pragma once
#include "game/persistence/player_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string FlagArrayText(const std::vector<bool>& flags);
std::optional<std::vector<bool>> ParseFlagArray(std::string_view text);
std::string IntArrayText(const std::vector<int>& values);
std::optional<std::vector<int>> ParseIntArray(std::string_view text);
std::string DecorJson(const DecorSaveData& decor);
std::optional<DecorSaveData> ParseDecorJson(std::string_view text);

} // namespace game
