#pragma once

#include <map>
#include <string>
#include <utility>

#include "Lights/LightKind.h"

namespace zl::Lights {

// The system's own sources of the two light programs (the packaged GLP
// files carry the same programs).
namespace LightShaders {
extern const char* const radialLight_v;
extern const char* const radialLight_f;
extern const char* const spotLight_v;
extern const char* const spotLight_f;
} // namespace LightShaders

namespace ShaderBuilder {

struct Support {
    // Kind to (vertex, fragment) source.
    static const std::map<LightKind, std::pair<std::string, std::string>> shaders;

    // The sources of a kind; two empty texts for a kind without any.
    [[nodiscard]] static std::pair<std::string, std::string> getShaderCode(LightKind kind);
};

} // namespace ShaderBuilder

} // namespace zl::Lights
