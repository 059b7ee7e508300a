// A counting global allocator for the programs that report allocs/iter.
#include "support/headless.h"

#include <cstdlib>
#include <new>

namespace {
unsigned long long g_allocations = 0;
}

namespace bench {
unsigned long long Allocations() { return g_allocations; }
} // namespace bench

// GCC pairs the inlined malloc with the frees below and warns; they do belong together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
