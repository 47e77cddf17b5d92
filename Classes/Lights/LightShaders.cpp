/*
 * Holds the shader texts of both light kinds and hands them out by kind. Each vertex shader takes
 * a corner of the full-screen quad, places it with u_matrix and passes on the unit-space position,
 * from which the fragment shader works out the fade. ShaderCache takes its programs from the
 * packaged files, so an edit here does not change what it draws.
 */
#include "Lights/LightShaders.h"

namespace zl::Lights {

namespace LightShaders {

// The vector stands left of the matrix, which is the order Light::lightMatrix fills its array for.
const char* const radialLight_v = R"(attribute vec4 a_position;
uniform mat4 u_matrix;
varying vec4 v_position;
void main() {
    gl_Position = a_position * u_matrix;
    v_position = a_position;
}
)";

// Brightness is 1 at the centre and 0 at length 1. At a corner the length is about 1.41 and the
// result negative, which the 8-bit target clamps to 0.
const char* const radialLight_f = R"(precision lowp float;
uniform vec4 u_color;
varying vec4 v_position;
void main() {
    gl_FragColor = u_color * (1.0 - length(v_position.xy));
}
)";

// The full-screen quad becomes a trapezoid from x = -1 (half-height 0.8) to
// x = 0.25 (half-height 0.4).
const char* const spotLight_v = R"(attribute vec4 a_position;
uniform mat4 u_matrix;
varying vec4 v_position;
const float cutSize = 0.4;
const float staticHScale = 0.8;
void main() {
    float cut = max(0.0, sign(a_position.x));
    v_position = vec4(min(0.25, a_position.x),
                      a_position.y * staticHScale - cutSize * sign(a_position.y) * cut, 0.0, 1.0);
    gl_Position = v_position * u_matrix;
}
)";

// d is the distance to the line through (0.25, 0.1) along (0.0, -0.2).
const char* const spotLight_f = R"(precision lowp float;
uniform vec4 u_color;
varying vec4 v_position;
void main() {
    float len = length(v_position.xy);
    float d = abs(v_position.x - 0.25);
    gl_FragColor = u_color * (1.0 - (len - d) * 30.0) * max(1.0 - len, 0.0);
}
)";

} // namespace LightShaders

namespace ShaderBuilder {

// The map copies the texts while statics are initialised; the pointers it reads are constants and
// already set by then.
const std::map<LightKind, std::pair<std::string, std::string>> Support::shaders = {
    {LightKind::Radial, {LightShaders::radialLight_v, LightShaders::radialLight_f}},
    {LightKind::Spot, {LightShaders::spotLight_v, LightShaders::spotLight_f}},
};

std::pair<std::string, std::string> Support::getShaderCode(LightKind kind) {
    const auto found = shaders.find(kind);
    return found == shaders.end() ? std::pair<std::string, std::string>{} : found->second;
}

} // namespace ShaderBuilder

} // namespace zl::Lights
