/*
 * Turns nursery.json into a StageLayout or throws at the first thing that doesn't fit.
 * LoadStageLayout parses the text without exceptions, then checks seats, viewpoints and locations
 * in that order, appending to the layout as it goes. The checks on the whole lists (enough seats,
 * one location per id) run after their list is read. Reader holds the file's path, so that a
 * failure deep inside an entry still names the file.
 */
#include "content/stage_layout.h"

#include "content/ui_loader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace content {

using nlohmann::json;

namespace {

struct Reader {
    std::string path;

    [[noreturn]] void Fail(const std::string& what) const { throw ContentError("content: " + path + ": " + what); }

    // Integers pass as well as decimals: [1, 0, -2.5] is read, [1, 0] fails. The size test must
    // stay ahead of the element tests, because indexing a const array past its end is undefined in
    // nlohmann::json.
    glm::vec3 Vec3(const json& node, const char* key, const std::string& where) const {
        auto it = node.find(key);
        if (it == node.end() || !it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number())
            Fail(where + " needs \"" + key + "\" as three numbers");
        return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
    ViewSpec View(const json& views, const char* key) const {
        // The contains test comes first because operator[] on a const object must not be given a
        // missing key.
        if (!views.contains(key) || !views[key].is_object()) Fail("viewpoints has no \"" + std::string(key) + "\" viewpoint");
        const std::string where = std::string("viewpoint \"") + key + "\"";
        return {Vec3(views[key], "position", where), Vec3(views[key], "euler", where)};
    }
};

// A new prop must be added here before the layout may use it, and to the list in the error text of
// LoadStageLayout.
const std::vector<std::string> kProps{"sideTable", "toys", "rug", "bunting"};

} // namespace

StageLayout LoadStageLayout(const std::string& assetsDir) {
    Reader r{assetsDir + "/nursery.json"};
    std::ifstream in(r.path);
    if (!in) throw ContentError("content: cannot read " + r.path);
    // With exceptions off, broken JSON comes back as a discarded value, which the next line
    // reports as a ContentError.
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw ContentError("content: " + r.path + " is not a JSON object");
    StageLayout layout;

    if (!j.contains("seats") || !j["seats"].is_array()) r.Fail("needs a \"seats\" list");
    for (size_t i = 0; i < j["seats"].size(); ++i) {
        const json& seat = j["seats"][i];
        const std::string where = "seats[" + std::to_string(i) + "]";
        if (!seat.is_object() || !seat.contains("name") || !seat["name"].is_string()) r.Fail(where + " needs a name");
        const std::string kind = seat.value("kind", "chair");
        if (kind != "chair" && kind != "mat") r.Fail(where + " has an unknown kind \"" + kind + "\" (chair or mat)");
        layout.seats.push_back({seat["name"].get<std::string>(), r.Vec3(seat, "position", where), seat.value("yaw", 0.0f), kind == "mat"});
    }
    // Four babies may be chosen from the fifth day on; each needs a seat of its own.
    if (layout.seats.size() < kMinSeats)
        r.Fail("has " + std::to_string(layout.seats.size()) + " seats; the nursery needs at least " + std::to_string(kMinSeats));

    if (!j.contains("viewpoints") || !j["viewpoints"].is_object()) r.Fail("needs \"viewpoints\"");
    layout.dayView = r.View(j["viewpoints"], "day");
    layout.dayEndView = r.View(j["viewpoints"], "dayEnd");

    if (!j.contains("locations") || !j["locations"].is_array()) r.Fail("needs a \"locations\" list");
    for (size_t i = 0; i < j["locations"].size(); ++i) {
        const json& loc = j["locations"][i];
        const std::string where = "locations[" + std::to_string(i) + "]";
        if (!loc.is_object() || !loc.contains("id") || !loc["id"].is_number_integer()) r.Fail(where + " needs an integer id");
        // A missing prop becomes an empty string, which is not in kProps, so leaving it out fails
        // just like a misspelt one.
        const std::string prop = loc.value("prop", "");
        if (std::find(kProps.begin(), kProps.end(), prop) == kProps.end())
            r.Fail(where + " has an unknown prop \"" + prop + "\" (sideTable, toys, rug or bunting)");
        layout.locations.push_back({loc["id"].get<int>(), prop, r.Vec3(loc, "rest", where)});
    }
    // Searching for each id leaves the order of the list free. With ids 3, 1 and 0 in the file,
    // the loop passes 0 and 1 and fails at 2.
    for (int id = 0; id < kLocationIds; ++id)
        if (std::none_of(layout.locations.begin(), layout.locations.end(), [id](const LocationSpec& l) { return l.id == id; }))
            r.Fail("has no location with id " + std::to_string(id) + " (one per mini-game)");
    return layout;
}

} // namespace content
