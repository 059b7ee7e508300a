// engine/platform/sdl/scene_shaders.h — the GLSL of the scene renderer's two programs: meshes
// drawn per instance with the scene's lights, and camera-facing particles. The attribute layout
// they read is the one SceneRenderer fills (gl_scene_renderer.cpp).
#pragma once

namespace engine::gl::scene_shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

} // namespace engine::gl::scene_shaders
