#pragma once

#include "engine/Rect.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct IMEKeyboardNotificationInfo {
    Rect begin;  // the keyboard's frame before and after (design points)
    Rect end;
    float duration = 0.f;
};

// Something the on-screen keyboard can type into.
class IMEDelegate {
public:
    virtual ~IMEDelegate();
    // Whether it attached (the delegate or the dispatcher may refuse).
    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class IMEDispatcher;
    IMEDelegate();
    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    virtual void insertText(const char* text, size_t length) {
        (void)text;
        (void)length;
    }
    virtual void deleteBackward() {}
    [[nodiscard]] virtual const std::string& getContentText();
    virtual void keyboardWillShow(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo&) {}
};

// The input method: one delegate at a time is attached and gets what is
// typed.  There is no keyboard on this machine, so tests and the launcher
// type through the dispatch calls.  The keyboard comes up with the first
// attach and goes with the detach: every delegate hears will/did show and
// will/did hide, the keyboard covering the lower 40 % of the window.
class IMEDispatcher {
public:
    static IMEDispatcher* getInstance();

    void addDelegate(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);
    // False when the delegate is unknown or refuses.
    bool attachDelegateWithIME(IMEDelegate* delegate);
    bool detachDelegateWithIME(IMEDelegate* delegate);
    [[nodiscard]] IMEDelegate* getAttachedDelegate() const { return attached_; }
    [[nodiscard]] bool isAnyDelegateAttachedWithIME() const { return attached_ != nullptr; }
    // The keyboard is up while a delegate is attached.
    [[nodiscard]] bool isKeyboardShown() const { return attached_ != nullptr; }

    // Typing (UTF-8) and the delete key, to the attached delegate.
    void dispatchInsertText(const char* text, size_t length);
    void dispatchInsertText(const std::string& text) { dispatchInsertText(text.data(), text.size()); }
    void dispatchDeleteBackward();
    [[nodiscard]] const std::string& getContentText();
    // Keyboard notifications, to every delegate.
    void dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info);

private:
    IMEDispatcher() = default;
    [[nodiscard]] static IMEKeyboardNotificationInfo keyboardInfo(bool showing);
    std::vector<IMEDelegate*> delegates_;
    IMEDelegate* attached_ = nullptr;
};

} // namespace engine
