#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "QMAPlayer/Render/GLP/QMAGLPDao.h"
#include "engine/GL.h"

namespace QMA::GLP {

// A GL program built from a packaged GLP file, with the per-location upload
// tokens that let several program states share it (QMA::ShaderState).
//
// The renderer's programs, packed by the asset generator from the GLSL
// sources in tools/assetgen/glp/ (NAME.vert, .frag, .defs -> zlGLP/NAME.glp):
//   zlGLP/QMATextureGLMAA.glp  bitmap fill   a_position 0, a_color 1;
//                              u_texture (unit 1), u_matrix[20], u_projection,
//                              u_textureMatrix[6]
//                              (s = m0 x + m1 y + m2, t = m3 x + m4 y + m5 of the
//                              untransformed point; bitmaps are premultiplied)
//   zlGLP/QMAMainGLMAA.glp     solid fill    a_position 0, a_color 1; u_matrix, u_projection
//   zlGLP/QMAStencilGLMAA.glp  mask          a_position 0; u_matrix, u_projection
//   zlGLP/QMAFillGLMAA.glp     mask release  a_position 0 (clip space)
// and the sprite's engine programs (the engine's prologue supplies CC_*):
//   zlGLP/GLMAA.glp            a_position 0, a_color 1, a_texCoord 2; u_blurSize
//   zlGLP/GLMAACopy.glp        a_position 0 (clip space); CC_Texture0, u_blurSize
class Shader {
public:
    struct Token {
        int counter = 0;
        int last = -1;
    };

    explicit Shader(const std::string& name);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    bool initShader(const std::string& name);
    bool compile();
    bool link();
    [[nodiscard]] bool getLinked() const { return linked_; }
    [[nodiscard]] GLuint getGLProgram() const { return program_; }
    void bindAttribLocation(GLuint location, const char* name);
    // False without a program.
    bool use();
    // Kept in 8 bits: a missing uniform (-1) is 255.
    std::uint8_t getUniformLocation(const char* name);
    Token& getToken(std::uint8_t location) { return tokens_[location]; }
    [[nodiscard]] const std::string& getName() const { return name_; }

private:
    GLuint buildShader(const std::string& text, GLenum type);

    std::string name_;
    std::unique_ptr<Dao> dao_;
    GLuint program_ = 0;
    GLuint vertex_ = 0;
    GLuint fragment_ = 0;
    bool linked_ = false;
    std::map<std::uint8_t, Token> tokens_;
};

// One shader per file name, shared by every player; cleared when the
// application goes to the background.
class ShaderCache {
public:
    static ShaderCache& getInstance();

    // Also returns (and keeps) a shader whose file failed: it has no program.
    Shader* getProgram(const std::string& name);
    bool addProgram(const std::string& name, Shader* shader);
    bool removeProgram(const std::string& name);
    void clear();
    [[nodiscard]] std::size_t size() const { return shaders_.size(); }

private:
    ShaderCache() = default;
    std::map<std::string, std::unique_ptr<Shader>> shaders_;
};

} // namespace QMA::GLP
