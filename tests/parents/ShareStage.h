/*
 * Gives share-flow tests a headless dialog stage on which outgoing platform calls end up as lines
 * of text. The fixture installs its own recording bridge as the current one, so a test can open a
 * dialog, tap a control through the simulated view, let frames run and then read what was
 * recorded. Tree walks find the buttons and labels to tap or check, and the dialog manager's stack
 * tells what is open. The dpi, the translator and the current bridge are shared by the whole
 * process, so they are set up before a test and put back after it.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/HeadlessGLView.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/PNGCodec.h"
#include "parents/ShareBridge.h"
#include "parents/ShareDialog.h"
#include "parents/ShareUIHandler.h"
#include "support/DialogStage.h"
#include "support/FrameworkState.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "text/Translator.h"
#include "ui/Abstract_Dialog.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"
#include "ui/StandardDialog.h"

namespace sharetest {

// Records the platform share calls the flow makes, one line each.
class RecordingBridge : public ZeltoSocial::ShareBridge {
public:
    void sendMail(const std::string& title, const std::string& text, const std::string& imagePath,
                  const std::string& videoPath, bool flag) override {
        // Arguments are joined in declaration order with the flag as 1 or 0, so a test compares a
        // whole call as one string: Hi, Yo, a.png, v.mp4 and true give "sendMail(Hi, Yo, a.png,
        // v.mp4, 1)".
        calls.push_back("sendMail(" + title + ", " + text + ", " + imagePath + ", " + videoPath + ", " + b(flag) + ")");
    }
    void sendRegularFacebookPost(const std::string& appId, const std::string& title, const std::string& text,
                                 const std::string& imagePath, bool flag) override {
        calls.push_back("sendRegularFacebookPost(" + appId + ", " + title + ", " + text + ", " + imagePath + ", " +
                        b(flag) + ")");
    }
    void sendVideoFacebookPost(const std::string& appId, const std::string& title, const std::string& text,
                               const std::string& videoPath, bool flag) override {
        calls.push_back("sendVideoFacebookPost(" + appId + ", " + title + ", " + text + ", " + videoPath + ", " +
                        b(flag) + ")");
    }
    void sendRegularTwitterPost(const std::string& title, const std::string& text, const std::string& imagePath,
                                bool flag) override {
        calls.push_back("sendRegularTwitterPost(" + title + ", " + text + ", " + imagePath + ", " + b(flag) + ")");
    }
    void sendVideoTwitterPost(const std::string& title, const std::string& text, const std::string& videoPath,
                              bool flag) override {
        calls.push_back("sendVideoTwitterPost(" + title + ", " + text + ", " + videoPath + ", " + b(flag) + ")");
    }
    void sendVideoWechatPost(const std::string& title, const std::string& videoPath, bool flag) override {
        calls.push_back("sendVideoWechatPost(" + title + ", " + videoPath + ", " + b(flag) + ")");
    }
    void sendImageWechatPost(const std::string& title, const std::string& imagePath, bool flag) override {
        calls.push_back("sendImageWechatPost(" + title + ", " + imagePath + ", " + b(flag) + ")");
    }

    // Oldest call first. The bridge does not clear it, so several shares in one test pile up here.
    std::vector<std::string> calls;

private:
    static std::string b(bool flag) { return flag ? "1" : "0"; }
};

// A dialog stage with the recording bridge installed, on a phone or a tablet.
class ShareStage : public support::DialogStageTest {
protected:
    void SetUp() override {
        support::DialogStageTest::SetUp();
        support::resetJava();
        // Saved before a test picks its device, because the dpi setting outlives the fixture.
        dpi_ = engine::Device::getDPI();
        ZeltoSocial::ShareBridge::setCurrent(&bridge);
        support::resetTranslator();
        zl::tr.addSearchPath("zllang");
        ASSERT_TRUE(zl::tr.setLanguage("en"));
    }
    void TearDown() override {
        // Dialogs close and two frames run while the bridge and the language are still in place,
        // so closing work meets the same surroundings as the test did.
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames(2);
        // The bridge is a member and dies with the fixture, so the global pointer must not keep
        // its address.
        ZeltoSocial::ShareBridge::setCurrent(nullptr);
        engine::Device::setDPI(dpi_);
        support::resetTranslator();
        support::DialogStageTest::TearDown();
    }
    // Call it before creating a dialog, so that the dialog is built for the wanted device.
    static void setPhone(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }

    static zl::Abstract_Dialog* top() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return stack.empty() ? nullptr : stack.back();
    }
    // Compares addresses without touching the dialog, so it can also be asked about one that
    // closing has already freed.
    static bool isOpen(zl::Abstract_Dialog* dialog) {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return std::find(stack.begin(), stack.end(), dialog) != stack.end();
    }
    // Depth first: a child is tested before its own descendants, and those before its next
    // sibling. The starting node itself is not tested, and null means no match.
    template <class T>
    static T* find(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
            if (T* deeper = find<T>(child)) return deeper;
        }
        return nullptr;
    }
    // Same walk as find, but the text must match exactly and in full.
    static engine::Label* labelWith(engine::Node* node, const std::string& text) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) return label;
            if (engine::Label* deeper = labelWith(child, text)) return deeper;
        }
        return nullptr;
    }
    // A finger down and up on the middle of `node`.
    void tap(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        // Touches arrive in screen coordinates, so the point goes from node space to world space
        // and then to the view's.
        const engine::Vec2 screen = engine::Director::getInstance()->convertToUI(world);
        view()->touchBegan(1, screen.x, screen.y);
        view()->touchEnded(1, screen.x, screen.y);
        frames();
    }
    // Takes the first Button9png in tree order as the agree button, so a dialog with several
    // depends on the order of its children.
    void pressAgree(zl::Abstract_Dialog* dialog) {
        auto* agree = find<zl::Button9png>(dialog);
        ASSERT_NE(agree, nullptr);
        tap(agree);
    }

    // Draws the running scene at the stage's size into the shared GL view
    // and keeps the picture (Testing/Temporary/share/<name>.png) for a look.
    void screenshot(const std::string& name) {
        engine::GLView* stageView = view();
        // The extra reference keeps the stage's view alive while the director holds the GL view
        // instead.
        stageView->retain();
        engine::HeadlessGLView* gl = support::glView();
        ASSERT_NE(gl, nullptr);
        gl->setFrameSize(1366, 768);
        director()->setOpenGLView(gl);
        frames(1);
        // Read before the views are swapped back, while the frame just drawn is still the GL
        // view's content.
        const support::Pixels picture = support::readFrame();
        director()->setOpenGLView(stageView);
        stageView->release();
        // The GL view is shared with other tests, so it goes back to its small size.
        gl->setFrameSize(64, 64);
        std::filesystem::create_directories("Testing/Temporary/share");
        const std::string path = "Testing/Temporary/share/" + name + ".png";
        ASSERT_TRUE(engine::png::writeFile(path, picture.rgba.data(), picture.width, picture.height, 4));
    }

    RecordingBridge bridge;

private:
    int dpi_ = 0;
};

} // namespace sharetest
