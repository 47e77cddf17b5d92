/*
 * Starts a Java VM inside this process and reaches the app's Java classes through JNI. start
 * builds the VM's options, creates it and has a Java method load the game library; the environment
 * it returns is what setDeviceFact needs, and it is valid only on the thread that called start.
 * Both make their Java calls through callStatic, which turns a Java exception into a false result.
 */
#include "JavaSide.h"

#include <vector>

namespace host {
namespace {

bool callStatic(JNIEnv* env, const char* cls, const char* name, const char* sig, jvalue* args, std::string& error) {
    jclass c = env->FindClass(cls);
    jmethodID m = c ? env->GetStaticMethodID(c, name, sig) : nullptr;
    if (m) env->CallStaticVoidMethodA(c, m, args);
    if (c) env->DeleteLocalRef(c);
    if (!m || env->ExceptionCheck()) {
        // Most JNI calls are not allowed while an exception is pending, so it is cleared before
        // the caller goes on using env.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        }
        error = std::string("the Java side failed in ") + cls + "." + name;
        return false;
    }
    return true;
}

} // namespace

JNIEnv* JavaSide::start(const std::string& jar, const std::string& assets, const std::string& library,
                        std::string& error) {
    std::vector<std::string> options = {
        "-Djava.class.path=" + jar,
        "-Deggpaint.assets=" + assets,
        "-Xss2m",
        "-Xmx256m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",  // start-up matters more than peak speed here
        "-Xshare:auto",
        "-Xrs",  // Ctrl-C and SIGTERM are the launcher's: it cleans up before it ends
    };
    std::vector<JavaVMOption> raw;
    // The raw entries point into the strings in options, which must stay alive and unchanged until
    // the VM is created.
    for (auto& o : options) raw.push_back(JavaVMOption{o.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(raw.size());
    args.options = raw.data();
    // An option this VM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        error = "cannot start the Java VM";
        return nullptr;
    }
    jvalue path;
    path.l = env->NewStringUTF(library.c_str());
    const bool loaded = callStatic(env, "org/eggpaint/app/NativeLibrary", "load", "(Ljava/lang/String;)V", &path, error);
    env->DeleteLocalRef(path.l);
    return loaded ? env : nullptr;
}

void JavaSide::setDeviceFact(JNIEnv* env, const std::string& key, const std::string& value) {
    jvalue args[2];
    args[0].l = env->NewStringUTF(key.c_str());
    args[1].l = env->NewStringUTF(value.c_str());
    std::string ignored;
    // A fact that cannot be set is not reported to the caller: callStatic prints the exception and
    // its message is dropped here.
    callStatic(env, "org/eggpaint/app/Device", "set", "(Ljava/lang/String;Ljava/lang/String;)V", args, ignored);
    env->DeleteLocalRef(args[0].l);
    env->DeleteLocalRef(args[1].l);
}

} // namespace host
