#include "PlayerFixture.h"

#include "QMAPlayer/HostQMAInterface/QMAHostTexture.h"
#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"
#include "QMAPlayer/HostQMAInterface/QMAPlayerReplicator.h"
#include "QMAPlayer/QMACore.h"
#include "QMAPlayer/Render/GLP/QMAGLPShader.h"
#include "QMAPlayer/Render/QMARenderTexture.h"
#include "core/AppLifeController.h"
#include "engine/Director.h"
#include "engine/GLStateCache.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qmatest::Animation;
using qmatest::fill;
using support::pixelIs;
using support::RGBA;

// What the engine's cache says, group by group.
struct EngineCache {
    GLuint vao, program;
    uint32_t attribs;
    std::vector<GLuint> textures;
    GLenum active, src, dst;
    static EngineCache now() {
        using engine::GLStateCache;
        EngineCache c{GLStateCache::boundVAO(), GLStateCache::currentProgram(), GLStateCache::enabledVertexAttribs(),
                      {}, GLStateCache::activeTextureUnit(), GLStateCache::blendSrc(), GLStateCache::blendDst()};
        for (int u = 0; u < 16; ++u) c.textures.push_back(GLStateCache::boundTexture2D(u));
        return c;
    }
    bool operator==(const EngineCache& o) const {
        return vao == o.vao && program == o.program && attribs == o.attribs && textures == o.textures &&
               active == o.active && src == o.src && dst == o.dst;
    }
};

class QmaPlayer : public qmatest::PlayerTest {
protected:
    // The stage first: starting it drains the release pool.
    void SetUp() override {
        PlayerTest::SetUp();
        stage();
    }
    // Frame k fills the whole stage with colour k (red, green, blue, ...).
    std::string frames(int count, const char* name = "frames.qma") {
        Animation a(file(name), 10);
        const RGBA colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
        for (const auto& c : colours) a.colour({c[0], c[1], c[2], c[3]});
        const auto whole = a.rect(0, 0, qmatest::kStage, qmatest::kStage);
        for (int k = 0; k < count; ++k) {
            QMA::FrameBuilder f;
            f.render(fill(static_cast<std::uint16_t>(k % 4), whole));
            a.frame(f);
        }
        a.save();
        return file(name);
    }
    static support::Pixels target(QMA::Player* p) { return readTarget(p->getCore()->getTexture().getFramebuffer()); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(0.1f);
    }
};

TEST_F(QmaPlayer, BrokenFilesGiveNoPlayerAndLeaveTheEngineCacheAlone) {
    support::TempDir dir;
    const auto truncated = dir.write("t.qma", std::string("\x0a\0\0\0\0\0\0\0\xff\0\0\0\x02\0", 14));
    Animation a(file("op7.qma"));
    auto frame = std::make_unique<KRT::BlockGroup>();
    auto block = std::make_unique<KRT::BlockData>();
    block->getHead().id = QMA::ITEM_RENDER_BLOCK;
    const unsigned char bytes[] = {100, 0, 7};
    std::memcpy(block->addData(sizeof bytes), bytes, sizeof bytes);
    frame->addBlock(std::move(block));
    a.dao.addFrame(std::move(frame));
    a.dao.addBoundingOffset({0, 0});
    a.save();

    engine::GLStateCache::bindTexture2DN(3, 0);
    engine::GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE);
    const EngineCache before = EngineCache::now();
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    for (const std::string& path : {file("missing.qma"), truncated.string(), file("op7.qma")}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStdout();
        EXPECT_EQ(QMA::Player::create(path), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("QMA - error: "), std::string::npos);
        EXPECT_TRUE(EngineCache::now() == before);
        EXPECT_TRUE(support::cacheMatchesGL());
        GLint now = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &now);
        EXPECT_EQ(now, fbo);
    }
}

TEST_F(QmaPlayer, RendersAtTwiceTheBoundsAndShowsOnStage) {
    auto* player = QMA::Player::create(frames(2));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getCore()->getTexture().getTexture().getWidth(), 2 * qmatest::kStage);
    EXPECT_TRUE(pixelIs(target(player), 30, 30, {255, 0, 0, 255}));
    player->setAnchorPoint({0, 0});
    player->setPosition({8, 8});
    stage()->addChild(player);
    step();
    const auto shown = support::readFrame();
    const RGBA screen{0, 0, 0, 255};  // the director's clear colour
    EXPECT_TRUE(pixelIs(shown, 24, 24, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(shown, 4, 4, screen));
    EXPECT_TRUE(pixelIs(shown, 44, 44, screen));
}

TEST_F(QmaPlayer, SpriteDrawnAroundAPlayerFrameIsUnchanged) {
    // A 4 x 4 half-transparent picture beside where the player stands.
    std::vector<uint8_t> px(4 * 4 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 200;
        px[i + 1] = 100;
        px[i + 2] = 50;
        px[i + 3] = 128;
    }
    auto* texture = new engine::Texture2D();
    ASSERT_TRUE(texture->initWithData(px.data(), px.size(), engine::Texture2D::PixelFormat::RGBA8888, 4, 4, {4, 4}));
    auto* sprite = engine::Sprite::createWithTexture(texture);
    texture->release();
    sprite->setScale(4);
    sprite->setPosition({52, 52});
    stage()->addChild(sprite);
    step();
    const auto alone = support::readFrame();

    auto* player = QMA::Player::create(frames(4));
    ASSERT_NE(player, nullptr);
    player->setAnchorPoint({0, 0});
    player->setPosition({0, 0});
    player->setScale(0.5f);
    stage()->addChild(player, -1);
    player->play(0, QMA::Core::ANIM_SEEK_END);
    player->setRepeat(true);
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_TRUE(support::cacheMatchesGL());
        const auto both = support::readFrame();
        for (int y = 45; y < 60; y += 3)
            for (int x = 45; x < 60; x += 3) ASSERT_TRUE(pixelIs(both, x, y, alone.at(x, y))) << x << "," << y;
    }
}

TEST_F(QmaPlayer, ClipEndRunsOncePerClipWithThePlayer) {
    auto* player = QMA::Player::create(frames(6));
    ASSERT_NE(player, nullptr);
    stage()->addChild(player);
    std::vector<std::uint32_t> ends;
    player->setCallback([&](engine::Ref* who) {
        EXPECT_EQ(who, player);
        ends.push_back(player->getCurrentFrame());
    });
    player->setRepeat(false);
    player->play(2, 3);
    step(6);
    EXPECT_EQ(ends, (std::vector<std::uint32_t>{4}));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getCurrentFrame(), 4u);
    ends.clear();
    player->setRepeat(true);
    player->play(0, QMA::Core::ANIM_SEEK_END);
    step(10);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(QmaPlayer, ClipEndMayRemoveAndReleaseThePlayer) {
    auto* player = QMA::Player::create(frames(3));
    ASSERT_NE(player, nullptr);
    player->retain();
    stage()->addChild(player);
    engine::AutoreleasePool::current().clear();
    bool ended = false;
    player->setCallback([&](engine::Ref* who) {
        ended = true;
        auto* self = static_cast<QMA::Player*>(who);
        self->removeFromParentAndCleanup(true);
        self->release();  // the last outside reference
    });
    player->play(0, QMA::Core::ANIM_SEEK_END);
    step(5);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(support::cacheMatchesGL());
}

TEST_F(QmaPlayer, BackgroundFreesGLAndForegroundRedrawsWhereItWas) {
    std::vector<QMA::Player*> players;
    for (int i = 0; i < 3; ++i) {
        auto* p = QMA::Player::create(frames(4, ("bg" + std::to_string(i) + ".qma").c_str()));
        ASSERT_NE(p, nullptr);
        stage()->addChild(p);
        p->stop(static_cast<std::uint32_t>(i + 1));
        players.push_back(p);
    }
    players[0]->play(1, QMA::Core::ANIM_SEEK_END);
    zl::AppLifeController::enteredBackground();
    EXPECT_EQ(QMA::GLP::ShaderCache::getInstance().size(), 0u);
    EXPECT_EQ(QMA::Player::m_program, nullptr);
    for (auto* p : players) EXPECT_FALSE(p->isAwake());
    EXPECT_TRUE(players[0]->isPlaying());
    const auto drawn = players[0]->getCore()->getRealLastRenderedFrame();
    step(3);  // no GL work while asleep
    EXPECT_EQ(players[0]->getCore()->getRealLastRenderedFrame(), drawn);

    zl::AppLifeController::willEnterForeground();
    const RGBA colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(players[static_cast<size_t>(i)]->isAwake());
        const std::uint32_t at = players[static_cast<size_t>(i)]->getCurrentFrame();
        EXPECT_EQ(at, i == 0 ? 1u : static_cast<std::uint32_t>(i + 1));
        EXPECT_TRUE(pixelIs(target(players[static_cast<size_t>(i)]), 20, 20, colours[at]));
    }
    EXPECT_NE(QMA::Player::m_program, nullptr);
    EXPECT_TRUE(support::cacheMatchesGL());
    step(2);
    EXPECT_TRUE(support::cacheMatchesGL());
}

TEST_F(QmaPlayer, LeavingTheSceneLeavesItPausedWhereItWas) {
    auto* player = QMA::Player::create(frames(6));
    ASSERT_NE(player, nullptr);
    stage()->addChild(player);
    player->setRepeat(true);
    player->play(0, QMA::Core::ANIM_SEEK_END);
    step(2);
    const std::uint32_t at = player->getCurrentFrame();
    player->retain();
    player->removeFromParentAndCleanup(false);
    stage()->addChild(player);
    player->release();
    step(3);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getCurrentFrame(), at);
    player->resumeAnimation();
    step(1);
    EXPECT_EQ(player->getCurrentFrame(), at + 1);
}

TEST_F(QmaPlayer, FlippingMirrorsTheBoundsAboutHalfTheirSize) {
    Animation a(file("offset.qma"));
    a.emptyFrames(0);
    QMA::FrameBuilder f;
    a.frame(f, 10, 4);
    a.dao.setBoundingSize({12, 20});
    a.save();
    auto* player = QMA::Player::create(file("offset.qma"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getQuad().bl.vertices.x, 10.f);
    EXPECT_EQ(player->getQuad().bl.vertices.y, 32.f - 4 - 20);
    player->setFlippedX(true);
    EXPECT_EQ(player->getQuad().bl.vertices.x, -10.f);
    EXPECT_EQ(player->getQuad().br.vertices.x, 2.f);
}

TEST_F(QmaPlayer, CorruptFrameDuringPlaybackPausesThePlayer) {
    Animation a(file("late.qma"));
    const auto red = a.colour({255, 0, 0, 255});
    QMA::FrameBuilder good;
    good.render(fill(red, a.rect(0, 0, 32, 32)));
    a.frame(good);
    QMA::FrameBuilder bad;
    bad.maskedLayer().close();
    a.frame(bad);
    QMA::FrameBuilder after;
    after.render(fill(red, 0));
    a.frame(after);
    a.save();
    auto* player = QMA::Player::create(file("late.qma"));
    ASSERT_NE(player, nullptr);
    stage()->addChild(player);
    player->setRepeat(true);
    testing::internal::CaptureStdout();
    player->play(0, QMA::Core::ANIM_SEEK_END);
    step(3);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("QMA - error: "), std::string::npos);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(support::cacheMatchesGL());
    player->stop(0);
    EXPECT_TRUE(pixelIs(target(player), 20, 20, {255, 0, 0, 255}));
}

TEST_F(QmaPlayer, ReplicatorFreezesAPositionWithoutDisturbingThePlayer) {
    auto* player = QMA::Player::create(frames(8));
    ASSERT_NE(player, nullptr);
    stage()->addChild(player);
    player->setRepeat(true);
    player->play(0, QMA::Core::ANIM_SEEK_END);
    step(2);
    const std::uint32_t at = player->getCurrentFrame();
    auto* replicator = QMA::PlayerReplicator::create(player);
    ASSERT_NE(replicator, nullptr);
    EXPECT_EQ(replicator->getTexture(), player->getMainTexture());
    replicator->setFrame(5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->getCurrentFrame(), at);
    ASSERT_NE(replicator->getCopy(), nullptr);
    EXPECT_EQ(replicator->getTexture(), replicator->getCopy());
    // Frame 5 is green; the copy holds it.
    const auto copy = support::readTexture(replicator->getCopy()->getName(), qmatest::kStage, qmatest::kStage);
    EXPECT_TRUE(pixelIs(copy, 16, 16, {0, 255, 0, 255}));
    replicator->setFrame(QMA::PlayerReplicator::LIVE);
    EXPECT_EQ(replicator->getTexture(), player->getMainTexture());
    EXPECT_TRUE(support::cacheMatchesGL());
}

} // namespace

TEST_F(QmaPlayer, MainColorsCountIsTheMainTablesOwnSize) {
    Animation a(file("palettes.qma"));
    for (std::uint8_t k = 0; k < 3; ++k) a.colour({k, 0, 0, 255});
    QMA::FrameBuilder f;
    f.render(fill(2, a.rect(0, 0, qmatest::kStage, qmatest::kStage)));
    a.frame(f);
    a.dao.addColorPalette("short", {{0, 0, 255, 255}});
    a.save();

    auto* player = QMA::Player::create(file("palettes.qma"));
    ASSERT_NE(player, nullptr);
    // The palette is the last table the reader saw; frames index the main one.
    EXPECT_EQ(player->getColorsCount(), 1u);
    EXPECT_EQ(player->getMainColorsCount(), 3u);
}
