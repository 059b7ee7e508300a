// engine/platform/sdl/program_cache.h — linked GL programs kept on disk as the driver's own
// binaries (ARB_get_program_binary), one file per pair of sources, so a start after the first
// loads them instead of running the GLSL compiler. On Mesa's software rasteriser that compiler
// and its built-in function library are most of a program's cost: about 7 MB of heap that stays
// for the life of the process, and a good part of the first frame's time.
// Needs a current OpenGL context for Load and Store; plain unsigned GL names, no GL headers.
//
// Failure contract: the cache is only ever a shortcut. A missing, unreadable, truncated or
// foreign file, a file kept by another driver or driver version, a driver without binary
// formats, or a binary the driver refuses makes Load return 0, and the caller compiles from
// source as if nothing was kept (Device::BuildProgram then stores a fresh binary over it).
// A file that cannot be written costs one warning and nothing else. Files are written to a
// temporary name and renamed into place, so a reader (another process starting at the same
// moment) sees either the old file or the whole new one.
//
//   ProgramCache cache(ProgramCache::DefaultFolder());
//   unsigned program = cache.Load(vertex, fragment);   // 0: compile, link, then:
//   cache.Store(program, vertex, fragment);
#pragma once
#include <string>
#include <string_view>

namespace engine::gl {

class ProgramCache {
public:
    // $XDG_CACHE_HOME/daycare/programs, else $HOME/.cache/daycare/programs; empty (nothing is
    // kept) when neither variable is set.
    static std::string DefaultFolder();
    // The process's cache, in DefaultFolder().
    static ProgramCache& Shared();

    // An empty folder keeps nothing.
    explicit ProgramCache(std::string folder);

    // A linked program made from the binary kept for exactly these sources on this driver, or 0.
    unsigned Load(std::string_view vertex, std::string_view fragment);
    // Keeps the binary of a linked program made from these sources.
    void Store(unsigned program, std::string_view vertex, std::string_view fragment);
    // Asks the driver to keep a program's binary retrievable; call before linking it.
    static void MarkRetrievable(unsigned program);

    // The file the binary of these sources is kept in ("" without a folder or a context).
    std::string PathFor(std::string_view vertex, std::string_view fragment) const;

private:
    static bool Supported();
    static std::string DriverIdentity();

    std::string folder_;
    bool warned_ = false;
};

} // namespace engine::gl
