/*
 * Checks the asset and log calls of the Android native API against real files and captured log
 * lines. Before each asset test the fixture fills a temporary folder and wraps it, through a Java
 * AssetManager object, in a native manager, which the tests then use to open, read and seek. The
 * log test stands apart from that fixture and reads its lines back through nested captures.
 */
#include "android/LogCapture.h"
#include "android/asset_manager_jni.h"
#include "android/log.h"
#include "engine/JniHelper.h"
#include "support/Jvm.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class AssetManagerTest : public support::JavaTest {
protected:
    void SetUp() override {
        support::JavaTest::SetUp();
        // Each byte is the digit of its own offset, so the character read tells the position:
        // after a seek to 3 the next byte must be '3'.
        temp.write("zlGLP/a.glp", "0123456789");
        temp.write("empty.bin", "");
        manager = managerFor(temp.path().string());
    }

    // Passes the folder path to the Java constructor and asks for the native counterpart of the
    // new object. All local references are dropped before returning, so callers hold just the
    // native pointer.
    AAssetManager* managerFor(const std::string& root) {
        jclass cls = env->FindClass("android/content/res/AssetManager");
        jstring r = engine::JniHelper::newString(env, root);
        jobject object = env->NewObject(cls, env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V"), r);
        support::expectNoJavaException(env);
        AAssetManager* native = AAssetManager_fromJava(env, object);
        env->DeleteLocalRef(object);
        env->DeleteLocalRef(r);
        env->DeleteLocalRef(cls);
        return native;
    }

    support::TempDir temp;
    AAssetManager* manager = nullptr;
};

TEST_F(AssetManagerTest, ReadsSeeksAndReportsTheLength) {
    ASSERT_NE(manager, nullptr);
    AAsset* asset = AAssetManager_open(manager, "zlGLP/a.glp", AASSET_MODE_UNKNOWN);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(AAsset_getLength(asset), 10);
    char buf[16] = {};
    EXPECT_EQ(AAsset_read(asset, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(AAsset_seek(asset, 2, SEEK_CUR), 6);
    EXPECT_EQ(AAsset_read(asset, buf, 16), 4);  // only what is left
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(AAsset_read(asset, buf, 16), 0);  // at the end
    EXPECT_EQ(AAsset_seek(asset, -3, SEEK_END), 7);
    EXPECT_EQ(AAsset_getRemainingLength(asset), 3);
    EXPECT_EQ(AAsset_seek(asset, 0, SEEK_SET), 0);
    EXPECT_EQ(AAsset_read(asset, buf, 1), 1);
    EXPECT_EQ(buf[0], '0');
    AAsset_close(asset);
}

TEST_F(AssetManagerTest, SeekOutsideTheAssetFailsAndKeepsThePosition) {
    AAsset* asset = AAssetManager_open(manager, "zlGLP/a.glp", AASSET_MODE_UNKNOWN);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(AAsset_seek(asset, 3, SEEK_SET), 3);
    // From position 3 in ten bytes: -1 and 11 lie outside, 1 past the end is 11, 4 back is -1, and
    // 42 is no valid origin.
    const struct { off_t offset; int whence; } bad[] = {{-1, SEEK_SET}, {11, SEEK_SET}, {1, SEEK_END}, {-4, SEEK_CUR}, {0, 42}};
    for (const auto& b : bad) EXPECT_EQ(AAsset_seek(asset, b.offset, b.whence), -1) << b.offset << " " << b.whence;
    char c = 0;
    EXPECT_EQ(AAsset_read(asset, &c, 1), 1);
    EXPECT_EQ(c, '3');
    AAsset_close(asset);
}

TEST_F(AssetManagerTest, OpensOnlyFilesInsideThePackage) {
    // The file really exists, so a null result means the path was refused, not that nothing was
    // there. It lies outside the temporary folder and is therefore removed by hand below.
    temp.write("../outside.txt", "secret");  // beside the package, not in it
    const std::string absolute = (temp.path() / "zlGLP/a.glp").string();
    const std::string refused[] = {"missing.png", "zlGLP", "../outside.txt", "zlGLP/../../outside.txt", absolute, ""};
    for (const auto& name : refused) EXPECT_EQ(AAssetManager_open(manager, name.c_str(), 0), nullptr) << name;
    EXPECT_EQ(AAssetManager_open(manager, nullptr, 0), nullptr);
    EXPECT_EQ(AAssetManager_open(nullptr, "zlGLP/a.glp", 0), nullptr);
    std::remove((temp.path() / "../outside.txt").c_str());

    AAsset* empty = AAssetManager_open(manager, "empty.bin", 0);
    ASSERT_NE(empty, nullptr);
    char c;
    EXPECT_EQ(AAsset_getLength(empty), 0);
    EXPECT_EQ(AAsset_read(empty, &c, 1), 0);
    AAsset_close(empty);
}

TEST_F(AssetManagerTest, OneNativeManagerPerFolderAndNoneForNull) {
    // A second Java object for the same folder must yield the same pointer, so identity follows
    // the path and not the Java object.
    EXPECT_EQ(managerFor(temp.path().string()), manager);
    EXPECT_EQ(AAssetManager_fromJava(env, nullptr), nullptr);
}

TEST(AndroidLog, WritesTaggedLinesThatCapturesSee) {
    android::LogCapture outer;
    {
        android::LogCapture inner;
        __android_log_print(ANDROID_LOG_DEBUG, "NativeBridge", "Failed to find class of %s", "a/B");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"D/NativeBridge: Failed to find class of a/B"});
    }
    __android_log_write(ANDROID_LOG_ERROR, "API JNI", "callCancel-Camera");
    // With the final "!" the message has 1101 characters; finding that mark in the capture shows
    // that the end was not cut off.
    const std::string longText(1100, 'x');
    __android_log_print(ANDROID_LOG_INFO, "main", "%s!", longText.c_str());
    const auto lines = outer.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "E/API JNI: callCancel-Camera");
    EXPECT_EQ(lines[2], "I/main: " + longText + "!");
    EXPECT_TRUE(outer.contains("D/NativeBridge"));
    outer.clear();
    EXPECT_EQ(outer.text(), "");
}

} // namespace
