/*
 * Checks that a nine-slice sprite cuts its image at the right places and stretches only the middle
 * parts. Some tests read the sizes, scales and colours of the nine pieces; others draw the sprite
 * and compare the frame pixel by pixel. For the latter, Picture gives each cell a colour of its
 * own, the texture helpers store it upright or turned, and draw renders one sprite at a fixed
 * place. Sprites that were drawn are retained in kept, so a test can draw them again, and TearDown
 * releases them.
 */
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "support/GLContext.h"
#include "support/TempDir.h"
#include "ui/NineSliceSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using support::RGBA;
using Piece = zl::NineSliceSprite::Piece;

// A picture whose nine cells (cut at the given insets) each have a colour of
// their own, so every drawn pixel tells which cell it came from.
struct Picture {
    int width, height;
    // Widths of the outer cells, counted inwards from each edge; the middle cell takes what is
    // left.
    int left, top, right, bottom;
    // With width 30, left 5 and right 10, x 0 to 4 is column 0, 5 to 19 column 1 and 20 to 29
    // column 2. Rows work the same way from the top.
    [[nodiscard]] RGBA at(int x, int yFromTop) const {
        const int col = x < left ? 0 : x < width - right ? 1 : 2;
        const int row = yFromTop < top ? 0 : yFromTop < height - bottom ? 1 : 2;
        return cellColour(row * 3 + col);
    }
    // Cells are numbered row by row from the top left: 0 is the top left corner, 4 the centre and
    // 8 the bottom right corner.
    static RGBA cellColour(int cell) {
        static const RGBA colours[9] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                        {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255},
                                        {128, 0, 0, 255},   {0, 128, 0, 255},   {0, 0, 128, 255}};
        return colours[cell];
    }
    // Cap insets are given as the centre rectangle, not as four margins. For a 30 x 24 picture
    // with margins 5, 4, 10 and 6 that is (5, 4, 15, 14).
    [[nodiscard]] engine::Rect insets() const {
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(width - left - right),
                static_cast<float>(height - top - bottom)};
    }
};

class NineSliceSpriteTest : public support::RenderTest {
protected:
    // Balances the retain in draw, and empties the shared frame cache so that a frame named in one
    // test is not found by the next.
    void TearDown() override {
        for (engine::Node* node : kept) node->release();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        support::RenderTest::TearDown();
    }
    // Builds a texture by asking the function for each pixel, top row first. Pixel (2, 1) of a
    // texture 30 wide starts at byte (30 + 2) x 4 = 128.
    static engine::Texture2D* texture(int w, int h, const std::function<RGBA(int, int)>& pixel) {
        std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const RGBA c = pixel(x, y);
                std::copy(c.begin(), c.end(), px.begin() + (y * w + x) * 4);
            }
        auto* t = new engine::Texture2D();
        t->initWithData(px.data(), px.size(), engine::Texture2D::PixelFormat::RGBA8888, w, h,
                        engine::Size(static_cast<float>(w), static_cast<float>(h)));
        // Nearest texels: every drawn pixel is one texel of one cell, so the
        // cut shows exactly, without linear filtering blending across it.
        t->setAliasTexParameters();
        // The caller does not own the texture: it lasts only while the pool or a sprite holds it.
        t->autorelease();
        return t;
    }
    static engine::Texture2D* white(int w, int h) {
        return texture(w, h, [](int, int) { return RGBA{255, 255, 255, 255}; });
    }
    static engine::Texture2D* upright(const Picture& p) {
        return texture(p.width, p.height, [&](int x, int y) { return p.at(x, y); });
    }
    // The picture stored turned a quarter clockwise, as a sheet packer
    // stores it: the picture's x runs down, its top edge is the right side.
    static engine::Texture2D* turned(const Picture& p) {
        // A 40 x 20 picture is stored as 20 x 40. Stored texel (19, 0) is the picture's top left
        // (0, 0), and stored (0, 0) is its bottom left (0, 19).
        return texture(p.height, p.width, [&](int x, int y) { return p.at(y, p.height - 1 - x); });
    }
    // Draws the sprite alone at (2, 2) of the 64 x 64 frame, stretched to the
    // size, and reads the frame.
    support::Pixels draw(zl::NineSliceSprite* s, engine::Size size) {
        s->setAnchorPoint({0, 0});
        s->setPosition({2, 2});
        s->setPreferredSize(size);
        scene()->addChild(s);
        support::Pixels frame = renderFrame();
        // A sprite may be drawn more than once but is retained only the first time, since TearDown
        // releases each entry once. The retain has to come before removeFromParent, which may drop
        // the last other reference.
        if (std::find(kept.begin(), kept.end(), s) == kept.end()) {
            s->retain();  // still used after it leaves the scene
            kept.push_back(s);
        }
        s->removeFromParent();
        return frame;
    }
    std::vector<engine::Node*> kept;
};

// A 90 x 60 image gives pieces of 30 x 20. At width 150 the centre must fill 150 - 60 = 90, a
// scale of 3, and the right column starts at 120. At width 40 it is 40 - 60 = -20, so the scale
// turns negative, and drawing must still raise no GL error.
TEST_F(NineSliceSpriteTest, ZeroInsetsCutThirdsAndStretchTheMiddle) {
    auto* s = zl::NineSliceSprite::createWithTexture(white(90, 60));
    ASSERT_NE(s, nullptr);
    for (int p = 0; p < 9; ++p) {
        EXPECT_FLOAT_EQ(s->piece(static_cast<Piece>(p))->getContentSize().width, 30.f);
        EXPECT_FLOAT_EQ(s->piece(static_cast<Piece>(p))->getContentSize().height, 20.f);
    }
    s->setPreferredSize({150, 60});
    s->updatePositions();
    EXPECT_FLOAT_EQ(s->piece(zl::NineSliceSprite::Centre)->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(s->piece(zl::NineSliceSprite::BottomRight)->getPosition().x, 120.f);
    s->setPreferredSize({40, 30});  // smaller than the corners
    s->updatePositions();
    EXPECT_LT(s->piece(zl::NineSliceSprite::Centre)->getScaleX(), 0.f);
    scene()->addChild(s);
    (void)renderFrame();
    EXPECT_TRUE(support::noGLError());
}

TEST_F(NineSliceSpriteTest, FullInsetsGiveScaleZeroAndColourNeedsAnImage) {
    auto* s = zl::NineSliceSprite::createWithTexture(white(30, 30), {0, 0, 0, 0});
    ASSERT_NE(s, nullptr);
    // The centre is 0 wide, so dividing the space to fill by its width has no usable result; the
    // expected scale is 0.
    s->setCapInsets({10, 10, 0, 0});  // no centre to stretch
    s->setPreferredSize({60, 60});
    s->updatePositions();
    EXPECT_EQ(s->piece(zl::NineSliceSprite::Centre)->getScaleX(), 0.f);
    // A sprite without an image has no pieces to colour, and it goes on answering white and full
    // opacity.
    auto* empty = zl::NineSliceSprite::create();
    empty->setColor({10, 20, 30});
    empty->setOpacity(7);
    EXPECT_EQ(empty->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(empty->getOpacity(), 255);
}

// Corners keep their size while the edges and the centre stretch: the drawn
// picture is the expected one pixel for pixel.
TEST_F(NineSliceSpriteTest, CornersKeepTheirSizeWhileTheMiddleStretches) {
    const Picture p{30, 24, 5, 4, 10, 6};
    auto* s = zl::NineSliceSprite::createWithTexture(upright(p), p.insets());
    ASSERT_NE(s, nullptr);
    const int W = 58, H = 50;
    const support::Pixels frame = draw(s, {W, H});
    // The corners keep their 15 columns and 10 rows, so the middle stretches from 15 x 14 texels
    // to 43 x 40 pixels.
    const int midW = W - p.left - p.right, midH = H - p.top - p.bottom;
    // Expected by cell: columns left | stretched middle | right, rows likewise.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int col = x < p.left ? 0 : x < p.left + midW ? 1 : 2;
            // Frame rows count from the bottom and cells from the top, hence the flip: y 49 is the
            // top row of the sprite and y 0 the bottom one.
            const int rowFromTop = (H - 1 - y) < p.top ? 0 : (H - 1 - y) < p.top + midH ? 1 : 2;
            ASSERT_TRUE(support::pixelIs(frame, 2 + x, 2 + y, Picture::cellColour(rowFromTop * 3 + col), 8))
                << x << "," << y;
        }
    // The sprite covers x 2 to 59 and y 2 to 51, so these points lie just left, right and above it
    // and must share the background colour.
    EXPECT_EQ(frame.at(1, 20), frame.at(61, 20));  // nothing drawn beside it
    EXPECT_EQ(frame.at(1, 20), frame.at(20, 53));
}

// The inset setters recompute the cut from the image size; insets that are
// all zero go back to thirds.
TEST_F(NineSliceSpriteTest, InsetSettersCutWhereTheySayAndKeepTheSize) {
    auto* s = zl::NineSliceSprite::createWithTexture(white(40, 30));
    s->setPreferredSize({120, 90});
    s->setInsetLeft(4);
    s->setInsetTop(3);
    s->setInsetRight(8);
    s->setInsetBottom(5);
    // 40 - 4 - 8 = 28 and 30 - 3 - 5 = 22. The preferred size of 120 x 90 must survive each new
    // cut.
    EXPECT_EQ(s->getCapInsets(), engine::Rect(4, 3, 28, 22));
    EXPECT_FLOAT_EQ(s->getInsetRight(), 8.f);
    EXPECT_EQ(s->getContentSize(), engine::Size(120, 90));
    EXPECT_EQ(s->piece(zl::NineSliceSprite::TopLeft)->getContentSize(), engine::Size(4, 3));
    EXPECT_EQ(s->piece(zl::NineSliceSprite::BottomRight)->getContentSize(), engine::Size(8, 5));
    // Member pointers let one loop clear the four insets in turn. Only after the last one are they
    // all zero, and the cut returns to thirds.
    for (auto set : {&zl::NineSliceSprite::setInsetLeft, &zl::NineSliceSprite::setInsetTop,
                     &zl::NineSliceSprite::setInsetRight, &zl::NineSliceSprite::setInsetBottom})
        (s->*set)(0);
    EXPECT_EQ(s->getCapInsets(), engine::Rect());
    EXPECT_EQ(s->piece(zl::NineSliceSprite::Centre)->getContentSize().width, 40.f / 3);
}

// A frame stored turned in its sheet draws upright, with asymmetric insets
// cutting the same places as on the upright picture.
TEST_F(NineSliceSpriteTest, ARotatedFrameDrawsUprightAndCutsWhereTheUprightOneDoes) {
    const Picture p{40, 20, 5, 4, 10, 6};
    auto* plain = zl::NineSliceSprite::createWithTexture(upright(p), p.insets());
    ASSERT_NE(plain, nullptr);
    const support::Pixels expected = draw(plain, {58, 44});

    engine::Texture2D* sheet = turned(p);
    // The rectangle gives the upright size, 40 x 20, although the area in the sheet is 20 x 40;
    // the true marks the frame as turned.
    auto* frame = engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, 40, 20), true, {0, 0}, {40, 20});
    auto* rotated = zl::NineSliceSprite::createWithSpriteFrame(frame, p.insets());
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->isRotated());
    EXPECT_EQ(rotated->getOriginalSize(), engine::Size(40, 20));
    EXPECT_TRUE(support::picturesMatch(draw(rotated, {58, 44}), expected, 8));

    // The inset setters give the same cut on the turned frame.
    rotated->setInsetLeft(5);
    rotated->setInsetTop(4);
    rotated->setInsetRight(10);
    rotated->setInsetBottom(6);
    EXPECT_EQ(rotated->getCapInsets(), p.insets());
    EXPECT_TRUE(support::picturesMatch(draw(rotated, {58, 44}), expected, 8));
}

// Each creator is wrapped in a function so that one loop can run the same checks on all of them. A
// case without insets expects an empty rectangle, even though the image is then cut in thirds.
TEST_F(NineSliceSpriteTest, EveryCreatorFindsItsImageOrAnswersNull) {
    support::TempDir dir;
    const std::string file = (dir / "panel.png").string();
    {
        std::vector<uint8_t> px(60 * 30 * 4, 255);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(px.data(), px.size(), 60, 30, true));
        ASSERT_TRUE(image.saveToFile(file));
    }
    const engine::Rect insets(10, 5, 40, 20);
    struct Case {
        const char* name;
        std::function<zl::NineSliceSprite*()> make;
        engine::Size size;
        engine::Rect capInsets;
    };
    engine::Texture2D* tex = white(60, 30);
    // The frame covers only a quarter of the 60 x 30 texture, so a creator that took the texture's
    // size instead of the frame's would be caught.
    auto* frame = engine::SpriteFrame::createWithTexture(tex, engine::Rect(0, 0, 30, 15));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "panel-frame");
    const Case cases[] = {
        {"file", [&] { return zl::NineSliceSprite::create(file); }, {60, 30}, {}},
        {"file+rect", [&] { return zl::NineSliceSprite::create(file, engine::Rect(0, 0, 30, 30)); }, {30, 30}, {}},
        {"file+rect+insets", [&] { return zl::NineSliceSprite::create(file, engine::Rect(0, 0, 60, 30), insets); },
         {60, 30}, insets},
        {"insets+file", [&] { return zl::NineSliceSprite::create(insets, file); }, {60, 30}, insets},
        {"frame", [&] { return zl::NineSliceSprite::createWithSpriteFrame(frame); }, {30, 15}, {}},
        {"frame+insets", [&] { return zl::NineSliceSprite::createWithSpriteFrame(frame, {5, 5, 20, 5}); }, {30, 15},
         {5, 5, 20, 5}},
        {"frame name", [&] { return zl::NineSliceSprite::createWithSpriteFrameName("panel-frame"); }, {30, 15}, {}},
        {"frame name+insets",
         [&] { return zl::NineSliceSprite::createWithSpriteFrameName("panel-frame", {5, 5, 20, 5}); }, {30, 15},
         {5, 5, 20, 5}},
        {"texture", [&] { return zl::NineSliceSprite::createWithTexture(tex); }, {60, 30}, {}},
        {"texture+insets", [&] { return zl::NineSliceSprite::createWithTexture(tex, insets); }, {60, 30}, insets},
    };
    for (const Case& c : cases) {
        zl::NineSliceSprite* s = c.make();
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->getOriginalSize(), c.size) << c.name;
        EXPECT_EQ(s->getContentSize(), c.size) << c.name;
        EXPECT_EQ(s->getCapInsets(), c.capInsets) << c.name;
        EXPECT_EQ(s->getAnchorPoint(), engine::Vec2(0.5f, 0.5f)) << c.name;
        // The nine pieces are children of one batch node, whose capacity is exactly nine.
        EXPECT_EQ(s->getBatchNode()->getChildrenCount(), 9u) << c.name;
        EXPECT_EQ(s->getBatchNode()->getCapacity(), 9u) << c.name;
    }
    // An image that cannot be found, or a null frame or texture, gives no sprite.
    EXPECT_EQ(zl::NineSliceSprite::create((dir / "missing.png").string()), nullptr);
    EXPECT_EQ(zl::NineSliceSprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_EQ(zl::NineSliceSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(zl::NineSliceSprite::createWithTexture(nullptr), nullptr);
}

// A copy with other insets has a batch of its own; the original keeps its pieces.
TEST_F(NineSliceSpriteTest, AResizableCopyLeavesTheOriginalWhole) {
    const Picture p{30, 24, 5, 4, 10, 6};
    auto* original = zl::NineSliceSprite::createWithTexture(upright(p), p.insets());
    // Drawn before the copy is made, so that the last comparison shows whether copying disturbed
    // the original. Drawing also retains the original for the rest of the test.
    const support::Pixels before = draw(original, {50, 40});
    zl::NineSliceSprite* copy = original->resizableSpriteWithCapInsets({2, 2, 26, 20});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getBatchNode(), original->getBatchNode());
    EXPECT_EQ(copy->getBatchNode()->getTexture(), original->getBatchNode()->getTexture());
    EXPECT_EQ(copy->getCapInsets(), engine::Rect(2, 2, 26, 20));
    EXPECT_EQ(original->getBatchNode()->getChildrenCount(), 9u);
    EXPECT_TRUE(support::picturesMatch(draw(original, {50, 40}), before, 0));
}

TEST_F(NineSliceSpriteTest, NewTextureOrFrameRebuildsThePiecesAndAFrameClearsTheInsets) {
    auto* s = zl::NineSliceSprite::createWithTexture(white(30, 30));
    s->setInsetLeft(3);
    s->setColor({10, 200, 30});
    engine::SpriteBatchNode* first = s->getBatchNode();
    // A new texture brings its own size and a new batch, while the left inset and the colour are
    // carried over to the new pieces.
    ASSERT_TRUE(s->setTexture(white(60, 45)));
    EXPECT_NE(s->getBatchNode(), first);
    EXPECT_EQ(s->getOriginalSize(), engine::Size(60, 45));
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 3.f);
    EXPECT_EQ(s->piece(zl::NineSliceSprite::Centre)->getColor(), (engine::Color3B{10, 200, 30}));

    auto* frame = engine::SpriteFrame::createWithTexture(white(90, 60), engine::Rect(0, 0, 90, 60));
    // A new frame resets the insets, so the 90 x 60 image is cut in thirds again, 30 x 20 each.
    ASSERT_TRUE(s->setSpriteFrame(frame));
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 0.f);
    EXPECT_EQ(s->getCapInsets(), engine::Rect());
    EXPECT_EQ(s->piece(zl::NineSliceSprite::Top)->getContentSize(), engine::Size(30, 20));
    EXPECT_FALSE(s->setSpriteFrame(nullptr));
    EXPECT_FALSE(s->setTexture(nullptr));
}

TEST_F(NineSliceSpriteTest, ColourOpacityAndTheParentsValuesReachEveryPiece) {
    auto* s = zl::NineSliceSprite::createWithTexture(white(30, 30));
    s->setColor({200, 100, 50});
    s->setOpacity(128);
    // Even with this on, a piece must answer the colour as it was set, not one scaled by the
    // opacity.
    s->setOpacityModifyRGB(true);
    EXPECT_TRUE(s->isOpacityModifyRGB());
    for (int p = 0; p < 9; ++p) {
        auto* piece = s->piece(static_cast<Piece>(p));
        EXPECT_EQ(piece->getColor(), (engine::Color3B{200, 100, 50}));
        EXPECT_EQ(piece->getOpacity(), 128);
        EXPECT_TRUE(piece->isOpacityModifyRGB());
    }
    // A rebuild keeps what was set.
    s->setCapInsets({5, 5, 20, 20});
    // Changing the insets replaces the pieces, so colour and opacity have to be applied to them
    // again.
    EXPECT_EQ(s->piece(zl::NineSliceSprite::Centre)->getOpacity(), 128);
    EXPECT_EQ(s->piece(zl::NineSliceSprite::Centre)->getColor(), (engine::Color3B{200, 100, 50}));

    // Fading the parent fades the sprite: the parent's value becomes its own.
    auto* parent = engine::Node::create();
    // Cascading has to be on before the parent's values change, or they would not be passed down
    // to the sprite.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->addChild(s);
    parent->setOpacity(60);
    parent->setColor({0, 255, 0});
    // The parent's value replaces the sprite's 128; multiplying the two would give about 30. The
    // colour likewise becomes the parent's pure green, not a mix with (200, 100, 50).
    EXPECT_EQ(s->getOpacity(), 60);
    EXPECT_EQ(s->piece(zl::NineSliceSprite::Left)->getOpacity(), 60);
    EXPECT_EQ(s->getColor(), (engine::Color3B{0, 255, 0}));
}

} // namespace
