/*
 * Checks how a translation result shapes a label: its text, font size, scale and offset. Hints of
 * the key itself come first, then the defaults of the language, then the values given to create().
 * The translator is global, so it is reset before and after each test. Offsets are measured on
 * drawn pixels, because the label's position does not show them. Two further tests cover shrinking
 * by text length and the spacing of single letters.
 */
#include "ui/Label.h"
#include "ui/SingleLetterLabel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Scene.h"
#include "support/FrameworkState.h"
#include "support/GLContext.h"
#include "text/Translator.h"

namespace {

// The tests need this font at exactly this path, as create() returns null for a font it cannot
// load.
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A font size or scale of -1 means the key gives no hint; an offset has 0 for that.
zl::Translator::Result result(const std::string& text, float fontSize = -1, float scale = -1, float dx = 0,
                              float dy = 0) {
    zl::Translator::Result r("unused.key");
    r.text = text;
    r.fontSize = fontSize;
    r.scale = scale;
    r.offsetX = dx;
    r.offsetY = dy;
    return r;
}

// Lower-left corner of the lit pixels, or nothing.
std::optional<engine::Vec2> litCorner(const support::Pixels& p) {
    // Both start one past the last valid index, so minX still equal to the width means that no
    // pixel was lit.
    int minX = p.width, minY = p.height;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y)[0] > 128) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
            }
    if (minX == p.width) return std::nullopt;
    return engine::Vec2(static_cast<float>(minX), static_cast<float>(minY));
}

class LabelTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        support::resetTranslator();
    }
    void TearDown() override {
        support::resetTranslator();
        support::RenderTest::TearDown();
    }
};

} // namespace

TEST_F(LabelTest, LanguageDefaultsThenTheKeysOwnHints) {
    struct Case {
        bool defaults;
        float fontSize, scale;
        float expectedSize, expectedScale;
    };
    // With no hints and no defaults, the 20 given to create() and a scale of 1 remain. The fourth
    // case takes 24 and 0.9 from the defaults; in the fifth the key's own 30 and 1.2 override
    // them.
    const Case cases[] = {
        {false, -1, -1, 20, 1},  {false, 30, -1, 30, 1},    {false, -1, 1.2f, 20, 1.2f},
        {true, -1, -1, 24, 0.9f}, {true, 30, 1.2f, 30, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.defaults << " " << c.fontSize << " " << c.scale);
        // Needed for each case, as defaults loaded for one would otherwise still apply to the
        // next.
        support::resetTranslator();
        if (c.defaults) {
            ASSERT_TRUE(zl::tr.loadMetaText(R"({"labels":{"*":{"scale":0.9,"fontSize":24.0}}})", "test.cfg"));
        }
        zl::Label* label = zl::Label::create(result("Hi", c.fontSize, c.scale), kSans, 20);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.expectedSize);
        EXPECT_FLOAT_EQ(label->getScale(), c.expectedScale);

        zl::Label* changed = zl::Label::create("x", kSans, 20);
        // Changing the text of an existing label has to give the same size and scale as creating
        // it with that result.
        changed->setString(result("Hi", c.fontSize, c.scale));
        EXPECT_EQ(changed->getString(), "Hi");
        EXPECT_FLOAT_EQ(changed->getFontSize(), c.expectedSize);
        EXPECT_FLOAT_EQ(changed->getScale(), c.expectedScale);
    }
    EXPECT_EQ(zl::Label::create(result("Hi"), "/nonexistent/font.ttf", 20), nullptr);
}

TEST_F(LabelTest, OffsetShiftsTheDrawingOnlyAndDoesNotAccumulate) {
    zl::Label* label = zl::Label::create("I", kSans, 24);
    label->setPosition(20, 20);
    scene()->addChild(label);
    const auto plain = litCorner(renderFrame());
    ASSERT_TRUE(plain.has_value());

    // The same offset three times: if it added up, the text would end at (15, -9) instead of (5,
    // -3).
    for (int i = 0; i < 3; ++i) label->setString(result("I", -1, -1, 5, -3));
    // The offset affects the drawing alone, so code that reads the position gets what it set.
    EXPECT_EQ(label->getPosition(), engine::Vec2(20, 20));
    auto shifted = litCorner(renderFrame());
    ASSERT_TRUE(shifted.has_value());
    // The offset is in whole pixels, so the glyph keeps its shape and its corner moves by exactly
    // that much.
    EXPECT_EQ(*shifted, *plain + engine::Vec2(5, -3));

    label->setString(std::string("I"));  // plain text keeps the offset
    shifted = litCorner(renderFrame());
    ASSERT_TRUE(shifted.has_value());
    EXPECT_EQ(*shifted, *plain + engine::Vec2(5, -3));
}

TEST_F(LabelTest, ResizeForLengthCountsBytes) {
    zl::Label* label = zl::Label::create("abcdef", kSans, 12);
    // Six bytes exceed the limit of 5, so the font size becomes 20 and the call returns true.
    EXPECT_TRUE(label->resizeForLength(5, 20));
    EXPECT_FLOAT_EQ(label->getFontSize(), 20.f);
    label->setString(std::string("abcde"));
    // Exactly 5 bytes is not over the limit, so the size stays at 20 and the 30 is ignored.
    EXPECT_FALSE(label->resizeForLength(5, 30));
    EXPECT_FLOAT_EQ(label->getFontSize(), 20.f);
    label->setString(std::string("\xc3\xa9\xc3\xa9\xc3\xa9"));  // three letters, six bytes
    EXPECT_TRUE(label->resizeForLength(5, 30));
}

TEST_F(LabelTest, SingleLetterLabelAdvancesPByTwoThirds) {
    zl::SingleLetterLabel* word = zl::SingleLetterLabel::create("PA", kSans, 24, 1.f);
    ASSERT_NE(word, nullptr);
    ASSERT_EQ(word->getChildrenCount(), 2u);
    engine::Node* p = word->getChildren().at(0);
    engine::Node* a = word->getChildren().at(1);
    // The letter after a P starts at 0.64 of the P's width: for a P 15 wide, the A stands at 9.6.
    EXPECT_FLOAT_EQ(a->getPositionX(), 0.64f * p->getContentSize().width);
    // The word ends at the right edge of its last letter, so it is narrower than the sum of both
    // letter widths.
    EXPECT_FLOAT_EQ(word->getContentSize().width, a->getPositionX() + a->getContentSize().width);
    word->setColor(engine::Color3B(1, 2, 3));
    // The colour has to reach the letters, since they are separate child nodes.
    EXPECT_EQ(a->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(zl::SingleLetterLabel::create("PA", "/nonexistent/font.ttf", 24, 1.f), nullptr);
}
