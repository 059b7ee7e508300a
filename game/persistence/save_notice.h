// game/persistence/save_notice.h — the banner that tells the player their save is not reaching
// its file (disk full, too many open files, a damaged save that cannot be moved): shown while the
// settings store runs in memory, hidden once it is back on its file. Relies on PlayerPrefs.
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

    // What the notice says for a store in memory, or empty when the store is on its file.
    static std::string NoticeText(bool onFile, bool copied, const std::string& problem);

private:
    void Refresh();
    int shownRevision_ = -1;
};

} // namespace game
