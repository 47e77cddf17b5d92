/*
 * Gives native code access to Java from whichever thread it runs on, and converts text between
 * UTF-8 and Java's UTF-16. JNI_OnLoad stores the process's VM, and getEnv derives the calling
 * thread's environment from it, attaching the thread if necessary. Method lookups and the
 * per-frame run of queued Java tasks build on getEnv, so before the VM is known they fail or do
 * nothing.
 */
#include "engine/JniHelper.h"

#include "engine/Clock.h"

#include <atomic>
#include <vector>

namespace engine {
namespace {

// Atomic because the thread that loads the library stores it while other threads may read it.
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread this service attached, when the thread ends; a thread
// left attached would keep a Java thread object alive forever.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
// Its vm stays null on threads that were already attached when getEnv asked, so those are not
// detached from here.
thread_local AttachedThread t_attached;

// Most JNI calls are not allowed while an exception is pending, so failed calls are followed by
// this.
void clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// The lead byte tells the length and each further byte carries six bits. U+20AC takes three: E2,
// 82, AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One code point from `s` at `i` (advanced); U+FFFD for a malformed,
// overlong or surrogate sequence, consuming one byte.
char32_t decodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs this length. C0 80 would decode to 0, below 0x80, so it is
    // rejected as overlong.
    char32_t min = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence is cut off by the end of the text. Only its first byte is consumed, so decoding
    // resumes at the very next one.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

bool lookup(JniMethodInfo& info, const char* classPath, const char* name, const char* signature,
            bool isStatic) {
    // Reset first, so a failed lookup leaves no stale environment or class behind.
    info = {};
    JNIEnv* env = JniHelper::getEnv();
    if (!env || !classPath || !name || !signature) return false;
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        clearException(env);
        return false;
    }
    jmethodID method = isStatic ? env->GetStaticMethodID(cls, name, signature)
                                : env->GetMethodID(cls, name, signature);
    if (!method) {
        clearException(env);
        // On failure the caller gets no class to delete, so the local reference is dropped here.
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

jint JniHelper::attachCurrentThread(JavaVM* vm, JNIEnv** env) {
    const jint result = vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
    if (result == JNI_OK) t_attached.vm = vm;
    return result;
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // Asking first avoids attaching a thread that already has an environment; only JNI_EDETACHED
    // leads to an attach.
    const jint result = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (result == JNI_OK) return env;
    if (result == JNI_EDETACHED && attachCurrentThread(vm, &env) == JNI_OK) return env;
    return nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* name,
                                    const char* signature) {
    return lookup(info, classPath, name, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* classPath, const char* name,
                              const char* signature) {
    return lookup(info, classPath, name, signature, false);
}

jstring JniHelper::newString(JNIEnv* env, std::string_view utf8) {
    std::vector<jchar> units;
    // Enough for any input, as no sequence yields more UTF-16 units than it has bytes: four bytes
    // give two units.
    units.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = decodeUtf8(utf8, i);
        if (c >= 0x10000) {
            // Splits the 20 bits above 0x10000 into two halves. U+1F600 leaves 0xF600, which gives
            // D83D and DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(c));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
    std::string out;
    if (!env || !text) return out;
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        clearException(env);
        return out;
    }
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t c = units[i];
        // A high surrogate counts only together with a low one after it, and the pair becomes one
        // code point. A surrogate on its own becomes U+FFFD, since UTF-8 cannot carry it.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    env->ReleaseStringChars(text, units);
    return out;
}

int JniHelper::runJavaTasks(double now) {
    JniMethodInfo info;
    // The signature means one double in, one int out. Without the class or method, no tasks are
    // run and the result is 0.
    if (!getStaticMethodInfo(info, kMainThreadClass, "pump", "(D)I")) return 0;
    const jint ran = info.env->CallStaticIntMethod(info.classID, info.methodID, static_cast<jdouble>(now));
    // An exception from a task is printed and cleared, so it doesn't stay pending for the JNI
    // calls that follow.
    if (info.env->ExceptionCheck()) {
        info.env->ExceptionDescribe();
        info.env->ExceptionClear();
    }
    // Called each frame, this would otherwise pile up local references when the native loop
    // doesn't return to Java.
    info.env->DeleteLocalRef(info.classID);
    return ran;
}

int JniHelper::runJavaTasks() {
    // Nothing to run before the app's Java side exists.
    return getJavaVM() ? runJavaTasks(Clock::nowSeconds()) : 0;
}

} // namespace engine

// The VM loads the game's library through System.load/loadLibrary, as the
// app's activity does; that is where the engine learns its VM.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    // The same version that getEnv requests; the VM refuses to load a library that returns one it
    // doesn't support.
    return JNI_VERSION_1_4;
}
