#pragma once

#include <memory>
#include <string>

class GLPShader;

namespace engine {
class GLProgram;
}

// Builds GL programs from packaged GLP shader files.
class GLPFactory {
public:
    // An engine program from (definitions + "\n" + vertex) and (definitions +
    // "\n" + fragment), compiled but not linked: the caller binds its
    // attributes, links and retains it (it comes autoreleased, as the
    // engine's programs do).  Null when the file cannot be read or a shader
    // does not compile.
    [[nodiscard]] static engine::GLProgram* createGLPCCProgram(const std::string& path);
    // A raw-GL shader compiled from the file, never null: without a readable
    // file it has no GL program.
    [[nodiscard]] static std::unique_ptr<GLPShader> createGLPProgram(const std::string& name);
};
