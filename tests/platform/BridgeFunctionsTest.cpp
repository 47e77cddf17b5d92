#include "android/LogCapture.h"
#include "engine/JniHelper.h"
#include "platform/DebuggerJni.h"
#include "platform/JniBridge.h"
#include "platform/NativeBridgeJni.h"
#include "support/Jvm.h"
#include "support/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using support::journal;

class BridgeFunctionsTest : public support::JavaTest {};

TEST_F(BridgeFunctionsTest, EachFunctionReachesItsJavaMethodWithItsArguments) {
    const struct {
        std::function<std::string()> call;  // the answer as text
        std::string answer;
        std::string reached;
    } cases[] = {
        {[] { return std::to_string(openUrlJNI("https://example.org/a b")); }, "1", "HelperExt.openUrl(https://example.org/a b)"},
        {[] { return std::to_string(canOpenUrlJNI("radurevavadoz://")); }, "0", "HelperExt.canOpenUrl(radurevavadoz://)"},
        {[] { return getManufacturerJNI(); }, "Google", "HelperExt.getManufacturer()"},
        {[] { return getVersionNameJNI(); }, "1.0.0", "HelperExt.getVersionName()"},
        {[] { return std::to_string(isNetworkConnectedJNI()); }, "1", "HelperExt.isNetworkConnected()"},
        {[] { return std::to_string(getAndroidVersionJNI()); }, "30", "HelperExt.getAndroidVersion()"},
        {[] { return std::to_string(removeUserDefaultJNI()); }, "1", "HelperExt.removeUserDefault()"},
        {[] { return std::to_string(getInchesJNI()); }, "5.000000", "HelperExt.getInches()"},
        {[] { saveImageToLibraryJNI("/no/such.png"); return ""; }, "", "HelperExt.saveImageToLibrary(/no/such.png)"},
        {[] { showMDialogJNI("T", "Text", "OK"); return ""; }, "", "HelperExt.showDialog(T, Text, OK)"},
        {[] { showDialogJNI("T", "Text", "Yes", "No"); return ""; }, "", "HelperExt.showDialog(T, Text, Yes, No)"},
        {[] { playVideoJNI("bonus"); return ""; }, "", "HelperExt.playVideo(bonus)"},
        {[] { setKeyboardTypeJNI(2); return ""; }, "", "HelperExt.setKeyboardType(2)"},
        {[] { mcloseKeyboardJNI(); return ""; }, "", "HelperExt.closeKeyboard()"},
        {[] { presentLocalNotificationJNI("a", "b", "k", "v", true, 1, 2, 3, "s"); return ""; }, "",
         "HelperExt.presentLocalNotification(a, b, k, v, true, 1, 2, 3, s)"},
        {[] { cancelLocalNotificationJNI("k", "v"); return ""; }, "", "HelperExt.cancelLocalNotification(k, v)"},
        {[] { replaceFileJNI("/no/a", "/no/b"); return ""; }, "", "HelperExt.replaceFile(/no/a, /no/b)"},
        {[] { shareFileJNI("p", "m", "s", "t"); return ""; }, "", "HelperExt.shareFile(p, m, s, t)"},
        {[] { isMuteHWButtonJNI(); return ""; }, "", "HelperExt.isMuteHWButton()"},
        {[] { setAutotestingTextJNI("x"); return ""; }, "", "HelperExt.setAutotestingText(x)"},
        {[] { return std::to_string(getFlagByNumberJNI(3)); }, "0", "HelperExt.getFlagByNumber(3)"},
        {[] { return std::to_string(getTestEnvEnabledJNI()); }, "0", "HelperExt.getTestEnvEnabled()"},
        {[] { return std::to_string(isLanguageOnJNI()); }, "0", "HelperExt.isLanguageOn()"},
        {[] { return initLanguageDisplayJNI(); }, "", "HelperExt.initLanguageDisplay()"},
        {[] { return getValueForKeyJNI("k", "g", "dflt"); }, "dflt", "HelperExt.getValueForKey(k, g, dflt)"},
        {[] { initVersionNumberDisplayJNI(); return ""; }, "", "HelperExt.initVersionNumberDisplay()"},
        {[] { initMemoryDisplayJNI(); return ""; }, "", "HelperExt.initMemoryDisplay()"},
        {[] { initFlagsDisplayJNI(); return ""; }, "", "HelperExt.initFlagsDisplay()"},
    };
    for (const auto& c : cases) {
        support::clearJournal();
        std::string answer;
        EXPECT_EQ(support::leakedLocalReferences([&] { answer = c.call(); }), 0) << c.reached;
        EXPECT_EQ(answer, c.answer) << c.reached;
        EXPECT_EQ(journal(), std::vector<std::string>{c.reached});
    }
}

TEST_F(BridgeFunctionsTest, AnswersFollowTheDevice) {
    support::setDeviceFact("manufacturer", "Amazon");
    support::setDeviceFact("schemes", "radurevavadoz://");
    support::setDeviceFact("testEnv", "true");
    support::setDeviceFact("flag9", "true");
    support::setDeviceFact("languageDisplay", "labels");
    EXPECT_EQ(getManufacturerJNI(), "Amazon");
    EXPECT_TRUE(canOpenUrlJNI("radurevavadoz://"));
    EXPECT_FALSE(openUrlJNI("https://example.org"));
    EXPECT_TRUE(getTestEnvEnabledJNI());
    EXPECT_TRUE(getFlagByNumberJNI(9));
    EXPECT_FALSE(getFlagByNumberJNI(8));
    EXPECT_EQ(initLanguageDisplayJNI(), "labels");
}

TEST_F(BridgeFunctionsTest, TextsCrossAsUtf8BothWays) {
    support::setDeviceFact("manufacturer", "Šťastný \xF0\x9F\xA5\x9A");
    EXPECT_EQ(getManufacturerJNI(), "Šťastný \xF0\x9F\xA5\x9A");
    openUrlJNI("https://example.org/日本");
    EXPECT_EQ(journal().back(), "HelperExt.openUrl(https://example.org/日本)");
}

TEST_F(BridgeFunctionsTest, ReplaceInFilePassesAHashMapOfTheEntries) {
    support::TempDir temp;
    const auto file = temp.write("page.html", "Hello NAME, you are AGE.");
    bool replaced = false;
    EXPECT_EQ(support::leakedLocalReferences([&] {
                  replaced = replaceInFileJNI(file.string(), {{"NAME", "Ann"}, {"AGE", "7"}});
              }),
              0);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(temp.read("page.html"), "Hello Ann, you are 7.");
    EXPECT_EQ(journal().back(), "HelperExt.replaceInFile(" + file.string() + ", {AGE=7, NAME=Ann})");
    EXPECT_FALSE(replaceInFileJNI((temp / "missing.html").string(), {}));
}

TEST_F(BridgeFunctionsTest, CopyAssetsCopiesFromThePackage) {
    support::TempDir temp;
    support::TempDir package;
    package.write("zllists/Promo.plist", "<plist/>");
    // The engine's asset manager points at the package folder for this test.
    jclass helper = env->FindClass(engine::JniHelper::kHelperClass);
    jmethodID setRoot = env->GetStaticMethodID(helper, "setAssetRoot", "(Ljava/lang/String;)V");
    jstring root = engine::JniHelper::newString(env, package.path().string());
    env->CallStaticVoidMethod(helper, setRoot, root);
    support::expectNoJavaException(env);
    EXPECT_TRUE(copyAssetsJNI("zllists/Promo.plist", (temp / "copy/Promo.plist").string()));
    EXPECT_EQ(temp.read("copy/Promo.plist"), "<plist/>");
    EXPECT_FALSE(copyAssetsJNI("../outside", (temp / "x").string()));
    EXPECT_FALSE(copyAssetsJNI("missing", (temp / "x").string()));
    env->DeleteLocalRef(root);
    root = engine::JniHelper::newString(env, support::assetDir().string());
    env->CallStaticVoidMethod(helper, setRoot, root);
    support::expectNoJavaException(env);
    env->DeleteLocalRef(root);
    env->DeleteLocalRef(helper);
}

TEST_F(BridgeFunctionsTest, WorkerThreadsAreAttachedToCallJava) {
    bool opened = false;
    std::thread([&] { opened = openUrlJNI("https://example.org"); }).join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(journal(), std::vector<std::string>{"HelperExt.openUrl(https://example.org)"});
}

TEST_F(BridgeFunctionsTest, UnreachableJavaIsLoggedAndAnsweredWithTheFallback) {
    android::LogCapture log;
    {
        zl::jni::StaticMethod missingClass(zl::jni::kTagNativeBridge, "org/eggpaint/app/Gone", "openUrl", "()V");
        zl::jni::StaticMethod missingMethod(zl::jni::kTagDebugger, zl::jni::kHelperExt, "getFlagByName", "(I)Z");
        EXPECT_FALSE(missingClass);
        EXPECT_FALSE(missingMethod);
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "D/NativeBridge: Failed to find class of org/eggpaint/app/Gone",
                               "D/DebuggerBridge: Failed to find static method id of getFlagByName",
                           }));
    EXPECT_FALSE(env->ExceptionCheck());

    // Without a VM nothing reaches Java and every answer is the fallback.
    log.clear();
    JavaVM* vm = engine::JniHelper::getJavaVM();
    engine::JniHelper::setJavaVM(nullptr);
    const bool opened = openUrlJNI("https://example.org");
    const std::string maker = getManufacturerJNI();
    const int version = getAndroidVersionJNI();
    const bool flag = getFlagByNumberJNI(1);
    engine::JniHelper::setJavaVM(vm);
    EXPECT_FALSE(opened);
    EXPECT_EQ(maker, "");
    EXPECT_EQ(version, 0);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "D/NativeBridge: Failed to get the Java VM", "D/NativeBridge: Failed to get the Java VM",
                               "D/NativeBridge: Failed to get the Java VM", "D/DebuggerBridge: Failed to get the Java VM",
                           }));
}

TEST_F(BridgeFunctionsTest, AJavaExceptionGivesTheFallbackAndIsCleared) {
    // The screen recorder refuses to start before it is set up.
    zl::jni::StaticMethod start(zl::jni::kTagNativeBridge, "com/radurevavadoz/screenrecord/ScreenRecord", "start",
                                "(Ljava/lang/String;)V");
    ASSERT_TRUE(start);
    auto path = zl::jni::string(start.env(), "/tmp/x.mp4");
    start.callVoid(path);
    EXPECT_FALSE(env->ExceptionCheck());
}

} // namespace
