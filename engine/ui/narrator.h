// engine/ui/narrator.h — a transcript of what the screen says. Once per frame, after the late
// steps, every text label that became visible (active in the hierarchy, canvas-group alpha above
// zero) or whose text changed while visible is said once:
//   [say] <seconds since start, two decimals> <path from the canvas> | <text>
// in scene-tree order. Registered as a frame observer only when asked for, so it costs nothing
// otherwise. Empty labels say nothing.
#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;

class Narrator {
public:
    explicit Narrator(std::function<void(const std::string&)> say) : say_(std::move(say)) {}
    void Observe(Scene& scene);

private:
    void Walk(GameObject& object, float alpha, bool underCanvas);
    std::function<void(const std::string&)> say_;
    unsigned long long pass_ = 1;
    std::string path_;  // of the object being walked; reused so a quiet frame allocates nothing
};

} // namespace engine
