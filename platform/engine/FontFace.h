#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A TrueType face through FreeType, for laying out and rasterising label text.
// Faces are shared per file (FontFace::get); FreeType is not thread-safe, so
// faces are used on the main thread only.  Metrics are in pixels.
class FontFace {
public:
    struct Glyph {
        bool found = false;  // the face has the character (else the bitmap is the missing-glyph box)
        float advance = 0.f;
        int left = 0;  // bitmap origin relative to the pen, x right
        int top = 0;   // and y up from the baseline
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;  // width x height, rows top first
    };

    // Null when the file cannot be read or is not a font (logged once per call).
    [[nodiscard]] static std::shared_ptr<FontFace> get(const std::string& fontFile);
    // Drops faces nobody holds any more.
    static void purgeUnused();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    void setPixelSize(float size);
    [[nodiscard]] float pixelSize() const { return size_; }
    [[nodiscard]] float ascender() const;
    [[nodiscard]] float descender() const;  // negative below the baseline
    [[nodiscard]] float lineHeight() const;
    [[nodiscard]] bool hasGlyph(char32_t codepoint) const;
    [[nodiscard]] float advance(char32_t codepoint) const;
    [[nodiscard]] float kerning(char32_t left, char32_t right) const;
    // The glyph's coverage; with outlineWidth > 0 the glyph's stroked outline
    // of that width (pixels) instead.
    [[nodiscard]] Glyph rasterize(char32_t codepoint, float outlineWidth = 0.f) const;
    [[nodiscard]] const std::string& file() const { return file_; }

private:
    FontFace() = default;
    std::string file_;
    std::vector<unsigned char> bytes_;  // FreeType reads the face from memory
    void* face_ = nullptr;              // FT_Face
    float size_ = 0.f;
};

// Splits UTF-8 into code points; malformed bytes become U+FFFD.
[[nodiscard]] std::u32string utf8ToUtf32(const std::string& text);

} // namespace engine
