/*
 * Checks a counter that shows a number as a row of digit nodes. Counting happens in steps over
 * time, so a test puts the counter in the scene, asks for points and runs the clock before it
 * reads the digits, the row width or the callback count.
 */
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "support/EngineStage.h"
#include "support/Paths.h"
#include "ui/Incrementator.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

namespace {

class IncrementatorTest : public support::StageTest {
protected:
    void SetUp() override {
        support::StageTest::SetUp();
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(support::assetDir().string());
        files->setSearchPaths({"zlSD"});
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->reset();
        support::StageTest::TearDown();
    }
    zl::Incrementator* make(int value) {
        auto* counter = zl::Incrementator::create(value, {255, 255, 255}, 20.f, "zlfonts/NotoSans-Regular.ttf");
        scene()->addChild(counter);
        return counter;
    }
    // Id 0 holds the units, so reading from the highest id down gives the number as it is written.
    static std::string shown(zl::Incrementator* counter) {
        std::string digits;
        for (int id = counter->getDigitCount() - 1; id >= 0; --id)
            digits += std::to_string(counter->getById(id)->getValue());
        return digits;
    }
};

TEST_F(IncrementatorTest, CarriesWidenTheRow) {
    struct Case {
        int start, points;
        const char* after;
        int digits;
    };
    for (const Case c : {Case{0, 1, "1", 1}, Case{9, 1, "10", 2}, Case{99, 1, "100", 3}, Case{109, 1, "110", 3},
                         Case{7, 4, "11", 2}}) {
        auto* counter = make(c.start);
        int repositions = 0;
        counter->repositionCallback = [&] { ++repositions; };
        counter->incrementValue(c.points, -1.f);
        // A negative interval spreads the points over one second, so 1.2 s is enough for any case.
        run(1.2f);
        EXPECT_EQ(shown(counter), c.after) << c.start;
        EXPECT_EQ(counter->getDigitCount(), c.digits);
        // A digit is 10 wide here, half the font size of 20.
        EXPECT_FLOAT_EQ(counter->getContentSize().width, c.digits * 10.f);
        // The callback is due only when the row gets longer: 9 to 10 adds a digit, while 109 to
        // 110 keeps three.
        EXPECT_EQ(repositions > 0, c.digits > static_cast<int>(std::to_string(c.start).size()));
        // The callback refers to a local of this round, and the counter stays in the scene after
        // it.
        counter->repositionCallback = nullptr;
    }
}

TEST_F(IncrementatorTest, NothingToCountAndMissingIds) {
    auto* counter = make(5);
    counter->incrementValue(0, 1.f);
    counter->incrementValue(-3, 1.f);
    // Neither zero nor negative points may start an action.
    EXPECT_EQ(counter->getNumberOfRunningActions(), 0u);
    auto* made = counter->getById(7);  // the next id, whatever was asked
    EXPECT_EQ(made->getId(), 1);
    EXPECT_EQ(counter->getDigitCount(), 2);
    // Units rightmost, the row centred a quarter font size right of the origin.
    EXPECT_FLOAT_EQ(counter->getById(0)->getPosition().x, 10.f);
    // Digits at 0 and 10 have their middle at 5, a quarter of 20.
    EXPECT_FLOAT_EQ(counter->getById(1)->getPosition().x, 0.f);
}

TEST_F(IncrementatorTest, NegativeIntervalSpreadsTheCountOverASecond) {
    auto* counter = make(0);
    // Four points in one second make a step every 0.25 s.
    counter->incrementValue(4, -1.f);
    run(0.26f);
    EXPECT_EQ(counter->getById(0)->getValue(), 2);  // steps at 0 and 0.25 s
    run(1.f);
    EXPECT_EQ(counter->getById(0)->getValue(), 4);
}

} // namespace
