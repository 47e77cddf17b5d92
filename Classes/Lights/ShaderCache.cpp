/*
 * Finds the light programs on first use, switches between them and looks up their uniforms.
 * useShader skips the switch when the kind is already current, so whoever lets other programs run
 * in between has to call resetCurrentProgram.
 */
#include "Lights/ShaderCache.h"

#include "Lights/GLErrorCheck.h"
#include "engine/GLStateCache.h"
#include "ui/GLPShader.h"
#include "ui/GLPShaderCache.h"

namespace zl::Lights {

ShaderCache ShaderCache::instance;

void ShaderCache::init() {
    GLPShader* radial = GLPShaderCache::instance.getProgram("zlGLP/LightsRadial.glp");
    GLPShader* spot = GLPShaderCache::instance.getProgram("zlGLP/LightsSpot.glp");
    for (GLPShader* shader : {radial, spot}) {
        if (shader->isLinked()) continue;
        // An attribute binding takes effect at the next link, so it has to come first.
        shader->bindAttribLocation(0, "a_position");
        (void)shader->link();
    }
    programs_[LightKind::Radial] = radial->getGLProgram();
    programs_[LightKind::Spot] = spot->getGLProgram();
    // Set even when a program came back as 0, so a failed build is not tried again on each
    // useShader.
    initialised_ = true;
}

GLuint ShaderCache::getProgram(LightKind kind) const {
    const auto found = programs_.find(kind);
    return found == programs_.end() ? 0 : found->second;
}

void ShaderCache::useShader(LightKind kind) {
    if (!initialised_) init();
    if (static_cast<int>(kind) == current_) return;
    if (const GLuint program = getProgram(kind); program != 0) {
        // Through the engine's record of GL state, so its next draw switches back.
        engine::GLStateCache::useProgram(program);
        ZL_LIGHTS_CHECK_GL();
    }
    current_ = static_cast<int>(kind);
}

GLint ShaderCache::getUniformLocation(LightKind kind, const char* name) {
    const GLuint program = getProgram(kind);
    // GL ignores uniform uploads to location -1, so callers need no check.
    if (program == 0) return -1;
    const GLint location = glGetUniformLocation(program, name);
    ZL_LIGHTS_CHECK_GL();
    return location;
}

} // namespace zl::Lights
