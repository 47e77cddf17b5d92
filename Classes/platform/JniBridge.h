#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class BoxedDictionary;
}

namespace zl::jni {

// Class paths of the app's Java side.
inline constexpr const char* kHelperExt = "org/eggpaint/app/HelperExt";
inline constexpr const char* kAudioRecordManager = "com/radurevavadoz/audiorecord/AudioRecordManager";

// Android log tags of the bridge families.
inline constexpr const char* kTagNativeBridge = "NativeBridge";
inline constexpr const char* kTagDebugger = "DebuggerBridge";
inline constexpr const char* kTagCamera = "CameraBridge";

// The calling thread's environment at JNI 1.4, attaching the thread when it
// is not; null after logging the reason under `tag`.
[[nodiscard]] JNIEnv* environment(const char* tag);

// Describes and clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env);

// A local reference, deleted when the wrapper goes.
template <typename T>
class Local {
public:
    Local() = default;
    Local(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~Local() { reset(); }
    Local(Local&& o) noexcept : env_(o.env_), ref_(std::exchange(o.ref_, nullptr)) {}
    Local& operator=(Local&& o) noexcept {
        if (this != &o) {
            reset();
            env_ = o.env_;
            ref_ = std::exchange(o.ref_, nullptr);
        }
        return *this;
    }
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;

    [[nodiscard]] T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void reset() {
        if (ref_ && env_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

[[nodiscard]] Local<jstring> string(JNIEnv* env, std::string_view utf8);
[[nodiscard]] std::string text(JNIEnv* env, jstring s);

// One static Java method reached the way every bridge function reaches it:
// environment, class and method, each failure logged under `tag` with the
// bridge's texts.  The class reference is released with the object.
class StaticMethod {
public:
    StaticMethod(const char* tag, const char* classPath, const char* name, const char* signature);
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    explicit operator bool() const { return method_ != nullptr; }
    [[nodiscard]] JNIEnv* env() const { return env_; }

    // Each call checks for a Java exception afterwards: it is described and
    // cleared, and the result is the failure value (false, 0, "").
    template <typename... A>
    void callVoid(const A&... args) {
        env_->CallStaticVoidMethod(class_.get(), method_, unwrap(args)...);
        clearException(env_);
    }
    template <typename... A>
    bool callBoolean(const A&... args) {
        const jboolean r = env_->CallStaticBooleanMethod(class_.get(), method_, unwrap(args)...);
        return !clearException(env_) && r == JNI_TRUE;
    }
    template <typename... A>
    jint callInt(const A&... args) {
        const jint r = env_->CallStaticIntMethod(class_.get(), method_, unwrap(args)...);
        return clearException(env_) ? 0 : r;
    }
    template <typename... A>
    bool callFloatInto(jfloat& out, const A&... args) {
        const jfloat r = env_->CallStaticFloatMethod(class_.get(), method_, unwrap(args)...);
        if (clearException(env_)) return false;
        out = r;
        return true;
    }
    template <typename... A>
    jdouble callDouble(const A&... args) {
        const jdouble r = env_->CallStaticDoubleMethod(class_.get(), method_, unwrap(args)...);
        return clearException(env_) ? 0.0 : r;
    }
    template <typename... A>
    std::string callString(const A&... args) {
        Local<jstring> r(env_, static_cast<jstring>(env_->CallStaticObjectMethod(class_.get(), method_, unwrap(args)...)));
        if (clearException(env_)) return {};
        return text(env_, r.get());
    }

private:
    template <typename T>
    static T unwrap(const Local<T>& local) { return local.get(); }
    template <typename T>
    static const T& unwrap(const T& value) { return value; }

    JNIEnv* env_ = nullptr;
    Local<jclass> class_;
    jmethodID method_ = nullptr;
};

// Local references of one call, deleted together whatever path it takes.
class LocalRefs {
public:
    explicit LocalRefs(JNIEnv* env) : env_(env) {}
    ~LocalRefs() {
        for (jobject ref : refs_)
            if (ref) env_->DeleteLocalRef(ref);
    }
    LocalRefs(const LocalRefs&) = delete;
    LocalRefs& operator=(const LocalRefs&) = delete;

    template <class T>
    T keep(T ref) {
        refs_.push_back(ref);
        return ref;
    }
    // Through UTF-16: JNI's own UTF calls would mangle characters beyond the BMP.
    jstring string(const std::string& utf8);

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

// Clears a pending Java exception without describing it: a failed lookup
// must not reach later JNI calls on this thread.
void clearExceptionQuietly(JNIEnv* env);

// A java.util.HashMap of the dictionary's string values (and, when asked,
// its integers as decimal text); other values are left out.  A null
// dictionary gives an empty map; null when HashMap cannot be used.  The map
// and the class go into `refs`; each entry's references are freed at once so
// a large dictionary cannot exhaust the local reference table.
[[nodiscard]] jobject newJavaMap(JNIEnv* env, LocalRefs& refs, engine::BoxedDictionary* dictionary,
                                 bool withIntegers);

} // namespace zl::jni
