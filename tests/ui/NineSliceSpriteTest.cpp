#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/GLContext.h"
#include "ui/NineSliceSprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class NineSliceSpriteTest : public support::RenderTest {
protected:
    engine::Texture2D* texture(int w, int h) {
        std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4), 255);
        auto* t = new engine::Texture2D();
        t->initWithData(px.data(), px.size(), engine::Texture2D::PixelFormat::RGBA8888, w, h,
                        engine::Size(static_cast<float>(w), static_cast<float>(h)));
        t->autorelease();
        return t;
    }
};

TEST_F(NineSliceSpriteTest, ZeroInsetsCutThirdsAndStretchTheMiddle) {
    auto* s = zl::NineSliceSprite::createWithTexture(texture(90, 60));
    ASSERT_NE(s, nullptr);
    for (int p = 0; p < 9; ++p) {
        EXPECT_FLOAT_EQ(s->piece(static_cast<zl::NineSliceSprite::Piece>(p))->getContentSize().width, 30.f);
        EXPECT_FLOAT_EQ(s->piece(static_cast<zl::NineSliceSprite::Piece>(p))->getContentSize().height, 20.f);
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
    auto* s = zl::NineSliceSprite::createWithTexture(texture(30, 30), {0, 0, 0, 0});
    ASSERT_NE(s, nullptr);
    s->setCapInsets({10, 10, 0, 0});  // no centre to stretch
    s->setPreferredSize({60, 60});
    s->updatePositions();
    EXPECT_EQ(s->piece(zl::NineSliceSprite::Centre)->getScaleX(), 0.f);
    auto* empty = zl::NineSliceSprite::create();
    empty->setColor({10, 20, 30});
    EXPECT_EQ(empty->getColor(), (engine::Color3B{255, 255, 255}));
}

} // namespace
