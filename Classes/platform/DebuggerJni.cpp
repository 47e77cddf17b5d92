#include "platform/DebuggerJni.h"

#include "platform/JniBridge.h"

using zl::jni::StaticMethod;

bool getFlagByNumberJNI(int number) {
    StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "getFlagByNumber", "(I)Z");
    return m && m.callBoolean(static_cast<jint>(number));
}

bool getTestEnvEnabledJNI() {
    StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "getTestEnvEnabled", "()Z");
    return m && m.callBoolean();
}

bool isLanguageOnJNI() {
    StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "isLanguageOn", "()Z");
    return m && m.callBoolean();
}

std::string initLanguageDisplayJNI() {
    StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "initLanguageDisplay", "()Ljava/lang/String;");
    return m ? m.callString() : std::string();
}

std::string getValueForKeyJNI(const std::string& key, const std::string& group, const std::string& fallback) {
    StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "getValueForKey",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    if (!m) return {};
    auto a = zl::jni::string(m.env(), key), b = zl::jni::string(m.env(), group),
         c = zl::jni::string(m.env(), fallback);
    return m.callString(a, b, c);
}

void initVersionNumberDisplayJNI() {
    StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "initVersionNumberDisplay", "()V");
    if (m) m.callVoid();
}

void initMemoryDisplayJNI() {
    StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "initMemoryDisplay", "()V");
    if (m) m.callVoid();
}

void initFlagsDisplayJNI() {
    StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "initFlagsDisplay", "()V");
    if (m) m.callVoid();
}
