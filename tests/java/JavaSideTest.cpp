/*
 * Calls static Java methods through JNI and checks their results and the journal the Java side
 * keeps of calls. A test packs its arguments with the fixture's small helpers, and one generic
 * caller looks up the method, picks the JNI function for the return type and checks for
 * exceptions. Device facts are state on the Java side: tests override them directly or through a
 * properties file, and a reset brings the defaults back.
 */
#include "engine/JniHelper.h"
#include "support/Jvm.h"
#include "support/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::JniHelper;
using engine::JniMethodInfo;

// Shares out the ownership of local references: argument strings live until TearDown, while an
// object returned by a call belongs to the test, which frees it itself or through text().
class JavaSideTest : public support::JavaTest {
protected:
    // Calls a static method with string/int arguments given as jvalues.
    jvalue call(const char* cls, const char* name, const char* sig, std::initializer_list<jvalue> args = {}) {
        JniMethodInfo info;
        EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, cls, name, sig)) << cls << "." << name << sig;
        // A failed lookup is recorded as a test failure, and without a class the zeroed result is
        // returned instead of making the call.
        jvalue result{};
        if (!info.classID) return result;
        std::vector<jvalue> a(args);
        // The end of the signature gives the return type: "(I)V" yields 'V', while
        // "()Ljava/lang/String;" ends in ';' and becomes 'L', which the default branch handles as
        // an object.
        const char ret = std::string_view(sig).back() == ';' ? 'L' : std::string_view(sig).back();
        switch (ret) {
        case 'V': env->CallStaticVoidMethodA(info.classID, info.methodID, a.data()); break;
        case 'Z': result.z = env->CallStaticBooleanMethodA(info.classID, info.methodID, a.data()); break;
        case 'I': result.i = env->CallStaticIntMethodA(info.classID, info.methodID, a.data()); break;
        case 'D': result.d = env->CallStaticDoubleMethodA(info.classID, info.methodID, a.data()); break;
        case 'F': result.f = env->CallStaticFloatMethodA(info.classID, info.methodID, a.data()); break;
        default: result.l = env->CallStaticObjectMethodA(info.classID, info.methodID, a.data()); break;
        }
        support::expectNoJavaException(env);
        // The class reference came from the lookup and is no longer needed; a returned object in
        // result.l is left for the caller to delete.
        env->DeleteLocalRef(info.classID);
        return result;
    }
    jvalue str(const char* text) {
        jvalue v;
        v.l = JniHelper::newString(env, text);
        // Remembered for TearDown, so that a test can build the string inside the argument list of
        // a call without keeping a variable to free it.
        made.push_back(v.l);
        return v;
    }
    static jvalue num(jint i) {
        jvalue v;
        v.i = i;
        return v;
    }
    // Consumes the reference: v.l is invalid afterwards. Do not pass a value made by str(), since
    // TearDown would delete the same reference a second time.
    std::string text(jvalue v) {
        auto s = JniHelper::toString(env, static_cast<jstring>(v.l));
        env->DeleteLocalRef(v.l);
        return s;
    }
    void TearDown() override {
        // Done before the base class tears down, while env is still in use by this fixture.
        for (jobject o : made) env->DeleteLocalRef(o);
        support::JavaTest::TearDown();
    }
    std::vector<jobject> made;
};

constexpr const char* kAnalytics = "ror/uroziridizeza/vazedureva/DiduduzeriDuriru";
constexpr const char* kHelper = "org/eggpaint/app/HelperExt";

TEST_F(JavaSideTest, AnalyticsBridgeJournalsEveryCallInOrder) {
    jclass mapClass = env->FindClass("java/util/HashMap");
    jobject map = env->NewObject(mapClass, env->GetMethodID(mapClass, "<init>", "()V"));
    jmethodID put = env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    // Every Java call is followed by an exception check before the next JNI call.
    const jvalue k1 = str("zeta"), v1 = str("1"), k2 = str("alpha"), v2 = str("x");
    // Map.put returns the former value as a local reference; it is null here because both keys are
    // new, and deleting null does nothing.
    env->DeleteLocalRef(env->CallObjectMethod(map, put, k1.l, v1.l));
    support::expectNoJavaException(env);
    env->DeleteLocalRef(env->CallObjectMethod(map, put, k2.l, v2.l));
    support::expectNoJavaException(env);
    jvalue m;
    m.l = map;

    call(kAnalytics, "screenFlow", "(Ljava/lang/String;)V", {str("Settings")});
    call(kAnalytics, "tagEvent", "(Ljava/lang/String;)V", {str("Start")});
    // The tagEvent overloads share one name, so the signature string alone selects which is
    // called; it must match the arguments in number, type and order.
    call(kAnalytics, "tagEvent", "(Ljava/lang/String;Ljava/util/Map;)V", {str("Main Menu Click"), m});
    call(kAnalytics, "setDimension", "(Ljava/lang/String;I)V", {str("china"), num(8)});
    call(kAnalytics, "rmDimension", "(I)V", {num(3)});
    call(kAnalytics, "tagEvent", "(Ljava/lang/String;Ljava/lang/String;I)V", {str("Timed"), str("ticks"), num(3)});
    call(kAnalytics, "tagEvent", "(Ljava/lang/String;Ljava/lang/String;)V", {str("A"), str("b")});
    call(kAnalytics, "tagEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {str("A"), str("b"), str("c")});
    call(kAnalytics, "runTimeEvent", "()V");
    call(kAnalytics, "endTimeEvent", "()V");
    env->DeleteLocalRef(map);
    env->DeleteLocalRef(mapClass);

    // The whole list is compared, so a missing, extra or reordered call fails. The map was filled
    // with zeta first, yet its line must show alpha first.
    const std::vector<std::string> expected = {
        "DiduduzeriDuriru.screenFlow(Settings)",
        "DiduduzeriDuriru.tagEvent(Start)",
        "DiduduzeriDuriru.tagEvent(Main Menu Click, {alpha=x, zeta=1})",
        "DiduduzeriDuriru.setDimension(china, 8)",
        "DiduduzeriDuriru.rmDimension(3)",
        "DiduduzeriDuriru.tagEvent(Timed, ticks, 3)",
        "DiduduzeriDuriru.tagEvent(A, b)",
        "DiduduzeriDuriru.tagEvent(A, b, c)",
        "DiduduzeriDuriru.runTimeEvent()",
        "DiduduzeriDuriru.endTimeEvent()",
    };
    EXPECT_EQ(support::journal(), expected);
    EXPECT_EQ(support::journalOf("DiduduzeriDuriru.setDimension").size(), 1u);
    support::clearJournal();
    EXPECT_TRUE(support::journal().empty());
}

TEST_F(JavaSideTest, DeviceFactsComeFromDefaultsAndTestSetUp) {
    EXPECT_EQ(text(call(kHelper, "getManufacturer", "()Ljava/lang/String;")), "Google");
    EXPECT_EQ(call(kHelper, "getAndroidVersion", "()I").i, 30);
    support::setDeviceFact("manufacturer", "Amazon");
    // Facts are set as text whatever their Java type; this one is read back as a boolean through a
    // method returning Z.
    support::setDeviceFact("networkConnected", "false");
    EXPECT_EQ(text(call(kHelper, "getManufacturer", "()Ljava/lang/String;")), "Amazon");
    EXPECT_FALSE(call(kHelper, "isNetworkConnected", "()Z").z);
    // Discards the override, so the same getter that just gave the changed manufacturer must give
    // the default again.
    support::resetJava();
    EXPECT_EQ(text(call(kHelper, "getManufacturer", "()Ljava/lang/String;")), "Google");
}

TEST_F(JavaSideTest, DeviceFileOverridesTheDefaults) {
    support::TempDir temp;
    const auto file = temp.write("tablet.properties", "manufacturer=Amazon\ndpi=264\n# a comment\n");
    // Sets the JVM system property that names the device file. The former value returned by
    // setProperty is a local reference too, and is deleted at once.
    auto setProperty = [&](const char* value) {
        jclass system = env->FindClass("java/lang/System");
        jvalue args[2];
        args[0].l = engine::JniHelper::newString(env, "eggpaint.device");
        args[1].l = engine::JniHelper::newString(env, value);
        env->DeleteLocalRef(env->CallStaticObjectMethodA(
            system, env->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"),
            args));
        support::expectNoJavaException(env);
        env->DeleteLocalRef(args[0].l);
        env->DeleteLocalRef(args[1].l);
        env->DeleteLocalRef(system);
    };
    setProperty(file.c_str());
    // The reset comes after the property is set and before any fact is read; the same order is
    // kept when the property is changed back below.
    support::resetJava();
    EXPECT_EQ(text(call(kHelper, "getManufacturer", "()Ljava/lang/String;")), "Amazon");
    EXPECT_EQ(call(JniHelper::kHelperClass, "getDPI", "()I").i, 264);
    EXPECT_EQ(call(kHelper, "getAndroidVersion", "()I").i, 30);  // not in the file: the default
    // A system property lives as long as the JVM, so it must not keep naming this test's temporary
    // file once the test is over.
    setProperty("");
    support::resetJava();
    EXPECT_EQ(text(call(kHelper, "getManufacturer", "()Ljava/lang/String;")), "Google");
}

TEST_F(JavaSideTest, UrlsOpenOnlyForInstalledSchemes) {
    support::setDeviceFact("schemes", "https://, radurevavadoz://");
    const struct { const char* url; bool opens; } cases[] = {
        {"https://example.org", true}, {"radurevavadoz://", true}, {"http://example.org", false},
        {"otherapp://", false}, {"", false},
    };
    // Both methods get the same URL and must agree: what canOpenUrl denies, openUrl must refuse as
    // well.
    for (const auto& c : cases) {
        EXPECT_EQ(call(kHelper, "canOpenUrl", "(Ljava/lang/String;)Z", {str(c.url)}).z, c.opens) << c.url;
        EXPECT_EQ(call(kHelper, "openUrl", "(Ljava/lang/String;)Z", {str(c.url)}).z, c.opens) << c.url;
    }
    // The first case is the first URL opened, so it must head the journal entries of openUrl, with
    // the URL unchanged.
    EXPECT_EQ(support::journalOf("HelperExt.openUrl").front(), "HelperExt.openUrl(https://example.org)");
}

TEST_F(JavaSideTest, EngineHelperHandsOutTheAssetManagerOfThePackage) {
    jvalue manager = call(JniHelper::kHelperClass, "getAssetManager", "()Landroid/content/res/AssetManager;");
    ASSERT_NE(manager.l, nullptr);
    jclass cls = env->GetObjectClass(manager.l);
    jmethodID getRoot = env->GetMethodID(cls, "getRoot", "()Ljava/lang/String;");
    jvalue root;
    // getRoot is an instance method, so the fixture's caller for static methods does not fit and
    // the exception check is made here by hand.
    root.l = env->CallObjectMethod(manager.l, getRoot);
    support::expectNoJavaException(env);
    // text() frees the root string, while the manager object itself is still held and is deleted
    // at the end of the test.
    EXPECT_EQ(text(root), support::assetDir().string());
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(manager.l);
}

} // namespace
