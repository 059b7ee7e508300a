# engine/platform/sdl/web-deps/build.sh — the browser build's libraries from Debian's source packages; sourced
# by scripts/web, which gives it $jobs, log and the unpacked sources.
#
# Each library is compiled straight from its list of sources with a fixed configuration kept
# beside this file: no configure script and no CMake checks run, since each of those checks
# compiles and links a test program with emcc and they cost far more than the libraries.
# Only what the game uses is built:
#   GMP       the integer functions (mpz, mpn in generic C, random states), 64-bit limbs
#   SQLite    the amalgamation, one object
#   FreeType  TrueType outlines, its hinter and the smooth rasteriser
#   SDL2_ttf  its one source file
#   SDL2      video (WebGL through EGL), events, audio and timers; no threads
# The cache key covers every file in this folder, so a changed recipe builds afresh.

# Compiles sources (absolute paths) into DIR, a batch of files to each emcc, $jobs at a time.
#   em_compile DIR FLAG... -- SOURCE...
em_compile() {
  local dir="$1"; shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$dir"
  local twice; twice="$(printf '%s\n' "$@" | sed 's|.*/||' | sort | uniq -d)"
  [ -z "$twice" ] || { log "two sources would make the same object in $dir: $twice"; return 1; }
  printf '%s\n' "$@" | (cd "$dir" && xargs -d '\n' -n 12 -P "$jobs" emcc -c "${flags[@]}")
}

# Puts every object of the folders into one archive; each object is named after its folder
# first, since GMP has an add.o in mpz and another in mpn.
em_archive() {
  local archive="$1"; shift
  local objects=()
  for dir in "$@"; do
    for o in "$dir"/*.o; do
      local named; named="${o%/*}/$(basename "$dir")-${o##*/}"
      mv "$o" "$named"; objects+=("$named")
    done
  done
  rm -f "$archive"
  emar rcs "$archive" "${objects[@]}"
}

# GMP: mpn in generic C (one object per function, the shared files compiled once for each),
# mpz and the random states; its tables come from its own generators, built for the host.
build_gmp() {
  local src="$1" prefix="$2" b="$work/gmp-build" here="$recipe"
  mkdir -p "$b/mpn"
  sed -f "$here/gmp.h.sed" "$src/gmp-h.in" >"$b/gmp.h"
  cp "$here/gmp-config.h" "$b/config.h"
  cp "$src/mpn/generic/gmp-mparam.h" "$b/gmp-mparam.h"
  local g
  for g in fac fib bases trialdivtab jacobitab psqr; do cc -O1 -o "$b/gen-$g" "$src/gen-$g.c" -lm; done
  "$b/gen-fac" 64 0 >"$b/fac_table.h"
  "$b/gen-fib" header 64 0 >"$b/fib_table.h"
  "$b/gen-fib" table 64 0 >"$b/mpn/fib_table.c"
  "$b/gen-bases" header 64 0 >"$b/mp_bases.h"
  "$b/gen-bases" table 64 0 >"$b/mpn/mp_bases.c"
  "$b/gen-trialdivtab" 64 8000 >"$b/trialdivtab.h"
  "$b/gen-jacobitab" >"$b/mpn/jacobitab.h"
  "$b/gen-psqr" 64 0 >"$b/mpn/perfsqr.h"
  local fn file
  while read -r fn file; do
    case "$fn" in ''|'#'*) continue ;; esac
    printf '#define OPERATION_%s 1\n#include "%s/mpn/generic/%s.c"\n' "$fn" "$src" "${file:-$fn}" >"$b/mpn/$fn.c"
  done <"$here/gmp-mpn.txt"
  local flags=(-O2 -DHAVE_CONFIG_H -D__GMP_WITHIN_GMP -I"$b/mpn" -I"$b" -I"$src")
  local top=()
  for g in assert compat errno extract-dbl invalid memory mp_bpl mp_clz_tab mp_dv_tab mp_minv_tab \
           mp_get_fns mp_set_fns version nextprime primesieve tal-reent; do top+=("$src/$g.c"); done
  em_compile "$b/o/top" "${flags[@]}" -- "${top[@]}"
  em_compile "$b/o/mpn" "${flags[@]}" -- "$b"/mpn/*.c
  em_compile "$b/o/mpz" "${flags[@]}" -- "$src"/mpz/*.c
  em_compile "$b/o/rand" "${flags[@]}" -- "$src"/rand/*.c
  em_archive "$prefix/lib/libgmp.a" "$b"/o/*
  cp "$b/gmp.h" "$prefix/include/"
}

# SQLite: the amalgamation, made by the source tree's own makefile for the host (its tools and
# tclsh, no configure), compiled as one object.
build_sqlite() {
  local src="$1" prefix="$2" b="$work/sqlite-build"
  mkdir -p "$b"
  make -s -C "$b" -f "$src/main.mk" TOP="$src" BCC=cc TCC=cc NAWK=awk AR=ar TCCX=cc THREADLIB= TLIBS= \
    sqlite3.c sqlite3.h >"$b/make.log" 2>&1 || { tail -20 "$b/make.log"; return 1; }
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_SHARED_CACHE
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/tsrc/sqlite3ext.h" "$prefix/include/"
}

# FreeType: its base, the TrueType driver with sfnt, the auto-hinter, PostScript glyph names
# and the smooth rasteriser; no compressed fonts (no zlib or LZW).
build_freetype() {
  local src="$1" prefix="$2" b="$work/freetype-build"
  mkdir -p "$b"
  cp -a "$src/include" "$b/"
  sed -i 's|^#define FT_CONFIG_OPTION_USE_LZW$|/* #undef FT_CONFIG_OPTION_USE_LZW */|; s|^#define FT_CONFIG_OPTION_USE_ZLIB$|/* #undef FT_CONFIG_OPTION_USE_ZLIB */|' \
    "$b/include/freetype/config/ftoption.h"
  cat >"$b/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  local sources=() s
  for s in base/ftsystem base/ftinit base/ftdebug base/ftbase base/ftbbox base/ftglyph base/ftbitmap \
           base/ftstroke base/ftsynth truetype/truetype sfnt/sfnt smooth/smooth autofit/autofit psnames/psnames; do
    sources+=("$src/src/$s.c")
  done
  em_compile "$b/o" -O2 -DFT2_BUILD_LIBRARY -I"$b/include" -- "${sources[@]}"
  em_archive "$prefix/lib/libfreetype.a" "$b/o"
  mkdir -p "$prefix/include/freetype2"
  cp -a "$b/include/." "$prefix/include/freetype2/"
}

sdl_version() { sed -n "s/^#define SDL_$2 *\([0-9]*\).*/\1/p" "$1/include/SDL_version.h"; }

# SDL2 from its list of sources, with the configuration header beside this file.
build_sdl() {
  local src="$1" prefix="$2" b="$work/sdl-build"
  mkdir -p "$b/include"
  cp "$src"/include/*.h "$b/include/"
  cp "$recipe/SDL_config.h" "$b/include/SDL_config.h"
  local sources=() s
  while read -r s; do
    case "$s" in ''|'#'*) continue ;; esac
    sources+=("$src/$s")
  done <"$recipe/sdl-sources.txt"
  local major minor micro
  major="$(sdl_version "$src" MAJOR_VERSION)"; minor="$(sdl_version "$src" MINOR_VERSION)"
  micro="$(sdl_version "$src" PATCHLEVEL)"
  em_compile "$b/o" -O3 -DNDEBUG -DSDL_STATIC_LIB -DUSING_GENERATED_CONFIG_H -I"$b/include" \
    -idirafter "$src/src/video/khronos" -fno-strict-aliasing -fvisibility=hidden -Wno-warn-absolute-paths \
    -DSDL_BUILD_MAJOR_VERSION="$major" -DSDL_BUILD_MINOR_VERSION="$minor" -DSDL_BUILD_MICRO_VERSION="$micro" \
    -- "${sources[@]}"
  em_archive "$prefix/lib/libSDL2.a" "$b/o"
  mkdir -p "$prefix/include/SDL2"
  cp "$b"/include/*.h "$prefix/include/SDL2/"
}

# SDL2_ttf is one source file over FreeType, without HarfBuzz.
build_sdl_ttf() {
  local src="$1" prefix="$2" b="$work/ttf-build"
  mkdir -p "$b"
  emcc -O2 -c "$src/SDL_ttf.c" -o "$b/SDL_ttf.o" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2"
  rm -f "$prefix/lib/libSDL2_ttf.a"
  emar rcs "$prefix/lib/libSDL2_ttf.a" "$b/SDL_ttf.o"
  cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
}
