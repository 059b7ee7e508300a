// game/services/cross_promotion.h — the panel promoting the maker's other games. When first
// started it hides itself and asks the promotion endpoint for this game's promotion (the reply
// is only logged); it can fetch a promotion picture, shows the promoted game's texts, opens its
// store page and hides on "Back" or the back key. Network failures are only logged, and only
// with isLogEnabled. The component sits outside `parentObject`, so hiding the panel does not
// stop its requests.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

#include <string>

namespace game {

class CrossPromotion : public engine::Component, public engine::SingleInstance<CrossPromotion> {
public:
    static constexpr size_t kMaxReplyBytes = size_t(1) << 20;
    static constexpr size_t kMaxPictureBytes = size_t(4) << 20;
    static constexpr int kMaxPictureSide = 2048;

    bool isLogEnabled = false;                   // scene data
    engine::Text* txtGameName = nullptr;
    engine::Text* txtGameDescription = nullptr;
    engine::RawImage* gameImage = nullptr;
    engine::GameObject* parentObject = nullptr;  // the panel's root
    bool isPromoShown = true;
    std::string gameName;                        // scene data
    std::string gameDesc;                        // scene data
    std::string gameLink;                        // opened by "PlayNow" (a deployment setting)
    std::string packageID;                       // scene data; nothing reads it
    std::string baseURL;                         // endpoint host + "/api/v1/getpromo/"
    std::string imageURL;                        // endpoint host + "/upload/"
    std::string crossPromoTag = "CrossPromo : ";
    float connectTimeout = 5.0f;                 // seconds
    float requestTimeout = 15.0f;                // seconds, for the whole request

    static CrossPromotion* instance() { return Instance(); }

    void OnCreate() override { Register(this); }
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void ShowCrossPromo();
    void HideCrossPromo();
    void ButtonClick(engine::Button* _button);
    engine::Routine GetPromo();
    // `finalUrl` is a path below "/upload/": one that is absolute, has a scheme or climbs out
    // with ".." is refused.
    engine::Routine GetPromoImage(std::string finalUrl);
    void ProcessData();
    void OnDebugLog(const std::string& msg) const;

    static bool IsSafeRelativePath(const std::string& path);
    // A promotion was loaded: its picture is on the panel.
    bool HasPromotion() const { return gameImage && bool(gameImage->texture); }

private:
    engine::TextureId picture_;  // the downloaded picture this panel owns
};

} // namespace game
