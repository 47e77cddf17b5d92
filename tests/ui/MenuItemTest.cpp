/*
 * Exercises the menu item classes through their public calls: activation, selection, toggling,
 * sliding in and out, text, blended images and nine-slice buttons. Callbacks append words to a
 * shared log, so one comparison proves both which of them ran and in what order. Sized empty nodes
 * serve as images where only visibility matters, and small picture files are written to a
 * temporary directory where a real texture is needed. Moves are checked by running the stage for a
 * set time and reading the position.
 */
#include "ui/Button9png.h"
#include "ui/Label.h"
#include "ui/MenuItemImage.h"
#include "ui/MenuItemSprite.h"
#include "ui/MenuItemSpriteBlended.h"
#include "ui/MenuItemSpriteInOut.h"
#include "ui/MenuItemText.h"
#include "ui/MenuItemToggle.h"
#include "ui/SpriteWithBlend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Shared.h"
#include "engine/Label.h"
#include "engine/PNGCodec.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineStage.h"
#include "support/GLContext.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

engine::Node* box(float w = 40, float h = 20) {
    engine::Node* n = engine::Node::create();
    n->setContentSize({w, h});
    return n;
}

class MenuItemTest : public support::StageTest {
protected:
    void SetUp() override {
        support::StageTest::SetUp();
        ASSERT_NE(support::glContext(), nullptr);  // labels and pictures need GL
        // The game id is global and changes how items move, so it is emptied before and after each
        // test.
        zl::Shared::setGameId("");
    }
    void TearDown() override {
        zl::Shared::setGameId("");
        support::StageTest::TearDown();
    }
    // A w x h opaque picture file.
    std::string picture(const std::string& name, int w, int h) {
        // Four bytes a pixel, all 255, give opaque white; 40 x 20 takes 3200 bytes. The cast makes
        // the whole product a size_t.
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 255);
        const std::string file = (dir / name).string();
        EXPECT_TRUE(engine::png::writeFile(file, pixels.data(), w, h, 4));
        return file;
    }

    support::TempDir dir;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(MenuItemTest, PreCallbackRunsBeforeTheCallbackOnEveryActivation) {
    zl::MenuItemSprite* item = zl::MenuItemSprite::create(box(), box(), [&](engine::Ref* s) {
        log.push_back(s ? "callback" : "callback without sender");
    });
    ASSERT_NE(item, nullptr);
    item->preCallback = [&] { log.push_back("pre"); };
    item->activate();
    item->activate();
    EXPECT_EQ(log, (Log{"pre", "callback", "pre", "callback"}));

    item->setCallback([&](engine::Ref*) { log.push_back("replaced"); });
    item->activate();
    EXPECT_EQ(log.back(), "replaced");

    // The third argument here is a disabled image, not a callback, so the item has nothing to
    // call.
    zl::MenuItemSprite* bare = zl::MenuItemSprite::create(box(), box(), box());
    bare->activate();  // both empty: nothing happens
    bare->call(bare);
}

// Each hook looks at the image about to be shown: if it is already visible, the hook ran too late
// and logs "late" instead of its own name.
TEST_F(MenuItemTest, SelectionHooksRunBeforeTheEngineShowsTheImage) {
    engine::Node* normal = box();
    engine::Node* pressed = box();
    zl::MenuItemSprite* item = zl::MenuItemSprite::create(normal, pressed, nullptr);
    item->selectedCallback = [&] { log.push_back(pressed->isVisible() ? "late" : "selected"); };
    item->unselectedCallback = [&] { log.push_back(normal->isVisible() ? "late" : "unselected"); };
    item->selected();
    EXPECT_TRUE(pressed->isVisible());
    item->unselected();
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(log, (Log{"selected", "unselected"}));
}

// A toggle built by create moves its index from 0 to 1 but does not call what setCallback gave it.
// One built by createWithTarget calls on each activation, and two activations over two items bring
// the index back to 0.
TEST_F(MenuItemTest, TogglesSwitchAndOnlyBoundOnesCall) {
    zl::MenuItemToggle* plain = zl::MenuItemToggle::create(zl::MenuItemSprite::create(box(), box(), box()));
    plain->addSubItem(zl::MenuItemSprite::create(box(), box(), box()));
    plain->setCallback([&](engine::Ref*) { log.push_back("plain"); });
    plain->activate();
    EXPECT_EQ(plain->getSelectedIndex(), 1u);
    EXPECT_TRUE(log.empty());

    zl::MenuItemToggle* bound = zl::MenuItemToggle::createWithTarget(
        [&](engine::Ref* s) { log.push_back(s ? "bound" : "?"); }, zl::MenuItemSprite::create(box(), box(), box()),
        zl::MenuItemSprite::create(box(), box(), box()), nullptr);
    bound->activate();
    bound->activate();
    EXPECT_EQ(bound->getSelectedIndex(), 0u);
    EXPECT_EQ(log, (Log{"bound", "bound"}));
}

TEST_F(MenuItemTest, MovesInAndOut) {
    zl::MenuItemSpriteInOut* item = zl::MenuItemSpriteInOut::create(box(), box(), nullptr);
    scene()->addChild(item);
    item->setMovedInPos({100, 0});
    item->setMovedOutPos({-100, 0});
    item->setMoveDuration(0.5f);
    EXPECT_FLOAT_EQ(item->getMoveInDuration(), 0.5f);
    EXPECT_FLOAT_EQ(item->getMoveOutDuration(), 0.5f);

    // With moves disabled, moveIn(false) leaves the item at the origin, while moveIn(true) moves
    // it all the same.
    item->setMoveEnabled(false);
    item->moveIn(false);
    run(0.6f);
    EXPECT_EQ(item->getPosition(), engine::Vec2(0, 0));
    item->moveIn(true);
    run(0.25f);
    EXPECT_NE(item->getPositionX(), 100.f);  // still easing
    // 0.25 s plus 0.3 s is just past the 0.5 s duration, so the item must have arrived.
    run(0.3f);
    EXPECT_FLOAT_EQ(item->getPositionX(), 100.f);

    zl::Shared::setGameId("5");  // a plain 0.2 s move whatever the duration
    item->setMoveEnabled(true);
    item->moveOut();
    // From 100 to -100 in 0.2 s is 1000 units a second, so half the time gives about 0. The
    // tolerance of 30 units allows 0.03 s, about two frames.
    run(0.1f);
    EXPECT_NEAR(item->getPositionX(), 0.f, 30.f);  // about halfway, linearly
    run(0.12f);
    EXPECT_FLOAT_EQ(item->getPositionX(), -100.f);

    // No frame runs between the two calls, so the second one has to win over the first.
    item->moveOutNow();
    item->moveIn();
    run(0.25f);
    EXPECT_FLOAT_EQ(item->getPositionX(), 100.f);  // the later move finishes last
}

TEST_F(MenuItemTest, TextItemWithASizeCentresItsLabels) {
    zl::MenuItemText* item =
        zl::MenuItemText::create("Play", nullptr, engine::Size(200, 80), 20, engine::Color3B(0, 167, 181), kSans);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), engine::Size(200, 80));
    // The centre of a 200 x 80 item is (100, 40). With the anchor in the middle, each label stays
    // centred whatever the size of its text.
    for (zl::Label* label : {item->getNormalLabel(), item->getSelectedLabel(), item->getDisabledLabel()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPosition(), engine::Vec2(100, 40));
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(label->getTextColor(), engine::Color4B(0, 167, 181, 255));
    }
    // Without a given size the item takes its label's size and must follow it when the text
    // changes. Reading the disabled label afterwards shows that setText reaches more than the
    // visible one.
    zl::MenuItemText* natural = zl::MenuItemText::create("Play", nullptr, 20, engine::Color3B::WHITE, kSans);
    EXPECT_EQ(natural->getContentSize(), natural->getNormalLabel()->getContentSize());
    natural->setText("Play again");
    EXPECT_EQ(natural->getContentSize(), natural->getDisabledLabel()->getContentSize());
    EXPECT_EQ(zl::MenuItemText::create("Play", nullptr, 20, engine::Color3B::WHITE, "/nonexistent.ttf"), nullptr);
}

TEST_F(MenuItemTest, ImageAndBlendedItemsCallThroughCall) {
    const std::string file = picture("button.png", 40, 20);
    zl::MenuItemImage* image = zl::MenuItemImage::create(file, file, [&](engine::Ref*) { log.push_back("image"); });
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getDisabledImage(), nullptr);
    image->activate();

    engine::Sprite* sprite = engine::Sprite::create(file);
    zl::MenuItemSpriteBlended* blended = zl::MenuItemSpriteBlended::create(
        sprite, [&](engine::Ref*) { log.push_back("blended"); },
        zl::BlendOverlay(engine::Color4F(0.2f, 0.2f, 0.2f, 0.5f)), zl::BlendDesaturate(0.8f));
    ASSERT_NE(blended, nullptr);
    // The pressed and disabled images are made from the one sprite passed in. They need separate
    // program states, since the overlay and the desaturation set different values.
    auto* pressed = dynamic_cast<zl::SpriteWithBlend*>(blended->getSelectedImage());
    auto* disabled = dynamic_cast<zl::SpriteWithBlend*>(blended->getDisabledImage());
    ASSERT_NE(pressed, nullptr);
    ASSERT_NE(disabled, nullptr);
    EXPECT_NE(pressed->getGLProgramState(), disabled->getGLProgramState());
    blended->activate();
    EXPECT_EQ(log, (Log{"image", "blended"}));
}

TEST_F(MenuItemTest, NineSliceButton) {
    const std::string normal = picture("normal.png", 40, 30);
    const std::string pressed = picture("pressed.png", 40, 30);
    int clicks = 0;
    // The pictures are 40 x 30 and the insets 10 and 8 on each side, which leaves a centre of 40 -
    // 20 = 20 by 30 - 16 = 14.
    zl::Button9png* button =
        zl::Button9png::create(normal, pressed, engine::Size(120, 50), [&](engine::Ref*) { ++clicks; }, 10, 8);
    ASSERT_NE(button, nullptr);
    // right -1 repeats the left inset, bottom -1 the top one.
    EXPECT_EQ(button->getNormalImage()->getCapInsets(), engine::Rect(10, 8, 20, 14));
    EXPECT_EQ(button->getContentSize(), engine::Size(120, 50));
    EXPECT_EQ(button->getPressedImage()->getContentSize(), engine::Size(120, 50));

    // With the flag set, the pressed image gets the same colour at half strength, rounded down: 51
    // becomes 25.
    button->setNormalColor(engine::Color3B(200, 100, 51), true);
    EXPECT_EQ(button->getNormalImage()->getColor(), engine::Color3B(200, 100, 51));
    EXPECT_EQ(button->getPressedImage()->getColor(), engine::Color3B(100, 50, 25));

    button->selected();
    EXPECT_TRUE(button->getPressedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    button->unselected();
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    button->activate();
    EXPECT_EQ(clicks, 1);

    engine::Label* label = engine::Label::createWithTTF("OK", kSans, 20);
    const engine::Size text = label->getContentSize();
    // The button resizes to the text plus padding on both sides plus the offset: 2 x 10 + 4 = 24
    // in width and 2 x 5 + 2 = 12 in height. The label sits at the new centre, moved by the
    // offset.
    button->setLabel(label, 10, 5, true, engine::Vec2(4, 2));
    EXPECT_EQ(button->getContentSize(), engine::Size(text.width + 24, text.height + 12));
    EXPECT_EQ(label->getPosition(), engine::Vec2(button->getContentSize().width / 2 + 4,
                                                 button->getContentSize().height / 2 + 2));

    const std::string disabledFile = picture("disabled.png", 40, 30);
    zl::Button9png* withDisabled = zl::Button9png::create(normal, pressed, disabledFile.c_str(), nullptr,
                                                          engine::Rect::ZERO, engine::Rect::ZERO);
    ASSERT_NE(withDisabled, nullptr);
    // Disabling swaps the images: the disabled one shows and the normal one hides.
    withDisabled->setEnabled(false);
    EXPECT_TRUE(withDisabled->getDisabledImage()->isVisible());
    EXPECT_FALSE(withDisabled->getNormalImage()->isVisible());

    EXPECT_EQ(zl::Button9png::create((dir / "missing.png").string(), pressed, nullptr, engine::Rect::ZERO,
                                     engine::Rect::ZERO),
              nullptr);
}
