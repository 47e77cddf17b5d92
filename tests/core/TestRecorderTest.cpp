/*
 * Feeds synthetic touches to the recorder and checks the Java test source it produces, both as
 * single lines and as the saved file. Waits between gestures come from the manual clock, so no
 * test sleeps.
 */
#include "core/DataStorage.h"
#include "core/TestRecorder.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Touch.h"
#include "support/EngineStage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>


namespace {

class TestRecorderTest : public support::StageTest {
protected:
    void SetUp() override {
        support::StageTest::SetUp();
        zl::DataStorage::data.clear();
        engine::FileUtils::getInstance()->setWritablePath(temp.withSlash());
        recorder = zl::TestRecorder::create();
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->reset();
        zl::DataStorage::data.clear();
        support::StageTest::TearDown();
    }
    // Lets more than the 50 ms quick-touch window pass since the last touch
    // (the recorder's stopwatch runs on the stage's manual clock).
    static void pause() { engine::Clock::advance(0.07); }
    // A touch from (x0, y0) to (x1, y1) in view coordinates.
    void drag(int id, float x0, float y0, float x1, float y1) {
        // One touch object carries both positions, so the recorder can compare the end with the
        // start.
        engine::Touch touch;
        touch.setTouchInfo(id, x0, y0);
        recorder->touchBegan(&touch, nullptr);
        touch.setTouchInfo(id, x1, y1);
        recorder->touchEnded(&touch, nullptr);
    }
    support::TempDir temp;
    zl::TestRecorder* recorder = nullptr;
};

// The stage's view counts as a phone, so test coordinates are halved.
TEST_F(TestRecorderTest, DragsBeyondThirtyPointsAreSwipes) {
    // The first drag covers 62 units, halved to 31, and is a swipe. The second covers 60 on each
    // axis, halved to 30, which is not beyond the limit, so it becomes a tap at its end point,
    // (160, 40) halved to (80, 20). The limit applies per axis, as the diagonal would be about 42.
    pause();
    drag(0, 100, 100, 162, 100);
    pause();
    drag(0, 100, 100, 160, 40);
    const auto& lines = recorder->getLines();
    // Each gesture is preceded by a waitFor line, so two gestures give four lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("TestSupport.waitFor(", 0), 0u);
    EXPECT_EQ(lines[1], "TestSupport.swipe(driver, 50, 50, 81, 50, 1);");
    EXPECT_EQ(lines[3], "TestSupport.tapOn(driver, 80, 20);");

    const std::string file = temp.read(zl::TestRecorder::kFileName);
    EXPECT_EQ(file.rfind(recorder->getTestHeader(), 0), 0u);
    // The two braces close the method and the class that the header leaves open.
    const std::string tail = "TestSupport.tapOn(driver, 80, 20);\n}\n}";
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
    EXPECT_FALSE(std::filesystem::exists(temp / "RecordedTest2.java.tmp"));
}

TEST_F(TestRecorderTest, AThirdFingerMarksAScreenshotAndEndsRecordNothing) {
    pause();
    engine::Touch first, third;
    first.setTouchInfo(0, 10, 10);
    // Only two touches begin here; it is the id 2 that marks the third finger, not the number of
    // touches.
    third.setTouchInfo(2, 20, 20);
    recorder->touchBegan(&first, nullptr);
    recorder->touchBegan(&third, nullptr);
    recorder->touchEnded(&third, nullptr);
    recorder->touchEnded(&first, nullptr);
    const auto& lines = recorder->getLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("TestSupport.waitFor(", 0), 0u);
    EXPECT_EQ(lines[1], "TestSupport.takeScreenshot(driver, gameName, testName);");
    // A screenshot line alone does not write the file, unlike the gestures in the previous test.
    EXPECT_FALSE(std::filesystem::exists(temp / zl::TestRecorder::kFileName));
}

TEST_F(TestRecorderTest, HeaderNamesTheGameAndTheConfiguredServer) {
    recorder->setAppiumAddress("http://127.0.0.1:9999/wd/hub");
    const std::string header = recorder->getTestHeader();
    EXPECT_EQ(header.rfind("package common;\n", 0), 0u);
    EXPECT_NE(header.find("driver = new AppiumDriver(new URL(\"http://127.0.0.1:9999/wd/hub\"), capabilities);\n"),
              std::string::npos);
    EXPECT_NE(header.find("TimeUnit.SECONDS);}\n\n@After\n"), std::string::npos);
    // The header must stop right after the opening of runTest, since the recorded lines follow as
    // its body.
    const std::string end = "@Test\npublic void runTest() throws Exception{\n";
    EXPECT_EQ(header.substr(header.size() - end.size()), end);
}

} // namespace
