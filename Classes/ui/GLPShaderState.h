#pragma once

#include <map>
#include <string>

#include "engine/GL.h"
#include "ui/GLPAtrribute.h"
#include "ui/GLPUniform.h"

class GLPShader;

// A shader with the attribute pointers and uniform values of one draw.
class GLPShaderState {
public:
    // The shader is not owned and must outlive the state.
    explicit GLPShaderState(GLPShader* shader) : shader_(shader) {}

    // Keeps the first attribute stored for an index.
    void setAttribute(const GLPAtrribute& attribute);
    // The uniform of that name, added empty when missing.
    GLPUniform& getUniform(const std::string& name);
    // Makes the shader current, then sets the attributes in index order and
    // the uniforms in name order; false without a usable shader.
    bool use() const;

    [[nodiscard]] GLPShader* getShader() const { return shader_; }
    [[nodiscard]] const std::map<GLuint, GLPAtrribute>& getAttributes() const { return attributes_; }

private:
    GLPShader* shader_ = nullptr;
    std::map<GLuint, GLPAtrribute> attributes_;
    std::map<std::string, GLPUniform> uniforms_;
};
