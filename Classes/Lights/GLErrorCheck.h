#pragma once

namespace zl::Lights {

// Prints a pending GL error with where it was seen; the work goes on.
void checkGLError(const char* file, const char* function, int line);

} // namespace zl::Lights

#define ZL_LIGHTS_CHECK_GL() ::zl::Lights::checkGLError(__FILE__, __func__, __LINE__)
