/*
 * Reads floating-point text with strtod or strtof while keeping from_chars rules. The range is
 * trimmed first, then converted, and the stop position is mapped back onto the caller's pointers.
 * The value is written only on success.
 */
#include "engine/core/compat.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine::stdx {
namespace {

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value, std::chars_format format) {
    // The C functions also take blanks, a '+' and hexadecimal: cut the text to what the
    // standard's grammar could match before handing it over.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || *p == ' ' || *p == '\t' || *p == '\n' || *p == '+') return {first, std::errc::invalid_argument};
    const char* end = last;
    // "0x10" is cut to "0", so the result is 0 and the returned pointer rests on the 'x'.
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) end = p + 1;
    if (format == std::chars_format::fixed) {
        for (const char* q = p; q != end; ++q)
            if (*q == 'e' || *q == 'E') { end = q; break; }
    }
    // The C functions need a terminating NUL, which the caller's range need not have.
    const std::string text(first, end);
    char* stop = nullptr;
    // A successful conversion does not clear errno, so an old ERANGE would look like a failure
    // here.
    errno = 0;
    T parsed;
    if constexpr (sizeof(T) == sizeof(float)) parsed = std::strtof(text.c_str(), &stop);
    else parsed = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (stop - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc()};
}

} // namespace

std::from_chars_result ParseFloating(const char* first, const char* last, double& value, std::chars_format format) {
    return Parse(first, last, value, format);
}
std::from_chars_result ParseFloating(const char* first, const char* last, float& value, std::chars_format format) {
    return Parse(first, last, value, format);
}

} // namespace engine::stdx
