#include "platform/ZLocalytics.h"

#include "platform/LocalyticsUpdater.h"

#include "engine/Boxed.h"
#include "engine/JniHelper.h"

#include <jni.h>

#include <initializer_list>

const char* LocalyticsPakageName = "ror/uroziridizeza/vazedureva/DiduduzeriDuriru";

namespace zl {
namespace {

// Local references of one forward, deleted together whatever path it takes.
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
    jstring string(const std::string& utf8) { return keep(engine::JniHelper::newString(env_, utf8)); }

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

// A lookup that threw leaves the exception pending; later JNI calls on this
// thread must not see it.
void clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// An empty java.util.HashMap filled from the dictionary, or null when the
// class cannot be used.  Every reference it makes besides the map is put in
// `refs`.
jobject newJavaMap(JNIEnv* env, LocalRefs& refs, engine::BoxedDictionary* attributes) {
    const auto fail = [env]() -> jobject {
        clearException(env);
        return nullptr;
    };
    const auto mapClass = refs.keep(env->FindClass("java/util/HashMap"));
    if (!mapClass) return fail();
    const jmethodID constructor = env->GetMethodID(mapClass, "<init>", "()V");
    const jmethodID put =
        constructor ? env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
                    : nullptr;
    if (!put) return fail();
    const jobject map = refs.keep(env->NewObject(mapClass, constructor));
    if (!map) return fail();
    if (!attributes) return map;

    for (const auto& [key, value] : attributes->items()) {
        std::string text;
        if (const auto* string = dynamic_cast<const engine::BoxedString*>(value))
            text = string->getString();
        else if (const auto* integer = dynamic_cast<const engine::BoxedInteger*>(value))
            text = std::to_string(integer->getValue());
        else
            continue;
        // Each entry's references go at once so a large dictionary cannot
        // exhaust the local reference table.
        LocalRefs entry(env);
        const jobject previous = env->CallObjectMethod(map, put, entry.string(key), entry.string(text));
        entry.keep(previous);
        clearException(env);
    }
    return map;
}

// Calls the bridge's static void method; `makeArgs` builds the arguments
// once the method is known to exist and returns false to give up.
template <class MakeArgs>
void forward(const char* name, const char* signature, MakeArgs makeArgs) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, LocalyticsPakageName, name, signature)) return;
    JNIEnv* env = info.env;
    LocalRefs refs(env);
    refs.keep(info.classID);
    makeArgs(env, refs, [&](auto... args) {
        env->CallStaticVoidMethod(info.classID, info.methodID, args...);
        clearException(env);
    });
}

void forwardEvent(const std::string& event, engine::BoxedDictionary* attributes) {
    forward("tagEvent", "(Ljava/lang/String;Ljava/util/Map;)V", [&](JNIEnv* env, LocalRefs& refs, auto call) {
        if (const jobject map = newJavaMap(env, refs, attributes)) call(refs.string(event), map);
    });
}

engine::BoxedDictionary* oneEntry(const std::string& key, engine::Ref* value) {
    auto* attributes = engine::BoxedDictionary::create();
    attributes->setObject(value, key);
    return attributes;
}

} // namespace

ZLocalytics::~ZLocalytics() = default;

ZLocalytics* ZLocalytics::shared() {
    static ZLocalytics* instance = new ZLocalytics();
    return instance;
}

void ZLocalytics::screenFlow(const std::string& screen) {
    forward("screenFlow", "(Ljava/lang/String;)V",
            [&](JNIEnv*, LocalRefs& refs, auto call) { call(refs.string(screen)); });
}

void ZLocalytics::tagEvent(const std::string& event) {
    forward("tagEvent", "(Ljava/lang/String;)V", [&](JNIEnv*, LocalRefs& refs, auto call) { call(refs.string(event)); });
}

void ZLocalytics::tagEvent(const std::string& event, engine::BoxedDictionary* attributes) {
    forwardEvent(event, attributes);
}

void ZLocalytics::tagEvent(const std::string& event, const std::string& key, const std::string& value) {
    forwardEvent(event, oneEntry(key, engine::BoxedString::create(value)));
}

void ZLocalytics::tagEvent(const std::string& event, const std::string& key, int value) {
    forwardEvent(event, oneEntry(key, engine::BoxedInteger::create(value)));
}

void ZLocalytics::tagEvent(const std::string& event, const std::string& key) {
    forwardEvent(event, oneEntry(key, engine::BoxedString::create("")));
}

void ZLocalytics::tagEvent(const std::string& event, const std::map<std::string, std::string>& attributes) {
    auto* dictionary = engine::BoxedDictionary::create();
    for (const auto& [key, value] : attributes) dictionary->setObject(engine::BoxedString::create(value), key);
    forwardEvent(event, dictionary);
}

void ZLocalytics::splashScreenStarted() { tagEvent("Splash screen started"); }

void ZLocalytics::setDimension(const std::string& value, int index) {
    forward("setDimension", "(Ljava/lang/String;I)V", [&](JNIEnv*, LocalRefs& refs, auto call) {
        call(refs.string(value), static_cast<jint>(index));
    });
}

void ZLocalytics::rmDimension(int index) {
    forward("rmDimension", "(I)V", [&](JNIEnv*, LocalRefs&, auto call) { call(static_cast<jint>(index)); });
}

void ZLocalytics::incrementValue(const std::string&, int, Localytics_Scope) {}

void ZLocalytics::setValues(const std::string&, const std::vector<std::string>&, Localytics_Scope) {}

void ZLocalytics::runTimeEvent() { LocalyticsUpdater::shared()->_runTimeEvent(); }

void ZLocalytics::NonendTimeEvent(const std::string& event, const std::string& key) {
    LocalyticsUpdater* counter = LocalyticsUpdater::shared();
    counter->_endTimeEvent();
    const int ticks = counter->_resTime();
    if (ticks <= 0) return;
    forward("tagEvent", "(Ljava/lang/String;Ljava/lang/String;I)V", [&](JNIEnv*, LocalRefs& refs, auto call) {
        call(refs.string(event), refs.string(key), static_cast<jint>(ticks));
    });
}

std::string ZLocalytics::endTimeEvent() {
    LocalyticsUpdater* counter = LocalyticsUpdater::shared();
    counter->_endTimeEvent();
    return std::to_string(counter->_resTime());
}

namespace localyticsJni {

void tagEvent(const std::string& event, const std::string& key) {
    forward("tagEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
            [&](JNIEnv*, LocalRefs& refs, auto call) { call(refs.string(event), refs.string(key)); });
}

void tagEvent(const std::string& event, const std::string& key, const std::string& value) {
    forward("tagEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            [&](JNIEnv*, LocalRefs& refs, auto call) { call(refs.string(event), refs.string(key), refs.string(value)); });
}

void runTimeEvent() {
    forward("runTimeEvent", "()V", [](JNIEnv*, LocalRefs&, auto call) { call(); });
}

void endTimeEvent() {
    forward("endTimeEvent", "()V", [](JNIEnv*, LocalRefs&, auto call) { call(); });
}

} // namespace localyticsJni

} // namespace zl
