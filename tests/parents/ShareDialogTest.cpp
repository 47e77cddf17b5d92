/*
 * Checks the sharing dialogs and the handler that opens them in turn. The first two tests create
 * dialogs directly and look at layout and answers; the others go through ShareUIHandler, a single
 * instance that remembers one current dialog between calls. The usual path is question, progress
 * note, result, where the next step closes the dialog remembered before it and the result itself
 * is not remembered. Failure results come after a delay, so their test moves the clock on before
 * it looks at the top dialog.
 */
#include "parents/ShareDialog.h"
#include "parents/ShareDialogMobile.h"
#include "parents/ShareDialogTablet.h"
#include "parents/ShareUIHandler.h"

#include "ShareStage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/Label.h"
#include "ui/MenuItemText.h"

#include <gtest/gtest.h>

namespace {

using zl::ShareDialog;
using ZeltoSocial::ShareUIHandler;

class ShareDialogTest : public sharetest::ShareStage {
protected:
    // Gives null both for a null dialog and for one of another kind, so a single ASSERT_NE on
    // mixin(top()) covers "nothing open" and "wrong dialog".
    static ShareDialog* mixin(zl::Abstract_Dialog* dialog) { return dynamic_cast<ShareDialog*>(dialog); }
    // Returns the text of the first zl::Label directly in the body, or an empty string if there is
    // none. The dialog passed in must be a StandardDialog, since its body is read without a check.
    static std::string message(zl::Abstract_Dialog* dialog) {
        auto* share = dynamic_cast<zl::StandardDialog*>(dialog);
        for (engine::Node* child : share->getBody()->getChildren())
            if (auto* label = dynamic_cast<zl::Label*>(child)) return label->getString();
        return {};
    }
};

TEST_F(ShareDialogTest, EachTypeShowsItsGlyphAndFooterOnBothDevices) {
    // Expected looks by type number. A null glyph skips the glyph and colour checks. Only type 3
    // has the agree button, only type 0 the extra completion line and only type 5 a picture.
    const struct Row {
        int type;
        const char* glyph;  // UTF-8, or null
        engine::Color3B colour;
        bool button, completion, picture;
    } rows[] = {
        {0, "\xef\x80\x8c", {100, 167, 11}, false, true, false},  {1, "\xef\x88\xb3", {120, 0, 0}, false, false, false},
        {2, "\xef\x80\x97", {0, 167, 181}, false, false, false},  {3, "\xef\x87\xa0", {0, 167, 181}, true, false, false},
        {4, nullptr, {}, false, false, false},                    {5, nullptr, {}, false, false, true},
    };
    for (bool phone : {true, false}) {
        // Set before create(), which picks the mobile or the tablet class by the device.
        setPhone(phone);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(phone ? "phone" : "tablet") + " type " + std::to_string(row.type));
            zl::StandardDialog* dialog =
                ShareDialog::create(zl::MessageType(row.type), nullptr, zl::tr["SHARE_COMPLETED"]);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dynamic_cast<zl::ShareDialogMobile*>(dialog) != nullptr, phone);
            EXPECT_EQ(dynamic_cast<zl::ShareDialogTablet*>(dialog) != nullptr, !phone);
            EXPECT_EQ(mixin(dialog)->getType(), row.type);
            const engine::Rect visible = director()->getVisibleRect();
            EXPECT_EQ(dialog->getPosition(), engine::Vec2(visible.getMidX(), visible.getMidY()));
            engine::Node* body = dialog->getBody();
            const engine::Size size = body->getContentSize();

            engine::Label* text = labelWith(body, zl::tr["SHARE_COMPLETED"].text);
            ASSERT_NE(text, nullptr);
            // The text hangs from the top edge: in a body 400 high it sits at y 330 on a phone and
            // 340 on a tablet. The glyph below is placed from the middle instead, 10 or 30 above
            // it.
            EXPECT_EQ(text->getPosition(), engine::Vec2(size.width / 2, size.height - (phone ? 70 : 60)));
            EXPECT_EQ(text->getColor(), engine::Color3B(85, 85, 85));
            if (row.glyph) {
                engine::Label* glyph = labelWith(body, row.glyph);
                ASSERT_NE(glyph, nullptr);
                EXPECT_EQ(glyph->getColor(), row.colour);
                EXPECT_EQ(glyph->getPosition(), engine::Vec2(size.width / 2, size.height / 2 + (phone ? 10 : 30)));
            }
            auto* agree = find<zl::Button9png>(dialog);
            EXPECT_EQ(agree != nullptr, row.button);
            if (agree) {
                EXPECT_EQ(agree->getPosition(), engine::Vec2(size.width / 2, phone ? 90 : 80));
                EXPECT_NE(labelWith(agree, zl::tr["I_AGREE"].text), nullptr);
            }
            EXPECT_EQ(labelWith(body, zl::tr["UPDATER_COMPLETED"].text) != nullptr, row.completion);
            bool picture = false;
            for (engine::Node* child : body->getChildren())
                picture |= dynamic_cast<engine::Sprite*>(child) && !dynamic_cast<engine::Label*>(child);
            EXPECT_EQ(picture, row.picture);
            mixin(dialog)->setProgress(0.5f);  // no bar: nothing happens
        }
    }
}

TEST_F(ShareDialogTest, TheAgreeButtonAnswersTrueAndTheCloseButtonNothing) {
    std::vector<bool> answers;
    zl::StandardDialog* dialog =
        ShareDialog::create(ShareDialog::kConfirm, [&](bool ok) { answers.push_back(ok); }, zl::tr["SHARE_CONTENT"]);
    ASSERT_NE(dialog, nullptr);
    dialog->open();
    frames(2);
    pressAgree(dialog);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Closing must add no entry, neither a false nor a second true; the callback hears of
    // agreement only.
    tap(dialog->getCloseButton());
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ShareDialogTest, HandlerRemembersOnlyTheQuestionAndTheProgressNote) {
    ShareUIHandler* handler = ShareUIHandler::getInstance();
    handler->showWillShareDialog([](bool) {});
    zl::StandardDialog* question = handler->getCurrentDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(mixin(question)->getType(), ShareDialog::kConfirm);
    EXPECT_EQ(message(question), zl::tr["SHARE_CONTENT"].text);
    EXPECT_TRUE(isOpen(question));

    handler->showStartedSharingDialog();  // closes the question
    frames();
    EXPECT_FALSE(isOpen(question));
    zl::StandardDialog* progress = handler->getCurrentDialog();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(mixin(progress)->getType(), ShareDialog::kInProgress);
    EXPECT_EQ(message(progress), zl::tr["SHARING_IN_PROGRESS"].text);
    handler->updateProgress(0.5f);

    handler->showSharingFinishedDialog(true);
    // Checked without running a frame first: the progress note has to be closed by the time the
    // call returns.
    EXPECT_FALSE(isOpen(progress));
    // The result dialog is on top by now, yet the handler doesn't hold it, so a later step won't
    // close it through the handler.
    EXPECT_EQ(handler->getCurrentDialog(), nullptr);
    ASSERT_NE(mixin(top()), nullptr);
    EXPECT_EQ(mixin(top())->getType(), ShareDialog::kCompleted);
    EXPECT_FALSE(mixin(top())->getCallback());
    EXPECT_EQ(message(top()), zl::tr["SHARE_COMPLETED"].text);
    const auto events = support::journalOf("DiduduzeriDuriru.tagEvent");
    // One event in all up to here, so the question and the progress note log none and the
    // successful finish logs exactly one.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("Video Sharing successful"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("How"), std::string::npos) << events[0];

    // A question replaced by a later one stays open; closing it by its own
    // close button forgets it and not the later one.
    handler->showWillShareDialog([](bool) {});
    question = handler->getCurrentDialog();
    handler->showWillShareDialog([](bool) {});
    zl::StandardDialog* later = handler->getCurrentDialog();
    EXPECT_NE(later, question);
    EXPECT_TRUE(isOpen(question));
    frames(2);
    tap(later->getCloseButton());
    EXPECT_EQ(handler->getCurrentDialog(), nullptr);
    handler->showWillShareDialog([](bool) {});
    later = handler->getCurrentDialog();
    // The older question closes while a newer one is remembered. A closing dialog may clear the
    // handler's memory only if it is the remembered one, or the newer question would be lost.
    question->close();
    EXPECT_EQ(handler->getCurrentDialog(), later);
}

TEST_F(ShareDialogTest, FailuresShowTheirDialogHalfASecondLater) {
    // Each row is a way to fail and the key of the text it must show; the lambdas capture nothing,
    // so they fit plain function pointers.
    const struct {
        const char* what;
        void (*show)(ShareUIHandler*);
        const char* key;
    } cases[] = {
        {"share failed", [](ShareUIHandler* h) { h->showSharingFinishedDialog(false); }, "SOMETHING_WENT_WRONG"},
        {"video not saved", [](ShareUIHandler* h) { h->showVideoDownloadedToDeviceFinishedDialog(false); },
         "NO_ACCESS_PHOTOS"},
        {"no Facebook account", [](ShareUIHandler* h) { h->showShareNoFBAccountOnDevice(); }, "NO_FB_ACCOUNT"},
    };
    ShareUIHandler* handler = ShareUIHandler::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        handler->showStartedSharingDialog();
        zl::StandardDialog* progress = handler->getCurrentDialog();
        c.show(handler);
        // The progress note goes at once, but nothing takes its place yet. At 0.4 s the stage is
        // still empty, at 0.6 s the failure dialog is there, which puts the delay between the two.
        EXPECT_FALSE(isOpen(progress));
        EXPECT_EQ(top(), nullptr);
        run(0.4f);
        EXPECT_EQ(top(), nullptr);
        run(0.2f);
        ASSERT_NE(mixin(top()), nullptr);
        EXPECT_EQ(mixin(top())->getType(), ShareDialog::kFailed);
        EXPECT_EQ(message(top()), zl::tr[c.key].text);
        EXPECT_EQ(handler->getCurrentDialog(), nullptr);
        // Clears the failure dialog, since the next round expects no dialog on top right after its
        // own failure.
        zl::DialogManager::getInstance()->closeAllDialogs();
    }
    // Success has no delay: the dialog is on top as soon as the call returns. The journal is still
    // empty after this and the three failures, so none of them logs an event.
    handler->showVideoDownloadedToDeviceFinishedDialog(true);
    ASSERT_NE(mixin(top()), nullptr);
    EXPECT_EQ(message(top()), zl::tr["VIDEO_DOWNLOADED"].text);
    EXPECT_TRUE(support::journalOf("DiduduzeriDuriru.tagEvent").empty());
}

TEST_F(ShareDialogTest, ARememberedDialogGoneWithoutItsCallbackIsForgotten) {
    ShareUIHandler* handler = ShareUIHandler::getInstance();
    handler->showStartedSharingDialog();
    ASSERT_NE(handler->getCurrentDialog(), nullptr);
    zl::DialogManager::getInstance()->closeAllDialogs();  // runs no close callback
    frames(2);                                            // the dialog is freed
    EXPECT_EQ(handler->getCurrentDialog(), nullptr);
    // With nothing remembered, closing and updating must be harmless, and finishing must still
    // open its result dialog.
    handler->closeDialog();
    handler->updateProgress(1.f);
    handler->showSharingFinishedDialog(true);
    EXPECT_NE(mixin(top()), nullptr);
}

// Takes the question and the completed note on both devices, with half a second run before each
// picture. The completed note follows the question directly here, with no progress note between
// them.
TEST_F(ShareDialogTest, Screenshots) {
    for (bool phone : {true, false}) {
        setPhone(phone);
        ShareUIHandler::getInstance()->showWillShareDialog([](bool) {});
        run(0.5f);
        screenshot(std::string("confirm-") + (phone ? "phone" : "tablet"));
        ShareUIHandler::getInstance()->showSharingFinishedDialog(true);
        run(0.5f);
        screenshot(std::string("completed-") + (phone ? "phone" : "tablet"));
        // The completed note isn't remembered by the handler, so it is closed through the manager;
        // otherwise it would still be open when the tablet round starts.
        zl::DialogManager::getInstance()->closeAllDialogs();
        frames(2);
    }
}

} // namespace
