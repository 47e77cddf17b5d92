#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace QMA {

namespace GLP {
class Shader;
}

// One uniform of a program state: where its values are and which upload
// token they carry.
struct Uniform {
    enum Type : int { TYPE_NONE = -1, TYPE_INT = 0, TYPE_FLOAT, TYPE_VEC2, TYPE_VEC3, TYPE_VEC4, TYPE_MAT3, TYPE_MAT4 };
    const void* data = nullptr;  // not owned
    int type = TYPE_NONE;
    std::uint8_t location = 255;
    std::uint8_t count = 0;
    std::uint32_t token = 0;
};

// Uniform values for one program, uploaded only when their token differs
// from the one last uploaded at that location of the program: several states
// sharing a program re-upload exactly when another state wrote in between.
// The program is not owned and may be gone (the cache is cleared when the
// application goes to the background): only apply touches it.
class ShaderState {
public:
    ShaderState(GLP::Shader* program, std::size_t slots);

    void setIntV(const std::string& name, const int* values, std::uint8_t count);
    void setFloatV(const std::string& name, const float* values, std::uint8_t count);
    void setVec2V(const std::string& name, const float* values, std::uint8_t count);
    void setVec3V(const std::string& name, const float* values, std::uint8_t count);
    void setVec4V(const std::string& name, const float* values, std::uint8_t count);
    void setMat3V(const std::string& name, const float* values, std::uint8_t count);
    void setMat4V(const std::string& name, const float* values, std::uint8_t count);
    void setInt(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setVec2(const std::string& name, const float* value);
    void setVec3(const std::string& name, const float* value);
    void setVec4(const std::string& name, const float* value);
    void setMat3(const std::string& name, const float* value);
    void setMat4(const std::string& name, const float* value);

    void initUniform(const std::string& name, int type, std::uint8_t count, const void* data);
    void invalidateUniform(const std::string& name);
    [[nodiscard]] Uniform* getUniform(const std::string& name);
    [[nodiscard]] void* getData(std::size_t slot);
    [[nodiscard]] GLP::Shader* getProgram() const { return program_; }

    // Makes the program current and uploads what changed.
    void apply();

private:
    void setValue(const std::string& name, int type, const void* value, std::size_t bytes);
    void takeToken(Uniform& uniform);

    GLP::Shader* program_;
    std::vector<unsigned char> slots_;
    std::map<std::uint8_t, std::vector<unsigned char>> locationSlots_;  // setInt & co. without caller slots
    std::map<std::string, Uniform> uniforms_;
};

} // namespace QMA
