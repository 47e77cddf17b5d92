/*
 * Checks how the heatmap turns touches into flags. A plist lists rectangles for each scene,
 * relative to the centre of the visible area, and a touch logged inside one adds a flag under its
 * name. The heatmap is shared between tests, so flags are compared with those present before.
 */
#include "engine/Director.h"
#include "support/EngineStage.h"
#include "engine/FileUtils.h"
#include "support/TempDir.h"
#include "ui/Heatmap.h"

#include <gtest/gtest.h>

namespace {

// play covers x from -50 to 50 and y from -20 to 20, so it contains the centre; info starts at
// (200, 100), well away from it.
const char* kHeatmap = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>scenes</key><dict>
  <key>Menu</key><dict>
    <key>play</key><dict><key>name</key><string>play</string><key>x</key><integer>-50</integer>
      <key>y</key><integer>-20</integer><key>width</key><integer>100</integer><key>height</key><integer>40</integer></dict>
    <key>info</key><dict><key>name</key><string>info</string><key>x</key><integer>200</integer>
      <key>y</key><integer>100</integer><key>width</key><integer>10</integer><key>height</key><integer>10</integer></dict>
  </dict>
</dict></dict></plist>)";

class HeatmapTest : public support::StageTest {
protected:
    void SetUp() override {
        support::StageTest::SetUp();
        // The file and the package root have to be in place before load() reads them.
        temp.write(zl::Heatmap::kFileName, kHeatmap);
        engine::FileUtils::getInstance()->setPackageRoot(temp.path().string());
        heatmap = zl::Heatmap::shared();
        heatmap->load();
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->reset();
        support::StageTest::TearDown();
    }
    support::TempDir temp;
    zl::Heatmap* heatmap = nullptr;
};

TEST_F(HeatmapTest, TouchesMarkRegionsOnceAndKeepFlags) {
    const engine::Rect visible = director()->getVisibleRect();
    const engine::Vec2 centre(visible.getMidX(), visible.getMinY() + visible.size.height / 2.f);
    // A copy, since plain auto drops any reference, so it does not change with later touches.
    const auto before = heatmap->getFlags();
    heatmap->log("Unknown", centre);
    EXPECT_EQ(heatmap->getFlags(), before);

    heatmap->log("Menu", {centre.x - 50.f, centre.y - 20.f});  // left and bottom edges count
    ASSERT_EQ(heatmap->getFlags().count("play"), 1u);
    EXPECT_FALSE(heatmap->getFlags().at("play"));
    EXPECT_EQ(heatmap->getFlags().count("info"), 0u);
    heatmap->setDisableTouch("play", true);
    heatmap->log("Menu", centre);
    // The second touch finds play already flagged and must not set it back to false.
    EXPECT_TRUE(heatmap->getFlags().at("play"));
    EXPECT_EQ(heatmap->getFlags().size(), before.size() + 1);
}

TEST_F(HeatmapTest, AFileWithoutScenesGivesNoRegions) {
    temp.write(zl::Heatmap::kFileName, "<plist><dict></dict></plist>");
    heatmap->load();
    // load() replaces the scenes read in SetUp rather than adding to them.
    EXPECT_TRUE(heatmap->getScenes().empty());
}

} // namespace
