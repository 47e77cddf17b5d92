#include "ui/AlertDialog2.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/Scale9Sprite.h"
#include "support/DialogStage.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/Label.h"
#include "ui/DialogManager.h"
#include "ui/ParentalLock.h"

namespace {

using zl::AlertDialog2;

const engine::Color3B kTeal(0, 167, 181);
const engine::Color3B kGrey(153, 153, 153);

class AlertDialog2Test : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        dpi_ = engine::Device::getDPI();
    }
    void TearDown() override {
        engine::Device::setDPI(dpi_);
        zl::Shared::rtlActive = false;
        DialogStageTest::TearDown();
    }
    AlertDialog2* alert() {
        return AlertDialog2::create(nullptr, [this](bool answer) { answers.push_back(answer); },
                                    zl::Translator::Result("TEXT"), zl::Translator::Result("TITLE"));
    }
    static bool isOpen(zl::Abstract_Dialog* dialog) {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return std::find(stack.begin(), stack.end(), dialog) != stack.end();
    }
    static zl::Abstract_Dialog* top() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return stack.empty() ? nullptr : stack.back();
    }

    std::vector<bool> answers;

private:
    int dpi_ = 0;
};

TEST_F(AlertDialog2Test, YesAndNoMoveApartFromTheCentre) {
    struct Case {
        bool phone;
        bool rtl;
        float d;
    };
    for (const Case c : {Case{true, false, 80}, Case{false, false, 50}, Case{true, true, 80}}) {
        SCOPED_TRACE(testing::Message() << c.phone << c.rtl);
        engine::Device::setDPI(c.phone ? 320 : 100);
        zl::Shared::rtlActive = c.rtl;
        AlertDialog2* dialog = alert();
        const float centre = dialog->getBody()->getContentSize().width / 2;
        dialog->showPositiveButton(kTeal)->showNegativeButton(kGrey)->show(false);
        const float yesEdge = c.rtl ? 0.f : 1.f;
        EXPECT_EQ(dialog->getYesButton()->getAnchorPoint(), engine::Vec2(yesEdge, 0));
        EXPECT_EQ(dialog->getNoButton()->getAnchorPoint(), engine::Vec2(1 - yesEdge, 0));
        EXPECT_FLOAT_EQ(dialog->getYesButton()->getPositionX(), c.rtl ? centre + c.d : centre - c.d);
        EXPECT_FLOAT_EQ(dialog->getNoButton()->getPositionX(), c.rtl ? centre - c.d : centre + c.d);
        EXPECT_FALSE(dialog->getOKButton()->isVisible());
        dialog->close();
    }
    AlertDialog2* ok = alert()->showOKButton(kTeal);
    ok->show(false);
    EXPECT_EQ(ok->getOKButton()->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(ok->getOKButton()->getPositionX(), ok->getBody()->getContentSize().width / 2);
    EXPECT_EQ(ok->getTag(), 34);
}

TEST_F(AlertDialog2Test, AnswersAndClosing) {
    AlertDialog2* kept = alert()->showPositiveButton(kTeal)->showNegativeButton(kGrey);
    kept->keepOpen = true;
    kept->show(false);
    kept->getYesButton()->activate();
    support::pressBack();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(isOpen(kept));
    kept->close();

    answers.clear();
    AlertDialog2* plain = alert()->showPositiveButton(kTeal)->showNegativeButton(kGrey);
    plain->retain();
    plain->show(false);
    support::pressBack();
    EXPECT_FALSE(isOpen(plain));
    EXPECT_TRUE(plain->isClosed());
    plain->getYesButton()->activate();  // late clicks on a closed alert
    plain->getNoButton()->activate();
    EXPECT_EQ(answers, std::vector<bool>{false});
    plain->release();

    answers.clear();
    AlertDialog2* onlyOnStage = alert()->showPositiveButton(kTeal);
    onlyOnStage->show(false);
    frames();  // the scene holds the last reference while yes closes it
    onlyOnStage->getYesButton()->activate();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(top(), nullptr);
    frames();
}

// An alert on a dialog of its own size, built the way a subclass builds it.
class WideAlert : public AlertDialog2 {
public:
    static WideAlert* create(Callback callback) {
        return engine::createAutoreleasedWith<WideAlert>([&](WideAlert* alert) {
            return alert->StandardDialog::init(engine::Size(550, 400), zl::DialogSystem::Close) &&
                   alert->initContent(callback, zl::Translator::Result("TEXT"), zl::Translator::Result("TITLE"));
        });
    }
    using AlertDialog2::getTextLabel;
};

TEST_F(AlertDialog2Test, ASubclassOfAnotherSizeBuildsTheSameContent) {
    WideAlert* alert = WideAlert::create([this](bool answer) { answers.push_back(answer); });
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getContentSize(), engine::Size(550, 400));
    ASSERT_NE(alert->getTextLabel(), nullptr);
    EXPECT_EQ(alert->getTextLabel()->getString(), "TEXT");
    EXPECT_EQ(alert->getTextLabel()->getParent(), alert->getBody());
    alert->showPositiveButton(kTeal)->showNegativeButton(kGrey)->show(false);
    EXPECT_TRUE(isOpen(alert));
    alert->getYesButton()->activate();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(isOpen(alert));
}

TEST_F(AlertDialog2Test, RemoteKeys) {
    AlertDialog2* dialog = alert()->showPositiveButton(kTeal)->showNegativeButton(kGrey);
    dialog->show(false);
    support::pressKey(163);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(isOpen(dialog));
    support::pressKey(160);
    EXPECT_EQ(dialog->getNoButton()->getNormalImage()->getColor(), kTeal);
    EXPECT_EQ(dialog->getYesButton()->getNormalImage()->getColor(), kGrey);
    support::pressKey(163);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(isOpen(dialog));
}

TEST_F(AlertDialog2Test, BehindTheGate) {
    bool destroyed = false;
    // A child goes when its alert goes.
    struct Probe : engine::Node {
        ~Probe() override { *flag = true; }
        bool* flag = nullptr;
    };
    AlertDialog2* failed = alert()->showOKButton(kTeal);
    auto* probe = engine::createAutoreleased<Probe>();
    probe->flag = &destroyed;
    failed->addChild(probe);
    failed->show(true);
    auto* gate = dynamic_cast<zl::ParentalLock*>(top());
    ASSERT_NE(gate, nullptr);
    frames();  // the pool lets go of the alert; its gate wait keeps it
    EXPECT_FALSE(destroyed);
    support::pressBack();  // the gate fails
    frames(2);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(top(), nullptr);

    AlertDialog2* passed = alert()->showOKButton(kTeal);
    passed->show(true);
    auto* second = dynamic_cast<zl::ParentalLock*>(top());
    ASSERT_NE(second, nullptr);
    second->beginCallback(1);
    run(1.2f);
    EXPECT_EQ(top(), passed);
    EXPECT_EQ(zl::DialogManager::getInstance()->getStack().size(), 1u);
    EXPECT_TRUE(answers.empty());
}

TEST_F(AlertDialog2Test, NoSoundWarning) {
    zl::NoSoundWarningDialog* dialog = zl::NoSoundWarningDialog::create();
    ASSERT_NE(dialog, nullptr);
    dialog->open();
    support::pressBack();
    EXPECT_EQ(top(), nullptr);
}

} // namespace
