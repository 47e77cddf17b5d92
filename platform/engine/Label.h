#pragma once

#include "engine/Sprite.h"

#include <memory>
#include <string>

namespace engine {

class FontFace;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Text set in a TrueType font (FreeType), drawn as one texture made whenever
// the text or its style changes.  UTF-8, "\n" breaks lines; with a width
// (dimensions w > 0) lines wrap at spaces, and words longer than the width at
// characters.  The content size is the dimensions where given (a height of 0
// grows with the text), else the laid-out text; outline and shadow widen a
// content size that is not fixed.  The text colour fills the glyphs; the
// node colour tints the whole label, outline and shadow too.
class Label : public Sprite {
public:
    // Null when the font cannot be loaded.
    [[nodiscard]] static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                              const Size& dimensions = Size::ZERO,
                                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                                              TextVAlignment vAlignment = TextVAlignment::TOP);
    // A font name that is not a loadable file falls back to the default system font.
    [[nodiscard]] static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                                     const Size& dimensions = Size::ZERO,
                                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                                     TextVAlignment vAlignment = TextVAlignment::TOP);
    [[nodiscard]] static Label* create();

    // The font file system-font labels use when the named font is not a file.
    static void setDefaultSystemFont(const std::string& fontFile);
    [[nodiscard]] static const std::string& getDefaultSystemFont();

    Label();
    ~Label() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    [[nodiscard]] virtual const std::string& getString() const { return text_; }
    [[nodiscard]] int getStringLength() const;
    [[nodiscard]] int getStringNumLines() const { return lineCount_; }

    // False (nothing changes) when the font cannot be loaded.
    bool setTTFFont(const std::string& fontFile);
    [[nodiscard]] const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const { return fontSize_; }
    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float size) { setFontSize(size); }

    void setDimensions(float width, float height);
    [[nodiscard]] Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlignment_, v); }
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Distance between baselines; 0 goes back to the font's own.
    void setLineHeight(float height);
    [[nodiscard]] float getLineHeight() const;

    void setTextColor(const Color4B& color);
    [[nodiscard]] const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int width = -1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void disableEffects();


protected:
    void rebuild();

    std::shared_ptr<FontFace> face_;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float lineHeight_ = 0.f;
    Color4B textColor_ = Color4B::WHITE;
    bool outline_ = false;
    Color4B outlineColor_;
    float outlineWidth_ = 0.f;
    bool shadow_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    int lineCount_ = 0;
    bool building_ = false;
};

} // namespace engine
