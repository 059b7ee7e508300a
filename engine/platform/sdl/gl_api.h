// engine/platform/sdl/gl_api.h — the GL entry points the renderer uses: desktop OpenGL 3.3 core
// through libepoxy, or OpenGL ES 3.0 (WebGL2) in the page, chosen when the engine is built.
// Shaders are written once, as GLSL 330 core; ShaderSource gives the ES context the same
// program as GLSL ES 3.00.
#pragma once
#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define DAYCARE_GLES 1
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// The context's version as major * 10 + minor (33 for OpenGL 3.3, 30 for ES 3.0).
int ContextVersion();
bool HasExtension(const char* name);
// The source as the context compiles it: on ES the version line becomes "#version 300 es"
// with high float and integer precision; elsewhere unchanged.
std::string ShaderSource(const char* source);

} // namespace engine::gl
