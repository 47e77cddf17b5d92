/*
 * Translates touches into lines of Java test code and writes them out as a complete JUnit class.
 * When a touch begins, either a wait line is added or the touch is taken as part of a screenshot
 * gesture; when it ends, a tap or swipe line is added and the file is saved. The begin and end
 * handlers share the start point, the screenshot flag and the stop watch, so a begin must come
 * before its end. The recorded lines only grow, and each save writes all of them again after a
 * freshly built header.
 */
#include "core/TestRecorder.h"

#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "platform/NativeManager.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace zl {

namespace {

// Patterns may use fewer than five numbers, since printf ignores surplus arguments. Text beyond
// 159 characters is cut off, not overrun.
std::string format(const char* pattern, int a, int b = 0, int c = 0, int d = 0, int e = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d, e);
    return buffer;
}

} // namespace

// Starting the watch here makes the first recorded wait count from the recorder's creation.
TestRecorder::TestRecorder() {
    watch_.start();
}

// The result is autoreleased, so a caller that keeps it must retain it or add it to a parent. Null
// means init failed and the object is already deleted.
TestRecorder* TestRecorder::create() {
    auto* recorder = new TestRecorder();
    if (!recorder->init()) {
        delete recorder;
        return nullptr;
    }
    recorder->autorelease();
    return recorder;
}

// Converts a touch to coordinates measured from the top left of the visible area, with y growing
// downwards: with a top edge at 768, a touch at y 700 becomes 68.
TestRecorder::Point TestRecorder::testCoordinates(engine::Touch* touch) {
    auto* director = engine::Director::getInstance();
    const engine::Rect visible = director->getVisibleRect();
    const engine::Vec2 at = touch->getLocation();
    Point p{static_cast<int>(at.x) - static_cast<int>(visible.getMinX()),
            static_cast<int>(visible.getMaxY()) - static_cast<int>(at.y)};
    if (NativeManager::shared()->isPhone()) {
        engine::Size frame;
        if (auto* view = director->getOpenGLView()) frame = view->getFrameSize();
        // On phones the point is rescaled from the visible area to the view's frame and then
        // halved. With a frame 1334 wide and a right edge at 1366, x 683 becomes 667, then 333
        // after halving and truncation.
        p.x = static_cast<int>(static_cast<float>(p.x) * frame.width / visible.getMaxX() * 0.5f);
        p.y = static_cast<int>(static_cast<float>(p.y) * frame.height / visible.getMaxY() * 0.5f);
    }
    return p;
}

// Tells an ordinary touch from a several-finger screenshot gesture by the time since the previous
// touch began. A finger after 1000 ms adds waitFor(1000); a second one 10 ms later only raises the
// counter to 1; a third 5 ms later raises it to 2 and adds the screenshot line. A touch with ID 2
// adds that line whatever its timing.
bool TestRecorder::touchBegan(engine::Touch* touch, engine::Event*) {
    const int elapsed = static_cast<int>(watch_.getTime());
    if (elapsed <= 50 || touch->getID() == 2) {
        screenshot_ = true;
        ++quickTouches_;
        // One condition covers both triggers, so a second quick touch that also has ID 2 adds a
        // single line.
        if (quickTouches_ == 2 || touch->getID() == 2) {
            engine::log("SETTING SCREENSHOT PLACE");
            lines_.emplace_back("TestSupport.takeScreenshot(driver, gameName, testName);");
        }
    } else {
        screenshot_ = false;
        // Only a slow touch ends the gesture and lets the next one count from zero.
        quickTouches_ = 0;
        start_ = testCoordinates(touch);
        engine::log("SETTING DELAY: %i", elapsed);
        lines_.push_back(format("TestSupport.waitFor(%i);", elapsed));
    }
    // Restarted on every touch, quick ones included, so a recorded wait runs from one touch's
    // beginning to the next and includes the time the finger stayed down.
    watch_.start();
    return true;
}

void TestRecorder::touchMoved(engine::Touch*, engine::Event*) {}

void TestRecorder::touchEnded(engine::Touch* touch, engine::Event*) {
    // The flag belongs to the latest touch that began, so once a gesture starts, the first
    // finger's end is dropped too. No save happens here, so the screenshot line reaches the file
    // with the next save.
    if (screenshot_) return;
    const Point end = testCoordinates(touch);
    // More than 30 units on either axis makes a swipe. From x 100, ending at 130 is still a tap
    // and ending at 131 is a swipe; a tap is recorded where the finger was lifted.
    if (std::abs(end.x - start_.x) > 30 || std::abs(end.y - start_.y) > 30) {
        lines_.push_back(format("TestSupport.swipe(driver, %i, %i, %i, %i, %i);", start_.x, start_.y, end.x, end.y, 1));
    } else {
        lines_.push_back(format("TestSupport.tapOn(driver, %i, %i);", end.x, end.y));
        engine::log("TAP ON: %i, %i", end.x, end.y);
    }
    saveTestToFile();
}

// Builds everything up to the opening of runTest. The class and runTest braces are left open on
// purpose: the recorded lines go inside, and saveTestToFile closes both. Changing the brace
// balance here means changing the ending there.
std::string TestRecorder::getTestHeader() const {
    const std::string name = Shared::getGameName();
    std::string h;
    for (const char* line :
         {"package common;", "import io.appium.java_client.AppiumDriver;",
          "import org.openqa.selenium.remote.DesiredCapabilities;", "import org.junit.After;",
          "import org.junit.Before;", "import org.junit.Test;", "import java.net.URL;",
          "import java.util.concurrent.TimeUnit;", "import testsupport.TestSupport;", "public class RecordedTest2 {",
          "private AppiumDriver driver;"})
        h += std::string(line) + "\n";
    h += "private String gameName=\"" + name + "\";\n";
    for (const char* line :
         {"private String testName=\"HERE INSERT NAME OF TEST!!!\";", "public static void main(String[] args) {",
          "RecordedTest2 test1 = new RecordedTest2();", "try{", "test1.setUp();", "test1.runTest();", "test1.exit();",
          "} catch (Exception ex){", "System.out.print(\"TEST LOG: RUNNING TEST FAILED: \" + ex);",
          "ex.printStackTrace();", "}", "}", "@Before", " public void setUp() throws Exception{",
          "//setup test enviroment to appium", "DesiredCapabilities capabilities = new DesiredCapabilities();",
          "capabilities.setCapability(\"appium-version\", \"1.0\");",
          "capabilities.setCapability(\"platformName\", \"iOS\");",
          "capabilities.setCapability(\"platformVersion\", \"7.1\");",
          "capabilities.setCapability(\"deviceName\", \"iPhone\");", "//setup test server to local device"})
        h += std::string(line) + "\n";
    h += "System.out.println(\"TEST LOG: RUNNING TEST: " + name + "\");\n";
    h += "driver = new AppiumDriver(new URL(\"" + appiumAddress_ + "\"), capabilities);\n";
    for (const char* line : {"//some timeout for application to be ready",
                             "driver.manage().timeouts().implicitlyWait(60, TimeUnit.SECONDS);}", "", "@After",
                             "public void exit() throws Exception {", "driver.quit();",
                             " System.out.println(\"TEST LOG: TEST COMPLETE!\");", "}", "@Test",
                             "public void runTest() throws Exception{"})
        h += std::string(line) + "\n";
    return h;
}

void TestRecorder::saveTestToFile() {
    // No separator is added, so the writable path has to end with one. The temporary file sits
    // beside the target, which keeps the rename within one directory.
    const std::string path = DataStorage::getWritablePath() + kFileName;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << getTestHeader();
        for (const std::string& line : lines_) out << line << '\n';
        out << "}\n}";
        // Closed before the check because buffered data may fail to reach the disk only at this
        // point, and close() then sets the failure state.
        out.close();
        if (!out) {
            engine::log("TestRecorder: cannot write %s", temporary.c_str());
            std::remove(temporary.c_str());
            return;
        }
    }
    // The stream is already closed here. If the rename fails, the temporary file is removed and
    // the new lines stay in memory for the next save.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::log("TestRecorder: cannot replace %s", path.c_str());
        std::remove(temporary.c_str());
    }
}

} // namespace zl
