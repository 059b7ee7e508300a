/*
 * Moves linked GL programs between the driver and files on disk. Load and Store both name the file
 * through PathFor, a hash of the driver's identity and the two sources, and share one byte layout,
 * so a change to the order written in Store must be made in Load too. Load checks the whole file
 * before it creates a GL object; Store builds the whole file in memory before it touches the disk.
 * Both ask GL for support and identity on each call, so the context must be current on the calling
 * thread.
 */
#include "engine/platform/sdl/program_cache.h"

#include "engine/core/log.h"

#include "engine/platform/sdl/gl_api.h"
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace engine::gl {
namespace {

// A file: the magic, five 32-bit counts (binary format, then the byte lengths of the driver's
// identity, the two sources and the binary), then those four byte strings. The sources and the
// identity are kept whole and compared on load, so a name clash can never hand one program
// another's binary.
constexpr char kMagic[16] = {'d', 'a', 'y', 'c', 'a', 'r', 'e', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm', '1'};
constexpr size_t kCounts = 5;
// 16 bytes of magic plus 5 counts of 4 bytes: the identity starts at offset 36.
constexpr size_t kHeader = sizeof kMagic + kCounts * sizeof(uint32_t);
constexpr size_t kMaxFile = 8u << 20;  // far above any program of ours; larger files are not ours

// Takes the running hash and returns the next, so calls chain over several strings. The product
// wraps modulo 2^64, as FNV-1a expects.
uint64_t Fnv1a(uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return (h ^ 0xFF) * 0x100000001b3ull;  // a separator, so "ab"+"c" and "a"+"bc" differ
}

// Writes the bytes in the machine's own order, which ReadCount reads back the same way.
void Append(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// The caller must have checked that the file holds at least kHeader bytes: index 4, the last
// count, reads bytes 32 to 35. Copying with memcpy avoids an unaligned read.
uint32_t ReadCount(const std::string& file, size_t index) {
    uint32_t v = 0;
    std::memcpy(&v, file.data() + sizeof kMagic + index * sizeof v, sizeof v);
    return v;
}

// The whole file when it is a regular file of a plausible size; empty otherwise.
std::string ReadSmallFile(const std::string& path) {
    std::error_code ec;
    // The error_code overloads report failure without throwing, so a missing file is an ordinary
    // miss. Refusing pipes here also keeps the open below from blocking on one.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size < kHeader || size > kMaxFile) return {};
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::string() : bytes;
}

void DrainErrors() {
    while (glGetError() != GL_NO_ERROR) {}
}

} // namespace

std::string ProgramCache::DefaultFolder() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/daycare/programs";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/daycare/programs";
    return {};
}

ProgramCache& ProgramCache::Shared() {
    // Built on the first call, so later changes to the environment do not move the folder.
    static ProgramCache cache(DefaultFolder());
    return cache;
}

ProgramCache::ProgramCache(std::string folder) : folder_(std::move(folder)) {}

bool ProgramCache::Supported() {
#ifdef DAYCARE_GLES
    return false;  // WebGL2 hands out no program binaries
#endif
    // Program binaries are core from OpenGL 4.1; an older context needs the extension.
    if (gl::ContextVersion() < 41 && !gl::HasExtension("GL_ARB_get_program_binary")) return false;
    GLint formats = 0;
    // A driver may offer the calls and still list no formats. The count also stays 0 if the query
    // fails.
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

std::string ProgramCache::DriverIdentity() {
    std::string id;
    // The version string is part of the identity, so a driver update that changes it leads to a
    // new file name instead of a stale binary.
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        id += text ? text : "?";
        id += '\n';
    }
    return id;
}

std::string ProgramCache::PathFor(std::string_view vertex, std::string_view fragment) const {
    if (folder_.empty()) return {};
    uint64_t h = 0xcbf29ce484222325ull;
    h = Fnv1a(h, DriverIdentity());
    h = Fnv1a(h, vertex);
    h = Fnv1a(h, fragment);
    char name[32];
    // 16 hex digits, ".bin" and the terminator take 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return folder_ + "/" + name;
}

unsigned ProgramCache::Load(std::string_view vertex, std::string_view fragment) {
    if (folder_.empty() || !Supported()) return 0;
    const std::string file = ReadSmallFile(PathFor(vertex, fragment));
    // ReadSmallFile's empty result stops here, before memcmp or ReadCount could read past its end.
    if (file.size() < kHeader || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return 0;
    [[maybe_unused]] const uint32_t format = ReadCount(file, 0);
    const std::string identity = DriverIdentity();
    const std::string_view expected[] = {identity, vertex, fragment};
    size_t at = kHeader;
    // Count 0 is the format, so string i has its length in count i + 1. The subtraction cannot
    // wrap, because at moves only past bytes known to exist: in a 100-byte file with a 20-byte
    // identity, 64 bytes remain at offset 36, then 44 at 56.
    for (size_t i = 0; i < 3; ++i) {
        const uint32_t length = ReadCount(file, i + 1);
        if (length != expected[i].size() || file.size() - at < length) return 0;
        if (std::string_view(file).substr(at, length) != expected[i]) return 0;
        at += length;
    }
    const uint32_t binaryLength = ReadCount(file, 4);
    // The binary must fill the rest exactly, so a file cut short or with extra bytes is refused.
    if (binaryLength == 0 || file.size() - at != binaryLength) return 0;

    DrainErrors();
    const GLuint program = glCreateProgram();
#ifndef DAYCARE_GLES
    glProgramBinary(program, format, file.data() + at, GLsizei(binaryLength));
#endif
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    DrainErrors();  // a refused format raises an error the frame must not inherit
    if (!ok) {
        // The name was created before the driver judged the binary, so a refusal has to release
        // it.
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void ProgramCache::MarkRetrievable(unsigned program) {
#ifndef DAYCARE_GLES
    if (Supported()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
    (void)program;
#endif
}

void ProgramCache::Store(unsigned program, std::string_view vertex, std::string_view fragment) {
    if (folder_.empty() || !program || !Supported()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || size_t(length) > kMaxFile) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
#ifndef DAYCARE_GLES
    glGetProgramBinary(program, length, &written, &format, binary.data());
#endif
    DrainErrors();
    // Stays 0 when the driver refuses to hand the binary over; nothing is written then.
    if (written <= 0) return;

    const std::string identity = DriverIdentity();
    std::string file(kMagic, sizeof kMagic);
    Append(file, uint32_t(format));
    Append(file, uint32_t(identity.size()));
    Append(file, uint32_t(vertex.size()));
    Append(file, uint32_t(fragment.size()));
    // The count the driver really wrote, which may be below the length it announced.
    Append(file, uint32_t(written));
    file.append(identity).append(vertex).append(fragment).append(binary.data(), size_t(written));

    const std::string path = PathFor(vertex, fragment);
    // The process id keeps two processes storing the same program off each other's temporary file.
    // Staying in the same folder keeps the rename within one filesystem.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    std::error_code ec;
    // An error here needs no check: without the folder the open below fails and done stays false.
    std::filesystem::create_directories(folder_, ec);
    bool done = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(file.data(), std::streamsize(file.size()));
        // Closing flushes the buffer, so a full disk shows up in fail() before the rename rather
        // than after it.
        out.close();
        done = !out.fail();
    }
    if (done) {
        std::filesystem::rename(temporary, path, ec);
        done = !ec;
    }
    if (!done) {
        // Runs after a failed write or a failed rename, so no partial temporary file is left
        // behind where it can be removed.
        std::filesystem::remove(temporary, ec);
        if (!warned_)
            Log::Warning("render: cannot keep compiled shaders in \"" + Log::Quote(folder_) +
                         "\"; they are compiled again at every start");
        warned_ = true;
    }
}

} // namespace engine::gl
