/*
 * Keeps named uniform values for a shader program and uploads just those the program does not hold
 * yet. Each set or invalidate takes a new number from a counter the program keeps per location,
 * and apply() compares it with the number last uploaded there. Because the counters live in the
 * program, several states can share one: when another state has written a location, the numbers
 * differ and the value is sent again.
 */
#include "QMAPlayer/Render/QMAShaderState.h"

#include <cstring>

#include "QMAPlayer/Render/GLP/QMAGLPShader.h"
#include "engine/GL.h"

namespace QMA {

// Each slot takes 16 elements. With 2 slots getData(1) points at element 16 and getData(2) gives
// null; with 0 slots every index gives null.
ShaderState::ShaderState(GLP::Shader* program, std::size_t slots) : program_(program), slots_(slots * 16) {}

// The setters ending in V store the caller's pointer, not the values, so the data must stay alive
// until it is replaced or the state is gone. The setters without V copy one value.
void ShaderState::setIntV(const std::string& n, const int* v, std::uint8_t c) { initUniform(n, Uniform::TYPE_INT, c, v); }
void ShaderState::setFloatV(const std::string& n, const float* v, std::uint8_t c) {
    initUniform(n, Uniform::TYPE_FLOAT, c, v);
}
void ShaderState::setVec2V(const std::string& n, const float* v, std::uint8_t c) {
    initUniform(n, Uniform::TYPE_VEC2, c, v);
}
void ShaderState::setVec3V(const std::string& n, const float* v, std::uint8_t c) {
    initUniform(n, Uniform::TYPE_VEC3, c, v);
}
void ShaderState::setVec4V(const std::string& n, const float* v, std::uint8_t c) {
    initUniform(n, Uniform::TYPE_VEC4, c, v);
}
void ShaderState::setMat3V(const std::string& n, const float* v, std::uint8_t c) {
    initUniform(n, Uniform::TYPE_MAT3, c, v);
}
void ShaderState::setMat4V(const std::string& n, const float* v, std::uint8_t c) {
    initUniform(n, Uniform::TYPE_MAT4, c, v);
}

void ShaderState::setInt(const std::string& n, int v) { setValue(n, Uniform::TYPE_INT, &v, sizeof v); }
void ShaderState::setFloat(const std::string& n, float v) { setValue(n, Uniform::TYPE_FLOAT, &v, sizeof v); }
void ShaderState::setVec2(const std::string& n, const float* v) { setValue(n, Uniform::TYPE_VEC2, v, 8); }
void ShaderState::setVec3(const std::string& n, const float* v) { setValue(n, Uniform::TYPE_VEC3, v, 12); }
void ShaderState::setVec4(const std::string& n, const float* v) { setValue(n, Uniform::TYPE_VEC4, v, 16); }
void ShaderState::setMat3(const std::string& n, const float* v) { setValue(n, Uniform::TYPE_MAT3, v, 36); }
void ShaderState::setMat4(const std::string& n, const float* v) { setValue(n, Uniform::TYPE_MAT4, v, 64); }

// The value is copied into storage kept per location. The pointer is stored again after each copy,
// because growing the storage can move it.
void ShaderState::setValue(const std::string& name, int type, const void* value, std::size_t bytes) {
    initUniform(name, type, 1, nullptr);
    Uniform& u = uniforms_[name];
    auto& slot = locationSlots_[u.location];
    if (slot.size() < bytes) slot.resize(bytes);
    std::memcpy(slot.data(), value, bytes);
    u.data = slot.data();
    u.count = 1;
}

void ShaderState::initUniform(const std::string& name, int type, std::uint8_t count, const void* data) {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end()) {
        Uniform u;
        u.location = program_ != nullptr ? program_->getUniformLocation(name.c_str()) : 255;
        u.type = type;
        u.count = count;
        u.data = data;
        // The type given first stays with the name; later calls replace just data and count, and a
        // null pointer leaves both as they were.
        it = uniforms_.emplace(name, u).first;
    } else if (data != nullptr) {
        it->second.data = data;
        it->second.count = count;
    }
    takeToken(it->second);
}

void ShaderState::takeToken(Uniform& uniform) {
    if (program_ == nullptr) return;
    GLP::Shader::Token& t = program_->getToken(uniform.location);
    // Counting up first gives a number this location has not handed out before. If the counter
    // stood at 4, the uniform gets 5 and is sent while the last upload is not 5.
    uniform.token = static_cast<std::uint32_t>(++t.counter);
}

void ShaderState::invalidateUniform(const std::string& name) {
    const auto it = uniforms_.find(name);
    if (it != uniforms_.end()) takeToken(it->second);
}

// A caller that changes the entry through this pointer must also call invalidateUniform(), or
// apply() may take the uniform as already sent.
Uniform* ShaderState::getUniform(const std::string& name) {
    const auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

void* ShaderState::getData(std::size_t slot) { return slot * 16 < slots_.size() ? &slots_[slot * 16] : nullptr; }

void ShaderState::apply() {
    // glUniform calls write to the program in use, so use() comes first. If it fails nothing is
    // marked as sent, and the values wait for the next apply().
    if (program_ == nullptr || !program_->use()) return;
    for (auto& [name, u] : uniforms_) {
        GLP::Shader::Token& t = program_->getToken(u.location);
        // An entry without data is passed over and not marked, so it is sent once data arrives.
        if (t.last == static_cast<int>(u.token) || u.data == nullptr) continue;
        const GLint location = u.location;
        const auto count = static_cast<GLsizei>(u.count);
        const auto* f = static_cast<const GLfloat*>(u.data);
        switch (u.type) {
        case Uniform::TYPE_INT: glUniform1iv(location, count, static_cast<const GLint*>(u.data)); break;
        case Uniform::TYPE_FLOAT: glUniform1fv(location, count, f); break;
        case Uniform::TYPE_VEC2: glUniform2fv(location, count, f); break;
        case Uniform::TYPE_VEC3: glUniform3fv(location, count, f); break;
        case Uniform::TYPE_VEC4: glUniform4fv(location, count, f); break;
        case Uniform::TYPE_MAT3: glUniformMatrix3fv(location, count, GL_FALSE, f); break;
        case Uniform::TYPE_MAT4: glUniformMatrix4fv(location, count, GL_FALSE, f); break;
        default: break;
        }
        t.last = static_cast<int>(u.token);
    }
}

} // namespace QMA
