#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "support/Paths.h"
#include "ui/MaskingNode.h"

#include <gtest/gtest.h>

namespace {

class MaskingNodeTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        // GLP files are packaged assets, which the Java side serves.
        ASSERT_NE(support::jvm(), nullptr);
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(support::assetDir().string());
        files->setSearchPaths({"zlSD"});
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->reset();
        support::RenderTest::TearDown();
    }
};

TEST_F(MaskingNodeTest, ChildrenShowOnlyWhereTheMaskCovers) {
    auto* node = zl::MaskingNode::create(32, 32);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(zl::MaskingNode::getShader(), nullptr);
    node->addChild(engine::LayerColor::create({255, 0, 0, 255}, 32, 32));
    scene()->addChild(node);
    // An empty mask: nothing of the content shows.
    node->maskBegin();
    node->getMask()->clear(0, 0, 0, 0);
    node->maskEnd();
    auto frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 10, 10, {0, 0, 0, 255}));
    // A full mask: the content shows.
    node->maskBegin();
    node->getMask()->clear(1, 1, 1, 1);
    node->maskEnd();
    frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 10, 10, {255, 0, 0, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 40, 40, {0, 0, 0, 255}));
    EXPECT_TRUE(support::noGLError());
}

TEST_F(MaskingNodeTest, NoChildrenDrawsAClearedQuad) {
    auto* node = zl::MaskingNode::create(16, 16);
    ASSERT_NE(node, nullptr);
    scene()->addChild(node);
    const auto frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 8, 8, {0, 0, 0, 255}));
    // Back with the file, the program is built again.
    engine::FileUtils::getInstance()->setSearchPaths({"zlSD"});
    EXPECT_NE(zl::MaskingNode::getShader(), nullptr);
}

} // namespace

namespace {

TEST_F(MaskingNodeTest, AMissingShaderFileDrawsNothing) {
    // A program built by an earlier test would hide the missing file.
    zl::MaskingNode::releaseShader();
    engine::FileUtils::getInstance()->setSearchPaths({"absent"});
    auto* node = zl::MaskingNode::create(16, 16);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(zl::MaskingNode::getShader(), nullptr);
    node->addChild(engine::LayerColor::create({255, 0, 0, 255}, 16, 16));
    scene()->addChild(node);
    const auto frame = renderFrame();
    EXPECT_TRUE(support::pixelIs(frame, 8, 8, {0, 0, 0, 255}));
    // Back with the file, the program is built again.
    engine::FileUtils::getInstance()->setSearchPaths({"zlSD"});
    EXPECT_NE(zl::MaskingNode::getShader(), nullptr);
}

} // namespace
