/*
 * Checks what the analytics classes send to their Java bridge classes, using a journal in which
 * the test JVM records each bridge call as text. ZLocalytics forwards its calls, turning every
 * attribute form into a Java map of strings. The FlurryAnalytics facade accepts its calls and
 * sends nothing, while the separate JNI functions behind it do reach Java. Along the way the tests
 * count leaked local references and cover a missing bridge class, a foreign thread and an absent
 * VM.
 */
#include "platform/Analytics.h"
#include "platform/FlurryAnalytics.h"
#include "platform/FlurryAnalyticsJNI.h"
#include "platform/ZLocalytics.h"

#include "engine/Boxed.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "android/LogCapture.h"

#include "support/Jvm.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using zl::ZLocalytics;

// A dictionary value of a kind the bridge does not send (the engine's float
// boxes and the like).
class OtherValue : public engine::Ref {};

class Localytics : public support::JavaTest {
protected:
    void TearDown() override {
        // The boxed values are autoreleased and no frame loop runs here to drain the pool, so it
        // is emptied by hand before the Java side is torn down.
        engine::AutoreleasePool::current().clear();
        support::JavaTest::TearDown();
    }

    // Narrows the journal to one bridge method, so other calls do not disturb a comparison.
    static std::vector<std::string> bridge(const char* method) {
        return support::journalOf(std::string("DiduduzeriDuriru.") + method);
    }
};

TEST_F(Localytics, SimpleCallsReachTheBridgeWithTheirArguments) {
    ZLocalytics::screenFlow("Main Menu");
    // The text holds a two-byte and a four-byte UTF-8 character. JNI's own string functions use a
    // modified UTF-8 without four-byte sequences, so the second one arrives intact only if the
    // text is converted properly.
    ZLocalytics::screenFlow("\xC5\xBDluto \xF0\x9F\x98\x80");
    ZLocalytics::tagEvent("Parents opened");
    // Has no bridge method of its own and arrives as an ordinary event with a fixed name.
    ZLocalytics::splashScreenStarted();
    ZLocalytics::setDimension("china", 8);
    ZLocalytics::rmDimension(3);
    EXPECT_EQ(support::journal(), (std::vector<std::string>{
                                      "DiduduzeriDuriru.screenFlow(Main Menu)",
                                      "DiduduzeriDuriru.screenFlow(\xC5\xBDluto \xF0\x9F\x98\x80)",
                                      "DiduduzeriDuriru.tagEvent(Parents opened)",
                                      "DiduduzeriDuriru.tagEvent(Splash screen started)",
                                      "DiduduzeriDuriru.setDimension(china, 8)",
                                      "DiduduzeriDuriru.rmDimension(3)",
                                  }));
}

TEST_F(Localytics, AttributeFormsSendAJavaMapOfTexts) {
    ZLocalytics::tagEvent("e1", "key", 5);
    ZLocalytics::tagEvent("e2", "key", -12);
    ZLocalytics::tagEvent("e3", "key", "value");
    // A key without a value is sent with an empty text rather than left out.
    ZLocalytics::tagEvent("e4", "key");
    ZLocalytics::tagEvent("e5", std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}});
    ZLocalytics::tagEvent("e6", std::map<std::string, std::string>{});
    // A null dictionary counts as an empty one: the event is still sent, with an empty map.
    ZLocalytics::tagEvent("e7", static_cast<engine::BoxedDictionary*>(nullptr));

    auto* mixed = engine::BoxedDictionary::create();
    mixed->setObject(engine::BoxedString::create("text"), "s");
    mixed->setObject(engine::BoxedInteger::create(7), "i");
    // The value belongs to a kind the bridge leaves out, so its key must be missing from e8 while
    // its neighbours arrive. After release() the dictionary holds the only reference.
    auto* other = new OtherValue();
    mixed->setObject(other, "skipped");
    other->release();
    ZLocalytics::tagEvent("e8", mixed);

    // The expected maps are in key order, whatever the order of insertion: e8 lists i before s.
    EXPECT_EQ(bridge("tagEvent"), (std::vector<std::string>{
                                      "DiduduzeriDuriru.tagEvent(e1, {key=5})",
                                      "DiduduzeriDuriru.tagEvent(e2, {key=-12})",
                                      "DiduduzeriDuriru.tagEvent(e3, {key=value})",
                                      "DiduduzeriDuriru.tagEvent(e4, {key=})",
                                      "DiduduzeriDuriru.tagEvent(e5, {a=1, b=2})",
                                      "DiduduzeriDuriru.tagEvent(e6, {})",
                                      "DiduduzeriDuriru.tagEvent(e7, {})",
                                      "DiduduzeriDuriru.tagEvent(e8, {i=7, s=text})",
                                  }));
}

TEST_F(Localytics, ForwardsLeaveNoLocalReferencesBehind) {
    auto* attributes = engine::BoxedDictionary::create();
    // JNI guarantees room for only 16 local references per native call. With 40 entries,
    // references kept for each key and value would pile up well past that.
    for (int i = 0; i < 40; ++i) attributes->setObject(engine::BoxedInteger::create(i), "k" + std::to_string(i));
    const long leaked = support::leakedLocalReferences([&] {
        ZLocalytics::screenFlow("s");
        ZLocalytics::tagEvent("e");
        ZLocalytics::tagEvent("e", attributes);
        ZLocalytics::tagEvent("e", nullptr);
        ZLocalytics::tagEvent("e", "k", 1);
        ZLocalytics::setDimension("v", 1);
        ZLocalytics::rmDimension(1);
        zl::localyticsJni::tagEvent("e", "k");
        zl::localyticsJni::tagEvent("e", "k", "v");
        zl::localyticsJni::runTimeEvent();
        zl::localyticsJni::endTimeEvent();
    });
    EXPECT_EQ(leaked, 0);
    // One entry for each of the eleven calls above. This shows that the zero leak count comes from
    // calls that ran through and not from early returns.
    EXPECT_EQ(support::journal().size(), 11u);
}

TEST_F(Localytics, MissingBridgeClassEndsEveryCallSilently) {
    // The class name is a global pointer read by the forwards, so the old value is kept and put
    // back before the final call needs it.
    const char* saved = LocalyticsPakageName;
    LocalyticsPakageName = "no/such/AnalyticsBridge";
    const long leaked = support::leakedLocalReferences([] {
        ZLocalytics::screenFlow("s");
        ZLocalytics::tagEvent("e", "k", 1);
        ZLocalytics::setDimension("v", 1);
    });
    LocalyticsPakageName = saved;
    EXPECT_EQ(leaked, 0);
    // A failed class lookup leaves a Java exception pending, and further JNI calls with one
    // pending are not allowed, so the forwards have to clear it.
    support::expectNoJavaException(env);
    EXPECT_TRUE(support::journal().empty());
    // Working again with the old name shows that the failed lookup was not remembered.
    ZLocalytics::screenFlow("after");
    EXPECT_EQ(bridge("screenFlow").size(), 1u);
}

TEST_F(Localytics, BridgeMethodsWithoutNativeCallersKeepTheirSignatures) {
    // These two forms pass their texts as separate string arguments, which is why the journal
    // shows no braces as it does for maps.
    zl::localyticsJni::tagEvent("e", "k");
    zl::localyticsJni::tagEvent("e", "k", "v");
    zl::localyticsJni::runTimeEvent();
    zl::localyticsJni::endTimeEvent();
    EXPECT_EQ(support::journal(), (std::vector<std::string>{
                                      "DiduduzeriDuriru.tagEvent(e, k)",
                                      "DiduduzeriDuriru.tagEvent(e, k, v)",
                                      "DiduduzeriDuriru.runTimeEvent()",
                                      "DiduduzeriDuriru.endTimeEvent()",
                                  }));
}

TEST_F(Localytics, ProfileValuesDoNothing) {
    // Both calls are accepted and dropped; the empty journal is the expected result for either
    // scope.
    ZLocalytics::incrementValue("games", 2, zl::Localytics_Scope_Application);
    ZLocalytics::setValues("apps", {"a", "b"}, zl::Localytics_Scope_Organization);
    EXPECT_TRUE(support::journal().empty());
    EXPECT_EQ(ZLocalytics::shared(), ZLocalytics::shared());
}

class Flurry : public support::JavaTest {
protected:
    void TearDown() override {
        engine::AutoreleasePool::current().clear();
        support::JavaTest::TearDown();
    }
};

TEST_F(Flurry, FacadeAcceptsEveryFormAndSendsNothing) {
    auto* parameters = engine::BoxedDictionary::create();
    parameters->setObject(engine::BoxedString::create("v"), "k");
    // Both captures must exist before the first call, because they only see what is logged during
    // their lifetime.
    engine::LogCapture engineLog;
    android::LogCapture androidLog;

    FlurryAnalytics::logEvent("RED color");
    FlurryAnalytics::logEvent("e", true);
    FlurryAnalytics::logEvent("e", parameters);
    FlurryAnalytics::logEvent("e", parameters, true);
    FlurryAnalytics::logEvent("e", "k", "v", true);
    FlurryAnalytics::logEvent("e", "k", "v", false);
    FlurryAnalytics::endTimedEvent("e");
    FlurryAnalytics::endTimedEvent("e", parameters);
    FlurryAnalytics::endTimedEvent("e", "k", "v");
    FlurryAnalytics::startSession("key");
    FlurryAnalytics::startSession("key", parameters);
    FlurryAnalytics::startSession("key", "second");
    FlurryAnalytics::startSession("key", "second", parameters);
    // Errors come in two forms, a C++ exception and a std::error_code, and both have to compile
    // and stay silent.
    FlurryAnalytics::logError("id", "message", std::runtime_error("boom"));
    FlurryAnalytics::logError("id", "message", std::make_error_code(std::errc::timed_out));
    FlurryAnalytics::setAppVersion("1.0");
    FlurryAnalytics::setShowErrorInLogEnabled(true);
    FlurryAnalytics::setDebugLogEnabled(true);
    FlurryAnalytics::setLogLevel(2);
    FlurryAnalytics::setSessionContinueSeconds(10);
    FlurryAnalytics::setSecureTransportEnabled(true);
    FlurryAnalytics::setCrashReportingEnabled(true);
    FlurryAnalytics::pauseBackgroundSession();
    FlurryAnalytics::setUserID("user");
    FlurryAnalytics::setAge(7);
    FlurryAnalytics::setGender("f");
    FlurryAnalytics::setLatitude(50.1, 14.4, 5.f, 6.f);
    FlurryAnalytics::setSessionReportsOnCloseEnabled(true);
    FlurryAnalytics::setSessionReportsOnPauseEnabled(true);
    FlurryAnalytics::setBackgroundSessionEnabled(true);
    FlurryAnalytics::setEventLoggingEnabled(true);
    FlurryAnalytics::setPushToken("token");
    // The facade answers with an empty text and does not ask Java; getFlurryAgentVersionJNI is the
    // function that does.
    EXPECT_EQ(FlurryAnalytics::getFlurryAgentVersion(), "");
    EXPECT_EQ(zl::Analytics::getIDFA(), "");

    // Three places could show activity: the Java bridge, the engine's log and the Android log. All
    // must stay empty, even with debug and error logging switched on above.
    EXPECT_TRUE(support::journal().empty());
    EXPECT_EQ(engineLog.text(), "");
    EXPECT_TRUE(androidLog.lines().empty());
}

// Lines follow key order, numbers are printed as text, and a null dictionary still writes one
// line, so a call always leaves a trace.
TEST_F(Flurry, DebugPrintWritesOneLinePerParameter) {
    auto* parameters = engine::BoxedDictionary::create();
    parameters->setObject(engine::BoxedString::create("RED"), "color");
    parameters->setObject(engine::BoxedInteger::create(3), "level");
    engine::LogCapture log;
    FlurryAnalytics::debugPrintParameters(parameters);
    FlurryAnalytics::debugPrintParameters(nullptr);
    EXPECT_EQ(log.text(),
              "Flurry::debugPrintParameters: \"color\" -> \"RED\"\n"
              "Flurry::debugPrintParameters: \"level\" -> \"3\"\n"
              "Flurry::debugPrintParameters: NULL\n");
}

TEST_F(Flurry, JniForwardsReachTheirBridgeMethods) {
    // Sets the version that the Java side will report, so the answer below can only have come
    // through the bridge.
    support::setDeviceFact("flurryAgentVersion", "9.1");
    auto* parameters = engine::BoxedDictionary::create();
    parameters->setObject(engine::BoxedString::create("v"), "k");
    // Unlike the Localytics forwards, these send only string values: the integer is dropped and
    // the map arrives as {k=v}.
    parameters->setObject(engine::BoxedInteger::create(4), "skipped");

    const long leaked = support::leakedLocalReferences([&] {
        EXPECT_TRUE(setAppVersionJNI("1.2"));
        // An empty version is still passed to Java, as the journal shows, but the result is false.
        EXPECT_FALSE(setAppVersionJNI(""));
        EXPECT_EQ(getFlurryAgentVersionJNI(), "9.1");
        setDebugLogEnabledJNI(true);
        setLogLevelJNI(4);
        startSessionJNI("key");
        // Age and gender have no bridge methods of their own here; both arrive through setUserID,
        // the age as a number and the gender as text.
        setAgeJNI(6);
        setGenderJNI("m");
        logEventJNI("e");
        logEventJNI("e", true);
        logEventJNI("e", parameters);
        logEventJNI("e", parameters, false);
        logEventJNI("e", nullptr);
        endTimedEventJNI("e", parameters);
        setLatitudeJNI(1.5, -2.25, 3.5f, 4.f);
        logErrorJNI("id", "message", std::runtime_error("boom"));
        // The only one of these calls without a journal entry: seventeen are made and sixteen are
        // recorded.
        setPushTokenJNI("t");
    });
    EXPECT_EQ(leaked, 0);
    EXPECT_EQ(support::journal(), (std::vector<std::string>{
                                      "DozadoDivire.setAppVersion(1.2)",
                                      "DozadoDivire.setAppVersion()",
                                      "DozadoDivire.getFlurryAgentVersion()",
                                      "DozadoDivire.setDebugLogEnabled(true)",
                                      "DozadoDivire.setLogLevel(4)",
                                      "DozadoDivire.startSession(key)",
                                      "DozadoDivire.setUserID(6)",
                                      "DozadoDivire.setUserID(m)",
                                      "DozadoDivire.logEvent(e)",
                                      "DozadoDivire.logEvent(e, true)",
                                      "DozadoDivire.logEvent(e, {k=v})",
                                      "DozadoDivire.logEvent(e, {k=v}, false)",
                                      "DozadoDivire.logEvent(e, {})",
                                      "DozadoDivire.endTimedEvent(e, {k=v})",
                                      "DozadoDivire.setLatitude(1.5, -2.25, 3.5, 4.0)",
                                      "DozadoDivire.logError(id, message, boom)",
                                  }));
}

TEST_F(Flurry, JniForwardsAttachOtherThreadsAndLogAMissingVm) {
    // A JNIEnv belongs to one thread, and a thread started by std::thread is unknown to the VM, so
    // the forward has to attach it first. The join makes sure that the entry is written before the
    // journal is read.
    std::thread worker([] { logEventJNI("from a worker"); });
    worker.join();
    EXPECT_EQ(support::journal(), std::vector<std::string>{"DozadoDivire.logEvent(from a worker)"});

    JavaVM* vm = engine::JniHelper::getJavaVM();
    // Without a VM the forward can only write a line to the Android log and return.
    engine::JniHelper::setJavaVM(nullptr);
    android::LogCapture log;
    logEventJNI("lost");
    // Put back before the checks, since the journal and the teardown work with the Java side
    // again.
    engine::JniHelper::setJavaVM(vm);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"D/FlurryJNI: Failed to get the Java VM"});
    // Still the worker's single entry: the event sent without a VM is dropped and not kept for
    // later.
    EXPECT_EQ(support::journal().size(), 1u);
}

} // namespace
