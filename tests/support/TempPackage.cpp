/*
 * Swaps a temporary folder in as the app's assets, on the native and the Java side, and puts the
 * built tree back afterwards. The base SetUp has to run before the Java root is set, because env
 * is null until then, and TearDown undoes the steps before the base class finishes.
 */
#include "support/TempPackage.h"

#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "net/Updater.h"
#include "parents/AccountRequest.h"
#include "support/AccountApi.h"
#include "support/Paths.h"

namespace support {

void setJavaAssetRoot(JNIEnv* env, const std::string& root) {
    jclass helper = env->FindClass(engine::JniHelper::kHelperClass);
    // A failed ASSERT only returns from this function; the caller carries on.
    ASSERT_NE(helper, nullptr);
    jmethodID set = env->GetStaticMethodID(helper, "setAssetRoot", "(Ljava/lang/String;)V");
    ASSERT_NE(set, nullptr);
    jstring text = engine::JniHelper::newString(env, root);
    env->CallStaticVoidMethod(helper, set, text);
    // JNI allows deleting local references while an exception is pending, so the check can come
    // last.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(helper);
    expectNoJavaException(env);
}

void TempPackageTest::SetUp() {
    // No test reaches a real asset service by accident: one that needs a
    // service points the updater at its own.
    zl::Updater::setBaseUrls(kNoAssetService, kNoAssetService);
    JavaTest::SetUp();
    zl::AccountRequest::api = unreachableAccountApi();
    engine::FileUtils::getInstance()->setPackageRoot(package.path().string());
    setJavaAssetRoot(env, package.path().string());
}

void TempPackageTest::TearDown() {
    settleAccountRequests();
    setJavaAssetRoot(env, assetDir().string());
    engine::FileUtils::getInstance()->reset();
    JavaTest::TearDown();
}

} // namespace support
