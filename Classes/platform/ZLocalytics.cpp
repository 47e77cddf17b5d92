/*
 * Sends usage-analytics calls over JNI to static void methods of one Java class. The forwarding
 * calls meet in forward(), which looks the method up by name and signature and then runs a lambda
 * that turns the C++ arguments into Java ones. Overloads of tagEvent that carry attributes first
 * gather them in a boxed dictionary, which forwardEvent converts to a Java map. Timed events keep
 * their count in LocalyticsUpdater, so runTimeEvent comes before either of the calls that end the
 * event and read the ticks.
 */
#include "platform/ZLocalytics.h"

#include "platform/LocalyticsUpdater.h"

#include "engine/Boxed.h"
#include "engine/JniHelper.h"
#include "platform/JniBridge.h"

#include <jni.h>

#include <initializer_list>

const char* LocalyticsPakageName = "ror/uroziridizeza/vazedureva/DiduduzeriDuriru";

namespace zl {
namespace {

// Calls the bridge's static void method; `makeArgs` builds the arguments
// once the method is known to exist and returns false to give up.
template <class MakeArgs>
void forward(const char* name, const char* signature, MakeArgs makeArgs) {
    engine::JniMethodInfo info;
    // The signature has to match the Java method exactly, since overloads share a name. A failed
    // lookup returns before any argument is built.
    if (!engine::JniHelper::getStaticMethodInfo(info, LocalyticsPakageName, name, signature)) return;
    JNIEnv* env = info.env;
    // Lives until forward returns, so the references it holds outlast the Java call below.
    jni::LocalRefs refs(env);
    refs.keep(info.classID);
    makeArgs(env, refs, [&](auto... args) {
        // The arguments pass through C variadics, unchecked against the signature, so each lambda
        // must supply them in its order and with its JNI types, such as a jint for I.
        env->CallStaticVoidMethod(info.classID, info.methodID, args...);
        // A Java exception left pending would make later JNI calls on this thread invalid.
        jni::clearExceptionQuietly(env);
    });
}

void forwardEvent(const std::string& event, engine::BoxedDictionary* attributes) {
    forward("tagEvent", "(Ljava/lang/String;Ljava/util/Map;)V", [&](JNIEnv* env, jni::LocalRefs& refs, auto call) {
        // Without a map the whole event is dropped, not sent bare.
        if (const jobject map = jni::newJavaMap(env, refs, attributes, true)) call(refs.string(event), map);
    });
}

engine::BoxedDictionary* oneEntry(const std::string& key, engine::Ref* value) {
    auto* attributes = engine::BoxedDictionary::create();
    // setObject takes the value first and the key second.
    attributes->setObject(value, key);
    return attributes;
}

} // namespace

ZLocalytics::~ZLocalytics() = default;

ZLocalytics* ZLocalytics::shared() {
    // Created on the first call and never deleted. The analytics methods are static and do not
    // need the instance.
    static ZLocalytics* instance = new ZLocalytics();
    return instance;
}

void ZLocalytics::screenFlow(const std::string& screen) {
    forward("screenFlow", "(Ljava/lang/String;)V",
            [&](JNIEnv*, jni::LocalRefs& refs, auto call) { call(refs.string(screen)); });
}

void ZLocalytics::tagEvent(const std::string& event) {
    forward("tagEvent", "(Ljava/lang/String;)V", [&](JNIEnv*, jni::LocalRefs& refs, auto call) { call(refs.string(event)); });
}

void ZLocalytics::tagEvent(const std::string& event, engine::BoxedDictionary* attributes) {
    forwardEvent(event, attributes);
}

void ZLocalytics::tagEvent(const std::string& event, const std::string& key, const std::string& value) {
    forwardEvent(event, oneEntry(key, engine::BoxedString::create(value)));
}

// The number is boxed as an integer and reaches Java as text: key "level" with value 7 becomes the
// map entry "level" = "7".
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
    forward("setDimension", "(Ljava/lang/String;I)V", [&](JNIEnv*, jni::LocalRefs& refs, auto call) {
        call(refs.string(value), static_cast<jint>(index));
    });
}

void ZLocalytics::rmDimension(int index) {
    forward("rmDimension", "(I)V", [&](JNIEnv*, jni::LocalRefs&, auto call) { call(static_cast<jint>(index)); });
}

void ZLocalytics::incrementValue(const std::string&, int, Localytics_Scope) {}

void ZLocalytics::setValues(const std::string&, const std::vector<std::string>&, Localytics_Scope) {}

void ZLocalytics::runTimeEvent() { LocalyticsUpdater::shared()->_runTimeEvent(); }

void ZLocalytics::NonendTimeEvent(const std::string& event, const std::string& key) {
    LocalyticsUpdater* counter = LocalyticsUpdater::shared();
    // The counter is stopped before it is read. With 3 ticks counted Java receives (event, key,
    // 3); with none, nothing is sent.
    counter->_endTimeEvent();
    const int ticks = counter->_resTime();
    if (ticks <= 0) return;
    forward("tagEvent", "(Ljava/lang/String;Ljava/lang/String;I)V", [&](JNIEnv*, jni::LocalRefs& refs, auto call) {
        call(refs.string(event), refs.string(key), static_cast<jint>(ticks));
    });
}

// Sends nothing to Java and does not filter the count: no ticks come back as "0".
std::string ZLocalytics::endTimeEvent() {
    LocalyticsUpdater* counter = LocalyticsUpdater::shared();
    counter->_endTimeEvent();
    return std::to_string(counter->_resTime());
}

namespace localyticsJni {

// Passes the key as a plain string argument, whereas ZLocalytics::tagEvent with the same
// parameters wraps it in a map.
void tagEvent(const std::string& event, const std::string& key) {
    forward("tagEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
            [&](JNIEnv*, jni::LocalRefs& refs, auto call) { call(refs.string(event), refs.string(key)); });
}

void tagEvent(const std::string& event, const std::string& key, const std::string& value) {
    forward("tagEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            [&](JNIEnv*, jni::LocalRefs& refs, auto call) { call(refs.string(event), refs.string(key), refs.string(value)); });
}

// Calls the Java method of that name; ZLocalytics::runTimeEvent goes to LocalyticsUpdater instead.
void runTimeEvent() {
    forward("runTimeEvent", "()V", [](JNIEnv*, jni::LocalRefs&, auto call) { call(); });
}

void endTimeEvent() {
    forward("endTimeEvent", "()V", [](JNIEnv*, jni::LocalRefs&, auto call) { call(); });
}

} // namespace localyticsJni

} // namespace zl
