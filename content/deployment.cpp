/*
 * Reads the deployment settings from JSON into one Deployment, checking each value as it is
 * stored. The shipped file is applied first and must be complete; an optional second file is then
 * applied to the same object, so the keys it holds replace the earlier values. The second file's
 * path is kept in process-wide state, so UseDeploymentFile must be called before the
 * LoadDeployment it should affect.
 */
#include "content/deployment.h"

#include "content/ui_loader.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace content {

namespace {

// Returns a reference so that one function serves both to set and to read the path, which stays in
// force until it is set again.
std::string& OverrideFile() {
    static std::string file;
    return file;
}

// "http://host..." or "https://host...", with a host that has no blank or control character.
bool IsWebAddress(const std::string& url) {
    size_t start = 0;
    if (url.rfind("https://", 0) == 0) start = 8;
    else if (url.rfind("http://", 0) == 0) start = 7;
    else return false;
    // The host, with any port, ends at the first of these marks or at the end of the text:
    // "host:80/a" after the scheme gives "host:80".
    const size_t end = url.find_first_of("/?#", start);
    const std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (host.empty() || host.front() == ':' || host.find('@') != std::string::npos) return false;
    // Covers the whole address, not just the host. The cast keeps bytes above 0x7f from comparing
    // as negative and being refused where char is signed.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

// Outside text in the one-line message: control bytes escaped, never echoed raw.
std::string Shown(const std::string& text) { return engine::Log::Quote(text); }

// The cross-promotion endpoint: a web address whose host may be followed by a path and nothing
// else, since the request's own path is appended to it.
bool IsEndpointBase(const std::string& url) { return IsWebAddress(url) && url.find_first_of("?#") == std::string::npos; }

// `path` is the file's name as the messages show it.
void Apply(const nlohmann::json& j, const std::string& path, Deployment& d, bool shipped) {
    if (!j.is_object()) throw ContentError("content: " + path + " is not a JSON object");
    // Stores the text before checking it. That does no harm, since a throw also discards the
    // Deployment that LoadDeployment is filling.
    auto text = [&](const std::string& key, const nlohmann::json& v, std::string& out, bool address) {
        if (!v.is_string()) throw ContentError("content: " + path + ": \"" + key + "\" must be a text");
        out = v.get<std::string>();
        if (address && !IsWebAddress(out))
            throw ContentError("content: " + path + ": \"" + key + "\" must be an http or https address, not \"" +
                               Shown(out) + "\"");
    };
    for (const auto& [key, v] : j.items()) {
        if (key == "moreGamesAndroid") text(key, v, d.moreGamesAndroid, true);
        else if (key == "privacyPolicy") text(key, v, d.privacyPolicy, true);
        else if (key == "makerPage") text(key, v, d.makerPage, true);
        else if (key == "promoEndpointHost") {
            text(key, v, d.promoEndpointHost, true);
            if (!IsEndpointBase(d.promoEndpointHost))
                throw ContentError("content: " + path + ": \"" + key + "\" must be an http or https address with an optional path and no query or fragment, not \"" +
                                   Shown(d.promoEndpointHost) + "\"");
        }
        else if (key == "promoGameLink") text(key, v, d.promoGameLink, true);
        else if (key == "adGameId") text(key, v, d.adGameId, false);
        else if (key == "leaderboards") {
            // The list is replaced as a whole: a file that changes one leaderboard must still give
            // all four.
            if (!v.is_array() || v.size() != d.leaderboards.size())
                throw ContentError("content: " + path + ": \"leaderboards\" must be a list of 4 texts");
            for (size_t i = 0; i < d.leaderboards.size(); ++i) text(key, v[i], d.leaderboards[i], false);
        } else {
            throw ContentError("content: " + path + ": unknown key \"" + Shown(key) + "\"");
        }
    }
    // A file laid over the shipped one may hold just the keys it changes, so only the shipped file
    // goes on to the completeness check.
    if (!shipped) return;
    for (const char* key : {"moreGamesAndroid", "privacyPolicy", "makerPage", "promoEndpointHost", "promoGameLink",
                            "adGameId", "leaderboards"})
        if (!j.contains(key)) throw ContentError("content: " + path + " needs \"" + key + "\"");
}

void ApplyFile(const std::string& file, Deployment& d, bool shipped) {
    std::ifstream in(file);
    const std::string path = Shown(file);
    if (!in) throw ContentError("content: cannot read " + path);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) throw ContentError("content: " + path + " is not valid JSON");
    Apply(j, path, d, shipped);
}

} // namespace

void UseDeploymentFile(std::string path) { OverrideFile() = std::move(path); }

Deployment LoadDeployment(const std::string& assetsDir) {
    Deployment d;
    ApplyFile(assetsDir + "/deployment.json", d, true);
    // Once a path is set, a file that cannot be read is an error; there is no falling back to the
    // shipped values alone.
    if (!OverrideFile().empty()) ApplyFile(OverrideFile(), d, false);
    return d;
}

} // namespace content
