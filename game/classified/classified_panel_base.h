// game/classified/classified_panel_base.h — one page of the board: its three ads, in order.
// Pages are lent by the board's panel pool and laid out by the paged scroll view.
#pragma once
#include "engine/core/component.h"
#include "game/classified/classified_sub_panel.h"

#include <vector>

namespace game {

struct BabyDef;

class ClassifiedPanelBase : public engine::Component {
public:
    std::vector<ClassifiedSubPanel*> thisSubPanel;  // set in the page template

    // Ads 0, 1 and 2 show entries 0, 1 and 2 of the list (as far as both reach).
    void SetupPanel(const std::vector<BabyDef*>& babyDefArr) {
        for (size_t i = 0; i < thisSubPanel.size() && i < 3 && i < babyDefArr.size(); ++i)
            if (thisSubPanel[i]) thisSubPanel[i]->SetupPanel(babyDefArr[i]);
    }
};

} // namespace game
