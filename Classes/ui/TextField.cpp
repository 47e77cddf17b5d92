/*
 * Implements a single-line text input that draws its own clipped box and moves the running scene
 * when the keyboard appears. A touch inside the box calls focus(), which attaches the input
 * method; typed text then arrives through insertText() and deleteBackward(). Both change typed_,
 * the real content, and showTyped() copies it to the label. visit() polls the keyboard height on
 * every draw while the field is focused and turns changes into the show and hide handlers. The
 * static currentFocused lets a newly focused field close the previous one.
 */
#include "ui/TextField.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/GL.h"
#include "engine/GLView.h"
#include "engine/Renderer.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Rect.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "platform/NativeManager.h"
#include "core/Shared.h"

namespace zl {

// Not an owning pointer, so unfocus(), onExit() and the destructor clear it when it refers to
// their field.
TextField* TextField::currentFocused = nullptr;

namespace {
// Bytes 0x80 to 0xBF continue a UTF-8 character and never start one.
bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Counts the bytes that start a character: "aé" takes three bytes and gives 2.
int countCharacters(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

// Byte-wise in the "C" locale: only ASCII letters change, so UTF-8 stays intact.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

engine::Color4B opaque(const engine::Color3B& c) { return engine::Color4B(c, 255); }

void moveRunningScene(const engine::Vec2& to, bool animated) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // An earlier move may still be running and would otherwise compete with the new position. This
    // stops the other actions on the scene node as well.
    scene->stopAllActions();
    if (animated) scene->runAction(engine::MoveTo::create(0.1f, to));
    else scene->setPosition(to);
}
} // namespace

TextField* TextField::create(const std::string& text, const std::string& fontName, float fontSize, bool unbounded) {
    auto* field = new TextField();
    if (!field->init(text, fontName, fontSize, unbounded)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

bool TextField::init(const std::string& text, const std::string& fontName, float fontSize, bool unbounded) {
    typed_ = text;
    textFont_ = fontName;
    placeholderFont_ = fontName;
    fontSize_ = fontSize;
    unbounded_ = unbounded;
    // The font size is cut to a whole number here, so 32.5 becomes 32, while the cursor below uses
    // the uncut value.
    if (!initWithPlaceHolder("", engine::Size::ZERO, engine::TextHAlignment::LEFT, fontName,
                             static_cast<float>(static_cast<int>(fontSize))))
        return false;
    engine::TextFieldTTF::setString(text);
    engine::TextFieldTTF::setTextColor(engine::Color4B::WHITE);
    cursor_ = engine::Label::createWithTTF("|", fontName, fontSize, engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                           engine::TextVAlignment::CENTER);
    // An empty label stands in when the font can't be loaded, so the lines that follow have a
    // cursor to work on.
    if (!cursor_) cursor_ = engine::Label::create();
    cursor_->setColor(getColor());
    cursor_->setVisible(false);
    addChild(cursor_);
    keyboardType_ = 0;
    // The renderer runs these callbacks when it reaches the commands that visit() queues, not
    // here. The two must be queued as a pair, or the scissor test would stay on for later drawing.
    clipBegin_.init([this](CallbackRenderCommand*) {
        glEnable(GL_SCISSOR_TEST);
        const engine::Rect r = getClipRectInWorld();
        if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView())
            view->setScissorInPoints(r.origin.x, r.origin.y, r.size.width, r.size.height);
    });
    clipEnd_.init([](CallbackRenderCommand*) { glDisable(GL_SCISSOR_TEST); });
    return true;
}

engine::Rect TextField::getClipRectInWorld() const {
    const engine::Vec2 corner =
        convertToWorldSpace(engine::Vec2(-size_.width * getAnchorPoint().x, size_.height * getAnchorPoint().y));
    // The clip is taller than the box so that parts of glyphs reaching past it are not cut. With a
    // height of 50 it starts 60 below the corner and is 70 high, ending 10 above it.
    return {corner.x, corner.y - 1.2f * size_.height, size_.width, 1.4f * size_.height};
}

TextField::~TextField() {
    if (currentFocused == this) currentFocused = nullptr;
    if (touchListener_) touchListener_->release();
}

void TextField::setPasswordMode(bool password) {
    password_ = password;
    setSecureTextEntry(password);
    // The native side receives this value at the next focus().
    if (password) keyboardType_ = 12;
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    placeholderStep();
}

void TextField::setPlaceholderFont(const std::string& fontName) {
    placeholderFont_ = fontName;
    placeholderStep();
}

void TextField::setPlaceholderColor(const engine::Color3B& color) {
    placeholderColor_ = color;
    placeholderStep();
}

void TextField::setColor(const engine::Color3B& color) {
    textColor_ = color;
    engine::TextFieldTTF::setTextColor(opaque(color));
    if (cursor_) cursor_->setColor(color);
}

void TextField::placeholderStep() {
    // The placeholder may be shown just while nothing is typed; otherwise its font and colour
    // would be applied to the user's text. The setters store their value first, so it takes effect
    // when unfocus() calls this again.
    if (!typed_.empty() || placeholder_.empty()) return;
    engine::TextFieldTTF::setPlaceHolder(placeholder_);
    setColorSpaceHolder(opaque(placeholderColor_));
    if (!placeholderFont_.empty()) (void)setTTFFont(placeholderFont_);
    refresh();
}

void TextField::focus() {
    // The previous field must let go first, because its unfocus() closes the keyboard and would
    // undo the steps below if run later.
    if (currentFocused && currentFocused != this) currentFocused->unfocus();
    currentFocused = this;
    NativeManager::shared()->setKeyboardType(keyboardType_);
    (void)setTTFFont(textFont_);
    // Font and colour may still be those of the placeholder, so the text's own are put back.
    engine::TextFieldTTF::setTextColor(opaque(textColor_));
    // Clears the label so that the placeholder doesn't stay on screen during input.
    if (typed_.empty()) engine::Label::setString("");
    // Set before attaching, because keyboardWillShow() ignores notices while this is false.
    focused_ = true;
    attachWithIME();
}

void TextField::unfocus() {
    // Brings the placeholder back if the field was left empty.
    placeholderStep();
    detachWithIME();
    NativeManager::shared()->closeKeyboard();
    focused_ = false;
    if (cursor_) cursor_->setVisible(false);
    if (currentFocused == this) currentFocused = nullptr;
    engine::log("TEXTFIELD UNFOCUS");
    // Undoes the shift made by keyboardWillShow().
    moveRunningScene(engine::Vec2(0, 0), true);
}

void TextField::showTyped() {
    input_ = typed_;
    refresh();
}

void TextField::insertText(const char* text, size_t length) {
    std::string typed(text, length);
    const size_t newline = typed.find('\n');
    // Text from the first line break on is dropped: "ab\ncd" inserts "ab", and the break is then
    // handled on its own below.
    if (newline != std::string::npos) typed.erase(newline);
    // A delegate that returns true takes the text over, and the field stays unchanged.
    if (!typed.empty() && !(delegate_ && delegate_->onTextFieldInsertText(this, typed.data(), typed.size()))) {
        charCount_ += countCharacters(typed);
        typed_ += uppercase_ ? upper(typed) : typed;
        showTyped();
        // A bounded field drops characters from the end until the text fits. The width check
        // relies on showTyped() having refreshed the label after each change. maxLength_ is
        // compared with bytes, and a negative value means no limit.
        if (!unbounded_) {
            while (getContentSize().width > size_.width ||
                   (maxLength_ >= 0 && typed_.size() > static_cast<size_t>(maxLength_))) {
                if (!removeLastCharacter()) break;  // a refused deletion would never shrink it
            }
        }
        // Called after the trimming, so the listener sees the final text once per insertion.
        if (textChanged_) textChanged_(this);
    }
    if (newline != std::string::npos) {
        // A line break ends the input unless the delegate returns true for it.
        if (!(delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1))) unfocus();
    }
}

bool TextField::removeLastCharacter() {
    if (typed_.empty()) return false;
    // Steps back over continuation bytes to remove a whole character: for "aé", start goes from 2
    // to 1 and two bytes are erased. Stopping at 0 keeps the index valid for malformed text.
    size_t start = typed_.size() - 1;
    while (start > 0 && isContinuation(static_cast<unsigned char>(typed_[start]))) --start;
    const std::string removed = typed_.substr(start);
    // The delegate is asked before the erase, and returning true keeps the character.
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, removed.data(), removed.size())) return false;
    typed_.erase(start);
    charCount_ = typed_.empty() ? 0 : countCharacters(typed_);
    showTyped();
    return true;
}

void TextField::deleteBackward() {
    if (typed_.empty()) return;
    // removeLastCharacter() doesn't notify by itself, because insertText() calls it in a loop and
    // reports once at the end.
    if (removeLastCharacter() && textChanged_) textChanged_(this);
}

void TextField::keyboardWillShow(engine::IMEKeyboardNotificationInfo&) {
    if (!focused_) return;
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    const float y = Shared::getAbsolutePosition(this).y;
    // Aims to bring the field to three quarters of the visible height. With a height of 768 and y
    // = 200 the scene moves to 576 - 200 = 376; a field above that line gives a negative value and
    // moves the scene down.
    moveRunningScene(engine::Vec2(0, static_cast<float>(static_cast<int>(visibleHeight * 0.25f * 3 - y))), true);
}

void TextField::keyboardWillHide(engine::IMEKeyboardNotificationInfo&) { unfocus(); }

void TextField::onEnter() {
    engine::TextFieldTTF::onEnter();
    // A listener left from an earlier entry is removed first, so that one touch isn't handled
    // twice.
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
    }
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // The field keeps its own reference, released in onExit() or the destructor.
    touchListener_->retain();
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touchListener_->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    getEventDispatcher()->addEventListenerWithFixedPriority(touchListener_, touchPriority_);
}

void TextField::onExit() {
    if (currentFocused == this) currentFocused = nullptr;
    if (touchListener_) {
        // The listener's lambda holds a raw pointer to this field, so it must not stay registered
        // after the field leaves the scene.
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
    // The scene is put back at once, without an animation.
    if (focused_) moveRunningScene(engine::Vec2(0, 0), false);
    engine::TextFieldTTF::onExit();
}

bool TextField::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Coordinates are relative to the anchor point, so the box starts at minus the anchor's share
    // of its size: 300 wide with anchor 0.5 spans -150 to 150.
    const engine::Vec2 local = convertToNodeSpaceAR(touch->getLocation());
    const int w = static_cast<int>(size_.width);
    const int h = static_cast<int>(size_.height);
    const engine::Rect box(-w * getAnchorPoint().x, -h * getAnchorPoint().y, static_cast<float>(w),
                           static_cast<float>(h));
    if (box.containsPoint(local)) {
        focus();
        return true;
    }
    // A touch outside ends the input and isn't claimed, so other listeners can still receive it.
    unfocus();
    return false;
}

void TextField::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (focused_) {
        const int height = NativeManager::shared()->getKeyboardHeight();
        engine::log("%d %d", keyboardHeight_, height);
        engine::IMEKeyboardNotificationInfo info;
        // Only the change between zero and a positive height triggers a handler; a keyboard that
        // merely changes its size does not. The stored height is updated to match, so a handler
        // runs once per change.
        if (keyboardHeight_ > 0 && height == 0) {
            keyboardWillHide(info);
            keyboardHeight_ = 0;
        } else if (keyboardHeight_ == 0 && height > 0) {
            keyboardWillShow(info);
            keyboardHeight_ = height;
        }
    } else {
        keyboardHeight_ = 0;
    }
    // Keep the end of a long text in view.
    const engine::Vec2 position = getPosition();
    // Text 340 wide in a box of 300 is drawn 40 further left, and text that fits isn't moved.
    const float overflow = std::max(getContentSize().width - size_.width, 0.f);
    engine::Renderer* queue = engine::Director::getInstance()->getRenderer();
    // Both commands take the field's own global order, so sorting keeps them around the text drawn
    // between them.
    clipBegin_.setGlobalOrder(getGlobalZOrder());
    clipEnd_.setGlobalOrder(getGlobalZOrder());
    queue->addCommand(&clipBegin_);  // the box is taken before the shift
    setPosition(engine::Vec2(position.x - overflow, position.y));
    engine::TextFieldTTF::visit(renderer, parentTransform, parentFlags);
    // The shift is for drawing alone; without this line it would add up from frame to frame.
    setPosition(position);
    queue->addCommand(&clipEnd_);
}

} // namespace zl
