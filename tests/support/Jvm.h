#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace support {

// The process's one Java VM, started on first use with the built jar on its
// class path, the packaged asset folder as the engine's assets and the game
// library loaded the way the app's activity loads it (so its native methods
// bind and the engine learns the VM).  JNI checking (-Xcheck:jni) is on
// unless EGG_JVM_CHECK_JNI=0; EGG_JVM_OPTIONS adds options (blank-separated).
JavaVM* jvm();
// The calling thread's environment (attaching it when needed).
JNIEnv* jniEnv();

// What reached the Java side, one "Class.method(arg, arg)" line per call.
[[nodiscard]] std::vector<std::string> journal();
// The journal lines of one class and method name ("HelperExt.openUrl").
[[nodiscard]] std::vector<std::string> journalOf(std::string_view classAndMethod);
void clearJournal();

// The phone's facts (see org.eggpaint.app.Device); reset restores defaults.
void setDeviceFact(std::string_view key, std::string_view value);
// Empties the journal, restores the device facts and drops pending answers.
void resetJava();

// Delivers the phone's answers due at `seconds` on the Java side's clock
// (later answers need later times); returns how many ran.
int runJavaAnswers(double seconds);

// JNI local references the calling thread holds now, and how many more it
// holds after `body` than before (the VM's own count, through JVMTI).
[[nodiscard]] long localReferenceCount();
[[nodiscard]] long leakedLocalReferences(const std::function<void()>& body);

// The JNI check warnings the VM printed since the last call (and forgets them).
[[nodiscard]] std::string takeJniWarnings();

// A pending Java exception fails the test (and is cleared).
void expectNoJavaException(JNIEnv* env);

// Fixture for tests that use the Java side: a fresh journal, default device;
// a JNI check warning during the test fails it.
class JavaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    JNIEnv* env = nullptr;
};

} // namespace support
