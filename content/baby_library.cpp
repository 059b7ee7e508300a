#include "content/baby_library.h"

#include "content/ui_loader.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace content {

void BabyLibrary::LoadFrom(const std::string& assetsDir) {
    const std::string path = assetsDir + "/babies.json";
    std::ifstream in(path);
    if (!in) throw ContentError("content: cannot read " + path);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("babies") || !j["babies"].is_array())
        throw ContentError("content: " + path + " must hold a \"babies\" list");
    int index = 0;
    for (const auto& b : j["babies"]) {
        const std::string where = path + ": babies[" + std::to_string(index++) + "]";
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || b["name"].get<std::string>().empty())
            throw ContentError("content: " + where + " needs a name");
        auto def = std::make_unique<game::BabyDef>();
        def->name = b["name"].get<std::string>();
        defs.push_back(std::move(def));
        // An optional look field of another type would make the JSON reader throw its own error.
        auto text = [&](const char* key, const char* def) {
            if (!b.contains(key)) return std::string(def);
            if (!b[key].is_string()) throw ContentError("content: " + where + ": \"" + key + "\" must be a text");
            return b[key].get<std::string>();
        };
        looks.push_back({text("skin", "#F3D2B8"), text("onesie", "#F7B7A3"), text("accessory", "bow")});
    }
    // The classified board shows three pages of three ads.
    if (defs.size() < 9) throw ContentError("content: " + path + " holds " + std::to_string(defs.size()) + " babies; the board needs at least 9");
}

} // namespace content
