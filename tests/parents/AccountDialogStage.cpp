/*
 * Runs dialog tests against a real request client and a service started for each test. SetUp
 * starts the service first and then points the client at it; TearDown undoes the shared state in
 * turn, since certificates, callback, DPI and translator outlive the fixture. Tests move time
 * forward through framesUntil, which settle narrows to the count of pending requests. tap and
 * screenshot work on the running scene, and screenshot swaps the director's view for a few frames.
 */
#include "AccountDialogStage.h"

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/HeadlessGLView.h"
#include "engine/Node.h"
#include "engine/ScreenCapture.h"
#include "parents/AccountRequest.h"
#include "parents/ZeltoAccountController.h"
#include "platform/NativeManager.h"
#include "support/AccountApi.h"
#include "support/CertificateTest.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "support/FrameworkState.h"
#include "support/TestCertificates.h"
#include "text/Translator.h"

#include <chrono>
#include <thread>

void AccountDialogStage::SetUp() {
    support::DialogStageTest::SetUp();
    support::resetJava();
    support::resetAchievementStores();
    // Real texts, so the screenshots read as a parent sees them.
    support::resetTranslator();
    zl::tr.addSearchPath("zllang");
    zl::tr.setLanguage("en");
    // The former locations are kept because TearDown puts them back once the service is gone.
    previousCertificates_ = support::useTestCertificates(pkiPackage_, pkiCopies_);
    support::AccountService::Options options;
    options.cert = support::testCertificates().localhost.cert;
    options.key = support::testCertificates().localhost.key;
    service = std::make_unique<support::AccountService>(options);
    // The address comes from the service itself, so the service has to exist before this line.
    zl::AccountRequest::api = service->url("/api");
    // The callback captures this fixture, so TearDown must replace it before the fixture is
    // destroyed.
    zl::ZeltoAccountController::setGotoMenuCallback([this] { ++menuCalls; });
}

void AccountDialogStage::TearDown() {
    support::settleAccountRequests();
    service.reset();
    certificates::setLocations(previousCertificates_);
    zl::ZeltoAccountController::setGotoMenuCallback({});
    engine::Device::setDPI(320);
    support::resetTranslator();
    support::DialogStageTest::TearDown();
}

void AccountDialogStage::device(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }

bool AccountDialogStage::framesUntil(const std::function<bool()>& done) {
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool AccountDialogStage::settle() {
    return framesUntil([] { return zl::AccountRequest::pendingCount() == 0; });
}

void AccountDialogStage::tap(engine::Node* node) {
    // A fatal assertion leaves only this helper; the calling test carries on after it.
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    // The test frame is the design size; the view counts y from the top.
    view()->touchBegan(0, at.x, 768.f - at.y);
    // Frames run between press and release, so the scene handles the press before the touch ends.
    frames();
    view()->touchEnded(0, at.x, 768.f - at.y);
    frames();
}

void AccountDialogStage::signIn(const std::string& email, const std::string& password) {
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail(email));
    ASSERT_TRUE(zl::NativeManager::shared()->setLoginPassword(password));
}

void AccountDialogStage::screenshot(const std::string& folder, const std::string& name) {
    // The shared GL view at the stage's size: the pictures were loaded in its
    // context, and the stage's own view draws nowhere.
    engine::GLView* stageView = view();
    // This extra reference keeps the stage's view alive while the director holds the other one; it
    // is dropped once the view is handed back.
    stageView->retain();
    engine::HeadlessGLView* glView = support::glView();
    ASSERT_NE(glView, nullptr);
    glView->setFrameSize(1366, 768);
    director()->setOpenGLView(glView);
    bool written = false;
    std::string file;
    // The callback writes to locals by reference, so it has to run within the frames below; if it
    // does not, written stays false.
    engine::utils::captureScreen(
        [&](bool ok, const std::string& path) {
            written = ok;
            file = path;
        },
        name + ".png");
    frames(3);
    director()->setOpenGLView(stageView);
    stageView->release();
    glView->setFrameSize(64, 64);
    // Checked only after both views are restored, because a failing assertion returns at once.
    ASSERT_TRUE(written);
    const std::filesystem::path out = std::filesystem::path("Testing/Temporary") / folder;
    std::filesystem::create_directories(out);
    // Without overwriting, a picture left by an earlier run would make the copy throw.
    std::filesystem::copy_file(file, out / (name + ".png"), std::filesystem::copy_options::overwrite_existing);
}
