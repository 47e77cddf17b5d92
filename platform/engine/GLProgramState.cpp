/*
 * Remembers uniform values by name for one program and sends them to GL when applied, so several
 * states can share a program with different values. Setters go through slot(), which finds or
 * creates the named entry, and make no uniform call themselves; applyUniforms() uploads the
 * entries and binds their textures. A state holds references to its program and to the texture
 * objects set on it. States come either from create(), private to the caller, or from a table with
 * one shared state per program.
 */
#include "engine/GLProgramState.h"

#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/Texture2D.h"

#include <cstring>
#include <map>

namespace engine {
namespace {

// Kept for the whole process, like the programs they belong to.
std::map<GLProgram*, GLProgramState*>& shared() {
    static auto* states = new std::map<GLProgram*, GLProgramState*>();
    return *states;
}

} // namespace

GLProgramState* GLProgramState::create(GLProgram* program) {
    auto* state = new GLProgramState();
    if (!state->init(program)) {
        delete state;
        return nullptr;
    }
    state->autorelease();
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    if (!program) return nullptr;
    auto& states = shared();
    auto it = states.find(program);
    // The same state goes to everyone who asks for this program, so a uniform set by one user is
    // seen by the others. The state retains the program, so the key's address cannot be reused
    // while the entry exists.
    if (it != states.end()) return it->second;
    auto* state = new GLProgramState();
    if (!state->init(program)) {
        delete state;
        return nullptr;
    }
    states[program] = state;  // the table keeps the creating reference
    return state;
}

void GLProgramState::purgeSharedStates() {
    // The table is emptied before the releases, so code they trigger cannot find a state that is
    // going away.
    auto states = std::move(shared());
    shared().clear();
    for (auto& [program, state] : states) state->release();
}

bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    program->retain();
    program_ = program;
    return true;
}

GLProgramState::~GLProgramState() {
    for (auto& u : uniforms_) {
        if (u.textureObject) u.textureObject->release();
    }
    if (program_) program_->release();
}

// The returned pointer is good only until the next new entry, since push_back may move the
// vector's storage.
GLProgramState::Uniform* GLProgramState::slot(const std::string& name, Kind kind) {
    for (auto& u : uniforms_) {
        if (u.name == name) {
            u.kind = kind;
            return &u;
        }
    }
    const GLint location = program_->getUniformLocation(name.c_str());
    // An unlinked program also ends up here. The value is dropped and no entry is made, so setting
    // it again after linking works.
    if (location < 0) return nullptr;  // not in the program (or optimised away)
    Uniform u;
    u.name = name;
    u.location = location;
    u.kind = kind;
    // The unit stays with the entry, so replacing its texture later does not use up another one.
    if (kind == Kind::Texture) u.unit = nextUnit_++;
    uniforms_.push_back(std::move(u));
    return &uniforms_.back();
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    if (auto* u = slot(name, Kind::Int)) u->intValue = value;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    if (auto* u = slot(name, Kind::Float)) u->values[0] = value;
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    if (auto* u = slot(name, Kind::Vec2)) {
        u->values[0] = value.x;
        u->values[1] = value.y;
    }
}

void GLProgramState::setUniformVec3(const std::string& name, float x, float y, float z) {
    if (auto* u = slot(name, Kind::Vec3)) {
        u->values[0] = x;
        u->values[1] = y;
        u->values[2] = z;
    }
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    if (auto* u = slot(name, Kind::Vec4)) {
        u->values[0] = x;
        u->values[1] = y;
        u->values[2] = z;
        u->values[3] = w;
    }
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    if (auto* u = slot(name, Kind::Mat4)) std::memcpy(u->values, value.m, sizeof value.m);
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    auto* u = slot(name, Kind::Texture);
    if (!u) return;
    // Unit 0 counts as unassigned. An entry created under another kind got no unit from slot(), so
    // it takes one here.
    if (u->unit == 0) u->unit = nextUnit_++;
    // Retain comes before release so that setting the same texture again cannot destroy it in
    // between.
    if (texture) texture->retain();
    if (u->textureObject) u->textureObject->release();
    u->textureObject = texture;
    u->texture = texture ? texture->getName() : 0;
}

void GLProgramState::setUniformTexture(const std::string& name, GLuint textureName) {
    auto* u = slot(name, Kind::Texture);
    if (!u) return;
    if (u->unit == 0) u->unit = nextUnit_++;
    if (u->textureObject) u->textureObject->release();
    // A bare GL name is not retained; the caller must keep that texture alive while the state uses
    // it.
    u->textureObject = nullptr;
    u->texture = textureName;
}

void GLProgramState::apply(const Mat4& modelView) {
    program_->use();
    program_->setUniformsForBuiltins(modelView);
    applyUniforms();
}

void GLProgramState::applyUniforms() {
    program_->use();
    bool boundOther = false;
    for (auto& u : uniforms_) {
        switch (u.kind) {
        case Kind::Int: glUniform1i(u.location, u.intValue); break;
        case Kind::Float: glUniform1f(u.location, u.values[0]); break;
        case Kind::Vec2: glUniform2fv(u.location, 1, u.values); break;
        case Kind::Vec3: glUniform3fv(u.location, 1, u.values); break;
        case Kind::Vec4: glUniform4fv(u.location, 1, u.values); break;
        case Kind::Mat4: glUniformMatrix4fv(u.location, 1, GL_FALSE, u.values); break;
        case Kind::Texture:
            // The name is read again at each apply, so a texture object whose GL name has changed
            // is still bound correctly.
            if (u.textureObject) u.texture = u.textureObject->getName();
            GLStateCache::bindTexture2DN(u.unit, u.texture);
            // A sampler uniform takes the unit number, not the texture name.
            glUniform1i(u.location, u.unit);
            boundOther = true;
            break;
        }
    }
    // Leaves unit 0 active again, so later code that binds without choosing a unit does not
    // replace one of these textures.
    if (boundOther) GLStateCache::activeTexture(GL_TEXTURE0);
}

} // namespace engine
