/*
 * Checks text decoding and glyph data against real font files. Faces are fetched by path and
 * shared, so the pixel size set on one applies to every holder of that face; each test sets the
 * size before it measures.
 */
#include "engine/FontFace.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Both fonts must be installed at these paths; get() returns null for a missing file and the test
// then stops at its first assertion.
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kIcons = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

} // namespace

TEST(FontFace, Utf8DecodingTakesEveryLengthAndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // The bytes c3 a9 give (3 << 6) | 0x29 = 0xe9. A malformed sequence becomes a single U+FFFD
    // however many bytes it has, and decoding goes on after it, as the z in the last case shows.
    const Case cases[] = {
        {"A\xc3\xa9", U"A\u00e9"},
        {"\xef\x80\x8d", U"\uf00d"},                // private-use icon
        {"\xf0\x9f\x98\x80", U"\U0001F600"},        // four bytes
        {"\xc3", U"\ufffd"},                        // cut short
        {"\xc0\xaf", U"\ufffd"},                     // overlong two-byte form
        {"\xe0\x80\xaf", U"\ufffd"},                // overlong three-byte form
        {"\xed\xa0\x80", U"\ufffd"},                // surrogate
        {"a\xffz", U"a\ufffdz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(engine::utf8ToUtf32(c.in), c.out);
    }
}

TEST(FontFace, MetricsAndGlyphsComeFromTheFont) {
    auto face = engine::FontFace::get(kSans);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(engine::FontFace::get(kSans), face);  // shared per file
    face->setPixelSize(32);
    EXPECT_GT(face->ascender(), 20.f);
    EXPECT_LT(face->descender(), 0.f);
    EXPECT_GE(face->lineHeight(), face->ascender() - face->descender() - 1.f);
    EXPECT_GT(face->advance(U'W'), face->advance(U'i'));
    const auto glyph = face->rasterize(U'H');
    EXPECT_TRUE(glyph.found);
    EXPECT_GT(glyph.width, 10);
    EXPECT_NEAR(glyph.top, 23, 2);  // cap height of DejaVu Sans at 32 px
    EXPECT_EQ(*std::max_element(glyph.coverage.begin(), glyph.coverage.end()), 255);
    const auto outlined = face->rasterize(U'H', 3.f);
    // An outline of 3 px can add 3 on each side, 6 in all; 5 leaves room for rounding.
    EXPECT_GE(outlined.width, glyph.width + 5);
    // The text font lacks this icon, which the icon font in the next test has.
    EXPECT_FALSE(face->hasGlyph(0xF00D));
}

TEST(FontFace, PrivateUseIconGlyphsAreFound) {
    auto icons = engine::FontFace::get(kIcons);
    ASSERT_NE(icons, nullptr);
    icons->setPixelSize(40);
    for (char32_t cp : {0xF00D, 0xF053, 0xF067, 0xF068, 0xF028, 0xF026, 0xF001, 0xF017, 0xF00C, 0xF1E0}) {
        EXPECT_TRUE(icons->hasGlyph(cp)) << std::hex << static_cast<unsigned>(cp);
    }
    EXPECT_GT(icons->rasterize(0xF00D).width, 10);
}

TEST(FontFace, MissingOrBrokenFontsGiveNull) {
    engine::LogCapture capture;
    EXPECT_EQ(engine::FontFace::get("/nonexistent/font.ttf"), nullptr);
    // This file exists but is not a font, so it fails at parsing and not at opening.
    EXPECT_EQ(engine::FontFace::get("/etc/hostname"), nullptr);
    EXPECT_TRUE(capture.contains("FontFace"));
}
