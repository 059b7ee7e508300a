/*
 * Builds a scene tree from a JSON description. LoadUiTree parses the file and hands the root to
 * BuildNode, which picks a ui_kit builder by "type", applies the common settings and then calls
 * itself for the children, so a parent exists before anything below it. Errors start as short
 * phrases and gain the node's path on their way up through the catch blocks. Need is the lookup
 * for code that later wants a node of such a tree.
 */
#include "content/ui_loader.h"

#include "content/ui_kit.h"
#include "engine/ui/canvas_group.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace content {

using engine::GameObject;
using nlohmann::json;

namespace {

// The message has no location: BuildNode puts the node's path in front of it.
glm::vec2 Vec2(const json& node, const char* key, glm::vec2 def) {
    auto it = node.find(key);
    if (it == node.end()) return def;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw ContentError(std::string("wants two numbers for \"") + key + "\"");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

engine::Color ColorOf(const json& node, engine::Color def) {
    engine::Color c = def;
    if (auto it = node.find("color"); it != node.end()) {
        if (!it->is_string()) throw ContentError("wants a colour text like \"#F6EBDD\"");
        c = engine::Color::Hex(it->get<std::string>());
    }
    // Alpha is applied after the colour and works without one: a panel with just "alpha" 0.5 keeps
    // kPanel's white but loses its 0.95. A value that is not a number is ignored.
    if (auto it = node.find("alpha"); it != node.end() && it->is_number()) c.a = it->get<float>();
    return c;
}

engine::TextAnchor AlignOf(const json& node) {
    const std::string a = node.value("align", "center");
    if (a == "left") return engine::TextAnchor::MiddleLeft;
    if (a == "right") return engine::TextAnchor::MiddleRight;
    if (a == "top") return engine::TextAnchor::UpperCenter;
    if (a == "center") return engine::TextAnchor::MiddleCenter;
    throw ContentError("has an unknown align \"" + a + "\"");
}

// Creates one node and everything below it. `path` is the parent's place in the file, such as
// "ui/tutorial.json/Base", and serves error messages only.
GameObject* BuildNode(engine::Scene& scene, engine::Transform* parent, const json& node, const std::string& path) {
    if (!node.is_object()) throw ContentError(path + ": a node must be an object");
    const std::string name = node.value("name", "");
    if (name.empty()) throw ContentError(path + ": a node needs a name");
    // Set before the try block, as both handlers below need the node's own path.
    const std::string here = path + "/" + name;
    try {
        const std::string type = node.value("type", "node");
        Place place{Vec2(node, "anchor", {0.5f, 0.5f}), Vec2(node, "offset", {0, 0}), Vec2(node, "size", {100, 40}),
                    Vec2(node, "pivot", {0.5f, 0.5f})};
        const bool stretch = node.value("stretch", false);
        GameObject* o = nullptr;
        if (type == "node") {
            o = MakeNode(scene, parent, name, place, stretch);
        } else if (type == "panel") {
            o = MakePanel(scene, parent, name, place, ColorOf(node, palette::kPanel), node.value("radius", 16.0f));
            // MakePanel and MakeLabel have no stretch option, so the rectangle is stretched
            // afterwards, replacing the placement they set.
            if (stretch) o->GetComponent<engine::RectTransform>()->Stretch();
            o->GetComponent<engine::Image>()->raycastTarget = node.value("blocksTouches", true);
        } else if (type == "label") {
            auto* t = MakeLabel(scene, parent, name, place, node.value("text", ""), node.value("fontSize", 20),
                                ColorOf(node, palette::kPlum), AlignOf(node));
            t->bold = node.value("bold", false);
            t->wrap = node.value("wrap", true);
            o = &t->gameObject();
            if (stretch) o->GetComponent<engine::RectTransform>()->Stretch();
        } else if (type == "button") {
            // Without "text" a button shows its node name. "stretch" has no effect on buttons,
            // bars and switches.
            o = MakeButton(scene, parent, name, place, node.value("text", name), ColorOf(node, palette::kPeach),
                           node.value("fontSize", 20));
            // A round button may break its caption over two lines.
            if (node.value("wrap", false)) o->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->wrap = true;
        } else if (type == "bar") {
            o = &MakeBar(scene, parent, name, place, ColorOf(node, palette::kGood))->gameObject();
            // MakeBar returns the image of the child "Fill". Stepping up to the track makes
            // "group", "active" and "children" apply to the whole bar.
            o = &o->transform().Parent()->gameObject();
        } else if (type == "switch") {
            o = &MakeSwitch(scene, parent, name, place, ColorOf(node, palette::kGood))->gameObject();
        } else if (type == "raw") {
            o = MakeNode(scene, parent, name, place, stretch);
            auto* raw = o->AddComponent<engine::RawImage>();
            raw->color = ColorOf(node, {1, 1, 1, 1});
            raw->raycastTarget = false;
        } else {
            // Keep ": " out of short messages like this one: the handler below takes it as a sign
            // that the place is already named.
            throw ContentError("has an unknown type \"" + type + "\"");
        }
        // An empty "group" object is enough to get a CanvasGroup, with alpha 1.
        if (node.contains("group")) {
            auto* g = o->AddComponent<engine::CanvasGroup>();
            g->alpha = node["group"].value("alpha", 1.0f);
        }
        if (!node.value("active", true)) o->SetActive(false);
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) throw ContentError("\"children\" must be a list");
            for (const json& child : *it) BuildNode(scene, &o->transform(), child, here);
        }
        return o;
    } catch (const ContentError& e) {
        // Adds the path once, at the innermost node. A bad "size" on Base becomes
        // "ui/tutorial.json/Base wants two numbers..."; the parent sees its own path at the start
        // and passes it on unchanged.
        const std::string what = e.what();
        if (what.rfind(path, 0) == 0 || what.find(": ") != std::string::npos) throw;
        throw ContentError(here + " " + what);
    } catch (const json::exception& e) {
        // Catches values of the wrong type, such as a text for "fontSize", which value() reports
        // with the library's own exception.
        throw ContentError(here + ": " + e.what());
    }
}

} // namespace

GameObject* LoadUiTree(engine::Scene& scene, engine::Transform* parent, const std::string& assetsDir,
                       const std::string& file) {
    const std::string path = assetsDir + "/" + file;
    std::ifstream in(path);
    if (!in) throw ContentError("content: cannot read " + path);
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) throw ContentError("content: " + path + " is not valid JSON");
    try {
        return BuildNode(scene, parent, root, file);
    } catch (const ContentError& e) {
        // BuildNode's paths begin with `file`, without assetsDir; the prefix brings the text in
        // line with the other content errors.
        throw ContentError(std::string("content: ") + e.what());
    }
}

// Returns a reference, so callers need no null check: a missing node throws, naming the root
// searched and the path wanted.
GameObject& Need(GameObject& root, const std::string& path) {
    engine::Transform* t = root.transform().Find(path);
    if (!t) throw ContentError("content: \"" + root.Name() + "\" has no node \"" + path + "\"");
    return t->gameObject();
}

} // namespace content
