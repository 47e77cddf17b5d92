// The older level selection nothing opens: the scene without its table, and
// the table's pieces (rows, row menu, thumb, data source) tested directly on
// an engine table made here, since the table's own factory makes none.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "engine/Image.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/UserDefault.h"
#include "game/LevelManager.h"
#include "game/MenuScene.h"
#include "game/MySelectLevelScene.h"
#include "game/SelectLevelMenu.h"
#include "game/SelectLevelScrollViewScroller.h"
#include "game/SelectLevelTableView.h"
#include "game/SelectLevelTableViewDelegate.h"
#include "game/SelectLevelTableViewRow.h"
#include "support/GLContext.h"
#include "TestAnimations.h"

namespace {

// Stage that writes flat 100 x 100 pictures under the names the scene and its rows load. The item
// sizes are therefore known, and the position checks can be worked out from them.
class MySelectLevelSceneTest : public gametest::OwnFilesStage {
protected:
    void SetUp() override {
        OwnFilesStage::SetUp();
        ASSERT_NE(support::glContext(), nullptr);
        for (const char* name : {"levels/SL.png", "levels/SL-hover.png", "levels/Q.png", "levels/Q-hover.png",
                                 "levels/QL.png", "levels/QL-hover.png", "levels/sipka.png", "levels/infinite.png",
                                 "levels/infinite-hover.png", "levels/infinite-locked.png",
                                 "levels/infinite-locked-hover.png", "predlohy/1-01.png", "predlohy/maska.png",
                                 "predlohy/T.png", "home.png", "home-hover.png"})
            picture(name, 100, 100);
        // The flag lives in the shared manager and one test turns it off, so it is switched on
        // again for every test.
        LevelManager::shared()->tableEnabled = true;
    }
    void picture(const std::string& name, int w, int h) const {
        // Names such as "levels/Q.png" contain a folder, which has to exist before the image can
        // be saved.
        std::filesystem::create_directories(file(name).parent_path());
        // Four bytes per pixel: a 100 x 100 picture needs 40000.
        std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 200);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(px.data(), px.size(), w, h, true));
        ASSERT_TRUE(image.saveToFile(file(name).string()));
    }
    // Whether the item's normal image shows that picture.
    static bool shows(engine::MenuItem* item, const std::string& name) {
        // Compares texture pointers, relying on the cache to hold one texture per full path. The
        // result is false for a null item, for one that is not a MenuItemSprite and for a picture
        // that was never loaded; the test for a non-null texture keeps two nulls from counting as
        // a match.
        auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
        auto* normal = sprite ? dynamic_cast<engine::Sprite*>(sprite->getNormalImage()) : nullptr;
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
        return normal && normal->getTexture() &&
               normal->getTexture() == engine::Director::getInstance()->getTextureCache()->getTextureForKey(path);
    }
};

TEST_F(MySelectLevelSceneTest, TheSceneBuildsWithoutATableAndGoesHomeHalfASecondAfterRunMenu) {
    engine::Scene* made = MySelectLevelScene::scene();
    engine::Director::getInstance()->replaceScene(made);
    frames(2);
    MySelectLevelScene* layer = nullptr;
    // Each pass overwrites the result, so the layer is found only if it is the last child of the
    // scene.
    for (engine::Node* child : made->getChildren()) layer = dynamic_cast<MySelectLevelScene*>(child);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildByTag(20), nullptr);
    EXPECT_EQ(layer->getTable(), nullptr);
    layer->onTouchesBegan({}, nullptr);  // no thumb: nothing to move
    layer->runMenu();
    // The half second falls between the two checks: at 0.4 s the scene still runs, and after 0.7 s
    // and two frames it has been replaced.
    run(0.4f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), made);
    run(0.3f);
    frames(2);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), made);
    EXPECT_TRUE(log->contains("run menu"));
}

TEST_F(MySelectLevelSceneTest, RowsShowFinishedOpenAndUnopenedLevelsAndPickALevelByTag) {
    LevelManager* levels = LevelManager::shared();
    levels->addCompletedLevel("level1_0");
    auto* row = SelectLevelTableViewRow::create(0, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(row, nullptr);
    const auto& items = row->getMenu()->getChildren();
    ASSERT_EQ(items.size(), 5u);
    auto* first = dynamic_cast<engine::MenuItem*>(row->getMenu()->getChildByTag(1));
    auto* second = dynamic_cast<engine::MenuItem*>(row->getMenu()->getChildByTag(2));
    EXPECT_TRUE(shows(first, "levels/SL.png"));
    EXPECT_TRUE(shows(second, "levels/Q.png"));  // row 1 is always open
    EXPECT_EQ(first->getChildrenCount(), 2u + 3u);  // its two images, the sample, the mask and the mark
    // For items 100 wide the second one sits at 150 + 200 + 15 = 365.
    EXPECT_FLOAT_EQ(second->getPositionX(), 100.f * 3 / 2 + 200.f + 15.f);

    // Tags count from 1 and levels from 0, so in row 0 tag 4 picks level 3 and tag 1 picks level
    // 0.
    row->menuCallback(row->getMenu()->getChildByTag(4));
    EXPECT_EQ(LevelManager::currLevel, 3);
    row->menuCallback(row->getMenu()->getChildByTag(1));
    EXPECT_EQ(LevelManager::currLevel, 0);
    EXPECT_TRUE(played("zlsounds/click.mp3"));

    // A row not yet open gives the unopened callback to its target.
    MySelectLevelScene* scene = MySelectLevelScene::create();
    // With a single level finished, the row at index 5 is still closed. The cast turns a
    // MySelectLevelScene member into the row's general callback type, which is valid only because
    // the target passed with it is a MySelectLevelScene.
    auto* closed = SelectLevelTableViewRow::create(
        5, scene, nullptr, static_cast<SelectLevelTableViewRow::Callback>(&MySelectLevelScene::onUnopenedItemClick),
        nullptr, nullptr);
    auto* locked = dynamic_cast<engine::MenuItem*>(closed->getMenu()->getChildByTag(1));
    EXPECT_TRUE(shows(locked, "levels/QL.png"));
    locked->activate();
    EXPECT_TRUE(played("sounds/nelze-neco-udelat.mp3"));

    // A row made while the flag is off has its menu disabled from the start.
    levels->tableEnabled = false;
    EXPECT_FALSE(SelectLevelTableViewRow::create(0, nullptr, nullptr, nullptr, nullptr, nullptr)->getMenu()->isEnabled());
}

TEST_F(MySelectLevelSceneTest, TheTablesPiecesScrollWithTheThumbAndTheRowMenu) {
    MySelectLevelScene* owner = MySelectLevelScene::create();
    auto* source = new SelectLevelTableView(
        owner, nullptr, nullptr, static_cast<SelectLevelTableView::Callback>(&MySelectLevelScene::infiniteLockedCallback),
        12);
    // Hands the reference from new over to the autorelease pool. Adding the source to the scene
    // below keeps it alive beyond that.
    source->autorelease();
    engine::TableView* table = engine::TableView::create(source, {1000.f, 480.f});
    auto* thumb = SelectLevelScrollViewScroller::create(table);
    ASSERT_NE(thumb, nullptr);
    // The order follows the dependencies: the table is made from the source and the thumb from the
    // table, so only now can the source be given both. The data is loaded after this wiring is
    // complete.
    source->setTable(table, thumb);
    table->setDelegate(source);
    scene()->addChild(table);
    scene()->addChild(thumb);
    scene()->addChild(source);
    table->reloadData();
    frames();
    EXPECT_EQ(source->numberOfCellsInTableView(table), 12);
    // 12 cells of 120 are 1440 high, the height behind the offsets checked below.
    EXPECT_EQ(table->getContainer()->getContentSize().height, 12 * 120.f);

    // The cells: rows, then the unlimited mode's (locked: its callback clicks), then an empty one.
    engine::TableViewCell* infinite = source->tableCellAtIndex(table, 10);
    EXPECT_EQ(dynamic_cast<SelectLevelTableViewRow*>(infinite), nullptr);
    EXPECT_EQ(infinite->getChildrenCount(), 1u);
    EXPECT_EQ(source->tableCellAtIndex(table, 11)->getChildrenCount(), 0u);
    EXPECT_NE(dynamic_cast<SelectLevelTableViewRow*>(source->tableCellAtIndex(table, 9)), nullptr);

    // Dragging the thumb between its limits points the table at that share;
    // outside them the thumb stays where it is.
    thumb->setPosition(900.f, 200.f);
    press(900.f, 200.f);
    move(900.f, 350.f);
    EXPECT_TRUE(thumb->isDragging());
    EXPECT_FLOAT_EQ(thumb->getPositionY(), 350.f);  // the table's scrolling does not move it meanwhile
    // The thumb is 250 up a track of 500 that starts at y 100. That gives 0.5 * 0.72 + 0.02 = 0.38
    // of the 1440 high content, an offset of about -547.2.
    EXPECT_NEAR(table->getContentOffset().y, -((250.f / 500.f) * 0.72f + 0.02f) * 1440.f, 0.01f);
    move(900.f, 650.f);
    EXPECT_FLOAT_EQ(thumb->getPositionY(), 350.f);
    release(900.f, 650.f);
    // The table leaves the thumb alone during a drag, so the drag has to be over before the next
    // check scrolls the table directly.
    run(0.6f);
    EXPECT_FALSE(thumb->isDragging());
    // Scrolled by other means, the table puts the thumb at its own share.
    table->setContentOffset({0.f, -720.f});
    // This direction is not the reverse of the drag formula: by that formula a thumb at 500 would
    // mean a share of 0.8 * 0.72 + 0.02 = 0.596, or about -858, not -720.
    EXPECT_FLOAT_EQ(thumb->getPositionY(), 500.f);

    // A row menu: a small move still presses, a long one scrolls and presses nothing.
    auto* row = dynamic_cast<SelectLevelTableViewRow*>(source->tableCellAtIndex(table, 0));
    ASSERT_NE(row, nullptr);
    // With the row at the origin, an item's own position can serve as the touch point.
    row->setPosition(0.f, 0.f);
    scene()->addChild(row);
    frames();
    const engine::Vec2 item = row->getMenu()->getChildByTag(3)->getPosition();
    // Row 0 can only pick levels 0 to 4, so a value still at 40 shows that no item was pressed.
    LevelManager::currLevel = 40;
    press(item.x, item.y);
    // A move of 10 still counts as a press and picks level 2 by tag 3. The move of 30 below
    // scrolls instead, so the limit lies between the two.
    move(item.x, item.y + 10.f);
    release(item.x, item.y + 10.f);
    EXPECT_EQ(LevelManager::currLevel, 2);
    LevelManager::currLevel = 40;
    const float before = table->getContentOffset().y;
    press(item.x, item.y);
    move(item.x, item.y + 30.f);
    release(item.x, item.y + 30.f);
    EXPECT_EQ(LevelManager::currLevel, 40);
    EXPECT_NE(table->getContentOffset().y, before);

    // The delegate keeps the view pinned.
    auto* pin = SelectLevelTableViewDelegate::create();
    // Moves the view away on purpose, so that the scroll notice has something to put back to (0,
    // 0).
    table->setPosition(5.f, 7.f);
    pin->scrollViewDidScroll(table);
    EXPECT_EQ(table->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(SelectLevelTableView::create(owner, nullptr, nullptr, nullptr), nullptr);
}

// The argument means "off": true stores soundEnabled as false and pauses the music, and false does
// the reverse.
TEST_F(MySelectLevelSceneTest, SoundOnOffStoresTheFlagAndPausesOrResumesTheMusic) {
    MySelectLevelScene* layer = MySelectLevelScene::create();
    layer->soundOnOff(true);
    // The default given is the opposite of the expected value, so a flag that was never stored
    // fails the check. The second read below does the same with false.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", true));
    EXPECT_EQ(sound.musicPauses, 1);
    layer->soundOnOff(false);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", false));
    EXPECT_EQ(sound.musicResumes, 1);
}

} // namespace
