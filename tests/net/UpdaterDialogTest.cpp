/*
 * Builds updater dialogs and progress bars on a test stage and checks them from outside, by
 * walking the node tree for labels and sprites and by reading back the pixels of the bar's render
 * texture. The DPI selects the phone or the other dialog class, and zl::Shared::rtlActive selects
 * the mirrored layout. Both are process-wide, so they must be set before a dialog is created, and
 * the fixture puts them back after each test. Pixels mean something only after a frame has run
 * with the bar in the scene.
 */
#include "net/UpdaterDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "net/UpdaterProgressBar.h"
#include "support/DialogStage.h"
#include "support/GLContext.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"
#include "ui/Label.h"

namespace {

using zl::MessageType;
using zl::UpdaterDialog;
using zl::UpdaterProgressBar;

// Saves the DPI once the base stage is up, and undoes the DPI and text direction before the base
// stage is taken down.
class UpdaterDialogTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        dpi_ = engine::Device::getDPI();
    }
    void TearDown() override {
        zl::Shared::rtlActive = false;
        engine::Device::setDPI(dpi_);
        DialogStageTest::TearDown();
    }
    // 320 is enough for create() to return an UpdaterDialogMobile, and 100 is not; the first test
    // checks both outcomes.
    static void setPhone(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }

    // Every label under `node`, depth first.
    static void labels(engine::Node* node, std::vector<engine::Label*>& out) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label);
            labels(child, out);
        }
    }
    // Takes the first exact match in depth-first order, or null. A label that merely contains the
    // text does not count.
    static engine::Label* labelWith(engine::Node* node, const std::string& text) {
        std::vector<engine::Label*> all;
        labels(node, all);
        for (engine::Label* label : all)
            if (label->getString() == text) return label;
        return nullptr;
    }
    // Looks at direct children only, unlike labels(). The second cast keeps a label that is also a
    // Sprite from passing for a picture.
    static bool hasSprite(engine::Node* node) {
        for (engine::Node* child : node->getChildren())
            if (dynamic_cast<engine::Sprite*>(child) && !dynamic_cast<engine::Label*>(child)) return true;
        return false;
    }

    // The bar's own picture after one frame on the stage.
    support::Pixels barPixels(UpdaterProgressBar* bar) {
        // The frame has to run first, since it is what draws the current progress into the
        // texture.
        frames(1);
        engine::RenderTexture* target = bar->getRenderTexture();
        return support::readTexture(target->getTexture()->getName(), target->getPixelsWide(), target->getPixelsHigh());
    }
    // Samples the alpha of one pixel in row 29. An alpha from 1 to 200 is neither filled nor
    // empty, so a half-covered pixel fails whichever of the two a test expects.
    static bool filled(const support::Pixels& p, int x) { return p.at(x, 29)[3] > 200; }
    static bool empty(const support::Pixels& p, int x) { return p.at(x, 29)[3] == 0; }

private:
    int dpi_ = 0;
};

TEST_F(UpdaterDialogTest, EachTypeShowsItsTitleGlyphAndFooterOnBothDevices) {
    // The footer words are the test's own vocabulary: "button", "bar", "line" and "picture" each
    // switch on one check below. As the checks compare for equality, a row also proves that the
    // other footers are absent, and an empty word proves that there is none of them.
    struct Row {
        MessageType type;
        const char* glyph;  // UTF-8, or null
        const char* footer;
    };
    const Row rows[] = {{zl::UPDATE_FINISHED, "\xef\x80\x8c", "line"},  {zl::ASK_DOWNLOAD, "\xef\x80\x99", "button"},
                        {zl::DOWNLOADING, "\xef\x80\x99", "bar"},       {zl::SERVER_FAILURE, "\xef\x88\xb3", ""},
                        {zl::IN_PREPARATION, "\xef\x80\x97", ""},       {zl::NO_CONNECTION, nullptr, "picture"},
                        {zl::WORKING, "\xef\x86\x85", ""}};
    for (bool phone : {true, false}) {
        setPhone(phone);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "phone " << phone << " type " << row.type);
            zl::StandardDialog* dialog = UpdaterDialog::create(row.type, {}, zl::Translator::Result("MESSAGE"), false);
            ASSERT_NE(dialog, nullptr);
            auto* updater = dynamic_cast<UpdaterDialog*>(dialog);
            ASSERT_NE(updater, nullptr);
            EXPECT_EQ(phone, dynamic_cast<zl::UpdaterDialogMobile*>(dialog) != nullptr);
            std::vector<engine::Label*> header;
            labels(dialog->getHeader(), header);
            EXPECT_EQ(header.size(), row.type == zl::WORKING ? 0u : 1u);

            engine::Label* glyph = row.glyph ? labelWith(dialog->getBody(), row.glyph) : nullptr;
            if (row.glyph) {
                ASSERT_NE(glyph, nullptr);
                EXPECT_EQ(glyph->getFontFile(), "zlfonts/fontawesome-webfont.ttf");
                // Only the WORKING glyph may have an action running; the glyphs of the other types
                // stand still.
                EXPECT_EQ(glyph->getNumberOfRunningActions() > 0, row.type == zl::WORKING);
            }
            const std::string footer = row.footer;
            const auto& focusables = updater->getFocusables();
            // The download button adds one entry and must come first. Without it a single entry
            // remains, and that one is not a Button9png.
            EXPECT_EQ(focusables.size(), footer == "button" ? 2u : 1u);
            EXPECT_EQ(footer == "button", dynamic_cast<zl::Button9png*>(focusables.front()) != nullptr);
            EXPECT_EQ(footer == "bar", updater->getProgressBar() != nullptr);
            EXPECT_EQ(footer == "line", labelWith(dialog->getBody(), zl::tr["UPDATER_COMPLETED"]) != nullptr);
            EXPECT_EQ(footer == "picture", hasSprite(dialog->getBody()));
            // Opened and closed, as the driver does: closing cleans up the turning glyph.
            dialog->open();
            zl::DialogManager::getInstance()->closeAllDialogs();
        }
    }
}

// Three ways out of the dialog: 0 presses the button, 1 uses the close button, 2 presses back.
// Only the first may reach the callback.
TEST_F(UpdaterDialogTest, OnlyTheDownloadButtonAnswersAndAlwaysWithYes) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // A list instead of a flag, so that a callback run twice is noticed as well. The lambda
        // holds it by reference, so it has to outlive the dialog, which is closed at the end of
        // the round.
        std::vector<bool> answers;
        zl::StandardDialog* dialog = UpdaterDialog::create(
            zl::ASK_DOWNLOAD, [&answers](bool ok) { answers.push_back(ok); }, zl::Translator::Result("Q"), false);
        ASSERT_NE(dialog, nullptr);
        dialog->open();
        auto* updater = dynamic_cast<UpdaterDialog*>(dialog);
        if (way == 0) dynamic_cast<zl::Button9png*>(updater->getFocusables().front())->activate();
        if (way == 1) dialog->onCloseButton();
        if (way == 2) support::pressBack();
        EXPECT_EQ(answers, way == 0 ? std::vector<bool>{true} : std::vector<bool>{});
        zl::DialogManager::getInstance()->closeAllDialogs();
    }
}

TEST_F(UpdaterDialogTest, AMirroredBarInARightToLeftLanguage) {
    zl::Shared::rtlActive = true;
    zl::StandardDialog* dialog = UpdaterDialog::create(zl::DOWNLOADING, {}, zl::Translator::Result("M"), false);
    ASSERT_NE(dialog, nullptr);
    dialog->open();
    UpdaterProgressBar* bar = dynamic_cast<UpdaterDialog*>(dialog)->getProgressBar();
    ASSERT_NE(bar, nullptr);
    const support::Pixels p = barPixels(bar);
    // At progress 0 only the fixed cap is drawn. Mirrored, it covers x = 1115 and leaves x = 14
    // empty, the reverse of the left-to-right bar in the next test.
    EXPECT_TRUE(filled(p, 1115)) << "the fixed end is on the right";
    EXPECT_TRUE(empty(p, 14));
    // The mirrored label puts the word before the number, where the left-to-right one has "0% " in
    // front.
    EXPECT_EQ(bar->getLabel()->getString(), std::string(zl::tr["UPDATER_COMPLETED_PROGRESS"]) + " 0%");
}

TEST_F(UpdaterDialogTest, TheBarFillsFromItsFixedCapAndItsLabelCountsWholePercents) {
    UpdaterProgressBar* bar = UpdaterProgressBar::create(false);
    ASSERT_NE(bar, nullptr);
    bar->setPosition(engine::Vec2(683, 384));
    scene()->addChild(bar);
    const std::string word = zl::tr["UPDATER_COMPLETED_PROGRESS"];
    struct Case {
        float progress;
        const char* label;
        bool middle;  // the bar's middle is covered
        bool end;     // and its far end
    };
    // 0.999 must give 99%, so the percentage is cut off and not rounded, although the far sample
    // point is covered by then. 1.7 is held to 1, and -0.2 and NaN to 0. One bar takes the values
    // in turn, so the step from 1.7 to -0.2 also proves that a falling value empties pixels drawn
    // earlier.
    for (const Case c : {Case{0.f, "0% ", false, false}, Case{0.999f, "99% ", true, true}, Case{1.f, "100% ", true, true},
                         Case{1.7f, "100% ", true, true}, Case{-0.2f, "0% ", false, false},
                         Case{std::numeric_limits<float>::quiet_NaN(), "0% ", false, false}}) {
        SCOPED_TRACE(c.progress);
        bar->setProgress(c.progress);
        EXPECT_EQ(bar->getLabel()->getString(), c.label + word);
        const support::Pixels p = barPixels(bar);
        EXPECT_TRUE(filled(p, 14)) << "the fixed cap";
        // Both checks are needed for the middle: a faint pixel would satisfy "not filled" and
        // still be wrong for a bar that should be empty there.
        EXPECT_EQ(filled(p, 565), c.middle);
        EXPECT_EQ(empty(p, 565), !c.middle);
        EXPECT_EQ(filled(p, 1115), c.end);
        // These also rule out a stored NaN, because any comparison with NaN is false.
        EXPECT_GE(bar->getProgress(), 0.f);
        EXPECT_LE(bar->getProgress(), 1.f);
    }
    // Full: no per-frame update any more.
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(bar));
    EXPECT_TRUE(support::cacheMatchesGL());
    EXPECT_TRUE(support::noGLError());

    // _shader is a static member, so the second bar finds the value the first one left. It must
    // still name a live GL program, and the new bar, with no progress set, must draw its cap and
    // nothing in the middle.
    UpdaterProgressBar* second = UpdaterProgressBar::create(false);
    ASSERT_NE(second, nullptr);
    EXPECT_GT(UpdaterProgressBar::_shader, 0);
    EXPECT_TRUE(glIsProgram(static_cast<GLuint>(UpdaterProgressBar::_shader)));
    scene()->addChild(second);
    const support::Pixels p = barPixels(second);
    EXPECT_TRUE(filled(p, 14));
    EXPECT_TRUE(empty(p, 565));
}

} // namespace
