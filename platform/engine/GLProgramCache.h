#pragma once

#include "engine/GLProgram.h"

#include <map>
#include <string>

namespace engine {

// The built-in programs, made on first use, plus programs callers add by key.
// Built-in attributes: "a_position" 0, "a_color" 1, "a_texCoord" 2.
class GLProgramCache {
public:
    // Texture x vertex colour, positions through CC_MVPMatrix (sprites).
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    // The same with positions already in world space, through CC_PMatrix only.
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    // Texture only.
    static constexpr const char* SHADER_POSITION_TEXTURE = "ShaderPositionTexture";
    // Vertex colour only (draw nodes).
    static constexpr const char* SHADER_POSITION_COLOR = "ShaderPositionColor";

    static GLProgramCache* getInstance();
    // Drops every program (a new GL context); built-ins are made again on use.
    static void destroyInstance();

    // Null for an unknown key.
    [[nodiscard]] GLProgram* getGLProgram(const std::string& key);
    void addGLProgram(GLProgram* program, const std::string& key);

    // The vertex source of SHADER_POSITION_TEXTURE_COLOR (varyings v_color and
    // v_texCoord), for programs pairing it with a fragment shader of their own.
    [[nodiscard]] static const char* positionTextureColorVertexSource();

private:
    GLProgramCache() = default;
    ~GLProgramCache();
    GLProgram* makeBuiltIn(const std::string& key);
    std::map<std::string, GLProgram*> programs_;
};

} // namespace engine
