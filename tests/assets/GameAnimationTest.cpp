// The bird animations read back through the player's file reader and draw
// on real GL: the mother's clips lie on her timeline, the chicks carry the
// recolour markers in their only colour table, the bonus mother ends empty.
// Each test also writes a few frames as pictures next to the test log
// (Testing/Temporary/render/animation-*.png) for a look.
#include "Package.h"

#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"
#include "QMAPlayer/QMACore.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/Render/QMAGLState.h"
#include "QMAPlayer/Render/QMARenderTexture.h"
#include "QMAPlayer/Render/QMATexture.h"
#include "engine/FileUtils.h"
#include "engine/PNGCodec.h"
#include "engine/Scene.h"
#include "support/GLContext.h"
#include "support/GameStage.h"
#include "support/Jvm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kMother = "animations/matka.qma";
constexpr const char* kBonusMother = "animations/matka-bonus.qma";
constexpr const char* kHatching = "animations/mlade-recolor.qma";
constexpr const char* kFlying = "animations/raward-mlade-recolor.qma";

// The nine colours the chicks are recoloured through.
const std::vector<QMA::RGBA> kMarkers{{0, 255, 0, 255}, {0, 190, 0, 255}, {0, 128, 0, 255}, {255, 0, 0, 255}, {190, 0, 0, 255},
                                      {128, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 190, 255}, {0, 0, 128, 255}};

class GameAnimations : public support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // Animations are read as packaged assets, which the Java side serves.
        ASSERT_NE(support::jvm(), nullptr);
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(support::assetDir().string());
        files->setSearchPaths({"SD", "zlSD"});
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->reset();
        GLTest::TearDown();
    }

    static std::unique_ptr<QMA::Dao> read(const char* name) {
        auto dao = std::make_unique<QMA::Dao>(name);
        EXPECT_TRUE(dao->open()) << name;
        return dao;
    }

    // The player's core at quality 1: a target of twice the bounds.
    static std::unique_ptr<QMA::Core> core(const char* name) {
        QMA::GL::get().forgot();
        auto c = std::make_unique<QMA::Core>(name, 2.f);
        c->setRenderCallbacks([] { QMA::GL::get().forgot(); }, [] { QMA::GL::get().returnState(QMA::GLState::GROUP_ALL); });
        return c;
    }

    static support::Pixels frame(QMA::Core& c, std::uint32_t position) {
        c.seek(position);
        auto& target = c.getTexture();
        GLint before = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target.getFramebuffer()));
        const auto pixels = support::readBound(target.getTexture().getWidth(), target.getTexture().getHeight());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
        return pixels;
    }

    static int opaquePixels(const support::Pixels& p) {
        int n = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 128;
        return n;
    }

    // Written with the stage's top up (the target's row 0 is the stage's top).
    static void keep(const support::Pixels& p, const std::string& name) {
        const auto dir = support::buildDir() / "Testing" / "Temporary" / "render";
        std::filesystem::create_directories(dir);
        std::vector<uint8_t> rows(p.rgba.size());
        const size_t stride = static_cast<size_t>(p.width) * 4;
        for (int y = 0; y < p.height; ++y)
            std::copy_n(&p.rgba[static_cast<size_t>(p.height - 1 - y) * stride], stride, &rows[static_cast<size_t>(y) * stride]);
        EXPECT_TRUE(engine::png::writeFile((dir / ("animation-" + name + ".png")).string(), rows.data(), p.width, p.height, 4));
    }

    static GLint maxTexture() {
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        return size;
    }
};

TEST_F(GameAnimations, MotherHoldsEveryClipOnHerTimeline) {
    const auto dao = read(kMother);
    ASSERT_GE(dao->getFramesCount(), 723u);
    const std::pair<unsigned, unsigned> clips[] = {{469, 471}, {688, 721}, {114, 144}, {0, 33},   {203, 293},
                                                   {394, 418}, {33, 89},   {90, 114},  {144, 203}, {156, 181},
                                                   {594, 688}, {533, 597}, {438, 528}, {471, 483}};
    // Under a paused end the player shows one past the clip's end.
    for (const auto& [from, to] : clips) EXPECT_LT(to + 1, dao->getFramesCount()) << from << "-" << to;
    const auto size = dao->getBoundingSize();
    EXPECT_NEAR(size.x, 387, 20);
    EXPECT_NEAR(size.y, 556, 20);
    EXPECT_EQ(dao->getFileHeader()[2], 387);
    EXPECT_EQ(dao->getFileHeader()[3], 556);
    EXPECT_LE(2 * size.x, static_cast<float>(maxTexture()));
    EXPECT_LE(2 * size.y, static_cast<float>(maxTexture()));
    for (std::uint32_t f = 0; f < dao->getFramesCount(); ++f) dao->seekToFrame(f);
}

TEST_F(GameAnimations, MotherDrawsHerPosesAndPerchesAtTheClipBorders) {
    auto c = core(kMother);
    const auto landed = frame(*c, 484);
    keep(landed, "matka-484-landed");
    keep(frame(*c, 470), "matka-470-flying");
    keep(frame(*c, 130), "matka-130-presenting");
    keep(frame(*c, 560), "matka-560-laughing");
    keep(frame(*c, 640), "matka-640-waving");
    const int body = opaquePixels(landed);
    EXPECT_GT(body, landed.width * landed.height / 4);
    // The perched pose at the borders clips chain through is the same bird.
    for (std::uint32_t border : {0u, 33u, 114u, 144u, 203u, 293u, 394u, 418u, 528u, 688u}) {
        const int n = opaquePixels(frame(*c, border));
        EXPECT_NEAR(n, body, body / 20) << "frame " << border;
    }
    EXPECT_TRUE(support::noGLError());
}

TEST_F(GameAnimations, ChicksCarryTheMarkersInTheirOnlyColourTable) {
    for (const char* name : {kHatching, kFlying}) {
        const auto dao = read(name);
        // No named palettes: the colour count is the main table's.
        EXPECT_EQ(dao->getColorsCount(), dao->getMainColorsCount()) << name;
        std::vector<QMA::RGBA> table;
        for (std::uint32_t i = 0; i < dao->getMainColorsCount(); ++i) table.push_back(dao->getColorByIndex(i));
        for (const auto& m : kMarkers) {
            // Read back premultiplied; alpha 255 keeps the values.
            EXPECT_EQ(std::count(table.begin(), table.end(), m), 1) << name << " marker " << int(m.r) << "," << int(m.g) << "," << int(m.b);
        }
        EXPECT_GT(table.size(), kMarkers.size()) << name;
        const auto size = dao->getBoundingSize();
        EXPECT_LE(2 * size.x, static_cast<float>(maxTexture())) << name;
        EXPECT_LE(2 * size.y, static_cast<float>(maxTexture())) << name;
    }
}

TEST_F(GameAnimations, ChickTimelinesHaveTheirLengths) {
    const auto hatching = read(kHatching);
    const float seconds = static_cast<float>(hatching->getFramesCount()) / hatching->getFileHeader()[4];
    EXPECT_GE(seconds, 2.0f);
    EXPECT_LE(seconds, 2.5f);
    const auto flying = read(kFlying);
    EXPECT_GE(flying->getFramesCount(), 3u);
    auto c = core(kHatching);
    keep(frame(*c, 20), "mlade-20");
    EXPECT_GT(opaquePixels(frame(*c, 20)), 10000);
    auto f = core(kFlying);
    const auto first = frame(*f, 0);
    keep(first, "raward-mlade-0");
    EXPECT_GT(opaquePixels(first), 3000);
}

TEST_F(GameAnimations, BonusMotherPlaysAboutEightSecondsAndEndsEmpty) {
    const auto dao = read(kBonusMother);
    const float seconds = static_cast<float>(dao->getFramesCount()) / dao->getFileHeader()[4];
    EXPECT_NEAR(seconds, 8.0f, 0.5f);
    const auto size = dao->getBoundingSize();
    EXPECT_LE(2 * size.x, static_cast<float>(maxTexture()));
    EXPECT_LE(2 * size.y, static_cast<float>(maxTexture()));
    auto c = core(kBonusMother);
    const auto cheering = frame(*c, 80);
    keep(cheering, "matka-bonus-80");
    EXPECT_GT(opaquePixels(cheering), 20000);
    EXPECT_EQ(opaquePixels(frame(*c, dao->getFramesCount() - 1)), 0);
    EXPECT_TRUE(support::noGLError());
}

} // namespace

namespace {

using GameAnimationPlayers = support::GameStageTest;

// Each animation as the game opens it: a player on the stage, playing its
// whole timeline for a while, without a complaint from the player.
TEST_F(GameAnimationPlayers, EveryAnimationOpensAndPlaysWithoutAnError) {
    testing::internal::CaptureStdout();
    for (const char* name : {kMother, kBonusMother, kHatching, kFlying}) {
        QMA::Player* player = QMA::Player::create(name);
        ASSERT_NE(player, nullptr) << name;
        player->setPosition({683, 384});
        scene()->addChild(player);
        player->play(0, player->getCore()->getFramesCount() - 1);
        frames(20, 1.f / 30.f);
        player->removeFromParent();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("QMA - error"), std::string::npos) << out;
    EXPECT_EQ(out.find("QMA - assert"), std::string::npos) << out;
}

} // namespace
