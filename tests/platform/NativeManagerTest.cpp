#include "android/LogCapture.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "platform/NativeManager.h"
#include "support/Jvm.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using support::journalOf;
using zl::NativeManager;

// A scene-like target that records the save answers and its own end.
class SaveTarget : public engine::Ref {
public:
    explicit SaveTarget(bool* deleted) : deleted_(deleted) {}
    ~SaveTarget() override { *deleted_ = true; }
    void onSaved(bool saved) { answers.push_back(saved); }
    std::vector<bool> answers;

private:
    bool* deleted_;
};

class NativeManagerTest : public support::JavaTest {
protected:
    void SetUp() override {
        support::JavaTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(temp.withSlash());
    }
    void TearDown() override {
        // Leave no stored callback behind for the next test.
        nm->videoFinished(false);
        nm->dialogClick(-1);
        nm->callSave(false);
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        engine::Device::reset();
        engine::UserDefault::reload();
        engine::FileUtils::getInstance()->reset();
        support::JavaTest::TearDown();
    }
    // Lets the phone answer everything it was asked so far.
    int answer() { return support::runJavaAnswers(clock += 1.0); }

    NativeManager* nm = NativeManager::shared();
    support::TempDir temp;
    double clock = 0.0;
};

TEST_F(NativeManagerTest, PhoneOrTabletByScreenArea) {
    const struct { float w, h; int dpi; bool phone; } cases[] = {
        {1280, 720, 320, true},    // 9.0 square inches
        {2048, 1536, 264, false},  // about 45.1
        {1920, 1200, 240, false},  // 40.0
        {1024, 600, 160, false},   // 24.0: a 7" tablet
        {800, 480, 240, true},     // 6.7
        {1560, 1560, 400, true},   // 15.21, just below the line
        {1580, 1580, 400, false},  // 15.60, just above
    };
    for (const auto& c : cases) {
        engine::Director::getInstance()->setOpenGLView(engine::GLView::createHeadless("t", {c.w, c.h}));
        engine::Device::setDPI(c.dpi);
        EXPECT_EQ(nm->isPhone(), c.phone) << c.w << "x" << c.h << "@" << c.dpi;
    }
}

TEST_F(NativeManagerTest, DeviceFactsComeFromJava) {
    EXPECT_FALSE(nm->isAmazon());
    support::setDeviceFact("manufacturer", "Amazon");
    support::setDeviceFact("versionName", "2.3.1");
    EXPECT_TRUE(nm->isAmazon());
    EXPECT_EQ(nm->getBundleVersion(), "2.3.1");
    EXPECT_TRUE(nm->isConnected());
    EXPECT_EQ(nm->getAndroidVersion(), 30);
    engine::Device::setLanguageCode("pt_BR");
    EXPECT_EQ(nm->getCurrentLanguageCode(), "pt_BR");
    EXPECT_EQ(nm->getListOfLanguageCodes(), std::vector<std::string>{"pt_BR"});
}

TEST_F(NativeManagerTest, PlayVideoDropsOnlyTheLastExtension) {
    const struct { const char* name; const char* played; } cases[] = {
        {"bonus.mp4", "bonus"}, {"my.bonus.mp4", "my.bonus"}, {"bonus", "bonus"},
        {"dir.v2/video", "dir"}, {".mp4", ""},
    };
    for (const auto& c : cases) {
        support::clearJournal();
        nm->playVideo(c.name, [] {}, false, false, false, false);
        EXPECT_EQ(journalOf("HelperExt.playVideo"), std::vector<std::string>{std::string("HelperExt.playVideo(") + c.played + ")"});
    }
}

TEST_F(NativeManagerTest, VideoEndRunsTheStoredCallbackOnce) {
    int plain = 0;
    std::vector<bool> results;
    nm->playVideo("bonus.mp4", [&] { ++plain; }, false, false, false, false);
    EXPECT_EQ(answer(), 1);
    EXPECT_EQ(plain, 1);
    nm->videoFinished(false);  // a second end: nothing is stored any more
    EXPECT_EQ(plain, 1);

    nm->playVideo("bonus.mp4", false, false, false, [&](bool r) { results.push_back(r); }, false);
    answer();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(plain, 1);

    // A result callback left from an unanswered request does not take the
    // answer of a later plain request.
    nm->playVideo("a", false, false, false, [&](bool r) { results.push_back(r); }, false);
    nm->playVideo("b", [&] { ++plain; }, false, false, false, false);
    nm->videoFinished(false);
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(NativeManagerTest, AVideoCallbackThatStartsTheNextVideoKeepsItsCallback) {
    std::vector<std::string> ended;
    nm->playVideo("first.mp4", [&] {
        ended.push_back("first");
        nm->playVideo("second.mp4", [&] { ended.push_back("second"); }, false, false, false, false);
    }, false, false, false, false);
    answer();  // ends the first, which asks for the second
    answer();  // ends the second
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
}

TEST_F(NativeManagerTest, TwoButtonDialogRunsTheClickedButtonOnly) {
    std::vector<std::string> clicks;
    auto dialog = [&](const std::string& name) {
        nm->showDialog("Title", "Text", {"Yes", [&, name] { clicks.push_back(name + ":yes"); }},
                       {"No", [&, name] { clicks.push_back(name + ":no"); }});
    };
    support::setDeviceFact("dialogAnswer", "1");
    dialog("a");
    EXPECT_EQ(journalOf("HelperExt.showDialog"), std::vector<std::string>{"HelperExt.showDialog(Title, Text, Yes, No)"});
    answer();
    EXPECT_EQ(clicks, std::vector<std::string>{"a:no"});
    nm->dialogClick(1);  // the list was emptied by the answer
    EXPECT_EQ(clicks.size(), 1u);

    // Out of range, either side: nothing runs and the list is emptied.
    for (int index : {-1, 2, 1000}) {
        dialog("b");
        nm->dialogClick(index);
        nm->dialogClick(0);
        EXPECT_EQ(clicks.size(), 1u) << index;
    }

    // A dialog never answered lends nothing to the next one.
    dialog("c");
    dialog("d");
    nm->dialogClick(1);
    EXPECT_EQ(clicks.back(), "d:no");
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(NativeManagerTest, DialogButtonThatOpensTheNextDialogKeepsItsButtons) {
    std::vector<std::string> clicks;
    nm->showDialog("Q1", "?", {"Yes", [&] {
                                   clicks.push_back("q1");
                                   nm->showDialog("Q2", "?", {"Yes", [&] { clicks.push_back("q2"); }}, {"No", nullptr});
                               }},
                   {"No", nullptr});
    nm->dialogClick(0);
    nm->dialogClick(0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"q1", "q2"}));
    nm->showDialog("Q3", "?", {"Yes", nullptr}, {"No", nullptr});
    nm->dialogClick(1);  // an empty callback is skipped
}

TEST_F(NativeManagerTest, OkDialogCallbackStaysUntilReplaced) {
    int first = 0, second = 0;
    nm->showDialog("Saved", "Your picture is in the gallery", "OK", [&] { ++first; });
    answer();
    nm->dialogOkClick();
    EXPECT_EQ(first, 2);
    nm->showDialog("Again", "Text", "OK", [&] { ++second; });
    answer();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    nm->showDialog("Plain", "Text", "OK");  // the form without a callback keeps the stored one
    answer();
    EXPECT_EQ(second, 2);
}

TEST_F(NativeManagerTest, PhotoSaveAnswersTheRetainedTargetOnce) {
    bool deleted = false;
    auto* target = new SaveTarget(&deleted);
    const auto selector = static_cast<NativeManager::SaveSelector>(&SaveTarget::onSaved);
    const auto picture = temp.write("egg.png", "png");

    nm->saveImageToLibrary(nullptr, true, target, selector, picture.string());
    EXPECT_EQ(journalOf("HelperExt.saveImageToLibrary"),
              std::vector<std::string>{"HelperExt.saveImageToLibrary(" + picture.string() + ")"});
    EXPECT_EQ(target->getReferenceCount(), 2u);
    target->release();  // the scene goes before Java answers
    EXPECT_FALSE(deleted);
    answer();
    EXPECT_TRUE(deleted);  // answered, then let go

    deleted = false;
    target = new SaveTarget(&deleted);
    nm->saveImageToLibrary(nullptr, false, target, selector);  // no path: Java cannot save
    answer();
    EXPECT_EQ(target->answers, std::vector<bool>{false});
    nm->callSave(true);  // a second answer reaches nobody
    EXPECT_EQ(target->answers.size(), 1u);
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();

    // A newer request replaces (and lets go of) the earlier target.
    bool deletedA = false, deletedB = false;
    auto* a = new SaveTarget(&deletedA);
    auto* b = new SaveTarget(&deletedB);
    nm->saveImageToLibrary(nullptr, true, a, selector, picture.string());
    nm->saveImageToLibrary(nullptr, true, b, selector, picture.string());
    a->release();
    EXPECT_TRUE(deletedA);
    nm->callSave(true);
    EXPECT_EQ(b->answers, std::vector<bool>{true});
    b->release();
}

TEST_F(NativeManagerTest, KeyboardHeightAndMuteSwitchComeBackFromJava) {
    engine::LogCapture engineLog;
    android::LogCapture androidLog;
    support::setDeviceFact("keyboardHeight", "312");
    nm->setKeyboardType(1);
    answer();
    EXPECT_EQ(nm->getKeyboardHeight(), 312);
    nm->closeKeyboard();
    answer();
    EXPECT_EQ(nm->getKeyboardHeight(), 0);
    EXPECT_TRUE(engineLog.contains("set keyboard type cpp"));
    EXPECT_TRUE(androidLog.contains("D/NativeBridge: set keyboard type jni"));

    std::vector<bool> muted;
    support::setDeviceFact("muted", "true");
    nm->isMuteHWButton([&](bool m) { muted.push_back(m); });
    answer();
    EXPECT_EQ(muted, std::vector<bool>{true});
    // The switch reported again without a new request: the callback stays.
    jclass checker = env->FindClass("org/eggpaint/app/VolumeChecker");
    env->CallStaticVoidMethod(checker, env->GetStaticMethodID(checker, "volumeCallback", "(I)V"), 0);
    support::expectNoJavaException(env);
    env->DeleteLocalRef(checker);
    EXPECT_EQ(muted, (std::vector<bool>{true, false}));
}

TEST_F(NativeManagerTest, CredentialsAreStoredSealedAndRestored) {
    android::LogCapture log;
    EXPECT_EQ(nm->getLoginEmail(), "");  // fresh install
    EXPECT_EQ(nm->getLoginPassword(), "");
    EXPECT_EQ(log.text(), "");  // nothing to restore, nothing to report

    EXPECT_TRUE(nm->setLoginEmail("parent@example.org"));
    EXPECT_TRUE(nm->setLoginPassword("p@ss"));
    auto* defaults = engine::UserDefault::getInstance();
    const std::string storedPassword = defaults->getStringForKey(NativeManager::kLoginPasswordKey);
    EXPECT_FALSE(storedPassword.empty());
    EXPECT_EQ(storedPassword.find("p@ss"), std::string::npos);
    EXPECT_EQ(defaults->getStringForKey(NativeManager::kLoginEmailKey).find("parent"), std::string::npos);

    // Flushed: a restart reads them back.
    engine::UserDefault::reload();
    EXPECT_EQ(nm->getLoginEmail(), "parent@example.org");
    EXPECT_EQ(nm->getLoginPassword(), "p@ss");
    nm->setLoginPassword("p@ss");
    EXPECT_NE(defaults->getStringForKey(NativeManager::kLoginPasswordKey), storedPassword);

    // A tampered value reads as signed out, logged without the secret.
    std::string tampered = defaults->getStringForKey(NativeManager::kLoginPasswordKey);
    tampered[2] = tampered[2] == 'x' ? 'y' : 'x';
    defaults->setStringForKey(NativeManager::kLoginPasswordKey, tampered);
    log.clear();
    EXPECT_EQ(nm->getLoginPassword(), "");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"D/NativeBridge: stored credential unreadable; treated as signed out"});

    EXPECT_TRUE(nm->setLoginEmail(""));  // signing out
    EXPECT_EQ(defaults->getStringForKey(NativeManager::kLoginEmailKey, "unset"), "");
    EXPECT_FALSE(log.contains("p@ss"));
    EXPECT_FALSE(log.contains("parent@"));
}

TEST_F(NativeManagerTest, ReplaceSceneRunsTheFirstSceneAndReplacesLaterOnes) {
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createHeadless("t", {1366.f, 768.f}));
    director->startAnimation();
    engine::Scene* first = engine::Scene::create();
    nm->replaceScene(first, 1);
    director->mainLoop(1.f / 60);
    EXPECT_EQ(director->getRunningScene(), first);
    engine::Scene* second = engine::Scene::create();
    nm->replaceScene(second, 42);
    director->mainLoop(1.f / 60);
    EXPECT_EQ(director->getRunningScene(), second);
    director->stopAnimation();
}

TEST_F(NativeManagerTest, OtherPlatformsOperationsAnswerNeutrally) {
    EXPECT_EQ(nm->getDeviceModel(), 0);
    EXPECT_FALSE(nm->isIphone5());
    EXPECT_FLOAT_EQ(nm->getSystemVolume(), 1.0f);
    EXPECT_FALSE(nm->isHeadphonesPluggedIn());
    EXPECT_EQ(nm->getOSVersion(), 0);
    EXPECT_EQ(nm->getFacebookEmail(), "");
    bool called = false;
    nm->getOnDemandResources({"pack"}, [&](bool) { called = true; });
    nm->saveFileFromLibraryToPhotoGalery("x", [&](bool) { called = true; });
    nm->setAutotestingText("x");
    EXPECT_FALSE(called);
    EXPECT_TRUE(support::journal().empty());
}

} // namespace
