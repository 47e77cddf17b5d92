/*
 * Starts a single Java VM on first use and lets tests drive and inspect the Java side through
 * static calls. The public functions reach it through jniEnv(), which starts the VM if needed and
 * returns the calling thread's environment. Text printed by the VM passes through a hook that
 * keeps warnings in a mutex-guarded string, and JavaTest fails a test that leaves some there.
 * Local references are counted separately, by walking the heap roots with JVMTI.
 */
#include "support/Jvm.h"

#include "engine/JniHelper.h"

#include <jvmti.h>
#include "support/Paths.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace support {
namespace {

std::once_flag g_started;
JavaVM* g_vm = nullptr;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("JVM fixture: " + what);
}

std::string envOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset and gives the fallback.
    return value && *value ? value : fallback;
}

void check(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        // The exception has to be cleared before control leaves by a C++ throw, as most JNI calls
        // are not allowed while one is pending.
        env->ExceptionClear();
        fail(what);
    }
}

jclass findClass(JNIEnv* env, const char* path) {
    jclass cls = env->FindClass(path);
    if (!cls) {
        // A failed lookup normally leaves a Java exception, so check() throws here with the path
        // as its message; the next line covers a null result without one.
        check(env, path);
        fail(std::string("missing class ") + path);
    }
    return cls;
}

void callStatic(JNIEnv* env, const char* cls, const char* name, const char* sig, jvalue* args) {
    jclass c = findClass(env, cls);
    jmethodID m = env->GetStaticMethodID(c, name, sig);
    if (!m) {
        env->ExceptionClear();
        env->DeleteLocalRef(c);
        fail(std::string("missing method ") + cls + "." + name);
    }
    env->CallStaticVoidMethodA(c, m, args);
    // Released before check(), which may throw. DeleteLocalRef is among the few JNI calls
    // permitted with an exception pending.
    env->DeleteLocalRef(c);
    check(env, name);
}

// The VM may print from its own threads as well as the test's, so access to the collected text is
// locked.
std::mutex g_warningsMutex;
std::string g_warnings;

// The VM's own messages (JNI check warnings among them) come through here.
jint JNICALL vmPrint(FILE* stream, const char* format, va_list args) {
    char buffer[4096];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n <= 0) return n;
    // vsnprintf returns the length it wanted, not what it stored: a 5000-character message gives n
    // = 5000, but only 4095 characters are in the buffer.
    const size_t len = std::min(static_cast<size_t>(n), sizeof buffer - 1);
    std::fwrite(buffer, 1, len, stream ? stream : stdout);
    std::lock_guard lock(g_warningsMutex);
    // A warning arrives in pieces (its text, then a stack); keep them all.
    if (!g_warnings.empty() || std::string_view(buffer, len).find("WARNING") != std::string_view::npos) {
        g_warnings.append(buffer, len);
    }
    return n;
}


void start() {
    std::vector<std::string> options = {
        "-Djava.class.path=" + envOr("EGG_JAVA_JAR", EGG_JAVA_JAR),
        "-Deggpaint.assets=" + assetDir().string(),
        "-Xss2m",
        "-Xmx256m",
        "-XX:+UseSerialGC",
        "-Xshare:auto",
    };
    if (envOr("EGG_JVM_CHECK_JNI", "1") != "0") options.push_back("-Xcheck:jni");
    std::istringstream extra(envOr("EGG_JVM_OPTIONS", ""));
    // Splits on whitespace, so a single option cannot contain a space.
    for (std::string o; extra >> o;) options.push_back(o);

    // The raw entries point into the strings held by options, so that vector must not grow or
    // change from here until the VM has been created.
    std::vector<JavaVMOption> raw;
    for (auto& o : options) raw.push_back(JavaVMOption{o.data(), nullptr});
    raw.push_back(JavaVMOption{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&vmPrint)});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(raw.size());
    args.options = raw.data();
    // An option the VM does not know makes creation fail instead of being skipped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    // This function runs inside jvm()'s call_once, so it works with the environment returned by VM
    // creation. Calling jniEnv() here would enter the same once_flag again and hang.
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) fail("cannot create the VM");
    engine::JniHelper::setJavaVM(g_vm);

    // The activity's System.load binds the game's native methods by name.
    jvalue path;
    path.l = env->NewStringUTF(envOr("EGG_NATIVE_LIBRARY", EGG_NATIVE_LIBRARY).c_str());
    callStatic(env, "org/eggpaint/app/NativeLibrary", "load", "(Ljava/lang/String;)V", &path);
    env->DeleteLocalRef(path.l);

}

std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> out;
    // A null array gives an empty list.
    const jsize n = array ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(engine::JniHelper::toString(env, s));
        // Released on each round, so a long array does not pile up local references.
        env->DeleteLocalRef(s);
    }
    return out;
}

// The heap callback receives tags, not thread objects, so this value marks the thread whose
// references are counted. It must not be 0, which JVMTI uses for untagged objects.
constexpr jlong kCountedThreadTag = 0x6567670a;

jint JNICALL countLocalRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong, jlong,
                            jlong, jlong*, jlong*, jint, void* count) {
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info && info->jni_local.thread_tag == kCountedThreadTag) {
        ++*static_cast<long*>(count);
    }
    return 0;  // roots only: follow nothing further
}

jvmtiEnv* tools() {
    static jvmtiEnv* ti = [] {
        jvmtiEnv* t = nullptr;
        if (jvm()->GetEnv(reinterpret_cast<void**>(&t), JVMTI_VERSION_1_2) != JNI_OK) fail("no JVMTI");
        jvmtiCapabilities caps{};
        // Both SetTag and FollowReferences need this capability, so it is requested once, when the
        // JVMTI environment is made.
        caps.can_tag_objects = 1;
        if (t->AddCapabilities(&caps) != JVMTI_ERROR_NONE) fail("cannot tag objects");
        return t;
    }();
    return ti;
}

} // namespace

long localReferenceCount() {
    JNIEnv* env = jniEnv();
    jvmtiEnv* ti = tools();
    jthread self = nullptr;
    if (ti->GetCurrentThread(&self) != JVMTI_ERROR_NONE) fail("GetCurrentThread");
    ti->SetTag(self, kCountedThreadTag);
    // GetCurrentThread returned a local reference of its own; it is dropped before the walk so
    // that it does not add one to the count.
    env->DeleteLocalRef(self);
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = &countLocalRoot;
    long count = 0;
    // With no starting object the walk begins at the heap roots, which is where JNI local
    // references are reported.
    if (ti->FollowReferences(0, nullptr, nullptr, &callbacks, &count) != JVMTI_ERROR_NONE) fail("FollowReferences");
    return count;
}

long leakedLocalReferences(const std::function<void()>& body) {
    const long before = localReferenceCount();
    body();
    // Gives the net change on the calling thread: 12 references before and 14 after return 2. The
    // result is negative if the body deletes references that existed earlier.
    return localReferenceCount() - before;
}

JavaVM* jvm() {
    std::call_once(g_started, start);
    return g_vm;
}

JNIEnv* jniEnv() {
    // The VM must be running before JniHelper is asked, since start() is what hands it over.
    jvm();
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env) fail("no environment for this thread");
    return env;
}

std::vector<std::string> journal() {
    JNIEnv* env = jniEnv();
    jclass c = findClass(env, "org/eggpaint/app/Journal");
    jmethodID m = env->GetStaticMethodID(c, "entries", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(c, m));
    check(env, "Journal.entries");
    auto out = toStrings(env, array);
    env->DeleteLocalRef(array);
    env->DeleteLocalRef(c);
    return out;
}

std::vector<std::string> journalOf(std::string_view classAndMethod) {
    std::vector<std::string> out;
    // The opening bracket ends the method name, so "Device.set" matches "Device.set(" but not
    // "Device.setAll(".
    const std::string prefix = std::string(classAndMethod) + "(";
    for (auto& line : journal()) {
        if (line.rfind(prefix, 0) == 0) out.push_back(std::move(line));
    }
    return out;
}

void clearJournal() { callStatic(jniEnv(), "org/eggpaint/app/Journal", "clear", "()V", nullptr); }

void setDeviceFact(std::string_view key, std::string_view value) {
    JNIEnv* env = jniEnv();
    jvalue args[2];
    args[0].l = engine::JniHelper::newString(env, key);
    args[1].l = engine::JniHelper::newString(env, value);
    callStatic(env, "org/eggpaint/app/Device", "set", "(Ljava/lang/String;Ljava/lang/String;)V", args);
    env->DeleteLocalRef(args[0].l);
    env->DeleteLocalRef(args[1].l);
}

void resetJava() {
    JNIEnv* env = jniEnv();
    callStatic(env, "org/eggpaint/app/Journal", "clear", "()V", nullptr);
    callStatic(env, "org/eggpaint/app/Device", "reset", "()V", nullptr);
    callStatic(env, "org/eggpaint/engine/MainThread", "reset", "()V", nullptr);
}

int runJavaAnswers(double seconds) {
    // Called for its effect only: it makes sure the VM is started before tasks are run.
    jniEnv();
    return engine::JniHelper::runJavaTasks(seconds);
}


void expectNoJavaException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "a Java exception is pending";
    }
}

std::string takeJniWarnings() {
    std::lock_guard lock(g_warningsMutex);
    // Emptying the text matters as much as returning it: while it is non-empty, vmPrint appends
    // every message, warning or not.
    return std::exchange(g_warnings, {});
}

void JavaTest::SetUp() {
    env = jniEnv();
    // The warnings are discarded after the reset, so neither an earlier test nor the reset itself
    // counts against this one.
    resetJava();
    (void)takeJniWarnings();
}

void JavaTest::TearDown() {
    const std::string warnings = takeJniWarnings();
    EXPECT_TRUE(warnings.empty()) << "the VM's JNI checks warned:\n" << warnings;
}

} // namespace support
