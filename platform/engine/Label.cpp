/*
 * Turns a string into one RGBA texture that the sprite base class draws. The instance setters
 * store a value and end in rebuild(), which wraps the text, sizes a canvas, places the glyphs,
 * blends shadow, outline and fill in software, and hands the result to a texture. While no font
 * face is loaded rebuild() returns at once, so values set earlier take effect when a face arrives.
 * The pixel size is state on the face, so it has to be set before metrics are read or glyphs are
 * rasterized.
 */
#include "engine/Label.h"

#include "engine/FileUtils.h"
#include "engine/FontFace.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Kept inside a function so that the string is constructed on first use, even when that happens
// during another file's static initialization.
std::string& defaultSystemFont() {
    static std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return font;
}

struct Line {
    std::u32string text;
    float width = 0.f;
};

// Adds kerning for each neighbouring pair, just as rebuild() moves its pen, so the widths used for
// wrapping and alignment agree with where the glyphs land.
float measure(const FontFace& face, const std::u32string& text) {
    float w = 0.f;
    for (size_t i = 0; i < text.size(); ++i) {
        w += face.advance(text[i]);
        if (i > 0) w += face.kerning(text[i - 1], text[i]);
    }
    return w;
}

// Fills lines greedily, and each paragraph gives at least one line, so blank lines keep their
// height. With glyphs 10 wide, no kerning and maxWidth 50, "ab cdefghi" goes like this: "ab" fits,
// adding the next word would make 100, so "ab" is emitted; "cdefg" is cut off as a full line, and
// "hi" stays open for the words after it.
std::vector<Line> layout(const FontFace& face, const std::u32string& text, float maxWidth) {
    std::vector<Line> lines;
    std::u32string paragraph;
    auto flushParagraph = [&] {
        if (maxWidth <= 0.f) {
            lines.push_back({paragraph, measure(face, paragraph)});
            return;
        }
        std::u32string current;
        size_t i = 0;
        bool emitted = false;
        while (i <= paragraph.size()) {
            size_t end = paragraph.find(U' ', i);
            if (end == std::u32string::npos) end = paragraph.size();
            std::u32string word = paragraph.substr(i, end - i);
            std::u32string candidate = current.empty() ? word : current + U" " + word;
            // Empty words come from leading, trailing or repeated spaces. While the line is empty
            // they add nothing, so leading spaces vanish; later in the line each adds one space if
            // it fits.
            if (measure(face, candidate) <= maxWidth || (current.empty() && word.empty())) {
                current = std::move(candidate);
            } else {
                if (!current.empty()) {
                    lines.push_back({current, measure(face, current)});
                    emitted = true;
                    current.clear();
                }
                // A word wider than the line breaks between characters.
                while (!word.empty() && measure(face, word) > maxWidth) {
                    // Starting at one character guarantees progress when even a single glyph is
                    // wider than maxWidth; with zero nothing would be erased and the outer loop
                    // would not end.
                    size_t n = 1;
                    while (n < word.size() && measure(face, word.substr(0, n + 1)) <= maxWidth) ++n;
                    lines.push_back({word.substr(0, n), measure(face, word.substr(0, n))});
                    emitted = true;
                    word.erase(0, n);
                }
                current = word;
            }
            i = end + 1;
        }
        if (!current.empty() || !emitted) lines.push_back({current, measure(face, current)});
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flushParagraph();
            paragraph.clear();
        } else if (c != U'\r') {
            paragraph.push_back(c);
        }
    }
    flushParagraph();
    return lines;
}

// Premultiplied "over" of a coverage mask in one colour onto the canvas.
void blendMask(std::vector<uint8_t>& canvas, int cw, int ch, const FontFace::Glyph& g, int x0, int y0,
               const Color4B& colour) {
    for (int y = 0; y < g.height; ++y) {
        const int cy = y0 + y;
        // Glyphs may hang over the edge of a fixed-size box, so each row and column outside the
        // canvas is dropped before the index is formed.
        if (cy < 0 || cy >= ch) continue;
        for (int x = 0; x < g.width; ++x) {
            const int cx = x0 + x;
            if (cx < 0 || cx >= cw) continue;
            const unsigned cov = g.coverage[static_cast<size_t>(y) * g.width + x];
            if (!cov) continue;
            // Coverage 128 in an opaque colour gives a = 128; a red of 255 on an empty canvas then
            // becomes (255 * 128 + 127) / 255 = 128, already scaled by alpha. Adding 127 rounds to
            // nearest. The alpha sum cannot pass 255, because its second term is at most inv.
            const unsigned a = cov * colour.a / 255;
            uint8_t* p = &canvas[(static_cast<size_t>(cy) * cw + cx) * 4];
            const unsigned inv = 255 - a;
            p[0] = static_cast<uint8_t>((colour.r * a + p[0] * inv + 127) / 255);
            p[1] = static_cast<uint8_t>((colour.g * a + p[1] * inv + 127) / 255);
            p[2] = static_cast<uint8_t>((colour.b * a + p[2] * inv + 127) / 255);
            p[3] = static_cast<uint8_t>(a + (p[3] * inv + 127) / 255);
        }
    }
}

} // namespace

// Labels that already exist keep their face; the new default is read at the next creation or
// setSystemFontName() that needs it.
void Label::setDefaultSystemFont(const std::string& fontFile) { defaultSystemFont() = fontFile; }
const std::string& Label::getDefaultSystemFont() { return defaultSystemFont(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, h, v)) {
        delete label;
        return nullptr;
    }
    // Only a fully initialized label enters the autorelease pool, which is why the failure path
    // above can delete it directly.
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    // Loading the face is part of the test, so a file that exists but is not a usable font also
    // falls back to the default.
    const bool isFile = !font.empty() && FileUtils::getInstance()->isFileExist(font) && FontFace::get(font);
    return createWithTTF(text, isFile ? font : defaultSystemFont(), fontSize, dimensions, h, v);
}

Label* Label::create() {
    auto* label = new Label();
    if (!label->Sprite::init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label::Label() = default;
Label::~Label() = default;

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment h, TextVAlignment v) {
    auto face = FontFace::get(fontFile);
    if (!face) return false;
    if (!Sprite::init()) return false;
    face_ = std::move(face);
    fontFile_ = fontFile;
    // A size of zero or less becomes 12 here, whereas setFontSize() ignores such a value and keeps
    // the old size.
    fontSize_ = fontSize > 0.f ? fontSize : 12.f;
    dimensions_ = dimensions;
    hAlignment_ = h;
    vAlignment_ = v;
    text_ = text;
    rebuild();
    return true;
}

int Label::getStringLength() const { return static_cast<int>(utf8ToUtf32(text_).size()); }

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

bool Label::setTTFFont(const std::string& fontFile) {
    auto face = FontFace::get(fontFile);
    if (!face) return false;
    face_ = std::move(face);
    fontFile_ = fontFile;
    rebuild();
    return true;
}

void Label::setSystemFontName(const std::string& font) {
    // If the default font cannot be loaded either, the label keeps its present face.
    if (!setTTFFont(font)) (void)setTTFFont(defaultSystemFont());
}

void Label::setFontSize(float size) {
    if (size <= 0.f || size == fontSize_) return;
    fontSize_ = size;
    rebuild();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    rebuild();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    rebuild();
}

void Label::setLineHeight(float height) {
    lineHeight_ = std::max(0.f, height);
    rebuild();
}

float Label::getLineHeight() const {
    if (lineHeight_ > 0.f) return lineHeight_;
    if (!face_) return 0.f;
    face_->setPixelSize(fontSize_);
    return face_->lineHeight();
}

void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
    rebuild();
}

void Label::enableOutline(const Color4B& color, int width) {
    // A width of zero or less switches the outline off.
    outline_ = width > 0;
    outlineColor_ = color;
    outlineWidth_ = static_cast<float>(std::max(0, width));
    rebuild();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    rebuild();
}

void Label::disableEffects() {
    // Only the flags are cleared; colours, width and offset stay stored, and rebuild() ignores
    // them.
    outline_ = shadow_ = false;
    rebuild();
}

void Label::rebuild() {
    if (!face_) return;
    face_->setPixelSize(fontSize_);
    const std::u32string text = utf8ToUtf32(text_);
    const float lineHeight = getLineHeight();
    const float ascender = face_->ascender();
    const float descender = face_->descender();
    const std::vector<Line> lines = layout(*face_, text, dimensions_.width);
    // layout() returns one empty line even for empty text, so that case is counted as 0 here.
    lineCount_ = text.empty() ? 0 : static_cast<int>(lines.size());

    float textWidth = 0.f;
    for (const auto& l : lines) textWidth = std::max(textWidth, l.width);
    // Line height applies only between baselines. Three lines with line height 20, ascender 15 and
    // descender -5 take 20 * 2 + 15 + 5 = 60.
    const float textHeight = text.empty() ? 0.f : lineHeight * static_cast<float>(lines.size() - 1) + ascender - descender;

    // Room for effects around text whose box is not fixed.
    const float pad = outline_ ? outlineWidth_ : 0.f;
    // A positive offset height moves the shadow up, while canvas rows run downwards. An offset of
    // (2, -2) therefore needs 2 extra pixels on the right and 2 at the bottom, on top of any
    // outline width.
    const int sx = shadow_ ? static_cast<int>(std::lround(shadowOffset_.width)) : 0;
    const int sy = shadow_ ? static_cast<int>(std::lround(shadowOffset_.height)) : 0;
    const float padLeft = pad + static_cast<float>(std::max(0, -sx));
    const float padRight = pad + static_cast<float>(std::max(0, sx));
    const float padTop = pad + static_cast<float>(std::max(0, sy));
    const float padBottom = pad + static_cast<float>(std::max(0, -sy));

    const float boxW = dimensions_.width > 0.f ? dimensions_.width : std::ceil(textWidth + padLeft + padRight);
    const float boxH = dimensions_.height > 0.f ? dimensions_.height
                                                : std::ceil(std::max(textHeight, text.empty() ? 0.f : lineHeight) +
                                                            padTop + padBottom);
    const int cw = static_cast<int>(std::ceil(boxW));
    const int ch = static_cast<int>(std::ceil(boxH));

    // Without pixels to draw, the texture is dropped, but a fixed box still sets the content size.
    if (text.empty() || cw <= 0 || ch <= 0) {
        setTexture(static_cast<Texture2D*>(nullptr));
        rect_ = Rect::ZERO;
        Node::setContentSize(Size(boxW > 0 ? boxW : 0.f, boxH > 0 ? boxH : 0.f));
        setVertexCoords();
        return;
    }

    // Baseline of the first line, from the top of the canvas.
    const float innerH = static_cast<float>(ch) - padTop - padBottom;
    float top = padTop;
    // Text taller than the box makes the difference negative, so top moves above the canvas and
    // blendMask() clips the overflow.
    if (vAlignment_ == TextVAlignment::CENTER) top += (innerH - textHeight) / 2.f;
    if (vAlignment_ == TextVAlignment::BOTTOM) top += innerH - textHeight;
    const float innerW = static_cast<float>(cw) - padLeft - padRight;

    std::vector<uint8_t> canvas(static_cast<size_t>(cw) * ch * 4, 0);
    struct Placed {
        char32_t cp;
        float x;
        float baseline;
    };
    // Positions are computed once and shared by all passes, so shadow, outline and fill line up.
    // They stay fractional until stamp() rounds them, which keeps rounding errors from adding up
    // along a line.
    std::vector<Placed> placed;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = padLeft;
        if (hAlignment_ == TextHAlignment::CENTER) x += (innerW - line.width) / 2.f;
        if (hAlignment_ == TextHAlignment::RIGHT) x += innerW - line.width;
        const float baseline = top + ascender + lineHeight * static_cast<float>(li);
        for (size_t i = 0; i < line.text.size(); ++i) {
            if (i > 0) x += face_->kerning(line.text[i - 1], line.text[i]);
            placed.push_back({line.text[i], x, baseline});
            x += face_->advance(line.text[i]);
        }
    }
    auto stamp = [&](float outlineWidth, const Color4B& colour, int dx, int dy) {
        for (const auto& p : placed) {
            if (p.cp == U' ') continue;
            const auto g = face_->rasterize(p.cp, outlineWidth);
            const int gx = static_cast<int>(std::lround(p.x)) + g.left + dx;
            // g.top is measured upwards from the baseline and dy is positive upwards, so both are
            // subtracted to get a canvas row.
            const int gy = static_cast<int>(std::lround(p.baseline)) - g.top - dy;
            blendMask(canvas, cw, ch, g, gx, gy, colour);
        }
    };
    // Each pass is blended over the previous one, so the order sets the stacking: shadow lowest,
    // fill on top. With an outline the shadow is widened to match the outlined shape.
    if (shadow_) stamp(outline_ ? outlineWidth_ : 0.f, shadowColor_, sx, sy);
    if (outline_) stamp(outlineWidth_, outlineColor_, 0, 0);
    stamp(0.f, textColor_, 0, 0);

    auto* texture = new Texture2D();
    if (!texture->initWithData(canvas.data(), canvas.size(), Texture2D::PixelFormat::RGBA8888, cw, ch,
                               Size(static_cast<float>(cw), static_cast<float>(ch)))) {
        // On failure the sprite keeps its former texture, rect and content size.
        texture->release();
        return;
    }
    texture->setPremultipliedAlpha(true);
    setTexture(texture);
    // Gives up the reference held since new; doing this before setTexture() would destroy the
    // texture too early.
    texture->release();
    setTextureRect(Rect(0, 0, static_cast<float>(cw), static_cast<float>(ch)));
    // The canvas is rounded up to whole pixels, so a fixed width of 100.5 gets 101 columns; this
    // puts the exact box back as the content size.
    if (boxW != static_cast<float>(cw) || boxH != static_cast<float>(ch)) Node::setContentSize(Size(boxW, boxH));
}

} // namespace engine
