#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/StopWatch.h"
#include "engine/Sprite.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

namespace zl {

// Developer tool: turns the touches its owner passes in into an Appium/JUnit
// test ("RecordedTest2.java" in the writable directory), rewritten after each
// recorded touch so the file always holds a complete test.
class TestRecorder : public engine::Sprite {
public:
    static constexpr const char* kFileName = "RecordedTest2.java";
    static constexpr const char* kDefaultAppiumAddress = "http://127.0.0.1:4723/wd/hub";

    [[nodiscard]] static TestRecorder* create();

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);

    [[nodiscard]] std::string getTestHeader() const;
    // Written to a temporary file and renamed, so a reader never sees half a test.
    void saveTestToFile();

    // The Appium server the generated test connects to.
    void setAppiumAddress(std::string address) { appiumAddress_ = std::move(address); }
    [[nodiscard]] const std::vector<std::string>& getLines() const { return lines_; }

protected:
    TestRecorder();

private:
    struct Point {
        int x = 0;
        int y = 0;
    };
    [[nodiscard]] static Point testCoordinates(engine::Touch* touch);

    std::vector<std::string> lines_;
    bool screenshot_ = false;
    std::uint16_t quickTouches_ = 0;
    Point start_;
    StopWatch watch_;
    std::string appiumAddress_ = kDefaultAppiumAddress;
};

} // namespace zl
