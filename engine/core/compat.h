// engine/core/compat.h — the few C++20 library pieces the engine uses that not every standard
// library it is built with has: coroutines (only <experimental/coroutine> in the browser
// build's libc++) and reading floating-point text with from_chars (missing there too).
// The engine names them through engine::stdx; game code never needs to.
//   engine::stdx::coroutine_handle<> h;  float f; engine::stdx::FromChars(p, end, f);
#pragma once
#include <charconv>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::stdx {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::stdx
#else
#include <experimental/coroutine>
namespace engine::stdx {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::stdx
#endif

namespace engine::stdx {

// from_chars for floating point as the standard gives it (no leading blank or '+', no hex
// prefix, "fixed" takes no exponent), read through the C library where the standard one is
// missing. Always built, so a test holds it to the standard library where that has one.
std::from_chars_result ParseFloating(const char* first, const char* last, double& value,
                                     std::chars_format format = std::chars_format::general);
std::from_chars_result ParseFloating(const char* first, const char* last, float& value,
                                     std::chars_format format = std::chars_format::general);

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value,
                                 std::chars_format format = std::chars_format::general) {
#if defined(__cpp_lib_to_chars) || defined(__GLIBCXX__)
    return std::from_chars(first, last, value, format);
#else
    return ParseFloating(first, last, value, format);
#endif
}

} // namespace engine::stdx
