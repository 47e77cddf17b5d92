// The game's helpers nothing in this game reaches: the tap heat map, the
// toast, the lockable menu item, the navigation values and the tappable
// animation sprite.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/Heatmap.h"
#include "game/MApplication.h"
#include "game/MyAdvAnimatedSprite.h"
#include "game/RefMenuItemSprite.h"
#include "game/Toast.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "TestAnimations.h"

namespace {

class DormantHelpersTest : public gametest::OwnFilesStage {
protected:
    // Regions live in a table shared by all Heatmap objects, so it is emptied before and after a
    // test; otherwise one test's regions would be counted in the next. The journal is cleared
    // last, which keeps calls made during set-up out of events().
    void SetUp() override {
        OwnFilesStage::SetUp();
        ASSERT_NE(support::glContext(), nullptr);
        Heatmap::reset();
        support::clearJournal();
    }
    void TearDown() override {
        Heatmap::reset();
        OwnFilesStage::TearDown();
    }
    static std::vector<std::string> events() { return support::journalOf("DiduduzeriDuriru.tagEvent"); }
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before a following Heatmap::create reads it.
    void writeHeatmap(const std::string& text) const { std::ofstream(file(Heatmap::kFileName)) << text; }
    // A node of the given box, anchored at its lower-left corner, on the scene.
    engine::Node* box(float x, float y, float w, float h) const {
        auto* node = engine::Node::create();
        // With the anchor at the corner, the position is the box's lower-left corner, the same
        // corner a region's x and y are measured from.
        node->setAnchorPoint({0, 0});
        node->setPosition(x, y);
        node->setContentSize({w, h});
        scene()->addChild(node);
        return node;
    }
};

TEST_F(DormantHelpersTest, HeatmapReportsEveryRegionHoldingTheTapAndKeepsOneOfTwoEqualNames) {
    // The visible centre of the 1366 x 768 stage is (683, 384).
    writeHeatmap(R"(<?xml version="1.0"?><plist version="1.0"><dict><key>scenes</key><dict>
        <key>Menu</key><dict>
          <key>a</key><dict><key>name</key><string>play</string><key>eventName</key><string>Play Touched</string>
            <key>x</key><integer>-100</integer><key>y</key><integer>-100</integer>
            <key>width</key><integer>200</integer><key>height</key><integer>200</integer></dict>
          <key>b</key><dict><key>name</key><string>logo</string>
            <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
            <key>width</key><integer>300</integer><key>height</key><integer>100</integer></dict>
        </dict></dict></dict></plist>)");
    // Region offsets count from the centre, so "play" covers 583 to 783 by 284 to 484 and "logo"
    // covers 683 to 983 by 384 to 484.
    Heatmap* heatmap = Heatmap::create("Menu", 7);
    ASSERT_NE(heatmap, nullptr);
    ASSERT_EQ(Heatmap::regions()["Menu"].size(), 2u);
    scene()->addChild(heatmap);

    // The tap is (17, 16) from the centre. "logo" has no eventName, so its report is put together
    // from the scene and region names, while "play" sends its own text.
    tap(700.f, 400.f);  // inside both (a dictionary's regions come in no set order)
    frames();
    std::vector<std::string> both = events();
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (std::vector<std::string>{"DiduduzeriDuriru.tagEvent(In scene:Menu on logo click)",
                                              "DiduduzeriDuriru.tagEvent(Play Touched)"}));
    support::clearJournal();
    // This is (-673, -374) from the centre, left of and below both regions.
    tap(10.f, 10.f);  // in neither
    frames();
    EXPECT_TRUE(events().empty());

    // A node's box, added twice in a row under one name, is one region.
    engine::Node* node = box(100.f, 50.f, 40.f, 30.f);
    // The size goes from the two listed regions to three, not four: the second call finds "egg"
    // already there.
    heatmap->addToHeatmap(node, "egg", "Egg Touched");
    heatmap->addToHeatmap(node, "egg", "Egg Touched");
    ASSERT_EQ(Heatmap::regions()["Menu"].size(), 3u);
    // A new region goes to the end of the list, so back() is the egg. The reference points into
    // that list, so nothing may be added while it is in use.
    const HeatObject& egg = Heatmap::regions()["Menu"].back();
    EXPECT_EQ(egg.x, 100 - 683);
    EXPECT_EQ(egg.y, 50 - 384);
    EXPECT_EQ(egg.width, 40);
    // Calling log directly needs no touch and no frame. The point lies in the node's box, 100 to
    // 140 by 50 to 80, and misses the two listed regions, so one event is expected.
    heatmap->log({110.f, 60.f});
    EXPECT_EQ(events(), std::vector<std::string>{"DiduduzeriDuriru.tagEvent(Egg Touched)"});

    // Without a scene name nothing is added.
    Heatmap* nameless = Heatmap::create("", 0);
    nameless->addToHeatmap(node, "egg2", "");
    // The check uses count because the [] operator would itself create the entry it looks for.
    EXPECT_EQ(Heatmap::regions().count(""), 0u);
}

TEST_F(DormantHelpersTest, HeatmapTakesWhatItCanFromAMalformedList) {
    // The texts fail at different depths: no list at all, a string in place of the scenes, and
    // then scenes whose contents have the wrong types. Creation must succeed for all three.
    for (const std::string& text :
         {std::string("not a property list"), std::string("<plist><dict><key>scenes</key><string>x</string></dict></plist>"),
          std::string("<plist><dict><key>scenes</key><dict><key>S</key><array/><key>T</key><dict>"
                      "<key>r</key><dict><key>name</key><integer>3</integer><key>x</key><string>ten</string></dict>"
                      "<key>q</key><string>odd</string></dict></dict></dict></plist>")}) {
        // Without the reset, regions read from the previous text could stand in for those of this
        // one.
        Heatmap::reset();
        writeHeatmap(text);
        ASSERT_NE(Heatmap::create("T", 0), nullptr) << text;
        const auto& table = Heatmap::regions();
        EXPECT_EQ(table.count("S"), 0u) << text;
        // Only the third text describes a scene T. Its "q" entry is a string, not a dictionary,
        // and is passed over, which leaves one region; the size is asserted before the element is
        // read.
        if (table.count("T")) {
            ASSERT_EQ(table.at("T").size(), 1u);
            EXPECT_EQ(table.at("T")[0].name, "");  // a number where a name belongs reads as empty
            EXPECT_EQ(table.at("T")[0].x, 0);
        }
    }
}

TEST_F(DormantHelpersTest, AToastShownTwiceKeepsOneListenerAndTakesTheTouches) {
    // A picture that cannot be loaded gives no toast at all, so callers have to check for null.
    EXPECT_EQ(Toast::create("no-such-picture.png"), nullptr);
    Toast* toast = Toast::create("egg.png");
    ASSERT_NE(toast, nullptr);
    scene()->addChild(toast);
    ASSERT_TRUE(toast->isListening());
    toast->setVisible(true);  // already shown: no second listener
    toast->setVisible(true);
    EXPECT_TRUE(toast->isListening());
    // The touch is claimed without looking at the touch or the event, which is why null will do
    // for both here.
    EXPECT_TRUE(toast->onTouchBegan(nullptr, nullptr));
    toast->setVisible(false);
    EXPECT_FALSE(toast->isListening());
    toast->setVisible(true);
    EXPECT_TRUE(toast->isListening());
    // The toast was last set visible, so here it is leaving its parent, not being hidden, that
    // ends the listening.
    toast->removeFromParent();
    EXPECT_FALSE(toast->isListening());
}

// Records who called back, in order. The pointers are kept for comparison and hold no reference.
// It derives from engine::Ref so that it can serve as a callback target and its method can be cast
// to the Selector types.
struct Receiver : engine::Ref {
    void tapped(engine::Ref* sender) { senders.push_back(sender); }
    std::vector<engine::Ref*> senders;
};

TEST_F(DormantHelpersTest, ALockedItemLooksFadedShowsNoPressedPictureButStillCallsBack) {
    Receiver receiver;
    // No state is passed, so the item starts locked.
    auto* item = RefMenuItemSprite::create("egg.png", "egg.png", &receiver,
                                           static_cast<RefMenuItemSprite::Selector>(&Receiver::tapped));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getState(), RefMenuItemSprite::kLocked);
    EXPECT_FALSE(item->isAllowed());
    EXPECT_EQ(item->getNormalImage()->getOpacity(), 25);
    // Selecting a locked item sets the flag but leaves the pictures alone: the normal one stays up
    // and the pressed one hidden.
    item->selected();
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    item->unselected();
    // Locking affects the look only; the callback runs and receives the item itself as the sender.
    item->activate();
    EXPECT_EQ(receiver.senders, std::vector<engine::Ref*>{item});

    // Changing the state takes effect on the existing pictures: opacity goes from 25 to 255, and
    // the next selection shows the pressed picture.
    item->changeState(RefMenuItemSprite::kAllowed);
    EXPECT_TRUE(item->isAllowed());
    EXPECT_EQ(item->getNormalImage()->getOpacity(), 255);
    item->selected();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    item->setUrl("https://example.invalid/game");
    EXPECT_EQ(item->getUrl(), "https://example.invalid/game");

    // An empty name for the pressed picture means there is none, and creation still succeeds. The
    // last argument sets the starting state.
    auto* plain = RefMenuItemSprite::create("egg.png", "", nullptr, nullptr, RefMenuItemSprite::kAllowed);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getSelectedImage(), nullptr);
    plain->activate();  // no callback: nothing to run
}

TEST_F(DormantHelpersTest, NavigationValuesAreNeverNegativeAndTagsListInOrder) {
    EXPECT_EQ(MApplication::shared(), MApplication::shared());
    MApplication::setCurrScene(-3);
    EXPECT_EQ(MApplication::getCurrScene(), 0);
    // Storing 2 first shows that the 0 read later comes from the negative value being raised to 0,
    // not from a page that was never set.
    MApplication::setCurrPage(2);
    EXPECT_EQ(MApplication::getCurrPage(), 2);
    MApplication::setCurrPage(-1);
    EXPECT_EQ(MApplication::getCurrPage(), 0);
    // The tags are shared state, so the list is emptied before its exact text is compared. A comma
    // follows each tag, the last one included.
    MApplication::clearTags();
    MApplication::appendTag(4);
    MApplication::appendTag(12);
    EXPECT_EQ(MApplication::getTags(), "4,12,");
    MApplication::clearTags();
    EXPECT_EQ(MApplication::getTags(), "");
    EXPECT_EQ(MApplication::getCurrObject(), nullptr);
    // The argument is an offset from the centre: 683 + 10 = 693 and 384 - 4 = 380.
    EXPECT_EQ(MApplication::convertFromCenterToUI({10.f, -4.f}), engine::Vec2(693.f, 380.f));
}

TEST_F(DormantHelpersTest, AnAnimationTapCountsWhereItEndsNotWhereItBegins) {
    // The file has to exist before create reads it; a missing one gives null, as the next check
    // shows.
    writeAnimation("tap.qma", gametest::AnimationRecipe{});
    Receiver receiver;
    EXPECT_EQ(MyAdvAnimatedSprite::create("missing.qma", &receiver, nullptr), nullptr);
    auto* sprite = MyAdvAnimatedSprite::create("tap.qma", &receiver,
                                               static_cast<MyAdvAnimatedSprite::Selector>(&Receiver::tapped));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTouchPriority(), -1);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(400.f, 300.f);
    scene()->addChild(sprite);
    frames();
    const engine::Rect box = sprite->getBoundingBox();
    ASSERT_GT(box.size.width, 0.f);
    // The middle of the box is used so that the exact size of the animation does not matter.
    const engine::Vec2 inside(box.getMidX(), box.getMidY());

    // A press far outside still counts, because the release point decides.
    press(10.f, 10.f);
    release(inside.x, inside.y);
    EXPECT_EQ(receiver.senders, std::vector<engine::Ref*>{sprite});
    // The reverse, pressing inside and letting go outside, adds no call, so the count stays at 1.
    press(inside.x, inside.y);
    release(10.f, 10.f);
    EXPECT_EQ(receiver.senders.size(), 1u);
    // With touches off, even a tap that starts and ends inside leaves the count at 1.
    sprite->setTouchEnabled(false);
    tap(inside.x, inside.y);
    EXPECT_EQ(receiver.senders.size(), 1u);
}

} // namespace
