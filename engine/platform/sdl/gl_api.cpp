/*
 * Hides the differences between desktop GL and GL ES behind three helpers: the context version,
 * the extension check and the shader header. The first two need a current context.
 */
#include "engine/platform/sdl/gl_api.h"

#include <cstring>

namespace engine::gl {

int ContextVersion() {
#ifdef DAYCARE_GLES
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
#else
    return epoxy_gl_version();
#endif
}

bool HasExtension(const char* name) {
#ifdef DAYCARE_GLES
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

std::string ShaderSource(const char* source) {
    std::string text = source;
#ifdef DAYCARE_GLES
    // Replaced only at the very start of the text, so a source with anything before its version
    // line goes through unchanged.
    const std::string desktop = "#version 330 core";
    if (text.rfind(desktop, 0) == 0)
        text.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;");
#endif
    return text;
}

} // namespace engine::gl
