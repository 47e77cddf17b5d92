/*
 * Drives the platform managers and their JNI functions, and compares a journal of the calls that
 * reached Java with the expected text. Camera requests are answered only when runJavaAnswers runs,
 * and the answer then goes to the stored callback. A callback is stored together with a target and
 * is skipped while that target is null. The managers are shared objects that outlive a single
 * test, so the camera, Instagram and video callbacks are cleared once a test is done with them.
 */
#include "android/LogCapture.h"
#include "engine/Log.h"
#include "platform/AppStorePopUpManager.h"
#include "platform/CameraManager.h"
#include "platform/CoreMotionManager.h"
#include "platform/InstagramShareManager.h"
#include "platform/ProgressWheel.h"
#include "platform/SplashFade.h"
#include "platform/VideoManager.h"
#include "platform/ZipManager.h"
#include "support/Jvm.h"

#include <gtest/gtest.h>

namespace {

using support::journal;

class Target : public engine::Ref {};

class PlatformServicesTest : public support::JavaTest {
protected:
    // The camera callbacks capture locals of the test body and are tied to this fixture's target,
    // while the manager lives on. Clearing both pairs first keeps a later answer from running into
    // variables that no longer exist.
    void TearDown() override {
        auto* camera = zl::CameraManager::shared();
        camera->setSuccessEvent(nullptr, nullptr);
        camera->setCancelEvent(nullptr, nullptr);
        support::JavaTest::TearDown();
    }
    // A member rather than a local, so a pointer to it stays valid through the test body and
    // TearDown.
    Target target;
};

TEST_F(PlatformServicesTest, ProgressWheelShowsAndHidesOnce) {
    engine::LogCapture log;
    zl::ProgressWheel::show(true);
    zl::ProgressWheel::hide();
    EXPECT_EQ(journal(), (std::vector<std::string>{"HelperExt.showProgressWheel(true)", "HelperExt.hideProgressWheel()"}));
    EXPECT_TRUE(log.contains("jni:showProgressWheel"));
}

TEST_F(PlatformServicesTest, SplashCallsPassTheirFloats) {
    // These two calls leave the journal empty; the plain JNI functions below are the ones that
    // reach Java.
    zl::SplashFade::show(1.f);
    zl::SplashFade::hide(1.f);
    EXPECT_TRUE(journal().empty());
    // All four numbers are exact in binary, so their printed text can be compared without
    // rounding.
    showJNI(true, engine::Vec2(1.5f, 2.f), 0.25f);
    hideJNI(false, 0.5f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"HelperExt.showSplash(true, 1.5, 2.0, 0.25)",
                                                    "HelperExt.hideSplash(false, 0.5)"}));
}

TEST_F(PlatformServicesTest, StubsFailAtOnceAndNeverCallBack) {
    int zipEnded = 0;
    auto* zip = zl::ZipManager::shared();
    // The callback is set, but its target is null, which is why callZipEnded below must not raise
    // the counter.
    zip->setZipEndedEvent(nullptr, [&](int) { ++zipEnded; });
    EXPECT_FALSE(zip->createZipFileAtPathWithFilesAtPaths("a.zip", {"x"}));
    EXPECT_FALSE(zip->createZipFileAtPathWithContentsOfDirectory("a.zip", "dir"));
    EXPECT_FALSE(zip->unzipFileAtPathToDestination("a.zip", "dir"));
    EXPECT_FALSE(zip->unzipFileAtPathToDestinationOverwritePassword("a.zip", "dir", true, "pw"));
    EXPECT_FALSE(zip->unzipFiles("a.zip"));
    zip->callZipEnded(1);  // no target: nothing
    EXPECT_EQ(zipEnded, 0);

    std::vector<bool> shared;
    auto* instagram = zl::InstagramShareManager::shared();
    EXPECT_FALSE(instagram->shareImgFromPathToInstagram("/x.png"));
    // The same lambda is stored twice: with a null target callback(true) leaves the list empty,
    // with a real one it adds a single true.
    instagram->setCallback(nullptr, [&](bool s) { shared.push_back(s); });
    instagram->callback(true);
    EXPECT_TRUE(shared.empty());
    instagram->setCallback(&target, [&](bool s) { shared.push_back(s); });
    instagram->callback(true);
    EXPECT_EQ(shared, std::vector<bool>{true});
    // Drops the lambda, which refers to the local list, before that list goes out of scope.
    instagram->setCallback(nullptr, nullptr);

    zl::CoreMotionManager::create([](engine::Vec2) {}, nullptr);
    zl::CoreMotionManager::start();
    zl::AppStorePopUpManager::shared()->openAppStoreInPopUp(1);
    EXPECT_TRUE(journal().empty());
}

TEST_F(PlatformServicesTest, CameraPictureReachesItsReceiver) {
    support::setDeviceFact("hasCamera", "true");
    std::vector<unsigned char> received;
    unsigned w = 0, h = 0;
    auto* camera = zl::CameraManager::shared();
    // The receiver owns the pixels. It copies width * height * 4 bytes, here 2 * 2 * 4 = 16, and
    // must then release them with delete[].
    camera->setSuccessEvent(&target, [&](zl::CameraManager::Photo p) {
        received.assign(p.data, p.data + p.width * p.height * 4);
        w = p.width, h = p.height;
        delete[] p.data;
    });
    android::LogCapture androidLog;
    engine::LogCapture engineLog;
    camera->showCameraView(0, 0, 0, 7, 0, "photo");
    // Only the request has been made so far; the picture comes with the one answer that
    // runJavaAnswers delivers next.
    EXPECT_EQ(journal(), std::vector<std::string>{"HelperExt.showCameraView(photo, 7)"});
    EXPECT_EQ(support::runJavaAnswers(1.0), 1);
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(h, 2u);
    ASSERT_EQ(received.size(), 16u);
    EXPECT_EQ(received[0], 255);  // red first
    // Four bytes per pixel put index 5 at pixel 1, channel 1.
    EXPECT_EQ(received[5], 255);  // then green
    EXPECT_EQ(androidLog.lines(), (std::vector<std::string>{
                                      "D/engine: callSuccess-Camera", "D/engine: JNI MBitmap created",
                                      "D/engine: callSuccess-Camera2", "D/engine: callSuccess-Camera3",
                                      "D/engine: callSuccess-Camera4"}));
    EXPECT_TRUE(engineLog.contains("showCameraView"));
    EXPECT_TRUE(engineLog.contains("successListernerW: 2, H: 2"));
}

TEST_F(PlatformServicesTest, CameraPictureWithoutReceiverIsDroppedQuietly) {
    // A callback without its target: nothing runs, nothing is logged, and the
    // copied pixels are freed (the leak checker would see them otherwise).
    support::setDeviceFact("hasCamera", "true");
    bool called = false;
    zl::CameraManager::shared()->setSuccessEvent(nullptr, [&](zl::CameraManager::Photo) { called = true; });
    engine::LogCapture engineLog;
    zl::CameraManager::shared()->showLibraryView(0, 0, 0, 0, 0);
    support::runJavaAnswers(1.0);
    EXPECT_FALSE(called);
    // The text has to keep the spelling used in the engine log, or this check would pass without
    // testing anything.
    EXPECT_FALSE(engineLog.contains("successListerner"));
    // callSuccess takes over the array, 1 * 1 * 4 bytes from new[], so the test doesn't free it
    // although no receiver runs.
    zl::CameraManager::shared()->callSuccess(new unsigned char[4], 1, 1);
}

TEST_F(PlatformServicesTest, CameraCancelWithoutACamera) {
    int cancelled = 0;
    zl::CameraManager::shared()->setCancelEvent(&target, [&] { ++cancelled; });
    android::LogCapture log;
    // This test sets no hasCamera fact, so the request ends in a cancel instead of a picture.
    zl::CameraManager::shared()->showCameraView(0, 0, 0, 1, 0, "photo");
    support::runJavaAnswers(1.0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"D/API JNI: callCancel-Camera"});
    EXPECT_FALSE(zl::CameraManager::shared()->hasCamera());
    EXPECT_FALSE(hasCameraJNI());
}

TEST_F(PlatformServicesTest, VideoManagerAnswersAtOnceWithFalse) {
    std::vector<bool> answers;
    auto* video = zl::VideoManager::shared();
    video->setSuccessEvent(&target, [&](bool saved) { answers.push_back(saved); });
    engine::LogCapture log;
    // The answer comes inside this call and without Java, so it is checked without runJavaAnswers.
    video->showCameraView(0, "clip");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.contains("video saved succesfully"));
    EXPECT_FALSE(video->hasCamera());
    EXPECT_TRUE(journal().empty());
    video->setSuccessEvent(nullptr, [&](bool saved) { answers.push_back(saved); });
    video->showCameraView(0, "clip");
    EXPECT_EQ(answers.size(), 1u);
    // TearDown clears only the camera manager, so this callback is removed by hand before the
    // local list is gone.
    video->setSuccessEvent(nullptr, nullptr);
}

} // namespace
