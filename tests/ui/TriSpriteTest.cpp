/*
 * Checks the reader for ".tri" shapes at two levels. The plain tests feed bytes from
 * TriFileBuilder straight to TriSprite::parse and look at the resulting mesh, and one more covers
 * the line and square root helpers. The fixture tests write the same bytes to a temporary file,
 * load it through TriSprite::create and then draw it or query it. They start from square(),
 * changing just the fields a case is about.
 */
#include "TriFileBuilder.h"

#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/Scene.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "support/Paths.h"
#include "support/TempDir.h"
#include "ui/MathOperations.h"
#include "ui/TriSprite.h"

#include <gtest/gtest.h>

namespace {

using support::TriFileBuilder;

// The scale is fixed at 1, so positions keep the units the builder wrote.
bool parse(const std::string& bytes, TriSprite::Mesh& mesh) {
    // An exactly sized heap copy, so ASan sees any read past the end.
    std::vector<unsigned char> copy(bytes.begin(), bytes.end());
    return TriSprite::parse(copy.data(), copy.size(), 1.f, mesh);
}

// A 10 x 10 square: four outline points, and two triangles sharing the diagonal from (0, 0) to
// (10, -10). The file's y runs down to -10, while the queries in the tests below use positive y.
TriFileBuilder square() {
    TriFileBuilder b;
    b.outline = {0, 0, 10, 0, 10, -10, 0, -10};
    b.vertices = {0, 0, 10, 0, 10, -10, 0, 0, 10, -10, 0, -10};
    return b;
}

TEST(TriReader, OutlinesGiveSixStripVerticesPerJoin) {
    struct Case {
        std::vector<float> outline;
        std::size_t generated;
    };
    // Joins lie between consecutive points and the outline isn't closed: six floats are three
    // points, so two joins and 2 * 6 = 12 vertices, not 18. One point alone has no join.
    for (const Case& c : {Case{{}, 0}, Case{{1, 1}, 0}, Case{{0, 0, 4, 0, 4, 4}, 12}}) {
        TriFileBuilder b = square();
        b.outline = c.outline;
        TriSprite::Mesh mesh;
        ASSERT_TRUE(parse(b.bytes(), mesh));
        EXPECT_EQ(mesh.fileVertices, 6u);
        EXPECT_EQ(mesh.positions.size(), 6u + c.generated);
        // Generated strip vertices need a style entry too, not just the six read from the file.
        EXPECT_EQ(mesh.styles.size(), mesh.positions.size());
    }
}

TEST(TriReader, BrokenSizesAreRejected) {
    std::vector<std::string> files;
    TriFileBuilder b = square();
    // The square has 12 vertex floats, 48 bytes, so the right value would be 96.
    b.styleBytes = 8;  // not twice the vertex bytes
    files.push_back(b.bytes());
    b = square();
    b.styleBytes = 0x7FFFFFF0;
    files.push_back(b.bytes());
    b = square();
    b.tex1[0] = 2;
    b.tex1[1] = 2;
    b.tex1Size = 12;  // 2x2 RGBA needs 16
    b.tex1Data = std::string(12, 'x');
    files.push_back(b.bytes());
    b = square();
    // 0x10000 * 0x10000 * 4 is 2^34, which wraps to 0 in 32 bits and would then match a data size
    // of 0.
    b.tex1[0] = 0x10000;
    b.tex1[1] = 0x10000;
    b.tex1Size = 0;  // no data: the slot stays empty, not an error
    // Taken before tex1Size changes below, since this variant has to parse.
    std::string ok = b.bytes();
    b.tex1Size = 0x40000000;  // far past the end
    files.push_back(b.bytes());
    std::string outlineOdd = square().bytes();
    // Sizes are stored low byte first, so this byte turns 32 into 31, which is no whole number of
    // floats.
    outlineOdd[0] = 31;  // 31 outline bytes
    files.push_back(outlineOdd);
    const std::string whole = square().bytes();
    // The whole file has 280 bytes. The cuts leave nothing, part of the outline size, that size
    // alone, everything up to the vertex size, and a break inside the seven floats after the
    // styles.
    for (std::size_t cut : {0u, 3u, 4u, 40u, 200u})
        if (cut < whole.size()) files.push_back(whole.substr(0, cut));
    files.push_back(whole.substr(0, whole.size() - 1));

    for (std::size_t i = 0; i < files.size(); ++i) {
        TriSprite::Mesh mesh;
        EXPECT_FALSE(parse(files[i], mesh)) << "file " << i;
    }
    TriSprite::Mesh mesh;
    EXPECT_TRUE(parse(ok, mesh));
    EXPECT_TRUE(mesh.texture1.pixels.empty());
}

TEST(TriMath, IntersectionsAndEstimates) {
    using MathOperations::getLineIntersection;
    const engine::Vec2 at = getLineIntersection({0, -5}, {0, 5}, {-5, 0}, {5, 0});
    EXPECT_FLOAT_EQ(at.x, 0.f);
    EXPECT_FLOAT_EQ(at.y, 0.f);
    // The first segment stops at y = 5, so only its extension would meet the second one: segments
    // are tested, not endless lines.
    const engine::Vec2 none = getLineIntersection({0, 5}, {0, 10}, {-5, 0}, {5, 0});
    EXPECT_EQ(none.x, MathOperations::kNoIntersection);
    const engine::Vec2 parallel = getLineIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1});
    EXPECT_EQ(parallel.x, MathOperations::kNoIntersection);
    EXPECT_NEAR(MathOperations::invertSqrt(4.f), 0.5f, 0.002f);
    // The band leaves out the exact 0.5, so this pins the coarser estimate and not just a good
    // result.
    EXPECT_NEAR(MathOperations::t_fast_invSqrt(4.f), 0.4831f, 0.0005f);
}

class TriSpriteTest : public support::RenderTest {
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
        // Undoes the package root and search path, so they don't leak into later tests.
        engine::FileUtils::getInstance()->reset();
        support::RenderTest::TearDown();
    }
    // Reuses one file name, so a second load in a test reads the newly written shape.
    TriSprite* load(const TriFileBuilder& b) {
        const auto path = temp.write("shape.tri", b.bytes());
        return TriSprite::create(path.string());
    }
    support::TempDir temp;
};

TEST_F(TriSpriteTest, AngleZeroSelectsTheSingleColourProgramAndDraws) {
    TriFileBuilder b = square();
    b.angle = 0.f;
    b.color2[0] = 0.f;
    b.color2[1] = 1.f;
    b.color2[2] = 0.f;
    auto* sprite = load(b);
    ASSERT_NE(sprite, nullptr);
    // Without this check two null programs would compare equal in the next line.
    ASSERT_NE(TriSprite::simpleProgram(), nullptr);
    EXPECT_EQ(sprite->getProgram(), TriSprite::simpleProgram());
    sprite->setPosition({20, 40});
    scene()->addChild(sprite);
    const auto frame = renderFrame();
    // Five right of and five less in y than the position, the middle of the square. Green is
    // color2, so that is the colour kept at angle 0; color1 is still red.
    EXPECT_TRUE(support::pixelIs(frame, 25, 35, {0, 255, 0, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 5, 5, {0, 0, 0, 255}));  // the cleared frame
    EXPECT_TRUE(support::noGLError());

    b.angle = 0.25f;
    auto* full = load(b);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getProgram(), TriSprite::fullProgram());
}

TEST_F(TriSpriteTest, InsideAndCollisionsFollowTheOutline) {
    auto* sprite = load(square());
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isInside({5, 5}));
    EXPECT_TRUE(sprite->isInside({10, 5}));  // on an edge
    EXPECT_TRUE(sprite->isInside({0, 0}));
    EXPECT_FALSE(sprite->isInside({11, 5}));
    EXPECT_FALSE(sprite->isInside({5, -5}));

    std::vector<MathOperations::Collision> hits;
    // No hit is expected although the right and left edges are crossed.
    engine::Vec2 a(-20, 5), b(30, 5);  // crosses the square, both ends outside its box
    sprite->updateCollisionPoints(hits, a, b);
    EXPECT_TRUE(hits.empty());
    engine::Vec2 c(5, 5), d(30, 5);
    sprite->updateCollisionPoints(hits, c, d);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].x, 10.f);
    EXPECT_FLOAT_EQ(hits[0].y, 5.f);
    // The edge is named by its outline indices: point 1 is (10, 0) and point 2 is (10, -10) in the
    // file.
    EXPECT_EQ(hits[0].from, 1);
    EXPECT_EQ(hits[0].to, 2);

    TriFileBuilder empty = square();
    // A shape without an outline still loads from its triangles, but contains no point, not even
    // its corner.
    empty.outline.clear();
    auto* hollow = load(empty);
    ASSERT_NE(hollow, nullptr);
    EXPECT_FALSE(hollow->isInside({0, 0}));
}

TEST_F(TriSpriteTest, UnreadableFilesGiveNull) {
    EXPECT_EQ(TriSprite::create((temp / "absent.tri").string()), nullptr);
    TriFileBuilder b = square();
    // The file exists here but its style size isn't 96, so a failed parse must also end in null.
    b.styleBytes = 4;
    EXPECT_EQ(load(b), nullptr);
}

} // namespace
