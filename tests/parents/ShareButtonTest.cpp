/*
 * Drives the flower-shaped share button against a kit that only records calls and holds the result
 * handler, so each test decides when and how a share ends. The fixture makes that kit the current
 * one and fills the button's static settings; a test then opens the flower, shares through a petal
 * and calls answer() to play the kit's reply. Checked are the way from petal to platform number,
 * config and content, and the way back from the reply to alerts and the petal menu's enabled
 * state.
 */
#include "parents/ShareButton.h"
#include "parents/ShareKit.h"

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "support/DialogStage.h"
#include "support/Jvm.h"
#include "engine/Label.h"
#include "ui/AlertDialog2.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"

#include <gtest/gtest.h>

namespace {

using zl::ShareButton;
using zl::ShareKit;

// Records what the flower asks of the kit; the test answers for it.
class RecordingKit : public ShareKit {
public:
    void open(const std::string& key) override { keys.push_back(key); }
    void setPlatformConfig(int platform, const std::map<std::string, std::string>& config) override {
        configs[platform] = config;
    }
    // Keeps the handler without calling it, so a share stays in flight until answer(). The
    // platforms pile up in order, while content and handler are those of the newest share.
    void share(int platform, const engine::ValueMap& content, ResultHandler handler) override {
        platforms.push_back(platform);
        last = content;
        pending = std::move(handler);
    }
    // Calls the held handler and leaves it in place, so one share can be answered twice, even with
    // a platform other than the one it was sent to. With no handler held, the assertion fails and
    // returns before the call.
    void answer(int state, int platform, engine::ValueMap error = {}) {
        ASSERT_TRUE(pending);
        pending(state, platform, {}, error);
    }

    std::vector<std::string> keys;
    std::map<int, std::map<std::string, std::string>> configs;
    std::vector<int> platforms;
    engine::ValueMap last;
    ResultHandler pending;
};

class ShareFlower : public support::DialogStageTest {
protected:
    void SetUp() override {
        support::DialogStageTest::SetUp();
        support::resetJava();
        // The kit has to be current before a button enters the scene: the first test finds
        // "kit-key" in keys right after addChild().
        ShareKit::setCurrent(&kit);
        ShareButton::settings() = {};
        ShareButton::settings().kitKey = "kit-key";
        ShareButton::settings().facebookApiKey = "fb-key";
        ShareButton::settings().facebookAppSecret = "fb-secret";
        ShareButton::settings().imageBaseUrl = "https://img.example/";
    }
    // The kit is a member of the fixture and dies with it, so the static pointer to it is taken
    // back here. The settings are static too and would carry over into the next test.
    void TearDown() override {
        zl::DialogManager::getInstance()->closeAllDialogs();
        ShareKit::setCurrent(nullptr);
        ShareButton::settings() = {};
        support::DialogStageTest::TearDown();
    }
    ShareButton* openFlower() {
        ShareButton* button = ShareButton::create();
        scene()->addChild(button);
        button->toggleState();
        // Waits out the opening animation; shareContent() reaches the kit only from an open
        // flower.
        run(0.6f);
        return button;
    }
    // Looks at the direct children of the scene only, which is where the alerts are found.
    bool alertShown() const {
        for (engine::Node* child : scene()->getChildren())
            if (dynamic_cast<zl::AlertDialog2*>(child)) return true;
        return false;
    }

    RecordingKit kit;
};

TEST_F(ShareFlower, TwoQuickCentrePressesRunOneAnimation) {
    ShareButton* button = ShareButton::create();
    scene()->addChild(button);
    EXPECT_EQ(kit.keys, (std::vector<std::string>{"kit-key"}));
    EXPECT_FLOAT_EQ(button->getPetalMenu()->getScale(), ShareButton::kClosedScale);
    button->toggleState();
    // Pressed while the first animation is still running, this must count for nothing. Taken as a
    // second toggle, it would leave the flower closed at kClosedScale instead of open at 1.
    button->toggleState();
    run(0.6f);
    EXPECT_TRUE(button->isOpen());
    EXPECT_FLOAT_EQ(button->getPetalMenu()->getScale(), 1.f);
    EXPECT_TRUE(button->getCenter()->isEnabled());
    button->toggleState();
    run(0.6f);
    EXPECT_FALSE(button->isOpen());
    EXPECT_FLOAT_EQ(button->getPetalMenu()->getScale(), ShareButton::kClosedScale);
}

TEST_F(ShareFlower, PetalsShareOnlyWhileOpenAndTheKitsAnswerEnablesThemAgain) {
    ShareButton* closed = ShareButton::create();
    scene()->addChild(closed);
    closed->shareContent(closed->getPetal(1));
    EXPECT_TRUE(kit.platforms.empty());

    ShareButton* button = openFlower();
    button->shareContent(button->getPetal(1));
    EXPECT_EQ(kit.platforms, (std::vector<int>{10}));
    EXPECT_EQ(kit.configs[10], (std::map<std::string, std::string>{{"api_key", "fb-key"}, {"app_secret", "fb-secret"}}));
    // The content's image is the base URL from SetUp() with the petal's file name put straight
    // after its slash.
    EXPECT_EQ(kit.last.at("image").asString(), "https://img.example/faceboook.png");
    EXPECT_EQ(kit.last.at("type").asInt(), 2);
    EXPECT_FALSE(button->getPetalMenu()->isEnabled());
    EXPECT_EQ(ShareButton::selfPointer, button);

    kit.answer(ShareKit::Cancel, 10);
    EXPECT_FALSE(alertShown());
    EXPECT_TRUE(button->getPetalMenu()->isEnabled());

    button->shareContent(button->getPetal(5));
    kit.answer(ShareKit::Success, 18);
    EXPECT_TRUE(alertShown());
}

// Petal 1 fails with a message but no code and gets no alert, petal 5 has a code as well and shows
// its message, petal 3 fails on platform 30 with an empty error and shows the install text.
TEST_F(ShareFlower, AFailedShareEnablesThePetalsAfterItsAlert) {
    const struct {
        int petal, platform;
        engine::ValueMap error;
        const char* alert;  // null: none, the petals on at once
    } cases[] = {
        {1, 10, {{"error_msg", engine::Value("denied")}}, nullptr},
        {5, 18, {{"error_code", engine::Value(5)}, {"error_msg", engine::Value("No mail account")}}, "No mail account"},
        {3, 30, {}, "Thank you, you're almost there! Just install the Pinterest app"},
    };
    ShareButton* button = openFlower();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        button->shareContent(button->getPetal(c.petal));
        ASSERT_EQ(kit.platforms.back(), c.platform);
        kit.answer(ShareKit::Fail, c.platform, c.error);
        zl::AlertDialog2* alert = nullptr;
        for (engine::Node* child : scene()->getChildren())
            if (auto* found = dynamic_cast<zl::AlertDialog2*>(child)) alert = found;
        EXPECT_EQ(alert != nullptr, c.alert != nullptr);
        // While an alert is up the petals stay off; without one the answer itself has already put
        // them on.
        EXPECT_EQ(button->getPetalMenu()->isEnabled(), c.alert == nullptr);
        if (!alert) continue;
        bool said = false;
        for (engine::Node* node : alert->getBody()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(node))
                said |= label->getString().find(c.alert) != std::string::npos;
        EXPECT_TRUE(said);
        ASSERT_NE(alert->getOKButton(), nullptr);
        // Pressing OK is what puts the petals back on. The alert must also leave the scene, or the
        // next round and the check at the end would find it again.
        alert->getOKButton()->activate();
        frames(2);
        EXPECT_TRUE(button->getPetalMenu()->isEnabled());
    }
    // A state the kit does not define changes nothing.
    button->shareContent(button->getPetal(1));
    kit.answer(7, 10);
    EXPECT_FALSE(alertShown());
    EXPECT_FALSE(button->getPetalMenu()->isEnabled());
}

// Petal 4 never gets as far as the kit: no platform is recorded, and the alert is up without any
// answer.
TEST_F(ShareFlower, InstagramAlwaysEndsInTheInstallAlertWithThePetalsOn) {
    ShareButton* button = openFlower();
    button->shareContent(button->getPetal(4));
    EXPECT_TRUE(kit.platforms.empty());
    EXPECT_TRUE(alertShown());
    EXPECT_TRUE(button->getPetalMenu()->isEnabled());
}

TEST_F(ShareFlower, AnAnswerAfterTheButtonWentReachesNothing) {
    ShareButton* button = openFlower();
    button->shareContent(button->getPetal(2));
    button->removeFromParent();
    frames(2);  // freed
    EXPECT_EQ(ShareButton::selfPointer, nullptr);
    // The kit still holds the handler of the freed button, so the handler must cope with that
    // button being gone. On a live button both answers would raise an alert: success does, and so
    // does a failure on platform 30 with an empty error.
    kit.answer(ShareKit::Success, 11);
    kit.answer(ShareKit::Fail, 30);
    EXPECT_FALSE(alertShown());
}

} // namespace
