/*
 * Plays the egg-painting scene with simulated touches, arrow presses and the back key, then reads
 * the scene's state to check the result. The fixture writes won and unlocked flags to the store,
 * start() enters the scene, and helpers turn a sticker number into its record, shelf cell or
 * screen point. Drag tests build on place(), which carries a sticker from the shelf to the egg
 * mask and hands back its sprite. Flights, locks and delays take time, so tests let it run before
 * checking how things ended.
 */
#include "game/Freeplay.h"

#include "ModeStage.h"
#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "engine/TextureCache.h"
#include "game/AdvSprite.h"
#include "game/Bird.h"
#include "game/FreePlayEggMask.h"
#include "game/FreePlayObject.h"
#include "game/FreePlaySprite.h"
#include "game/MyDialog.h"
#include "game/SelectLevelScene2.h"
#include "game/SpecialObjectsManager.h"
#include "ui/MMenu.h"

namespace {

using modetest::Vec2;

class FreePainting : public modetest::ModeStage {
protected:
    // Enters a new scene on each call and points game at it, so a second call within a test is a
    // second visit.
    Freeplay* start() {
        game = enter<Freeplay>(Freeplay::scene());
        return game;
    }
    // Sticker numbers start at 1 and the full array at 0, so number 30 is entry 29. Tests call it
    // before start(), so that the scene opens with the flag already stored.
    static void win(int number) {
        FreePlayObject* sticker = SpecialObjectsManager::shared()->getAllArray().at(static_cast<size_t>(number - 1));
        store()->setBoolForKey(SpecialObjectsManager::wonKey(sticker->name), true);
    }
    // The flag belongs to the selected profile: its id comes first, then "egg_" and the type, so
    // type 2 ends in "egg_2".
    static void unlock(int type) {
        store()->setBoolForKey(zl::Shared::getSelectedProfileId() + "egg_" + std::to_string(type), true);
    }
    std::vector<int> types() const {
        std::vector<int> out;
        for (engine::BoxedInteger* type : game->eggTypes) out.push_back(type->getValue());
        return out;
    }
    // Searches by index because a sticker's place on the shelf depends on which others are won;
    // the number alone doesn't give the cell. An unknown number fails the test but still returns
    // 0, so the caller carries on with the first cell.
    int cellOf(int number) const {
        for (size_t i = 0; i < game->stickers.size(); ++i)
            if (game->stickers.at(i)->index == number) return static_cast<int>(i);
        ADD_FAILURE() << "sticker " << number << " is not on the shelf";
        return 0;
    }
    FreePlayObject* record(int number) const { return game->stickers.at(static_cast<size_t>(cellOf(number))); }
    engine::TableViewCell* cell(int number) const { return game->shelf->cellAtIndex(cellOf(number)); }
    // The shelf sticker's centre on the screen.
    Vec2 onShelf(int number) const {
        engine::TableViewCell* c = cell(number);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning Vec2 can't do. A null cell or sprite is therefore reported and the origin
        // returned.
        EXPECT_NE(c, nullptr);
        engine::Node* sprite = c ? c->getChildByTag(FreePlaySprite::kCellTag) : nullptr;
        EXPECT_NE(sprite, nullptr);
        return sprite ? sprite->getParent()->convertToWorldSpace(sprite->getPosition()) : Vec2();
    }
    // Moves in six equal steps with frames in between, so the scene sees a travelling finger and
    // not a jump. A 60-point drag advances 10 points a step, and the sixth step is already at the
    // target when the finger lifts.
    void drag(const Vec2& from, const Vec2& to) {
        press(from);
        frames();
        for (int i = 1; i <= 6; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / 6.f));
            frames();
        }
        release(to);
        frames();
    }
    Vec2 eggAt() const { return game->bigEgg->getPosition(); }
    // A record's xPos and yPos are offsets from the egg's position, so the spot is worked out from
    // the current egg.
    Vec2 spotOf(int number) const {
        FreePlayObject* sticker = record(number);
        return eggAt() + Vec2(static_cast<float>(sticker->xPos), static_cast<float>(sticker->yPos));
    }
    // Drags a shelf sticker onto the egg, off its own spot, and waits for the landing.
    AdvSprite* place(int number) {
        const engine::Size size = game->bigEgg->getContentSize();
        // The drop point is 15 points inside the left and top edges, counted from the egg's
        // position. For a 400 x 500 egg that is (-185, 235). A sticker found on its own spot
        // afterwards was moved there by the landing, not by the finger.
        drag(onShelf(number), eggAt() + Vec2(-size.width / 2.f + 15.f, size.height / 2.f - 15.f));
        watch(0.3f);
        // The mask is searched by kind, not by number, so with two stickers of one kind in play
        // this must find the newcomer.
        AdvSprite* placed = game->eggMask->getChildByType(record(number)->type);
        EXPECT_NE(placed, nullptr);
        return placed;
    }

    // Null until start() runs. The helpers that read it don't check, so only win() and unlock()
    // can come earlier.
    Freeplay* game = nullptr;
};

TEST_F(FreePainting, AFreshProfileHasThePlainEggNoArrowsAndTheFourAlwaysWonStickers) {
    start();
    EXPECT_EQ(types(), std::vector<int>{0});
    EXPECT_EQ(game->backwardArrow, nullptr);
    EXPECT_EQ(game->forwardArrow, nullptr);
    ASSERT_EQ(game->stickers.size(), 4u);
    EXPECT_EQ(game->numberOfCellsInTableView(game->shelf), 4);
    for (int number : SpecialObjectsManager::kAlwaysWon) EXPECT_NE(cell(number), nullptr) << number;
    EXPECT_EQ(game->cellSizeForTable(game->shelf).height, 120.f);
    EXPECT_EQ(game->shelf->getViewSize().width, 200.f);
    EXPECT_EQ(game->shelf->getViewSize().height, 552.f);
}

TEST_F(FreePainting, FiveStickersGiveSixCellsTheLastEmpty) {
    win(30);
    start();
    ASSERT_EQ(game->stickers.size(), 5u);
    EXPECT_EQ(game->numberOfCellsInTableView(game->shelf), 6);
    // Six cells of 120 are 720 tall against a view of 552, so the shelf is scrolled to its end
    // before cell 5 is asked for.
    game->shelf->setContentOffset(game->shelf->maxContainerOffset());
    frames();
    engine::TableViewCell* last = game->shelf->cellAtIndex(5);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getChildByTag(FreePlaySprite::kCellTag), nullptr);
}

TEST_F(FreePainting, TheArrowsGoThroughTheUnlockedTypesInTheirOrder) {
    unlock(2);
    unlock(3);
    start();
    // The order is the scene's own, neither numeric nor the order of unlocking: type 3 comes
    // before type 2.
    EXPECT_EQ(types(), (std::vector<int>{0, 3, 2}));
    ASSERT_NE(game->backwardArrow, nullptr);
    ASSERT_NE(game->forwardArrow, nullptr);
    struct Step {
        engine::MenuItem* arrow;
        int index;
    };
    // From index 0, back wraps to 2, forward wraps to 0, and forward again gives 1. Both arrow
    // pointers are read once, before the loop, so the arrows have to outlive every egg switch.
    for (const Step& step : {Step{game->backwardArrow, 2}, Step{game->forwardArrow, 0}, Step{game->forwardArrow, 1}}) {
        Egg* before = game->bigEgg;
        game->menuUpDownCallback(step.arrow);
        EXPECT_EQ(game->eggIndex, step.index);
        EXPECT_NE(game->bigEgg, before);
        // Each switch makes a new egg object, so the pot has to be pointed at it again or it would
        // keep the old one as its target.
        EXPECT_EQ(game->yellowPot->getListenerTarget(), game->bigEgg);
        // A second press inside the lock is ignored.
        log->clear();
        game->menuUpDownCallback(step.arrow);
        // The log was emptied just before the press, so this message can only come from the
        // refused press and not from an earlier round.
        EXPECT_TRUE(log->contains("isClicked"));
        EXPECT_EQ(game->eggIndex, step.index);
        watch(0.1f);
        EXPECT_FALSE(game->busy);
    }
}

TEST_F(FreePainting, AStickerDroppedAnywhereOnTheEggLandsOnItsSpotAndBlanksItsCell) {
    start();
    const int number = 16;
    AdvSprite* placed = place(number);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getPosition(), spotOf(number));
    EXPECT_EQ(placed->getParent(), game->eggMask);
    EXPECT_EQ(placed->getLocalZOrder(), 10);  // kind 5004
    EXPECT_TRUE(record(number)->onEgg);
    // The cell of a placed sticker stays in the table and is only hidden, which is why it is
    // checked for existence first.
    ASSERT_NE(cell(number), nullptr);
    EXPECT_FALSE(cell(number)->isVisible());
    EXPECT_FALSE(g_RunningAction);
}

TEST_F(FreePainting, SwitchingTheEggKeepsThePlacedStickers) {
    unlock(1);
    start();
    AdvSprite* placed = place(16);
    ASSERT_NE(placed, nullptr);
    const Vec2 at = placed->getPosition();
    game->menuUpDownCallback(game->forwardArrow);
    frames();
    EXPECT_EQ(placed->getParent(), game->eggMask);
    EXPECT_EQ(placed->getPosition(), at);
    EXPECT_FALSE(cell(16)->isVisible());
}

TEST_F(FreePainting, ASecondStickerOfAKindSendsTheFirstBack) {
    win(30);  // kind 5002, like the always-won 58
    start();
    AdvSprite* first = place(58);
    ASSERT_NE(first, nullptr);
    // Flying back takes the sprite off its parent, which could free it. The extra reference keeps
    // the pointer valid for the checks below and is given up at the end.
    first->retain();
    AdvSprite* second = place(30);
    EXPECT_NE(second, first);
    watch(0.4f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(record(58)->onEgg);
    EXPECT_TRUE(cell(58)->isVisible());
    EXPECT_EQ(second->getParent(), game->eggMask);
    EXPECT_EQ(second->getLocalZOrder(), 12);
    first->release();
}

TEST_F(FreePainting, APlacedStickerReturnsToItsPlaceOverTheEggAndToTheShelfBesideIt) {
    start();
    const int number = 35;
    AdvSprite* placed = place(number);
    ASSERT_NE(placed, nullptr);
    const engine::Size size = game->bigEgg->getContentSize();
    // 80 points above the top of the egg: back into place.
    drag(placed->getPosition(), eggAt() + Vec2(0.f, size.height / 2.f + 80.f));
    // Time for the flight back; the position is compared with the exact spot, so it has to be over
    // by then.
    watch(0.4f);
    EXPECT_EQ(placed->getParent(), game->eggMask);
    EXPECT_EQ(placed->getPosition(), spotOf(number));
    EXPECT_TRUE(record(number)->onEgg);
    // Beside the egg: to the shelf.
    placed->retain();
    // 60 points past the right edge, level with the egg's position. Here the sticker leaves the
    // egg, while a drop above the egg sends it back to its spot.
    drag(placed->getPosition(), eggAt() + Vec2(size.width / 2.f + 60.f, 0.f));
    // Checked before any more time runs: the flag is up during the flight and must be down again
    // once the sticker is home.
    EXPECT_TRUE(g_RunningActionAdv);
    watch(0.4f);
    EXPECT_EQ(placed->getParent(), nullptr);
    EXPECT_FALSE(record(number)->onEgg);
    EXPECT_TRUE(cell(number)->isVisible());
    EXPECT_FALSE(g_RunningActionAdv);
    placed->release();
}

TEST_F(FreePainting, AVisitEndedDuringAFlightLeavesTheNextVisitsStickersDraggable) {
    start();
    AdvSprite* placed = place(44);
    ASSERT_NE(placed, nullptr);
    drag(placed->getPosition(), Vec2(100.f, 100.f));
    // The flag is global and outlives the scene. The visit has to end while it is set, or the
    // second half would prove nothing.
    ASSERT_TRUE(g_RunningActionAdv);
    // The time-is-up dialog's road to the menu, mid-flight.
    goBack();
    frames(2);
    ASSERT_NE(running<SelectLevelScene2>(), nullptr);

    start();
    // Works only if the new visit shows sticker 44 on the shelf again and accepts a drag from
    // there.
    AdvSprite* again = place(44);
    ASSERT_NE(again, nullptr);
    const Vec2 from = again->getPosition();
    press(from);
    frames();
    // The finger starts on the sprite's own position, so the sprite should end exactly where the
    // finger does, 30 points right and up.
    move(from + Vec2(30.f, 30.f));
    frames();
    EXPECT_TRUE(again->dragging);
    EXPECT_EQ(again->getPosition(), from + Vec2(30.f, 30.f));
    release(from + Vec2(30.f, 30.f));
    frames();
}

TEST_F(FreePainting, WithMoreThanSixtyStickersAReturningStickersCellShows) {
    for (int n = 1; n <= SpecialObjectsManager::kStickerCount; ++n) win(n);
    start();
    ASSERT_EQ(game->stickers.size(), 69u);
    game->shelf->setContentOffset(game->shelf->maxContainerOffset());  // the last cells
    frames();
    const int number = 65;  // cell 64
    ASSERT_NE(cell(number), nullptr);
    AdvSprite* placed = place(number);
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(cell(number)->isVisible());
    drag(placed->getPosition(), Vec2(100.f, 100.f));
    watch(0.4f);
    EXPECT_FALSE(record(number)->onEgg);
    // A table may have no cell for a row out of view, so existence is checked before visibility.
    ASSERT_NE(cell(number), nullptr);
    EXPECT_TRUE(cell(number)->isVisible());
}

TEST_F(FreePainting, AStickerOfAnOddKindStaysOnTheShelf) {
    start();
    const int number = 16;
    record(number)->type = 4999;
    const engine::Size size = game->bigEgg->getContentSize();
    // A quarter of the height below the egg's position is well within the egg, so the refusal
    // comes from the kind and not from a missed drop.
    drag(onShelf(number), eggAt() + Vec2(0.f, -size.height / 4.f));
    watch(0.3f);
    EXPECT_EQ(game->eggMask->getChildByType(4999), nullptr);
    EXPECT_EQ(game->eggMask->getChildrenCount(), 0u);
    EXPECT_FALSE(record(number)->onEgg);
    ASSERT_NE(cell(number), nullptr);
    EXPECT_TRUE(cell(number)->isVisible());
    EXPECT_FALSE(g_RunningAction);
}

TEST_F(FreePainting, TheBirdIdlesEveryFiveSecondsWhateverTheChildDoes) {
    start();
    int reactions = 0;
    double last = game->lastActivity.milliseconds;
    // 60 * 21 frames are 21 seconds at 60 a second, room for reactions near 5, 10, 15 and 20
    // seconds.
    for (int i = 0; i < 60 * 21; ++i) {
        // A pot drag every 90 frames, or 1.5 seconds. If touches restarted the bird's wait, it
        // would never reach 5 seconds and the count would stay 0.
        if (i % 90 == 0) {
            const Vec2 pot = game->yellowPot->getHomePosition();
            press(pot);
            move(eggAt());
            release(eggAt());
        }
        frames();
        // A changed time stamp is the visible sign of a reaction.
        if (game->lastActivity.milliseconds != last) ++reactions, last = game->lastActivity.milliseconds;
    }
    EXPECT_EQ(reactions, 4);
}

TEST_F(FreePainting, BackLeavesHalfASecondLaterOnceAndEmptiesTheTextureCache) {
    start();
    // The cache is asked by full path. Finding the picture now gives its absence at the end a
    // meaning.
    const std::string panel = engine::FileUtils::getInstance()->fullPathForFilename("panel.png");
    ASSERT_NE(engine::TextureCache::getInstance()->getTextureForKey(panel), nullptr);
    support::pressBack();
    watch(0.2f);
    support::pressBack();
    // 0.2 and 0.25 make 0.45 seconds since the first press, just short of the half second, so the
    // menu must not be there yet.
    watch(0.25f);
    EXPECT_EQ(running<SelectLevelScene2>(), nullptr);
    int changes = 0;
    SelectLevelScene2* seen = nullptr;
    for (int i = 0; i < 120; ++i) {
        frames();
        // Counts different scene objects, so a second leave caused by the second press would show
        // up as another change.
        if (auto* now = running<SelectLevelScene2>(); now && now != seen) ++changes, seen = now;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(panel), nullptr);
}

TEST_F(FreePainting, BackOverTheHelpClosesItAndTheSceneStays) {
    start();
    watch(1.f);
    game->menuCallback(nullptr);
    ASSERT_NE(game->helpDialog.get(), nullptr);
    EXPECT_EQ(game->getChildByTag(Freeplay::kHelpDialogTag), game->helpDialog.get());
    EXPECT_TRUE(director()->isPaused());
    support::pressBack();
    // No frame runs between the key and these checks: the dialog has to close at once, even with
    // the director paused.
    EXPECT_EQ(game->helpDialog.get(), nullptr);
    EXPECT_EQ(game->getChildByTag(Freeplay::kHelpDialogTag), nullptr);
    EXPECT_FALSE(director()->isPaused());
    // Longer than the half-second leaving delay, so a back key that had also reached the scene
    // would have ended it by now.
    watch(1.f);
    EXPECT_EQ(running<Freeplay>(), game);
    // The bird goes on flying in.
    if (game->bird) {
        EXPECT_TRUE(game->bird->isPlaying());
    }
    // A back key now leaves as usual.
    support::pressBack();
    watch(1.f);
    EXPECT_NE(running<SelectLevelScene2>(), nullptr);
}

} // namespace
