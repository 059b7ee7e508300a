/*
 * GLSL sources for two programs, each a vertex and a fragment stage joined by varyings of the same
 * name and type, so renaming one means editing both strings. Mesh vertices go through a
 * per-instance model matrix and a separate normal matrix passed as three columns; colour and the
 * unlit factor are flat, being equal across an instance.
 */
#include "engine/platform/sdl/scene_shaders.h"

namespace engine::gl::scene_shaders {

// Everything that differs from mesh to mesh comes per instance, so meshes alike are drawn in
// one call and no uniform changes between draws (a software rasteriser pays for each change).
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;       // 3 to 6
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvST;
layout(location = 12) in float iUnlit;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out float vUnlit;
void main() {
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv * iUvST.xy + iUvST.zw;
    vColor = iColor;
    vUnlit = iUnlit;
    gl_Position = uViewProj * (iModel * vec4(aPos, 1.0));
}
)";

// The wrap term is squared: a surface facing the light gets 1, one side-on gets 0.5 * 0.5 = 0.25,
// one facing away 0. Ambient runs from ground at n.y = -1 to sky at n.y = 1. With vUnlit at 1 the
// lighting drops out, while alpha is the same either way.
const char* const kMeshFragment = R"(#version 330 core
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in float vUnlit;
uniform sampler2D uTex;
uniform vec3 uLightDir;      // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uCutoff;
out vec4 outColor;
void main() {
    // UVs have v up; texture rows start at the top.
    vec4 c = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
    if (c.a < uCutoff) discard;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    // Wrapped diffuse: the light reaches round the shoulder, so shapes read soft.
    float wrap = clamp(dot(n, -uLightDir) * 0.5 + 0.5, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = c.rgb * (ambient + uLightColor * wrap * wrap);
    outColor = vec4(mix(lit, c.rgb, vUnlit), c.a);
}
)";

// There is no model matrix: positions must arrive in world space, with the quads already turned to
// the camera.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Unlit. The cutoff lies just above 1/255 (about 0.0039), so nearly invisible pixels are dropped
// before blending.
const char* const kParticleFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 c = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor;
    if (c.a < 0.004) discard;
    outColor = c;
}
)";

} // namespace engine::gl::scene_shaders
