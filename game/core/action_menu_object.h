// game/core/action_menu_object.h — the two-choice action menu of the day screen: one definition
// per care action (type, icon, caption; scene data) and the button that shows one of them.
#pragma once
#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_types.h"

#include <string>

namespace game {

struct ActionMenuMiniGameDef {
    MiniGameType thisType = MiniGameType::Empty;
    engine::TextureId miniGameImage;
    std::string miniGameName;
};

class ActionMenuObject : public engine::Component {
public:
    MiniGameType thisType = MiniGameType::Empty;
    engine::RectTransform* thisRect = nullptr;
    engine::Image* miniGameImage = nullptr;
    engine::Text* miniGameName = nullptr;

    void OnCreate() override {
        if (!thisRect) thisRect = GetComponent<engine::RectTransform>();
    }
    void Setup(const ActionMenuMiniGameDef* _def) {
        if (!_def) return;
        thisType = _def->thisType;
        if (miniGameImage) miniGameImage->sprite = _def->miniGameImage;
        if (miniGameName) miniGameName->SetText(_def->miniGameName);
    }
};

// Display names of the care types, as logged.
const char* MiniGameTypeName(MiniGameType type);

} // namespace game
