/*
 * Runs the JNI helper against a live Java VM: method lookup by class path, name and signature,
 * string conversion in both directions, thread attachment, and Java tasks that wait for the engine
 * clock. A successful lookup fills a JniMethodInfo whose env, classID and methodID drive the call
 * that follows, and the caller then releases classID. The fixture's env belongs to the test's
 * thread, so worker threads have to get their own through the helper. Clock settings are shared
 * state and are put back at the end of the test that changes them.
 */
#include "engine/Clock.h"
#include "engine/JniHelper.h"
#include "support/Jvm.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::JniHelper;
using engine::JniMethodInfo;

class JniHelperTest : public support::JavaTest {};

TEST_F(JniHelperTest, FindsStaticMethodsByClassPathNameAndSignature) {
    JniMethodInfo info;
    // This has to be an ASSERT: after a failed lookup the call below would run with an unusable
    // class and method.
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "org/eggpaint/app/HelperExt", "getVersionName",
                                               "()Ljava/lang/String;"));
    auto result = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    support::expectNoJavaException(info.env);
    EXPECT_EQ(JniHelper::toString(info.env, result), "1.0.0");
    // The caller owns both local references, the returned string and the class. The method ID is
    // not a reference and needs no release.
    info.env->DeleteLocalRef(result);
    info.env->DeleteLocalRef(info.classID);
}

TEST_F(JniHelperTest, MissingClassOrMethodFailsQuietlyWithoutPendingException) {
    struct Case { const char* cls; const char* name; const char* sig; };
    const Case cases[] = {
        {"org/eggpaint/app/NoSuchClass", "openUrl", "(Ljava/lang/String;)Z"},
        {"org/eggpaint/app/HelperExt", "noSuchMethod", "()V"},
        {"org/eggpaint/app/HelperExt", "openUrl", "(I)Z"},  // wrong signature
    };
    for (const auto& c : cases) {
        // A fresh info for each case, so a null classID cannot be confused with the state an
        // earlier case left behind.
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.cls, c.name, c.sig)) << c.cls << "." << c.name;
        EXPECT_EQ(info.classID, nullptr);
        // Most JNI calls are not allowed while an exception is pending, so a failed lookup must
        // clear the one Java raised before it returns false.
        EXPECT_FALSE(env->ExceptionCheck());
    }
}

TEST_F(JniHelperTest, WorkerThreadIsAttachedAndDetachedWhenItEnds) {
    JavaVM* vm = JniHelper::getJavaVM();
    ASSERT_NE(vm, nullptr);
    bool found = false;
    // Starts as true so that the final check passes only if the second thread really ran its probe
    // and found itself detached.
    bool attachedAfter = true;
    std::thread worker([&] {
        JNIEnv* probe = nullptr;
        // GetEnv only reports the state and does not attach the thread. A failing ASSERT leaves
        // just this lambda, but found then stays false and the check after the join fails too.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&probe), JNI_VERSION_1_4), JNI_EDETACHED);
        JniMethodInfo info;
        found = JniHelper::getStaticMethodInfo(info, "org/eggpaint/app/HelperExt", "getAndroidVersion", "()I");
        if (found) {
            EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID), 30);
            info.env->DeleteLocalRef(info.classID);
        }
    });
    // The join must come before found is read and before the second worker starts, because
    // detaching is tied to the end of this thread.
    worker.join();
    EXPECT_TRUE(found);
    // A second worker starts detached again: the first was detached at exit
    // rather than leaking an attached Java thread.
    std::thread([&] {
        JNIEnv* probe = nullptr;
        attachedAfter = vm->GetEnv(reinterpret_cast<void**>(&probe), JNI_VERSION_1_4) == JNI_OK;
    }).join();
    EXPECT_FALSE(attachedAfter);
}

TEST_F(JniHelperTest, StringsRoundTripAsUtf8IncludingCharactersOutsideTheBmp) {
    const std::string texts[] = {"", "plain", "Grüße", "日本語", "egg \xF0\x9F\xA5\x9A!"};
    for (const auto& text : texts) {
        // JNI's own NewStringUTF expects modified UTF-8, where a character beyond U+FFFF is two
        // 3-byte surrogates. The 4-byte egg therefore shows that the helper converts standard
        // UTF-8.
        jstring s = JniHelper::newString(env, text);
        EXPECT_EQ(JniHelper::toString(env, s), text);
        env->DeleteLocalRef(s);
    }
    // U+1F95A is one code point, two UTF-16 units on the Java side.
    jstring egg = JniHelper::newString(env, "\xF0\x9F\xA5\x9A");
    EXPECT_EQ(env->GetStringLength(egg), 2);
    env->DeleteLocalRef(egg);
}

TEST_F(JniHelperTest, MalformedUtf8BecomesReplacementCharacters) {
    // Each rejected byte yields its own U+FFFD (EF BF BD), so the three bytes of the surrogate
    // give three. The literals are split before "b" because a hex escape would otherwise take the
    // b as another digit.
    const struct { std::string in; std::string out; } cases[] = {
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"\xC3", "\xEF\xBF\xBD"},                  // cut short
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a lone surrogate
    };
    for (const auto& c : cases) {
        jstring s = JniHelper::newString(env, c.in);
        EXPECT_EQ(JniHelper::toString(env, s), c.out);
        env->DeleteLocalRef(s);
    }
}

TEST_F(JniHelperTest, JavaAnswersWaitForTheEngineClock) {
    engine::Clock::setManual(1'000'000'000'000'000);
    support::setDeviceFact("answerDelay", "0.5");
    EXPECT_EQ(JniHelper::runJavaTasks(), 0);  // the Java side learns the time
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "org/eggpaint/app/HelperExt", "setKeyboardType", "(I)V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, 1);
    support::expectNoJavaException(info.env);
    info.env->DeleteLocalRef(info.classID);
    // With a delay of 0.5, nothing is due at 0.4. Another 0.1 reaches the limit and one task runs,
    // and the next call returns 0 because that task is used up.
    engine::Clock::advance(0.4);
    EXPECT_EQ(JniHelper::runJavaTasks(), 0);
    engine::Clock::advance(0.1);
    EXPECT_EQ(JniHelper::runJavaTasks(), 1);
    EXPECT_EQ(JniHelper::runJavaTasks(), 0);
    // The manual clock is static state, so later tests would stand still in time without this.
    engine::Clock::useSystem();
}

TEST_F(JniHelperTest, LocalReferenceCountSeesLeaks) {
    // The yardstick the bridge tests use to prove they release what they make.
    EXPECT_EQ(support::leakedLocalReferences([&] {
                  for (int i = 0; i < 3; ++i) (void)env->NewStringUTF("leak");
              }),
              3);
    EXPECT_EQ(support::leakedLocalReferences([&] {
                  for (int i = 0; i < 3; ++i) env->DeleteLocalRef(env->NewStringUTF("tidy"));
              }),
              0);
}

TEST_F(JniHelperTest, LookupsAndConversionsLeaveNoLocalReferences) {
    EXPECT_EQ(support::leakedLocalReferences([&] {
                  // The second lookup finds its class but not the method, so the helper itself has
                  // to drop the class reference on that path. The count of 0 checks this.
                  JniMethodInfo info;
                  (void)JniHelper::getStaticMethodInfo(info, "org/eggpaint/app/NoSuchClass", "x", "()V");
                  (void)JniHelper::getStaticMethodInfo(info, "org/eggpaint/app/HelperExt", "x", "()V");
                  jstring s = JniHelper::newString(env, "text");
                  (void)JniHelper::toString(env, s);
                  env->DeleteLocalRef(s);
              }),
              0);
}

} // namespace
