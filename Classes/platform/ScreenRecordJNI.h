#pragma once

#include <string>

// Static wrappers of the Java screen recorder.  Failures are raised as
// std::runtime_error; nothing in the framework catches them.
class ScreenRecordJNI {
public:
    static void init(unsigned width, unsigned height);
    static void start(const std::string& path);
    static void setPresentationTime(long milliseconds);
    static void beforeFrame() { voidMethod("beforeFrame"); }
    static void afterFrame() { voidMethod("afterFrame"); }
    static void stop() { voidMethod("stop"); }
    static void pause() { voidMethod("pause"); }
    static void resume() { voidMethod("resume"); }

private:
    static void voidMethod(const std::string& name);
};
