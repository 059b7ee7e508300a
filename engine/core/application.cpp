/*
 * Answers requests for identifier, version and web addresses from process-wide state held in
 * function-local statics, so each value exists from first use whatever the order of static
 * initialisation. OpenURL filters the address, records it, then hands it to the installed opener
 * and returns that opener's answer. With none installed it logs the address and still returns
 * true. A refused address leaves the last recorded one unchanged.
 */
#include "engine/core/application.h"

#include "engine/core/log.h"

#include <cctype>

#ifndef DAYCARE_APP_ID
#define DAYCARE_APP_ID "org.example.daycare"
#endif
#ifndef DAYCARE_APP_VERSION
#define DAYCARE_APP_VERSION "0.0.0"
#endif

namespace engine {
namespace {
std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}
std::string& LastUrl() {
    static std::string url;
    return url;
}
// An http or https address (the scheme in any case) with something after the scheme, and no
// blank or control character anywhere: an address never holds one unescaped.
bool IsWebAddress(std::string_view url) {
    // The cast keeps bytes from 0x80 up from comparing as negative where char is signed, so they
    // pass.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}
} // namespace

const std::string& Application::Identifier() {
    static const std::string id = DAYCARE_APP_ID;
    return id;
}

const std::string& Application::Version() {
    static const std::string version = DAYCARE_APP_VERSION;
    return version;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("app: refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
        return false;
    }
    LastUrl() = std::string(url);
    if (!Opener()) {
        Log::Info("app: open " + LastUrl());
        return true;
    }
    return Opener()(LastUrl());
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }
const std::string& Application::LastOpenedUrl() { return LastUrl(); }

} // namespace engine
