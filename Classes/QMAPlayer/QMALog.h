#pragma once

namespace QMA {

enum LogLevel { LOG_ASSERT = 1, LOG_ERROR = 2, LOG_WARNING = 3 };

// Prefixed line on standard output; the message is cut at 16383 bytes.
void Log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Logs the first pending GL error, if any, with where it was noticed.
void checkGLError(const char* file, const char* function, int line);

// Name of a GL error code as the log spells it.
const char* glErrorName(unsigned code);

} // namespace QMA

#define QMA_CHECK_GL_ERROR() ::QMA::checkGLError(__FILE__, __func__, __LINE__)
