/*
 * Wraps a text renderer in a node that can be tapped. init makes the renderer, sets the field as
 * its delegate and adds a touch listener that attaches the input method. The renderer holds the
 * string and its look, so most methods pass straight through to it, and they need an init that has
 * succeeded. The field itself keeps the length limit, the vertical alignment and the sizing mode.
 * While it adapts to its text, a change of text, placeholder or font ends in layoutRenderer;
 * delegate calls from the renderer come back as callback events.
 */
#include "engine/UITextField.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/FontFace.h"
#include "engine/Touch.h"

namespace engine::ui {

TextField* TextField::create() {
    auto* field = new TextField();
    // A field whose init fails is not yet in the autorelease pool, so it is deleted directly here.
    if (!field->init()) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    auto* field = new TextField();
    if (!field->init(placeholder, fontName, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool TextField::init() { return init("", Label::getDefaultSystemFont(), 20.f); }

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The name counts as a font file only if it is not empty, the file exists and the font loads;
    // failing one of these, the default system font takes its place.
    const bool isFile = !fontName.empty() && FileUtils::getInstance()->isFileExist(fontName) && FontFace::get(fontName);
    renderer_ = TextFieldTTF::textFieldWithPlaceHolder(placeholder, isFile ? fontName : Label::getDefaultSystemFont(),
                                                       fontSize);
    if (!renderer_) return false;
    renderer_->setDelegate(this);
    addChild(renderer_);
    layoutRenderer();

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // A disabled or hidden field refuses the press here, so it gets no end call and the
        // keyboard stays down.
        if (!enabled_ || !isVisible()) return false;
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        const Size area = touchSize_.width > 0.f ? touchSize_ : contentSize_;
        // Centres the touch area on the field. With a content size of 100 by 40 and a touch size
        // of 140 by 60, dx is -20 and dy is -10, so x from -20 to 120 and y from -10 to 50 are
        // accepted. A touch width of 0 means the content size is used.
        const float dx = (contentSize_.width - area.width) / 2.f, dy = (contentSize_.height - area.height) / 2.f;
        return Rect(dx, dy, area.width, area.height).containsPoint(p);
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        if (Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p)) attachWithIME();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Brings the field and the renderer to one size. When adapting, the text decides and the field
// takes over the renderer's size; otherwise the field's content size becomes the text box. The
// null check covers a change of sizing mode before init has made the renderer.
void TextField::layoutRenderer() {
    if (!renderer_) return;
    if (adaptToText_) {
        // Zero dimensions lift the fixed box, so they must be set before the content size is read;
        // a box from the other mode would otherwise still shape it.
        renderer_->setDimensions(0, 0);
        Node::setContentSize(renderer_->getContentSize());
    } else {
        renderer_->setDimensions(contentSize_.width, contentSize_.height);
    }
    renderer_->setVerticalAlignment(vAlignment_);
    renderer_->setAnchorPoint(Vec2::ZERO);
    renderer_->setPosition(0, 0);
}

// While the field adapts to its text, a size set here lasts just until the next layout, which
// replaces it with the text's size.
void TextField::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!adaptToText_) layoutRenderer();
}

void TextField::ignoreContentAdaptWithSize(bool ignore) {
    adaptToText_ = ignore;
    layoutRenderer();
}

// Sets the text, cut to the maximum length in characters rather than bytes. A negative maximum
// means no cut here, and 0 leaves an empty string.
void TextField::setString(const std::string& text) {
    std::string value = text;
    if (maxLengthEnabled_ && maxLength_ >= 0) {
        const std::u32string chars = utf8ToUtf32(value);
        if (static_cast<int>(chars.size()) > maxLength_) {
            // Cut at a character boundary.
            size_t bytes = 0;
            for (int i = 0; i < maxLength_; ++i) {
                // Steps over one UTF-8 character: its first byte, then the continuation bytes of
                // the form 10xxxxxx. For "aéb" (4 bytes) and a maximum of 2, the first round ends
                // at byte 1 and the second at byte 3, leaving "aé" whole.
                do {
                    ++bytes;
                } while (bytes < value.size() && (static_cast<unsigned char>(value[bytes]) & 0xC0) == 0x80);
            }
            value.resize(bytes);
        }
    }
    renderer_->setString(value);
    if (adaptToText_) layoutRenderer();
}

const std::string& TextField::getString() const { return renderer_->getString(); }
int TextField::getStringLength() const { return renderer_->getCharCount(); }
void TextField::setPlaceHolder(const std::string& placeholder) {
    renderer_->setPlaceHolder(placeholder);
    if (adaptToText_) layoutRenderer();
}
const std::string& TextField::getPlaceHolder() const { return renderer_->getPlaceHolder(); }
void TextField::setPlaceHolderColor(const Color4B& color) { renderer_->setColorSpaceHolder(color); }
void TextField::setTextColor(const Color4B& color) { renderer_->setTextColor(color); }
void TextField::setFontSize(float size) {
    renderer_->setFontSize(size);
    if (adaptToText_) layoutRenderer();
}
void TextField::setFontName(const std::string& name) {
    renderer_->setSystemFontName(name);
    if (adaptToText_) layoutRenderer();
}
void TextField::setPasswordEnabled(bool enabled) { renderer_->setSecureTextEntry(enabled); }
bool TextField::isPasswordEnabled() const { return renderer_->isSecureTextEntry(); }
void TextField::setPasswordStyleText(const char* style) {
    if (style) renderer_->setPasswordTextStyle(style);
}
void TextField::setTextHorizontalAlignment(TextHAlignment alignment) { renderer_->setHorizontalAlignment(alignment); }
void TextField::setTextVerticalAlignment(TextVAlignment alignment) {
    // Kept because layoutRenderer applies it again; without this the next layout would bring back
    // the old alignment.
    vAlignment_ = alignment;
    renderer_->setVerticalAlignment(alignment);
}

bool TextField::attachWithIME() { return renderer_->attachWithIME(); }
bool TextField::detachWithIME() { return renderer_->detachWithIME(); }
bool TextField::isAttachedWithIME() const { return renderer_->isAttachedWithIME(); }

void TextField::notify(EventType type) {
    // The callback may drop the last other reference to this field, so one is held until the call
    // is over.
    RefGuard keep(this);
    if (callback_) callback_(this, type);
}

bool TextField::onTextFieldAttachWithIME(TextFieldTTF*) {
    notify(EventType::ATTACH_WITH_IME);
    return false;
}

bool TextField::onTextFieldDetachWithIME(TextFieldTTF*) {
    notify(EventType::DETACH_WITH_IME);
    return false;
}

// Answers true for text that would take the count past the maximum. The answer covers the whole
// piece, which is not shortened as in setString: with a maximum of 5 and 4 characters present,
// "ab" makes 6 and gets true. A lone newline is let by before the count.
bool TextField::onTextFieldInsertText(TextFieldTTF*, const char* text, size_t length) {
    if (length == 1 && text[0] == '\n') return false;
    if (maxLengthEnabled_ &&
        renderer_->getCharCount() + static_cast<int>(utf8ToUtf32(std::string(text, length)).size()) > maxLength_) {
        return true;
    }
    return false;
}

bool TextField::onTextFieldDeleteBackward(TextFieldTTF*, const char*, size_t) { return false; }

void TextField::onTextFieldDidInsertText(TextFieldTTF*) {
    // Laid out before the event goes out, so the callback already sees the new content size.
    if (adaptToText_) layoutRenderer();
    notify(EventType::INSERT_TEXT);
}

void TextField::onTextFieldDidDeleteBackward(TextFieldTTF*) {
    if (adaptToText_) layoutRenderer();
    notify(EventType::DELETE_BACKWARD);
}

} // namespace engine::ui
