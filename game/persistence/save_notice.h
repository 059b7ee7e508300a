// game/persistence/save_notice.h — the banner that tells the player their save is not reaching
// its file (disk full, too many open files, a damaged save that cannot be moved; in the browser,
// storage that is full or unavailable): shown while the settings store is not saved (in memory,
// or its copy refused), hidden once it is again. Relies on PlayerPrefs.
#pragma once
#include "engine/core/component.h"

#include <string>

namespace engine { class Text; }

namespace game {

class SaveNotice : public engine::Component {
public:
    engine::Text* noticeText = nullptr;  // scene data: the notice's label; the notice is its object

    void OnStart() override;
    void OnUpdate() override;

    // What the notice says for a store that is not saved, or empty when it is.
    static std::string NoticeText(bool saved, bool copied, const std::string& problem);

private:
    void Refresh();
    int shownRevision_ = -1;
};

} // namespace game
