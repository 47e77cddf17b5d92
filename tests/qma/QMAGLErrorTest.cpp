/*
 * Checks that the GL error logger prints nothing when no error is pending, and a single line when
 * two are.
 */
#include "QMAPlayer/QMALog.h"

#include "support/GLContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace {

TEST(QmaGLError, LogsOnlyTheFirstPendingError) {
    if (support::glContext() == nullptr) GTEST_SKIP() << "no GL context";
    while (glGetError() != GL_NO_ERROR) {
    }
    testing::internal::CaptureStdout();
    QMA::checkGLError("file.cpp", "fn", 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    glEnable(0x1234);         // GL_INVALID_ENUM
    glLineWidth(-1.0f);       // GL_INVALID_VALUE, left queued
    testing::internal::CaptureStdout();
    QMA::checkGLError("file.cpp", "fn", 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "QMA - error: OpenGL error 0x0500 (GL_INVALID_ENUM) in file.cpp fn 7\n\n");
    // Clears the error that was left queued, so that later tests on the same context start without
    // one.
    while (glGetError() != GL_NO_ERROR) {
    }
}

} // namespace
