# cmake/web_deps.cmake — the browser build's libraries, from the prefix scripts/web fills
# (DAYCARE_WEB_DEPS), under the target names the desktop build's find_package calls give.
set(DAYCARE_WEB_DEPS "" CACHE PATH "prefix holding the libraries built for the browser")
if(NOT EXISTS "${DAYCARE_WEB_DEPS}/.complete")
  message(FATAL_ERROR "DAYCARE_WEB_DEPS (${DAYCARE_WEB_DEPS}) holds no finished library build: run scripts/web")
endif()
set(_inc "${DAYCARE_WEB_DEPS}/include")
set(_lib "${DAYCARE_WEB_DEPS}/lib")

function(daycare_web_headers name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()

function(daycare_web_archive name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${_inc}")
  foreach(a ${ARGN})
    target_link_libraries(${name} INTERFACE "${_lib}/lib${a}.a")
  endforeach()
endfunction()

daycare_web_headers(glm::glm "${_inc}")
daycare_web_headers(nlohmann_json::nlohmann_json "${_inc}")
# stb's decoder and PNG writer compiled once, as Debian's libstb gives them on the desktop.
file(WRITE "${CMAKE_BINARY_DIR}/stb_impl.cpp"
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(daycare_stb STATIC "${CMAKE_BINARY_DIR}/stb_impl.cpp")
target_include_directories(daycare_stb SYSTEM PUBLIC "${_inc}/stb")
add_library(PkgConfig::STB ALIAS daycare_stb)
# fmt as headers only: its compiled part is included where it is used.
daycare_web_headers(fmt::fmt "${_inc}")
set_property(TARGET fmt::fmt APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
daycare_web_archive(SQLite::SQLite3 sqlite3)
# The engine calls GMP's C functions only: the desktop's gmpxx target is plain GMP here.
daycare_web_archive(PkgConfig::GMPXX gmp)
daycare_web_archive(SDL2::SDL2 SDL2)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${_inc}/SDL2")
daycare_web_archive(SDL2_ttf::SDL2_ttf SDL2_ttf freetype)
target_include_directories(SDL2_ttf::SDL2_ttf SYSTEM INTERFACE "${_inc}/SDL2" "${_inc}/freetype2")
