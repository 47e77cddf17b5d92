#pragma once

#include <jni.h>

#include <string>

namespace host {

// The app's Java side: one JVM with the bridge jar, the packaged assets as
// the engine's asset folder, and the game library loaded the way the
// activity loads it (so its native methods bind and the engine learns the VM).
class JavaSide {
public:
    // Null environment (and a message) when the VM or the library fails.
    static JNIEnv* start(const std::string& jar, const std::string& assets, const std::string& library,
                         std::string& error);
    // One fact of the phone the Java side reports (org.eggpaint.app.Device).
    static void setDeviceFact(JNIEnv* env, const std::string& key, const std::string& value);
};

} // namespace host
