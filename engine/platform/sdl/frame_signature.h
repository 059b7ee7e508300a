// engine/platform/sdl/frame_signature.h — a running 64-bit hash of everything a frame would put
// on screen (matrices, colours, handles and their revisions, UI vertices). Two frames with the
// same signature draw the same pixels, so the second need not be drawn at all.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine::gl {

class FrameSignature {
public:
    void Bytes(const void* data, size_t size) {
        // FNV-1a over 8-byte words, then the tail: fast enough for a few thousand UI floats.
        const auto* p = static_cast<const unsigned char*>(data);
        while (size >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Mix(w);
            p += 8;
            size -= 8;
        }
        uint64_t tail = size;
        for (size_t i = 0; i < size; ++i) tail = (tail << 8) | p[i];
        Mix(tail);
    }
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(T));  // NOLINT(bugprone-sizeof-expression): a pointer is added for its identity
    }
    void Text(std::string_view s) { Bytes(s.data(), s.size()); }
    uint64_t Value() const { return h_; }

private:
    void Mix(uint64_t w) {
        h_ ^= w;
        h_ *= 0x100000001b3ull;
        h_ ^= h_ >> 29;
    }
    uint64_t h_ = 0xcbf29ce484222325ull;
};

} // namespace engine::gl
