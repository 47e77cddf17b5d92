/*
 * Draws small sprites, reads pixels back from the frame and compares them with the picture that
 * was written to disk, with y counted upwards from the bottom. The picture goes from a temporary
 * file through the texture cache to a sprite, or through a sheet and the frame cache to a sprite,
 * or on to animations that swap frames as time is stepped. Those caches are singletons that
 * outlive a test, so the fixture empties them afterwards. Asynchronous loads hand their results
 * back while frames are stepped, so those tests step in a bounded loop before they check.
 */
#include "RenderFixtures.h"

#include "engine/Animation.h"
#include "engine/Actions.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLStateCache.h"
#include "engine/QuadCommand.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace render_fixtures;
using engine::Sprite;
using engine::Vec2;

namespace {

// Gives each test its own 8 x 8 picture on disk: red top left, green top right, blue bottom left,
// white bottom right. Four different quarters make a flip, a wrong rect or a wrong rotation show
// up as a wrong colour.
class SpriteTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        quadrants = (dir.path() / "quadrants.png").string();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without its picture.
        ASSERT_TRUE(writeQuadrants(quadrants));
    }
    void TearDown() override {
        // Frames and animations are found by name, so entries left behind could answer a lookup in
        // the next test. The texture cache is emptied last, after the base fixture has been torn
        // down.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::AnimationCache::getInstance()->removeAllAnimations();
        support::RenderTest::TearDown();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    // The quadrants sprite at the centre, 32 x 32 on screen.
    Sprite* addQuadrants() {
        Sprite* s = Sprite::create(quadrants);
        // ASSERT_NE does not compile in a function that returns a value, so the failure is
        // recorded here and null is returned; callers assert on the result.
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        s->setPosition(32, 32);
        s->setScale(4.f);
        scene()->addChild(s);
        return s;
    }
    support::TempDir dir;
    std::string quadrants;
};

// Centre pixels of the four on-screen quadrants (GL coordinates).
struct Corners {
    support::RGBA topLeft, topRight, bottomLeft, bottomRight;
};
// The sprite covers 16..48, so 24 and 40 are the middles of its halves, well away from the edges.
// The values are listed in the order of the struct's fields and must stay in that order.
Corners cornersOf(const support::Pixels& p) { return {p.at(24, 40), p.at(40, 40), p.at(24, 24), p.at(40, 24)}; }

} // namespace

TEST_F(SpriteTest, ShowsThePictureUprightAtItsContentSize) {
    Sprite* s = addQuadrants();
    ASSERT_NE(s, nullptr);
    // The content size is the picture's own and ignores the scale of 4.
    EXPECT_EQ(s->getContentSize(), engine::Size(8, 8));
    const auto frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 24, 40, kRed));
    EXPECT_TRUE(support::pixelIs(frame, 40, 40, kGreen));
    EXPECT_TRUE(support::pixelIs(frame, 24, 24, kBlue));
    EXPECT_TRUE(support::pixelIs(frame, 40, 24, kWhite));
    EXPECT_TRUE(support::pixelIs(frame, 10, 10, kBlack));
    // Edges: the quad covers exactly 16..48.
    EXPECT_TRUE(support::pixelIs(frame, 16, 16, kBlue));
    // Pixel 16 is the first inside and 47 the last, so 15 and 48 must still show the background; a
    // quad shifted by one pixel fails here.
    EXPECT_TRUE(support::pixelIs(frame, 15, 16, kBlack));
    EXPECT_TRUE(support::pixelIs(frame, 47, 47, kGreen));
    EXPECT_TRUE(support::pixelIs(frame, 48, 47, kBlack));
    // The state cache must still agree with GL after drawing, or a later change could be skipped
    // as already made.
    EXPECT_TRUE(support::cacheMatchesGL());
    // A vertex array left bound would pick up element buffer bindings made by later code.
    EXPECT_EQ(engine::GLStateCache::boundVAO(), 0u);
    EXPECT_TRUE(support::noGLError());
}

TEST_F(SpriteTest, TintMultipliesAndOpacityFades) {
    Sprite* s = addQuadrants();
    ASSERT_NE(s, nullptr);
    s->setColor(engine::Color3B(128, 255, 0));
    auto frame = renderFrame();
    // Each channel is texture x tint / 255: white gives the tint itself, while red keeps 128 in
    // its first channel and has nothing for the others to scale.
    EXPECT_TRUE(support::pixelIs(frame, 40, 24, {128, 255, 0, 255}));  // white tinted
    EXPECT_TRUE(support::pixelIs(frame, 24, 40, {128, 0, 0, 255}));    // red tinted
    EXPECT_EQ(s->getColor(), engine::Color3B(128, 255, 0));
    // The tint is taken off first so that the next frame shows the opacity alone.
    s->setColor(engine::Color3B::WHITE);
    s->setOpacity(128);
    frame = renderFrame();
    // Over black, 255 x 128 / 255 leaves 128. The alpha of 255 fits premultiplied blending, 128 +
    // 127; straight alpha would leave 191, as in the raw texture test.
    EXPECT_TRUE(support::pixelIs(frame, 40, 24, {128, 128, 128, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 24, 40, {128, 0, 0, 255}));
}

TEST_F(SpriteTest, RawTexturesBlendStraightAlphaAndOpacityModifiesRgbOnlyWhenAsked) {
    const uint8_t px[4] = {255, 255, 255, 128};
    auto* texture = new engine::Texture2D();
    ASSERT_TRUE(texture->initWithData(px, 4, engine::Texture2D::PixelFormat::RGBA8888, 1, 1, engine::Size(1, 1)));
    Sprite* s = Sprite::createWithTexture(texture);
    // Gives up the reference that came with new before the assert, so a failed create leaks
    // nothing. From here the sprite's own reference keeps the texture alive.
    texture->release();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(s->isOpacityModifyRGB());
    s->setPosition(32, 32);
    // One texel stretched to 64 x 64 covers the sampled pixel. With a = 128 / 255, about 0.502,
    // the colour is 255 x a = 128 and the alpha is 0.252 + 0.498 = 0.75, or 191.
    s->setScale(64.f);
    scene()->addChild(s);
    // Destination alpha: a * a + 1 * (1 - a).
    EXPECT_TRUE(support::pixelIs(renderFrame(), 32, 32, {128, 128, 128, 191}));
    // Premultiplied blending with the vertex colour scaled by the opacity:
    // rgb 255 * 128/255 added whole, alpha 64 over 255.
    s->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    s->setOpacityModifyRGB(true);
    s->setOpacity(128);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 32, 32, {128, 128, 128, 255}));
    // The vertex colour is no longer scaled by the opacity, so the texel's full 255 is added and
    // opacity 128 doesn't darken the result.
    s->setOpacityModifyRGB(false);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 32, 32, {255, 255, 255, 255}));
}

TEST_F(SpriteTest, FlipsMirrorTheTextureCoordinates) {
    Sprite* s = addQuadrants();
    ASSERT_NE(s, nullptr);
    s->setFlippedX(true);
    auto c = cornersOf(renderFrame());
    // Mirrored left to right, the top left shows what was top right, and the bottom right what was
    // bottom left.
    EXPECT_EQ(c.topLeft, kGreen);
    EXPECT_EQ(c.bottomRight, kBlue);
    // Undone first so that the vertical flip is seen alone; with both flips the top left would be
    // white, not blue.
    s->setFlippedX(false);
    s->setFlippedY(true);
    c = cornersOf(renderFrame());
    EXPECT_EQ(c.topLeft, kBlue);
    EXPECT_EQ(c.topRight, kWhite);
    EXPECT_TRUE(s->isFlippedY());
}

TEST_F(SpriteTest, RectOfAPictureAndReplacingThePictureInPlace) {
    // The rect counts y down from the top of the picture: x 4..8, y 0..4 is the top right quarter.
    Sprite* s = Sprite::create(quadrants, engine::Rect(4, 0, 4, 4));  // the green quarter
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), engine::Size(4, 4));
    s->setPosition(32, 32);
    s->setScale(8.f);
    scene()->addChild(s);
    // The 4 x 4 rect at scale 8 covers 16..48. Had the whole picture been used, this corner would
    // be blue.
    EXPECT_TRUE(support::pixelIs(renderFrame(), 20, 20, kGreen));
    const std::string blue = (dir.path() / "blue.png").string();
    ASSERT_TRUE(writePicture(blue, 2, 2, [](int, int) { return kBlue; }));
    ASSERT_TRUE(s->setTexture(blue));
    // The new picture replaces the old rect as well, so the size is that of the whole 2 x 2
    // picture.
    EXPECT_EQ(s->getContentSize(), engine::Size(2, 2));
    const auto frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 32, 32, kBlue));
    // The scale of 8 stays, so 2 x 2 now covers 24..40 and the pixel that was green before falls
    // outside.
    EXPECT_TRUE(support::pixelIs(frame, 20, 20, kBlack));
    EXPECT_FALSE(s->setTexture((dir.path() / "missing.png").string()));
}

TEST_F(SpriteTest, MissingPicturesGiveNullAndEmptySpritesDrawNothing) {
    // A file, an empty name or a frame that can't be found gives no sprite at all, whereas
    // create() without a picture below gives a usable node that draws nothing.
    EXPECT_EQ(Sprite::create((dir.path() / "none.png").string()), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no/such/frame.png"), nullptr);
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    empty->setPosition(32, 32);
    scene()->addChild(empty);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 32, 32, kBlack));
}

TEST_F(SpriteTest, SubclassesMayWriteTheQuadThemselves) {
    // Derives from Sprite to reach quad_, which shows that vertices written by a subclass are
    // drawn as they stand.
    struct Stretched : Sprite {
        void place() {
            quad_.bl.vertices = {0, 0, 0};
            quad_.br.vertices = {64, 0, 0};
            quad_.tl.vertices = {0, 32, 0};
            quad_.tr.vertices = {64, 32, 0};
        }
    };
    // Sprite::create would build a plain Sprite, so the object is made with new, initialised and
    // then handed to the autorelease pool by hand.
    auto* s = new Stretched();
    ASSERT_TRUE(s->initWithFile(quadrants));
    s->autorelease();
    // With the anchor at the origin and no position set, the vertices written by place() are also
    // screen coordinates.
    s->setAnchorPoint(Vec2::ZERO);
    // Runs after the picture has been loaded, so that setting up the sprite doesn't replace these
    // vertices.
    s->place();
    scene()->addChild(s);
    const auto frame = renderFrame();
    // The quad is now 64 x 32, so each quarter of the picture is 32 x 16: (8, 24) lies in the top
    // left one, (56, 8) in the bottom right one, and y 40 is above the quad.
    EXPECT_TRUE(support::pixelIs(frame, 8, 24, kRed));
    EXPECT_TRUE(support::pixelIs(frame, 56, 8, kWhite));
    EXPECT_TRUE(support::pixelIs(frame, 32, 40, kBlack));
}

TEST_F(SpriteTest, SpritesSharingTextureAndBlendAreDrawnInOneCall) {
    Sprite* sprites[3];
    for (int i = 0; i < 3; ++i) {
        Sprite* s = sprites[i] = Sprite::create(quadrants);
        ASSERT_NE(s, nullptr);
        // Centres at 10, 30 and 50 keep the 8-pixel sprites apart. The third spans x 46..54, y
        // 28..36, so (48, 34) is in its red quarter.
        s->setPosition(10.f + 20.f * i, 32);
        scene()->addChild(s);
    }
    // The counter is shared by all quad commands and keeps adding up, so it is reset right before
    // the frame that is measured.
    engine::QuadCommand::resetDrawCalls();
    auto frame = renderFrame();
    EXPECT_EQ(engine::QuadCommand::drawCalls(), 1u);
    EXPECT_TRUE(support::pixelIs(frame, 48, 34, kRed));
    // A different blend function in the middle splits the batch.
    sprites[1]->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprites[1]->setTexture(sprites[1]->getTexture());  // the same texture keeps the blend function
    engine::QuadCommand::resetDrawCalls();
    frame = renderFrame();
    // The first and third sprites still match each other, but the additive one is drawn between
    // them, so the order allows no merging: three calls, not two. The count also shows that
    // setTexture left the additive function in place.
    EXPECT_EQ(engine::QuadCommand::drawCalls(), 3u);
    EXPECT_TRUE(support::cacheMatchesGL());
}

TEST_F(SpriteTest, GlobalZOrderDrawsLaterOnTop) {
    const std::string blue = (dir.path() / "blue.png").string();
    ASSERT_TRUE(writePicture(blue, 2, 2, [](int, int) { return kBlue; }));
    Sprite* front = Sprite::create(blue);
    Sprite* back = Sprite::create(quadrants);
    ASSERT_TRUE(front && back);
    front->setPosition(32, 32);
    // 2 x 16 and 8 x 4 both give 32 pixels, so the two squares cover the same area and whichever
    // is drawn last hides the other.
    front->setScale(16.f);
    back->setPosition(32, 32);
    back->setScale(4.f);
    front->setGlobalZOrder(1.f);
    scene()->addChild(front);
    scene()->addChild(back);  // later in the scene graph, but lower global z
    EXPECT_TRUE(support::pixelIs(renderFrame(), 24, 40, kBlue));
}

namespace {

// A sheet over the quadrants picture, which is found beside it. mute.png is the red quarter.
// turned.png gives its upright size, 4 x 8, but occupies 8 x 4 in the picture from (0, 4); it
// leaves out offset and sourceSize. trimmed.png is the white quarter within a larger original.
// broken.png has half a rect and must not become a frame.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>buttons/mute.png</key><dict>
      <key>frame</key><string>{{0,0},{4,4}}</string>
      <key>rotated</key><false/>
      <key>offset</key><string>{0,0}</string>
      <key>sourceSize</key><string>{4,4}</string>
    </dict>
    <key>buttons/turned.png</key><dict>
      <key>frame</key><string>{{0,4},{4,8}}</string>
      <key>rotated</key><true/>
    </dict>
    <key>buttons/trimmed.png</key><dict>
      <key>frame</key><string>{{4,4},{4,4}}</string>
      <key>offset</key><string>{2,-2}</string>
      <key>sourceSize</key><string>{8,8}</string>
    </dict>
    <key>broken.png</key><dict><key>frame</key><string>{{1,2}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>quadrants.png</string></dict>
</dict></plist>)";

} // namespace

TEST_F(SpriteTest, SheetFramesGiveTheirRectsAndAddingASheetAgainChangesNothing) {
    const std::string sheet = (dir.path() / "sheet.plist").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the cache reads it.
    std::ofstream(sheet) << kSheet;
    auto* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet));
    engine::SpriteFrame* mute = cache->getSpriteFrameByName("buttons/mute.png");
    ASSERT_NE(mute, nullptr);
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet));
    // The same pointer must come back: a second load that built new frames would leave earlier
    // holders with a different object from later lookups.
    EXPECT_EQ(cache->getSpriteFrameByName("buttons/mute.png"), mute);  // idempotent
    // The unreadable entry is left out while the sheet as a whole still loads.
    EXPECT_EQ(cache->getSpriteFrameByName("broken.png"), nullptr);
    EXPECT_EQ(mute->getRect(), engine::Rect(0, 0, 4, 4));
    EXPECT_FALSE(mute->isRotated());

    Sprite* red = Sprite::createWithSpriteFrameName("buttons/mute.png");
    ASSERT_NE(red, nullptr);
    red->setPosition(8, 56);
    red->setScale(2.f);
    scene()->addChild(red);

    // Stored turned: the bottom half of the sheet (blue | white) read as an
    // upright 4 x 8 picture, so the frame shows white on top and blue below.
    Sprite* turned = Sprite::createWithSpriteFrameName("buttons/turned.png");
    ASSERT_NE(turned, nullptr);
    // The size is that of the upright picture, not of the 8 x 4 area it takes in the sheet.
    EXPECT_EQ(turned->getContentSize(), engine::Size(4, 8));
    EXPECT_TRUE(turned->isTextureRectRotated());
    turned->setAnchorPoint(Vec2::ZERO);
    turned->setPosition(40, 0);
    // At scale 2 it covers x 40..48, y 0..16, with white in y 8..16 and blue in y 0..8.
    turned->setScale(2.f);
    scene()->addChild(turned);

    // Trimmed: a 4 x 4 white rect inside an 8 x 8 original, moved right and down.
    Sprite* trimmed = Sprite::createWithSpriteFrameName("buttons/trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // The size is the untrimmed one. The offset moves the rect's centre from the middle, (4, 4),
    // to (6, 2), since y counts upwards here.
    EXPECT_EQ(trimmed->getContentSize(), engine::Size(8, 8));
    trimmed->setAnchorPoint(Vec2::ZERO);
    trimmed->setPosition(0, 0);
    trimmed->setScale(2.f);
    scene()->addChild(trimmed);

    const auto frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 8, 56, kRed));
    EXPECT_TRUE(support::pixelIs(frame, 44, 12, kWhite));
    EXPECT_TRUE(support::pixelIs(frame, 44, 4, kBlue));
    // The trimmed rect spans x 4..8, y 0..4 of the original: screen 8..16, 0..8.
    EXPECT_TRUE(support::pixelIs(frame, 12, 4, kWhite));
    // Left of the rect, and above it in the next check, lies the trimmed-off part of the original,
    // which draws nothing.
    EXPECT_TRUE(support::pixelIs(frame, 4, 4, kBlack));
    EXPECT_TRUE(support::pixelIs(frame, 12, 12, kBlack));
}

TEST_F(SpriteTest, RemovingAllTexturesKeepsThoseInUseAndLaterLoadsReadTheFileAgain) {
    auto* textures = engine::TextureCache::getInstance();
    Sprite* s = addQuadrants();
    ASSERT_NE(s, nullptr);
    engine::Texture2D* used = s->getTexture();
    // Asking again for a loaded file gives the cached texture, so the sprite and the cache share
    // one object.
    EXPECT_EQ(textures->addImage(quadrants), used);
    textures->removeAllTextures();
    // The cache forgets the name, but the sprite's reference keeps the texture itself alive.
    EXPECT_EQ(textures->getTextureForKey(quadrants), nullptr);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 24, 40, kRed));  // still drawable
    // The file changes colour under the same name, so green proves a new read and red an old
    // texture.
    ASSERT_TRUE(writePicture(quadrants, 8, 8, [](int, int) { return kGreen; }));
    Sprite* fresh = Sprite::create(quadrants);
    ASSERT_NE(fresh, nullptr);
    // The old texture is still held by s, so its address can't have been reused and the comparison
    // means what it says.
    EXPECT_NE(fresh->getTexture(), used);
    fresh->setPosition(8, 8);
    scene()->addChild(fresh);
    const auto frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 8, 8, kGreen));
    EXPECT_TRUE(support::pixelIs(frame, 24, 40, kRed));
}

TEST_F(SpriteTest, AsyncLoadsCompleteOnTheMainThreadDuringFrames) {
    auto* textures = engine::TextureCache::getInstance();
    const auto mainThread = std::this_thread::get_id();
    engine::Texture2D* loaded = nullptr;
    bool loadedCalled = false;
    bool missingCalled = false;
    // A non-null marker, never dereferenced, so the null check at the end proves that the callback
    // passed null and the variable wasn't simply left alone.
    engine::Texture2D* missing = reinterpret_cast<engine::Texture2D*>(1);
    textures->addImageAsync(quadrants, [&](engine::Texture2D* t) {
        // The captured locals are written without a lock, which is fine as long as the callback
        // runs on this same thread.
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        loaded = t;
        loadedCalled = true;
    });
    textures->addImageAsync((dir.path() / "none.png").string(), [&](engine::Texture2D* t) {
        missing = t;
        missingCalled = true;
    });
    EXPECT_FALSE(loadedCalled);  // never inside the request
    // Each round steps a frame, where results are handed back, then sleeps to give the loading
    // time. The limit of 500 rounds turns a lost callback into a failure instead of a hang.
    for (int i = 0; i < 500 && !(loadedCalled && missingCalled); ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(loadedCalled);
    ASSERT_TRUE(missingCalled);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(missing, nullptr);
    // An asynchronous load fills the same cache, so a plain request now gets the same texture.
    EXPECT_EQ(textures->addImage(quadrants), loaded);
    EXPECT_EQ(loaded->getPixelsWide(), 8);
}

// The file helpers are destroyed at exit while the cache, never destroyed,
// may still be decoding; exit must wait for the loading thread first.
TEST_F(SpriteTest, LeavingTheProcessDuringAsyncLoadsIsClean) {
    // In this style the child process starts the test binary afresh instead of carrying on from a
    // fork, which matters when threads may already be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, which queues 5000 loads without callbacks and exits at
    // once, most likely with work still pending. A crash or a hang-up during exit gives something
    // other than code 0 and fails the test.
    EXPECT_EXIT(
        {
            engine::FileUtils::getInstance()->setPackageRoot(dir.path().string());  // packaged names
            for (int i = 0; i < 5000; ++i) engine::TextureCache::getInstance()->addImageAsync("quadrants.png", {});
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(SpriteTest, AsyncHandBackStandsStillWhileTheMainSchedulerIsPaused) {
    auto* textures = engine::TextureCache::getInstance();
    auto* director = engine::Director::getInstance();
    bool called = false;
    textures->addImageAsync(quadrants, [&](engine::Texture2D*) { called = true; });
    // No frame is stepped between the request and the pause, so the callback can't have run before
    // it.
    director->pauseMainScheduler();
    // Fifty rounds of at least 2 ms give the load time to finish, so a callback that stays away is
    // held back by the pause and not by slow reading.
    for (int i = 0; i < 50; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);
    director->resumeMainScheduler();
    // The held result must arrive once frames are stepped again, without a second request.
    for (int i = 0; i < 500 && !called; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(called);
}

TEST_F(SpriteTest, AnimationListsNameFrameSequencesThatAnimatePlays) {
    const std::string sheet = (dir.path() / "sheet.plist").string();
    std::ofstream(sheet) << kSheet;
    const std::string list = (dir.path() / "anim.plist").string();
    // The sheet's path is spliced into the list, and no test code loads the sheet itself, so the
    // frames are there because the list names it.
    std::ofstream(list) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>spritesheets</key><array><string>)"
                        << sheet << R"(</string></array>
  <key>animations</key><dict>
    <key>birdie-crack</key><dict>
      <key>frames</key><array><string>buttons/mute.png</string><string>buttons/trimmed.png</string>
        <string>not/there.png</string></array>
      <key>delay</key><real>0.5</real>
    </dict>
    <key>empty</key><dict><key>frames</key><array/></dict>
  </dict>
</dict></plist>)";
    auto* animations = engine::AnimationCache::getInstance();
    ASSERT_TRUE(animations->addAnimationsWithFile(list));
    // An animation without frames is not stored, though its list loads.
    EXPECT_EQ(animations->getAnimation("empty"), nullptr);
    engine::Animation* crack = animations->getAnimation("birdie-crack");
    ASSERT_NE(crack, nullptr);
    // Three names are listed, but the one that matches no frame is dropped.
    ASSERT_EQ(crack->getFrames().size(), 2u);
    Sprite* s = Sprite::create();
    ASSERT_NE(s, nullptr);
    scene()->addChild(s);
    auto* animate = engine::Animate::create(crack);
    ASSERT_NE(animate, nullptr);
    // The runner lets go of an action when it is done; this reference keeps it alive for the
    // second run below.
    engine::RefGuard keep(animate);  // reused after it finished
    // Two frames of 0.5 s each; the dropped name adds no time.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.f);
    s->runAction(animate);
    // The action's time goes 0.1, 0.6, 1.1: in the first frame's half second, in the second's,
    // then past the end.
    step(1, 0.1f);
    EXPECT_TRUE(s->isFrameDisplayed(crack->getFrames().at(0)));
    step(1, 0.5f);
    EXPECT_TRUE(s->isFrameDisplayed(crack->getFrames().at(1)));
    step(1, 0.5f);
    EXPECT_TRUE(animate->isDone());
    // Run again on another sprite: starts over.
    Sprite* other = Sprite::create();
    scene()->addChild(other);
    // The finished action must reset its own time when started again, or it would stay on the last
    // frame.
    other->runAction(animate);
    step(1, 0.1f);
    EXPECT_TRUE(other->isFrameDisplayed(crack->getFrames().at(0)));
}

TEST_F(SpriteTest, AnimateClonesRunOnTwoSpritesAtOnce) {
    const std::string sheet = (dir.path() / "sheet.plist").string();
    std::ofstream(sheet) << kSheet;
    auto* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet));
    engine::Vector<engine::SpriteFrame*> list{frames->getSpriteFrameByName("buttons/mute.png"),
                                              frames->getSpriteFrameByName("buttons/trimmed.png")};
    auto* animation = engine::Animation::createWithSpriteFrames(list, 0.5f);
    auto* forever = engine::RepeatForever::create(engine::Animate::create(animation));
    // The template is never run itself, so this reference holds it while frames are stepped
    // between the two clones.
    engine::RefGuard keep(forever);
    Sprite* first = Sprite::create();
    Sprite* second = Sprite::create();
    scene()->addChild(first);
    scene()->addChild(second);
    first->runAction(forever->clone());
    // The first clone starts 0.6 s ahead. After the next step it stands at 0.7, in its second
    // frame, and the other at 0.1, in its first.
    step(1, 0.6f);
    second->runAction(forever->clone());
    step(1, 0.1f);
    // Each clone keeps its own place in the frames.
    EXPECT_TRUE(first->isFrameDisplayed(list.at(1)));
    EXPECT_TRUE(second->isFrameDisplayed(list.at(0)));
    step(1, 0.5f);
    // At 1.2 s the first clone has wrapped round the 1 s cycle to 0.2, back in its first frame,
    // while the second has reached 0.6.
    EXPECT_TRUE(first->isFrameDisplayed(list.at(0)));
    EXPECT_TRUE(second->isFrameDisplayed(list.at(1)));
    auto* copy = engine::Animate::create(animation)->clone();
    ASSERT_NE(copy, nullptr);
    // A clone shares the animation object instead of copying it; what it has of its own is its
    // progress.
    EXPECT_EQ(copy->getAnimation(), animation);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.f);
}
