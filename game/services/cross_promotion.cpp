/*
 * Runs the promotion panel and its downloads as routines that poll a request once a frame, so the
 * game never waits on the network. The picture path is checked, fetched under size and time
 * limits, decoded, and only then swapped in for the old texture; a failure at an earlier step
 * leaves the panel as it was. Visibility is held in isPromoShown, which the back key and the
 * buttons consult.
 */
#include "game/services/cross_promotion.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/render/image_decode.h"

#include <cctype>

namespace game {

namespace {
engine::HttpRequestDesc Desc(std::string url, size_t cap, const CrossPromotion& p) {
    return {.url = std::move(url), .maxBytes = cap, .connectTimeout = p.connectTimeout, .totalTimeout = p.requestTimeout};
}

// Percent-escapes decoded, so "%2e%2e" climbs as ".." does.
std::string Unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // An escape needs two hex digits after the percent sign; anything else is copied as it
        // stands. "a%2Fb" becomes "a/b", while "50%" keeps its percent sign.
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit((unsigned char)s[i + 1]) && std::isxdigit((unsigned char)s[i + 2])) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
} // namespace

bool CrossPromotion::IsSafeRelativePath(const std::string& path) {
    // The checks run on the decoded text, so an escaped slash, colon or dot is judged like a plain
    // one.
    const std::string p = Unescaped(path);
    if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
    for (const char c : p)
        if ((unsigned char)c <= ' ' || c == '\\' || c == ':' || c == '?' || c == '#' || c == 0x7f) return false;
    size_t start = 0;
    // Walks the segments between slashes. For "a/../b" the second pass covers positions 2 to 4,
    // finds ".." and refuses; "a..b" passes because only a whole segment counts. With no slash
    // left, end is the length, so the next start exceeds it and the loop stops.
    while (start <= p.size()) {
        const size_t end = std::min(p.find('/', start), p.size());
        const std::string segment = p.substr(start, end - start);
        if (segment == ".." || segment == ".") return false;
        start = end + 1;
    }
    return true;
}

void CrossPromotion::OnStart() {
    HideCrossPromo();
    StartRoutine(GetPromo());
}

void CrossPromotion::OnUpdate() {
    if (isPromoShown && engine::Input::BackKeyPressed()) HideCrossPromo();
}

void CrossPromotion::OnDestroy() {
    // Detaches the picture before releasing it, but only if the image still shows this panel's own
    // texture; one set by other code stays.
    if (gameImage && gameImage->texture == picture_) gameImage->texture = {};
    engine::Textures::Release(picture_);
    picture_ = {};
}

void CrossPromotion::ShowCrossPromo() {
    OnDebugLog("call in show cross promo");
    isPromoShown = true;
    if (parentObject) parentObject->SetActive(true);
}

// The flag changes even when there is no parentObject, so the back key and button checks still
// follow the panel's logical state.
void CrossPromotion::HideCrossPromo() {
    isPromoShown = false;
    if (parentObject) parentObject->SetActive(false);
}

void CrossPromotion::ButtonClick(engine::Button* _button) {
    if (!isPromoShown) return;
    if (_button->Name() == "Back") HideCrossPromo();
    else if (_button->Name() == "PlayNow") engine::Application::OpenURL(gameLink);
}

// The request lives in this frame: a routine stopped before the reply (the component destroyed,
// the game quitting) destroys it, which lets the transfer go at once.
engine::Routine CrossPromotion::GetPromo() {
    const std::string& appId = engine::Application::Identifier();
    OnDebugLog(appId);
    engine::HttpRequest request = engine::Http::Get(Desc(baseURL + appId, kMaxReplyBytes, *this));
    while (!request.IsDone()) co_await engine::NextFrame{};
    OnDebugLog(request.Failed() ? request.Error() : request.Body());
}

// The path is taken by value because the routine outlives the call that started it and needs its
// own copy across frames.
engine::Routine CrossPromotion::GetPromoImage(std::string finalUrl) {
    if (!IsSafeRelativePath(finalUrl)) {
        OnDebugLog("picture path refused: " + finalUrl);
        co_return;
    }
    engine::HttpRequest request = engine::Http::Get(Desc(imageURL + finalUrl, kMaxPictureBytes, *this));
    while (!request.IsDone()) co_await engine::NextFrame{};
    if (request.Failed()) {
        OnDebugLog(request.Error());
        co_return;
    }
    std::string error;
    auto pixels = engine::DecodeImage(request.Body(), {kMaxPictureSide, kMaxPictureSide}, error);
    if (!pixels) {
        OnDebugLog(error);
        co_return;
    }
    pixels->name = "cross-promotion";
    // Order matters here: the new texture is created and shown before the old one is released, so
    // the image never refers to a released texture.
    const engine::TextureId previous = picture_;
    picture_ = engine::Textures::Create(std::move(*pixels));
    if (gameImage) gameImage->texture = picture_;
    engine::Textures::Release(previous);
    ProcessData();
}

void CrossPromotion::ProcessData() {
    if (txtGameName) txtGameName->SetText(gameName);
    if (txtGameDescription) txtGameDescription->SetText(gameDesc);
}

void CrossPromotion::OnDebugLog(const std::string& msg) const {
    if (isLogEnabled) engine::Log::Info(crossPromoTag + msg);
}

} // namespace game
