#pragma once

#include <map>
#include <memory>
#include <string>

class GLPShader;

// Shaders by GLP file name, built on first request and kept for the
// process: GL programs outlive every user.
class GLPShaderCache {
public:
    // Never destroyed, so no GL call runs after the context is gone.
    static GLPShaderCache& instance;

    // The cached shader of that name, or a new one (possibly without a
    // program when its file cannot be read), cached from then on.
    GLPShader* getProgram(const std::string& name);

private:
    GLPShaderCache() = default;
    ~GLPShaderCache() = default;
    static GLPShaderCache& make();

    std::map<std::string, std::unique_ptr<GLPShader>> shaders_;
};
