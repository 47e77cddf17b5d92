/*
 * Runs the child account chooser against a stored JSON document and a fake account service,
 * checking how it builds, refreshes and tears down its items. The fixture signs in, writes the
 * document under the account's name and makes the service answer the refresh with the same text,
 * so a shown chooser is stable before a test acts on it. Tests then change the document or tap
 * items and read the result from the chooser and from the shared profile state. Since that state
 * and the chooser instance are static, the chooser has to be dismissed before the stage is torn
 * down.
 */
#include "parents/ZeltoAccountController.h"

#include "AccountDialogStage.h"
#include "core/BackKeyController.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "parents/AccountRequest.h"
#include "parents/AchievementsQueue.h"
#include "parents/ScreenFader.h"
#include "parents/ZeltoAccountItem.h"
#include "support/Paths.h"
#include "ui/DialogManager.h"
#include "ui/ParentalLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using support::AccountService;
using zl::ZeltoAccountController;
using zl::ZeltoAccountItem;

// Serves as the sign-in name, as the name of the document file and, when there are no children, as
// the selected profile id.
constexpr const char* kEmail = "anna@example.com";

// Makes one child object: child("u1", 5) has the name "Kid u1", 5 points and colour FF8000. extra
// is pasted in after the colour, so it must start with its own comma. Nothing is escaped, so
// arguments must not contain quotes.
std::string child(const std::string& uuid, int points, const std::string& extra = "",
                  const std::string& colour = "FF8000") {
    return R"({"uuid":")" + uuid + R"(","name":"Kid )" + uuid + R"(","points":)" + std::to_string(points) +
           R"(,"color":")" + colour + "\"" + extra + "}";
}

// Puts a comma before each child but the first; an empty list gives a valid document with an empty
// array.
std::string children(const std::vector<std::string>& kids) {
    std::string out = R"({"children":[)";
    for (std::size_t i = 0; i < kids.size(); ++i) out += (i ? "," : "") + kids[i];
    return out + "]}";
}

// Holds the signed-in account, the chooser under test and counters for two of its callbacks.
class Chooser : public AccountDialogStage {
protected:
    void SetUp() override {
        AccountDialogStage::SetUp();
        signIn(kEmail, "pw");
    }
    // The chooser may already be gone, so the pointer is tested first. Two frames then pass before
    // the base stage is taken down, leaving pending removals time to run.
    void TearDown() override {
        if (chooser) chooser->dismiss();
        frames(2);
        AccountDialogStage::TearDown();
    }
    // Overwrites the stored document. The stream is a temporary that closes at the end of the
    // statement, so the file is complete before the chooser reads it.
    void document(const std::string& text) {
        std::ofstream(writableDir.withSlash() + kEmail + ".dat", std::ios::binary | std::ios::trunc) << text;
    }
    // On screen and laid out, with the refresh from the service answered
    // with the same document.
    ZeltoAccountController* show(const std::string& text) {
        document(text);
        service->answer("/api/child", AccountService::reply(200, text));
        // The first callback counts selections and the third the cases where adding a child is
        // impossible; the second is empty because no test looks at it.
        chooser = ZeltoAccountController::create(
            scene(), [this] { ++selections; }, [] {}, [this] { ++impossible; });
        EXPECT_NE(chooser, nullptr);
        chooser->show();
        EXPECT_TRUE(settle());
        run(3.f);
        return chooser;
    }
    void tapItem(ZeltoAccountItem* item) { tap(item); }

    // A test that dismisses the chooser itself must set this to null, or TearDown would dismiss it
    // a second time.
    ZeltoAccountController* chooser = nullptr;
    int selections = 0;
    int impossible = 0;
};

TEST_F(Chooser, TheSameFingerprintKeepsTheItemsAndAChangedOneRebuildsThem) {
    const std::string two = children({child("u1", 5), child("u2", 7)});
    show(two);
    ASSERT_EQ(chooser->getItems().size(), 2u);
    EXPECT_EQ(chooser->getParent(), scene());
    EXPECT_EQ(chooser->getTag(), ZeltoAccountController::kTag);
    EXPECT_EQ(ZeltoAccountController::getDataHash(), chooser->getHash());
    EXPECT_EQ(zl::Shared::getProfileNumberOfChilds(), 2);
    // Nothing was chosen before, so the first child of the document becomes the selected one.
    EXPECT_EQ(zl::Shared::getSelectedProfileId(), "u1");
    // Kept for its address: an equal pointer after a reload means the item was not rebuilt. After
    // a rebuild it may point to a freed item, so it is compared but never dereferenced.
    const ZeltoAccountItem* first = chooser->getItems().at("u1");

    ZeltoAccountController::reloadIfExistsSomeInstance(false);
    EXPECT_EQ(chooser->getItems().at("u1"), first);

    document(children({child("u1", 5), child("u2", 7), child("u3", 1)}));
    ZeltoAccountController::reloadIfExistsSomeInstance(false);
    ASSERT_EQ(chooser->getItems().size(), 3u);
    EXPECT_NE(chooser->getItems().at("u1"), first);

    // The start-up sync goes to the chooser, which asks the service itself.
    ZeltoAccountController::reloadIfExistsSomeInstanceOnline();
    // The request exists as long as the answer is outstanding and is back to null once it has
    // settled.
    EXPECT_NE(chooser->getChildsRequest(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(chooser->getChildsRequest(), nullptr);

    chooser->dismiss();
    chooser = nullptr;
    EXPECT_EQ(ZeltoAccountController::getInstance(), nullptr);
    EXPECT_EQ(ZeltoAccountController::getDataHash(), "");
}

TEST_F(Chooser, PointsComeFromTheDocumentOnlyWhenNothingWaitsToBeSent) {
    const std::string fifty = children({child("u1", 50)});
    document(fifty);
    service->answer("/api/child", AccountService::reply(200, fifty));
    // One waiting achievement means the server's total may lag behind the local one.
    zl::AchievementsQueue::shared()->add({"u1", "some-achievement"});
    chooser = ZeltoAccountController::create(scene(), {}, {}, {});
    chooser->show();
    // Uploads wait: the build sends them and trusts no points of the document.
    EXPECT_EQ(zl::Shared::getPointsForUUID("u1"), 0);
    // Already empty right after show, before any answer was processed: the entries leave the queue
    // when they are sent.
    EXPECT_EQ(zl::AchievementsQueue::shared()->getSize(), 0u);
    ASSERT_TRUE(settle());
    run(3.f);
    // The refreshed document, with nothing waiting any more, brings them.
    EXPECT_EQ(zl::Shared::getPointsForUUID("u1"), 50);

    // A changed total changes the document, so this reload takes the 60.
    document(children({child("u1", 60)}));
    ZeltoAccountController::reloadIfExistsSomeInstance(false);
    EXPECT_EQ(zl::Shared::getPointsForUUID("u1"), 60);

    // The same document once more: its points were taken already.
    zl::Shared::setPointsForUUID(0, "u1");
    ZeltoAccountController::invalidateData();
    run(0.5f);
    ZeltoAccountController::reloadIfExistsSomeInstance(false);
    EXPECT_EQ(zl::Shared::getPointsForUUID("u1"), 0);
}

TEST_F(Chooser, ASingleChildCannotBePressedAndMoreOpenBehindTheFader) {
    show(children({child("u1", 5)}));
    ZeltoAccountItem* only = chooser->getItems().at("u1");
    EXPECT_FALSE(only->isPressable());
    // A lone child leaves nothing to choose, so the tap must neither open the strip nor report a
    // selection.
    tapItem(only);
    run(1.f);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(chooser->getFader(), nullptr);

    document(children({child("u1", 5), child("u2", 7, "", "3080C0")}));
    ZeltoAccountController::reloadIfExistsSomeInstance(false);
    run(0.5f);
    // Fetched again after the reload, because the added child changes the document and the items
    // are rebuilt.
    ZeltoAccountItem* selected = chooser->getItems().at("u1");
    ZeltoAccountItem* other = chooser->getItems().at("u2");
    EXPECT_TRUE(selected->isPressable());
    EXPECT_LT(other->getScale(), 1.f);  // reduced behind the selected one
    // Tapping the selected child opens the strip and does not choose anything; the fader that
    // appears also takes over the back key at its own priority.
    tapItem(selected);
    EXPECT_FALSE(chooser->isCollapsed());
    ASSERT_NE(chooser->getFader(), nullptr);
    EXPECT_EQ(chooser->getFader()->priority, zl::ScreenFader::kBackPriority);
    run(1.f);
    EXPECT_GT(other->getPositionX(), selected->getPositionX());
    screenshot("login", "chooser-open");

    tapItem(other);
    // The profile id and the collapse take effect with the tap, while the callback count is read
    // after a second of running.
    EXPECT_EQ(zl::Shared::getSelectedProfileId(), "u2");
    EXPECT_TRUE(chooser->isCollapsed());
    EXPECT_EQ(chooser->getFader(), nullptr);
    run(1.f);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(zl::Shared::getSelectedProfileColor(), other->getKid().color);
    screenshot("login", "chooser-closed");
}

TEST_F(Chooser, TheStripSlidesAndATouchOnTheFaderCollapsesIt) {
    show(children({child("u1", 5), child("u2", 7)}));
    const engine::Vec2 home(683.f, 384.f);
    ASSERT_EQ(chooser->getPosition(), home);
    // Jumps without an animation, so the position is checked with no time in between; the sliding
    // variants below need 0.6 s first.
    chooser->moveAccountOutNow();
    EXPECT_EQ(chooser->getPosition(), home - engine::Vec2(ZeltoAccountController::kMoveOut, 0));
    chooser->moveAccountIn();
    run(0.6f);
    EXPECT_EQ(chooser->getPosition(), home);
    chooser->moveAccountOut();
    run(0.6f);
    EXPECT_EQ(chooser->getPosition(), home - engine::Vec2(ZeltoAccountController::kMoveOut, 0));
    chooser->moveAccountIn();
    run(0.6f);

    tapItem(chooser->getItems().at("u1"));
    ASSERT_NE(chooser->getFader(), nullptr);
    run(0.5f);
    view()->touchBegan(0, 900, 400);  // far from every item
    // Lets frames pass between press and release, as with a real touch.
    frames(2);
    view()->touchEnded(0, 900, 400);
    EXPECT_TRUE(chooser->isCollapsed());
    EXPECT_EQ(chooser->getFader(), nullptr);
    // Closing by the fader leaves the selection as it was.
    EXPECT_EQ(zl::Shared::getSelectedProfileId(), "u1");

    // The family's points count up by the last increment.
    zl::Shared::setPointsForUUID(10, "u1");
    // With 10 points and an increment of 3 the label starts at 10 - 3 = 7 and climbs to 10. Asking
    // for the button uses the increment up, so it reads 0 afterwards and a second button would not
    // replay it.
    zl::Shared::lastIncrementedPoints = 3;
    engine::Node* ghost = chooser->getGhostButton(true);
    // The label changes through running actions, which need the node to be in the running scene.
    scene()->addChild(ghost);
    EXPECT_EQ(ZeltoAccountController::ghostIncrement->getString(), "7");
    EXPECT_EQ(zl::Shared::lastIncrementedPoints, 0);
    run(0.5f);
    EXPECT_EQ(ZeltoAccountController::ghostIncrement->getString(), "10");
}

TEST_F(Chooser, AvatarsAreFetchedOnlyForAFileNameAndAnHttpAddress) {
    std::ifstream png(support::assetDir() / "zlSD/accounts/avatars/2.png", std::ios::binary);
    const std::string picture{std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(picture.empty());
    service->answer("/pic.png", AccountService::reply(200, picture));
    // Starts with a comma because it is passed as the extra part of child().
    const auto avatar = [this](const std::string& url) {
        return R"(,"avatar":{"instances":{"280x280":{"url":")" + url + R"("}}})";
    };
    // Just the first child qualifies. The id ".." is no usable file name and would give "...dat",
    // and the third address uses the file scheme in place of http.
    show(children({child("good", 1, avatar(service->url("/pic.png"))), child("..", 2, avatar(service->url("/pic.png"))),
                   child("local", 3, avatar("file:///etc/hostname"))}));
    ASSERT_TRUE(settle());
    std::size_t pictures = 0;
    // Adds the comparison as 0 or 1, which counts the requests for the picture.
    for (const auto& request : service->requests()) pictures += request.path == "/pic.png";
    EXPECT_EQ(pictures, 1u);
    const std::string file = writableDir.withSlash() + "good.dat";
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_FALSE(std::filesystem::exists(writableDir.withSlash() + "...dat"));
    EXPECT_FALSE(std::filesystem::exists(writableDir.withSlash() + "local.dat"));
    // Equal sizes show that the binary data was stored whole and not cut at a zero byte.
    EXPECT_EQ(std::filesystem::file_size(file), picture.size());
}

TEST_F(Chooser, WithoutASignInItOffersTheSignInBehindTheGate) {
    // SetUp has signed in already, so this test has to undo it before the chooser is created.
    zl::AccountRequest::logout();
    chooser = ZeltoAccountController::create(scene(), {}, {}, {});
    chooser->show();
    EXPECT_EQ(chooser->getChildsRequest(), nullptr);
    EXPECT_TRUE(chooser->getItems().empty());
    ASSERT_NE(chooser->getLoginButton(), nullptr);
    chooser->getLoginButton()->activate();
    // The button must not lead straight to the sign-in: the single dialog on the stack is the
    // parental lock.
    ASSERT_EQ(zl::DialogManager::getInstance()->getStack().size(), 1u);
    EXPECT_NE(dynamic_cast<zl::ParentalLock*>(zl::DialogManager::getInstance()->getStack().back()), nullptr);
    // Without a scene to attach to, create returns null, so callers have to check the result.
    EXPECT_EQ(ZeltoAccountController::create(nullptr, {}, {}, {}), nullptr);
}

TEST_F(Chooser, NoChildrenOfferTheGatewayOrSayItIsImpossible) {
    show(children({}));
    // With no child to select, the account's own name stands in as the profile id.
    EXPECT_EQ(zl::Shared::getSelectedProfileId(), kEmail);
    ASSERT_NE(chooser->getAddChildButton(), nullptr);
    chooser->getAddChildButton()->activate();
    // In this setup adding a child cannot be offered, so the press ends in the third callback,
    // exactly once.
    EXPECT_EQ(impossible, 1);
}

} // namespace
