/*
 * Feeds scene JSON through a temporary file to the data loader and checks how the children are
 * sorted into delay-touch, idle and static lists, which defaults fill absent fields, and which
 * absent fields throw instead. The interval and type parsers are called directly, without a file.
 */
#include "engine/FileUtils.h"
#include "json/Errors.h"
#include "support/TempDir.h"
#include "ui/DataLoader.h"

#include <gtest/gtest.h>

namespace {

// The last two children lack fields such as Position that the other sprites have. They must be
// passed over without those fields being read, since the load succeeds and yields only two static
// objects.
const char* kScene = R"({"Content":{"Content":{"ObjectData":{"Children":[
 {"ctype":"SingleNodeObjectData","Name":"bird","Position":{"X":10,"Y":20.5},"Scale":{"ScaleX":1,"ScaleY":2},
  "UserData":" type : DELAY_TOUCH ;; delay : 1.5 ; delay_delta:0.25; path:anim/bird.qma; odd"},
 {"ctype":"SingleNodeObjectData","Name":"idle","Position":{"X":0,"Y":0},"Scale":{"ScaleX":1,"ScaleY":1},
  "RotationSkewX":45,"UserData":"delay:abc;type:IDLE"},
 {"ctype":"SpriteObjectData","FileData":{"Path":"images/a.png"},"Position":{"X":1,"Y":2},"AnchorPoint":{},
  "Scale":{"ScaleX":0.5,"ScaleY":0.5},"CColor":{"A":255}},
 {"ctype":"SpriteObjectData","FileData":{"Path":"images/b.png"},"Position":{"X":3,"Y":4},
  "AnchorPoint":{"ScaleX":0.5,"ScaleY":1},"Scale":{"ScaleX":1,"ScaleY":1},"CColor":{"R":300,"G":2,"B":3},
  "UserData":7,"FlipX":true,"VisibleForFrame":true},
 {"ctype":"SpriteObjectData","VisibleForFrame":false,"FileData":{"Path":"hidden.png"}},
 {"ctype":"ButtonObjectData"}
]}}}})";

class DataLoaderTest : public ::testing::Test {
protected:
    void TearDown() override { engine::FileUtils::getInstance()->reset(); }
    DataResult load(const std::string& text) {
        return DataLoader::parseJsonFile(temp.write("scene.json", text).string());
    }
    support::TempDir temp;
};

TEST_F(DataLoaderTest, ObjectsAreSortedByTheirUserData) {
    const DataResult r = load(kScene);
    ASSERT_EQ(r.delayTouchObjects.size(), 1u);
    const auto& bird = r.delayTouchObjects[0];
    // Spaces around keys and values are dropped, and neither the empty entry between the two
    // semicolons nor "odd", which has no colon, disturbs the rest.
    EXPECT_EQ(bird.type, 3);
    EXPECT_FLOAT_EQ(bird.delay, 1.5f);
    EXPECT_FLOAT_EQ(bird.delayDelta, 0.25f);
    // The path entry of the user data wins over the node's own Name, "bird".
    EXPECT_EQ(bird.name, "anim/bird.qma");
    EXPECT_FLOAT_EQ(bird.y, 20.5f);
    ASSERT_EQ(r.idleObjects.size(), 1u);
    EXPECT_FLOAT_EQ(r.idleObjects[0].delay, 0.f);  // unparsable delay: 0, no crash
    EXPECT_FLOAT_EQ(r.idleObjects[0].rotation, 45.f);

    ASSERT_EQ(r.staticObjects.size(), 2u);
    const auto& a = r.staticObjects[0];
    // This sprite has no UserData, which gives 5. The colour channels it leaves out become 255,
    // and its empty AnchorPoint gives 0.
    EXPECT_EQ(a.userData, 5);
    EXPECT_EQ(a.color, (engine::Color3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(a.anchorX, 0.f);
    EXPECT_FALSE(a.flipX);
    const auto& b = r.staticObjects[1];
    // Colour channels are cut to eight bits, not clamped: 300 - 256 = 44.
    EXPECT_EQ(b.color, (engine::Color3B{44, 2, 3}));
    EXPECT_EQ(b.userData, 7);
    EXPECT_TRUE(b.flipX);
}

TEST_F(DataLoaderTest, MissingKeysReachTheCaller) {
    EXPECT_THROW((void)load(R"({"Content":{}})"), json::key_error);
    EXPECT_THROW((void)load(R"({"Content":{"Content":{"ObjectData":{"Children":{}}}}})"), json::bad_cast);
    // UserData may be left out for a sprite but not for a single node, so this child throws.
    EXPECT_THROW((void)load(R"({"Content":{"Content":{"ObjectData":{"Children":[
        {"ctype":"SingleNodeObjectData","Name":"x","Position":{"X":0,"Y":0},"Scale":{"ScaleX":1,"ScaleY":1}}]}}}})"),
                 json::key_error);
}

TEST(DataLoader, IntervalsTakeWholePairs) {
    const auto pairs = DataLoader::parseIntervals("1,2,3");
    // The 3 has no partner and is dropped.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_FLOAT_EQ(pairs[0].x, 1.f);
    EXPECT_FLOAT_EQ(pairs[0].y, 2.f);
    EXPECT_EQ(DataLoader::parseIntervals("4,5,6,7").size(), 2u);
    EXPECT_FLOAT_EQ(DataLoader::parseInterval("8,9").y, 9.f);
    EXPECT_EQ(DataLoader::getType("IDLE_TOUCH"), 1);
    // Type names are case-sensitive; this unmatched spelling gives 0.
    EXPECT_EQ(DataLoader::getType("idle_touch"), 0);
}

} // namespace
