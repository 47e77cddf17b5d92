#pragma once

#include "engine/Color.h"
#include "engine/GL.h"
#include "engine/Mat4.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

#include <string>
#include <vector>

namespace engine {

class GLProgram;
class Texture2D;

// A program with the values of its own uniforms, set by name and applied
// before each draw.  Textures go to units 1, 2, ... in the order they were
// first set; unit 0 is the drawing node's own texture.
class GLProgramState : public Ref {
public:
    [[nodiscard]] static GLProgramState* create(GLProgram* program);
    // One shared state per program (kept until the program cache is dropped).
    [[nodiscard]] static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // Forgets the shared states (with a new GL context).
    static void purgeSharedStates();

    bool init(GLProgram* program);
    ~GLProgramState() override;

    [[nodiscard]] GLProgram* getGLProgram() const { return program_; }

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformVec4(const std::string& name, const Color4F& value) {
        setUniformVec4(name, value.r, value.g, value.b, value.a);
    }
    void setUniformMat4(const std::string& name, const Mat4& value);
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformTexture(const std::string& name, GLuint textureName);

    // Uses the program, sets the built-in matrices for this model-view and
    // every uniform set here.
    void apply(const Mat4& modelView);
    void applyUniforms();

private:
    enum class Kind { Int, Float, Vec2, Vec3, Vec4, Mat4, Texture };
    struct Uniform {
        std::string name;
        GLint location = -1;
        Kind kind = Kind::Float;
        float values[16] = {};
        int intValue = 0;
        GLuint texture = 0;
        Texture2D* textureObject = nullptr;  // retained
        int unit = 0;
    };
    Uniform* slot(const std::string& name, Kind kind);

    GLProgram* program_ = nullptr;  // retained
    std::vector<Uniform> uniforms_;
    int nextUnit_ = 1;
};

} // namespace engine
