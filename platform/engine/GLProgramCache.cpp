/*
 * Hands out GL programs by key, compiling and linking a built-in one when its key is first asked
 * for. One map holds both built-in and added programs, and the cache owns one reference to each
 * entry until it is replaced or the cache is destroyed. Callers get borrowed pointers and must
 * retain a program that has to outlive its entry.
 */
#include "engine/GLProgramCache.h"

namespace engine {
namespace {

GLProgramCache*& instanceSlot() {
    static GLProgramCache* instance = nullptr;
    return instance;
}

constexpr const char* kPositionTextureColorVS = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Differs from the shader above only in the matrix. The varyings are the same, so both pair with
// the same fragment shader.
constexpr const char* kPositionTextureColorNoMVPVS = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = CC_PMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kPositionTextureColorFS = R"(
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(CC_Texture0, v_texCoord);
}
)";

constexpr const char* kPositionTextureVS = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kPositionTextureFS = R"(
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

constexpr const char* kPositionColorVS = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying vec4 v_color;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_color = a_color;
}
)";

constexpr const char* kPositionColorFS = R"(
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

} // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!instanceSlot()) instanceSlot() = new GLProgramCache();
    return instanceSlot();
}

const char* GLProgramCache::positionTextureColorVertexSource() { return kPositionTextureColorVS; }

void GLProgramCache::destroyInstance() {
    delete instanceSlot();
    // Clearing the slot lets the next getInstance() build a fresh cache.
    instanceSlot() = nullptr;
}

GLProgramCache::~GLProgramCache() {
    for (auto& [key, program] : programs_) program->release();
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    auto it = programs_.find(key);
    // The map is searched before the built-in names, so a program added under a built-in key takes
    // the place of that built-in.
    if (it != programs_.end()) return it->second;
    GLProgram* made = makeBuiltIn(key);
    // Failures are not stored, so a later request for the same key tries again.
    if (made) programs_[key] = made;
    return made;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retaining before the release below keeps the program alive when it is added again under the
    // key it already has.
    program->retain();
    auto it = programs_.find(key);
    if (it != programs_.end()) {
        it->second->release();
        it->second = program;
    } else {
        programs_[key] = program;
    }
}

GLProgram* GLProgramCache::makeBuiltIn(const std::string& key) {
    const char* vs = nullptr;
    const char* fs = nullptr;
    if (key == SHADER_POSITION_TEXTURE_COLOR) {
        vs = kPositionTextureColorVS;
        fs = kPositionTextureColorFS;
    } else if (key == SHADER_POSITION_TEXTURE_COLOR_NO_MVP) {
        vs = kPositionTextureColorNoMVPVS;
        fs = kPositionTextureColorFS;
    } else if (key == SHADER_POSITION_TEXTURE) {
        vs = kPositionTextureVS;
        fs = kPositionTextureFS;
    } else if (key == SHADER_POSITION_COLOR) {
        vs = kPositionColorVS;
        fs = kPositionColorFS;
    } else {
        return nullptr;
    }
    auto* program = new GLProgram();
    if (!program->initWithByteArrays(vs, fs)) {
        program->release();
        return nullptr;
    }
    // Locations must be bound before link() to take effect. GL ignores bound names that a shader
    // lacks, so the same three calls serve programs without a colour or texture coordinate.
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
    if (!program->link()) {
        // Drops the creating reference, so the destructor frees whatever GL objects were made.
        program->release();
        return nullptr;
    }
    program->updateUniforms();
    return program;  // the cache keeps the creating reference
}

} // namespace engine
