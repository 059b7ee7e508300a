/*
 * Shows or hides the unsaved-progress banner to match the settings store. Each update compares the
 * store's status revision with the last one shown, and only a difference makes Refresh rebuild the
 * text.
 */
#include "game/persistence/save_notice.h"

#include "engine/core/game_object.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"

namespace game {

std::string SaveNotice::NoticeText(bool saved, bool copied, const std::string& problem) {
    // The empty string doubles as the signal to hide, which Refresh tests.
    if (saved) return {};
    if (!copied) return "Your save cannot be read: " + problem + ". It is left untouched; this session is not saved.";
    return "Saving is paused: " + problem + ". Your progress is kept and saved once it can be.";
}

void SaveNotice::OnStart() { Refresh(); }

// One integer compare a frame; the label changes only when the store's state does.
void SaveNotice::OnUpdate() {
    if (engine::PlayerPrefs::Store().StatusRevision() != shownRevision_) Refresh();
}

void SaveNotice::Refresh() {
    const engine::SettingsStore& store = engine::PlayerPrefs::Store();
    shownRevision_ = store.StatusRevision();
    const std::string text = NoticeText(store.Saved(), store.Copied(), store.Problem());
    if (noticeText) noticeText->SetText(text);
    // Only the children are switched; the notice's own object keeps its active state.
    for (engine::Transform* child : transform().Children()) child->gameObject().SetActive(!text.empty());
}

} // namespace game
