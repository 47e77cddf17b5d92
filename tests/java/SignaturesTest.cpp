/*
 * Looks up tables of Java methods through JNI and fails for each row whose class, name, signature
 * or static flag does not match. The tests differ only in their tables, and the fixture's
 * expectAll does the lookups without calling any of the methods. A row gives the class path with
 * slashes, the method name, the JNI signature and whether the method is static. Class and method
 * failures are recorded without stopping, so one run lists every wrong row.
 */
#include "support/Jvm.h"

#include <gtest/gtest.h>

namespace {

// Every Java method the native side calls, by the class path, name and
// signature it uses: a typo on either side shows up here rather than as a
// silently skipped call.
constexpr const char* S = "Ljava/lang/String;";

class SignaturesTest : public support::JavaTest {
protected:
    // Each row is handled alone: find the class, find the method, clear whatever exception the
    // lookup raised, release the class. Cleaning up per row matters because an exception left
    // pending by one row would spoil the lookups of the next.
    void expectAll(const std::vector<std::tuple<std::string, std::string, std::string, bool>>& methods) {
        for (const auto& [cls, name, signature, isStatic] : methods) {
            jclass c = env->FindClass(cls.c_str());
            if (!c) {
                // A failed FindClass leaves an exception pending, which must be gone before the
                // next row calls into JNI. There is no class reference to release on this path, so
                // continue may skip the DeleteLocalRef.
                env->ExceptionClear();
                ADD_FAILURE() << "missing class " << cls;
                continue;
            }
            // Static and instance methods are looked up separately in JNI, and neither call finds
            // the other kind. A wrong flag therefore fails the row even when name and signature
            // are right.
            jmethodID m = isStatic ? env->GetStaticMethodID(c, name.c_str(), signature.c_str())
                                   : env->GetMethodID(c, name.c_str(), signature.c_str());
            // Cleared before the expectation is recorded, so the loop goes on with a usable env
            // whether or not the method was found.
            if (!m) env->ExceptionClear();
            EXPECT_NE(m, nullptr) << cls << "." << name << signature;
            // The class is looked up again for each row, so without this a long table would pile
            // up one local reference per row.
            env->DeleteLocalRef(c);
        }
    }
};

TEST_F(SignaturesTest, HelperExtHasEveryMethodTheBridgeCalls) {
    const std::string h = "org/eggpaint/app/HelperExt";
    // A std::string copy is needed because "(" + S would try to add two pointers and would not
    // compile.
    const std::string s = S;
    expectAll({
        {h, "getTestEnvEnabled", "()Z", true}, {h, "getFlagByNumber", "(I)Z", true}, {h, "isLanguageOn", "()Z", true},
        {h, "initLanguageDisplay", "()" + s, true}, {h, "initVersionNumberDisplay", "()V", true},
        {h, "initMemoryDisplay", "()V", true}, {h, "initFlagsDisplay", "()V", true},
        {h, "getValueForKey", "(" + s + s + s + ")" + s, true},
        {h, "openUrl", "(" + s + ")Z", true}, {h, "canOpenUrl", "(" + s + ")Z", true},
        {h, "getManufacturer", "()" + s, true}, {h, "saveImageToLibrary", "(" + s + ")V", true},
        {h, "showDialog", "(" + s + s + s + ")V", true}, {h, "showDialog", "(" + s + s + s + s + ")V", true},
        {h, "playVideo", "(" + s + ")V", true}, {h, "setKeyboardType", "(I)V", true}, {h, "closeKeyboard", "()V", true},
        {h, "presentLocalNotification", "(" + s + s + s + s + "ZIII" + s + ")V", true},
        {h, "cancelLocalNotification", "(" + s + s + ")V", true}, {h, "getVersionName", "()" + s, true},
        {h, "copyAssets", "(" + s + s + ")Z", true}, {h, "replaceFile", "(" + s + s + ")V", true},
        {h, "replaceInFile", "(" + s + "Ljava/util/Map;)Z", true}, {h, "shareFile", "(" + s + s + s + s + ")V", true},
        {h, "isNetworkConnected", "()Z", true}, {h, "getAndroidVersion", "()I", true},
        {h, "removeUserDefault", "()Z", true}, {h, "isMuteHWButton", "()V", true}, {h, "getInches", "()D", true},
        {h, "setAutotestingText", "(" + s + ")V", true}, {h, "showProgressWheel", "(Z)V", true},
        {h, "hideProgressWheel", "()V", true}, {h, "showSplash", "(ZFFF)V", true}, {h, "hideSplash", "(ZF)V", true},
        {h, "showCameraView", "(" + s + "I)V", true}, {h, "showLibraryView", "()V", true},
        {h, "hasCamera", "()Z", true}, {h, "displayWebview", "(IIII)V", true}, {h, "updateUrl", "(" + s + ")V", true},
        {h, "loadHtmlFromFile", "(" + s + "J)V", true}, {h, "removeWebview", "()V", true},
        {h, "callJsOnWebview", "(" + s + "Ljava/util/Map;J)V", true},
        {"org/eggpaint/engine/EngineHelper", "getAssetManager", "()Landroid/content/res/AssetManager;", true},
    });
}

// Most rows here are overloads that differ only in their arguments. tagEvent has five forms and
// logEvent four, and setUserID takes either a string or an int. Changing one form in Java breaks
// just its own row, while the others still resolve.
TEST_F(SignaturesTest, AnalyticsBridgesHaveEveryForward) {
    const std::string a = "ror/uroziridizeza/vazedureva/DiduduzeriDuriru";
    const std::string f = "dav/urizaruzuvoza/rarero/DozadoDivire";
    const std::string s = S;
    // Generic parameters are erased in JNI signatures, so a Java Map of any key and value types is
    // written as plain java/util/Map.
    const std::string map = "Ljava/util/Map;";
    expectAll({
        {a, "screenFlow", "(" + s + ")V", true}, {a, "tagEvent", "(" + s + ")V", true},
        {a, "tagEvent", "(" + s + map + ")V", true}, {a, "tagEvent", "(" + s + s + "I)V", true},
        {a, "tagEvent", "(" + s + s + ")V", true}, {a, "tagEvent", "(" + s + s + s + ")V", true},
        {a, "setDimension", "(" + s + "I)V", true}, {a, "rmDimension", "(I)V", true},
        {a, "runTimeEvent", "()V", true}, {a, "endTimeEvent", "()V", true},
        {f, "setAppVersion", "(" + s + ")Z", true}, {f, "getFlurryAgentVersion", "()" + s, true},
        {f, "setShowErrorInLogEnabled", "(Z)V", true}, {f, "setDebugLogEnabled", "(Z)V", true},
        {f, "setEventLoggingEnabled", "(Z)V", true}, {f, "setSecureTransportEnabled", "(Z)V", true},
        {f, "setCrashReportingEnabled", "(Z)V", true}, {f, "setLogLevel", "(I)V", true},
        {f, "setSessionContinueSeconds", "(I)V", true}, {f, "startSession", "(" + s + ")V", true},
        {f, "setUserID", "(" + s + ")V", true}, {f, "setUserID", "(I)V", true},
        {f, "logEvent", "(" + s + ")V", true}, {f, "logEvent", "(" + s + "Z)V", true},
        {f, "logEvent", "(" + s + map + ")V", true}, {f, "logEvent", "(" + s + map + "Z)V", true},
        {f, "endTimedEvent", "(" + s + ")V", true}, {f, "endTimedEvent", "(" + s + map + ")V", true},
        {f, "setLatitude", "(DDFF)V", true}, {f, "logError", "(" + s + s + s + ")V", true},
    });
}

// The encoder is the one class here used through an object, so its rows carry false. Its
// constructor is looked up under the name <init> as an instance method returning void. In "(J[B)V"
// the bracket makes the B after it a byte array, so writeFrame takes a long and a byte array.
TEST_F(SignaturesTest, RecordersHaveEveryMethod) {
    const std::string r = "com/radurevavadoz/screenrecord/ScreenRecord";
    const std::string e = "com/radurevavadoz/encoder/Encoder";
    const std::string m = "com/radurevavadoz/audiorecord/AudioRecordManager";
    const std::string s = S;
    expectAll({
        {r, "init", "(II)V", true}, {r, "start", "(" + s + ")V", true}, {r, "setPresentationTime", "(J)V", true},
        {r, "beforeFrame", "()V", true}, {r, "afterFrame", "()V", true}, {r, "stop", "()V", true},
        {r, "pause", "()V", true}, {r, "resume", "()V", true},
        {e, "<init>", "(II)V", false}, {e, "startRecording", "(" + s + ")V", false}, {e, "writeFrame", "(J[B)V", false},
        {e, "getColorFormat", "()I", false}, {e, "stopRecording", "()V", false},
        {m, "startRecording_", "(F)Z", true}, {m, "startRecordingWithFilename_", "(F" + s + ")Z", true},
        {m, "stopRecording_", "()V", true}, {m, "playRecord_", "(I)I", true}, {m, "stopRecord_", "(I)V", true},
        {m, "deleteRecord_", "(I)Z", true}, {m, "setVolume_", "(F)V", true}, {m, "getVolume_", "()F", true},
    });
}

// These calls go from Java to native code, the other way round from the tables above. The lookup
// succeeds on the Java declaration alone, so a pass does not show that a native function is bound
// to it. In "([BII)V" the bracket covers only the B: one byte array, then two separate ints.
TEST_F(SignaturesTest, NativeCallbacksAreDeclaredWhereJavaCallsThem) {
    const std::string h = "org/eggpaint/app/HandlerExt";
    expectAll({
        {h, "callSuccess", "()V", true}, {h, "callUnSuccess", "()V", true}, {h, "videoFinished", "()V", true},
        {h, "dialogClick", "(I)V", true}, {h, "dialogOkClick", "()V", true}, {h, "changeRect", "(I)V", true},
        {h, "callbackJS", "(Ljava/lang/String;J)V", true},
        {"org/eggpaint/app/VolumeChecker", "volumeCallback", "(I)V", true},
        {"org/eggpaint/app/CameraEventHandlerBridge", "callSuccess", "([BII)V", true},
        {"org/eggpaint/app/CameraEventHandlerBridge", "callCancel", "()V", true},
        {"com/radurevavadoz/audiorecord/AudioRecordEventHandlerBridge", "callRecordingEnd", "(I)V", true},
    });
}

} // namespace
