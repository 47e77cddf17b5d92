/*
 * Lays out labels and draws them into a small window, then judges the result by measured sizes and
 * by the box of pixels that pass a colour test. LabelTest sets the window so that label units
 * equal pixels, and place() puts a label's lower left corner at the origin, which lets pixel boxes
 * be compared with label sizes. litBox turns a frame into such a box, with y counted upwards. Most
 * limits are loose because glyph shapes and soft edges depend on how the font is rasterised.
 */
#include "RenderFixtures.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

// The tests need both fonts at these absolute paths; createWithTTF returns null for a font it
// can't load.
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kIcons = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

// Inclusive pixel bounds. They start inside out, so the first pixel found sets all four, and maxX
// stays -1 only when no pixel matched.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    [[nodiscard]] bool empty() const { return maxX < 0; }
};

// Where pixels pass the predicate (GL coordinates).
template <class Pred>
Box litBox(const support::Pixels& p, Pred pred) {
    Box b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (pred(p.at(x, y))) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
    return b;
}

// Anything brighter than 100 in one channel counts, so the faintest edge pixels of a glyph fall
// outside the box.
Box lit(const support::Pixels& p) {
    return litBox(p, [](support::RGBA c) { return c[0] > 100 || c[1] > 100 || c[2] > 100; });
}

class LabelTest : public support::RenderTest {
protected:
    // Frame and design size are equal, which makes the scale 1. The projection is set last because
    // it has to match the new size.
    void SetUp() override {
        support::RenderTest::SetUp();
        glView()->setFrameSize(256, 128);
        glView()->setDesignResolutionSize(256, 128, engine::ResolutionPolicy::NO_BORDER);
        engine::Director::getInstance()->setProjection2D();
    }
    static engine::HeadlessGLView* glView() { return support::glView(); }
    // Records a failure for a null label and passes the null on, so callers still need their own
    // ASSERT before using the result.
    Label* place(Label* label) {
        EXPECT_NE(label, nullptr);
        if (!label) return nullptr;
        label->setAnchorPoint(engine::Vec2::ZERO);
        label->setPosition(0, 0);
        layer()->addChild(label);
        return label;
    }
    // Labels go under one node, so a test can clear them without touching
    // the scene's own children.
    engine::Node* layer() {
        // Created at first use, so tests that never draw leave the scene as it was.
        if (!layer_) {
            layer_ = engine::Node::create();
            scene()->addChild(layer_);
        }
        return layer_;
    }
    // A plain pointer; the scene holds the node once it has been added.
    engine::Node* layer_ = nullptr;
};

} // namespace

TEST_F(LabelTest, ContentSizeFollowsTheTextAndSetString) {
    Label* label = Label::createWithTTF("Hi", kSans, 20);
    ASSERT_NE(label, nullptr);
    const Size hi = label->getContentSize();
    EXPECT_GT(hi.width, 15.f);
    EXPECT_LT(hi.width, 30.f);
    EXPECT_NEAR(hi.height, label->getLineHeight(), 1.f);
    label->setString("Hi Hi Hi");
    // Three words plus two spaces must be wider than three single words.
    EXPECT_GT(label->getContentSize().width, hi.width * 3.f);
    EXPECT_EQ(label->getContentSize().height, hi.height);
    label->setString("Hi\nHi");
    EXPECT_EQ(label->getStringNumLines(), 2);
    // A second line adds exactly one line height to the height of the first.
    EXPECT_NEAR(label->getContentSize().height, hi.height + label->getLineHeight(), 1.f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(label->getStringNumLines(), 0);
    // Set while the text is empty, so the new size has to be remembered for the next string.
    label->setFontSize(40);
    label->setString("Hi");
    EXPECT_NEAR(label->getContentSize().width, hi.width * 2.f, 3.f);
}

TEST_F(LabelTest, AWidthWrapsAtSpacesAndBreaksOverlongWords) {
    // A height of 0 leaves the height open: the label is 80 wide and grows downwards line by line.
    Label* label = Label::createWithTTF("one two three four", kSans, 20, Size(80, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize().width, 80.f);
    EXPECT_GE(label->getStringNumLines(), 2);
    const int lines = label->getStringNumLines();
    EXPECT_NEAR(label->getContentSize().height, label->getLineHeight() * static_cast<float>(lines), 8.f);
    label->setString("abcdefghijklmnopqrstuvwxyz");
    // The alphabet has no space to wrap at, so the word itself must be split to stay within 80.
    EXPECT_GE(label->getStringNumLines(), 3);
    place(label);
    const Box box = lit(renderFrame());
    ASSERT_FALSE(box.empty());
    EXPECT_LE(box.maxX, 80);
    // A fixed box keeps its size whatever the text.
    label->setDimensions(110, 50);
    EXPECT_EQ(label->getContentSize(), Size(110, 50));
}

TEST_F(LabelTest, AlignmentPlacesTheTextInItsBox) {
    // right and top say on which side of the 200 x 100 box the text is expected.
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool right;
        bool top;
    };
    for (const Case c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP, false, true},
                         Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM, true, false}}) {
        // Clears the previous case's label, whose pixels would otherwise widen the box.
        layer()->removeAllChildren();
        Label* label = place(Label::createWithTTF("ab", kSans, 20, Size(200, 100), c.h, c.v));
        ASSERT_NE(label, nullptr);
        const Box box = lit(renderFrame());
        ASSERT_FALSE(box.empty());
        if (c.right) {
            EXPECT_GT(box.minX, 150);
            EXPECT_GE(box.maxX, 190);
        } else {
            EXPECT_LE(box.minX, 4);
        }
        if (c.top) {
            // Since y counts upwards, text at the top of a box 100 high has a large minY.
            EXPECT_GT(box.minY, 70);
        } else {
            EXPECT_LT(box.minY, 10);
        }
    }
    layer()->removeAllChildren();
    Label* centred = place(Label::createWithTTF("ab", kSans, 20, Size(200, 100), TextHAlignment::CENTER,
                                                TextVAlignment::CENTER));
    ASSERT_NE(centred, nullptr);
    const Box box = lit(renderFrame());
    EXPECT_NEAR((box.minX + box.maxX) / 2.f, 100.f, 3.f);
    // Looser than the horizontal check because \"ab\" has no descender, so its pixels sit above
    // the middle of the line.
    EXPECT_NEAR((box.minY + box.maxY) / 2.f, 50.f, 6.f);
}

TEST_F(LabelTest, TextColourFillsAndOutlineSurroundsIt) {
    Label* label = place(Label::createWithTTF("I", kSans, 60));
    ASSERT_NE(label, nullptr);
    label->setTextColor(engine::Color4B(255, 0, 0, 255));
    auto frame = renderFrame();
    // Strict limits pick the solid fill only and leave out edge pixels blended with the
    // background.
    const Box red = litBox(frame, [](support::RGBA c) { return c[0] > 200 && c[1] < 30 && c[2] < 30; });
    ASSERT_FALSE(red.empty());
    // No pixel may carry green or blue, so the text colour must tint the whole glyph, edges
    // included.
    EXPECT_TRUE(litBox(frame, [](support::RGBA c) { return c[1] > 30 || c[2] > 30; }).empty());
    const Size plain = label->getContentSize();

    label->enableOutline(engine::Color4B(1, 101, 124, 255), 6);
    // An outline of 6 adds 6 on each side, hence 12 to both width and height.
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 12, plain.height + 12));
    frame = renderFrame();
    const Box fill = litBox(frame, [](support::RGBA c) { return c[0] > 200 && c[1] < 30; });
    const Box outline = litBox(frame, [](support::RGBA c) { return c[0] < 10 && c[1] > 90 && c[2] > 115; });
    ASSERT_FALSE(fill.empty());
    ASSERT_FALSE(outline.empty());
    // The outline must reach about 6 pixels beyond the fill; the 2 pixels of slack allow for soft
    // edges.
    EXPECT_NEAR(fill.minX - outline.minX, 6, 2);
    EXPECT_NEAR(outline.maxY - fill.maxY, 6, 2);
}

TEST_F(LabelTest, ShadowFallsAtItsOffsetBehindTheText) {
    Label* label = place(Label::createWithTTF("I", kSans, 60));
    ASSERT_NE(label, nullptr);
    // Moved away from the corner so that the shadow, 4 pixels lower, isn't cut off by the window.
    label->setPosition(10, 10);
    label->enableShadow(engine::Color4B(0, 0, 255, 255), Size(4, -4));
    const auto frame = renderFrame();
    const Box text = litBox(frame, [](support::RGBA c) { return c[0] > 200; });
    // The limit on red keeps the text's own pixels out of the shadow's box.
    const Box shadow = litBox(frame, [](support::RGBA c) { return c[2] > 200 && c[0] < 30; });
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(shadow.empty());
    // Measured at the right and bottom edges, where an offset of (4, -4) makes the shadow stick
    // out; on the other sides the text can cover it.
    EXPECT_EQ(shadow.maxX - text.maxX, 4);
    EXPECT_EQ(text.minY - shadow.minY, 4);
}

TEST_F(LabelTest, LineHeightSpacesBaselines) {
    Label* label = Label::createWithTTF("A\nA", kSans, 20);
    ASSERT_NE(label, nullptr);
    const float natural = label->getLineHeight();
    const float before = label->getContentSize().height;
    label->setLineHeight(natural * 1.3f);
    EXPECT_FLOAT_EQ(label->getLineHeight(), natural * 1.3f);
    // Two lines have one gap between baselines, so the height grows by 0.3 of a line, not 0.6.
    EXPECT_NEAR(label->getContentSize().height - before, natural * 0.3f, 1.5f);
    // Zero means no override, which brings back the font's own line height.
    label->setLineHeight(0);
    EXPECT_FLOAT_EQ(label->getLineHeight(), natural);
}

TEST_F(LabelTest, PrivateUseIconsDrawFromTheIconFont) {
    Label* icon = place(Label::createWithTTF("\xef\x80\x8d", kIcons, 60));  // U+F00D
    ASSERT_NE(icon, nullptr);
    EXPECT_GT(icon->getContentSize().width, 30.f);
    const Box box = lit(renderFrame());
    ASSERT_FALSE(box.empty());
    EXPECT_GT(box.maxX - box.minX, 20);
}

TEST_F(LabelTest, UnloadableFontsGiveNullAndSystemFontsFallBack) {
    // Takes in log lines written during the test, keeping them away from the previous sink.
    engine::LogCapture capture;
    EXPECT_EQ(Label::createWithTTF("x", "/no/such/font.ttf", 20), nullptr);
    Label* system = Label::createWithSystemFont("x", "Arial", 20);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getFontFile(), Label::getDefaultSystemFont());
    // A failed font change must leave the label with the font it already had.
    EXPECT_FALSE(system->setTTFFont("/no/such/font.ttf"));
    EXPECT_EQ(system->getFontFile(), Label::getDefaultSystemFont());
}
