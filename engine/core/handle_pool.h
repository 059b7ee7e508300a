// engine/core/handle_pool.h — records kept under small integer handles (textures, materials,
// meshes). Handles start at 1 and are never reused, so a stale handle finds nothing. The map is
// node based: a pointer from Get stays valid until that record is released.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Data>
class HandlePool {
public:
    uint32_t Add(Data data) {
        const uint32_t id = next_++;
        items_.emplace(id, std::move(data));
        return id;
    }
    Data* Get(uint32_t id) {
        auto it = items_.find(id);
        return it == items_.end() ? nullptr : &it->second;
    }
    void Release(uint32_t id) { items_.erase(id); }
    size_t Count() const { return items_.size(); }

private:
    std::unordered_map<uint32_t, Data> items_;
    uint32_t next_ = 1;
};

} // namespace engine
