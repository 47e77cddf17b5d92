/*
 * Answers each capability question by asking GL again, with nothing cached, so a GL context must
 * be current on the calling thread.
 */
#include "engine/Configuration.h"

#include "engine/GL.h"

namespace engine {

Configuration* Configuration::getInstance() {
    static Configuration instance;
    return &instance;
}

bool Configuration::checkForGLExtension(const std::string& name) const { return gl::hasExtension(name.c_str()); }
bool Configuration::supportsNPOT() const { return checkForGLExtension("GL_OES_texture_npot"); }
bool Configuration::supportsShareableVAO() const { return gl::hasVertexArrayObjects(); }
bool Configuration::supportsPackedDepthStencil() const { return checkForGLExtension("GL_OES_packed_depth_stencil"); }

int Configuration::getMaxTextureSize() const {
    // Stays 0 if the query fails, since GL then leaves the variable untouched.
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

int Configuration::getMaxTextureUnits() const {
    GLint units = 0;
    // The combined limit counts vertex and fragment shader units together.
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    return units;
}

} // namespace engine
