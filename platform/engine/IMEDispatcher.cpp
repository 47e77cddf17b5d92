/*
 * Routes typed text to at most one attached delegate and tells the registered delegates when the
 * keyboard shows or hides. A delegate registers itself on construction and leaves on destruction,
 * so the dispatcher holds plain pointers and owns none of them. Attaching and detaching first ask
 * for consent, then change attached_, then call back, so a callback already sees the new state.
 */
#include "engine/IMEDispatcher.h"

#include "engine/Director.h"

#include <algorithm>

namespace engine {

IMEDelegate::IMEDelegate() { IMEDispatcher::getInstance()->addDelegate(this); }
IMEDelegate::~IMEDelegate() { IMEDispatcher::getInstance()->removeDelegate(this); }
bool IMEDelegate::attachWithIME() { return IMEDispatcher::getInstance()->attachDelegateWithIME(this); }
bool IMEDelegate::detachWithIME() { return IMEDispatcher::getInstance()->detachDelegateWithIME(this); }
const std::string& IMEDelegate::getContentText() {
    // Returned by reference, so the string must outlive the call.
    static const std::string empty;
    return empty;
}

IMEDispatcher* IMEDispatcher::getInstance() {
    // Built during the first delegate's construction at the latest, so it is destroyed after
    // delegates that have static storage.
    static IMEDispatcher instance;
    return &instance;
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate) {
    // Null and repeated registrations are ignored, which keeps a delegate from hearing the same
    // notification twice.
    if (delegate && std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end()) {
        delegates_.push_back(delegate);
    }
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
    // This runs from the base destructor, when a derived class's overrides are already gone, so
    // attached_ is just cleared: no consent is asked and no callback or hide notification is sent.
    if (attached_ == delegate) attached_ = nullptr;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
    // Only registered delegates can attach. Attaching the current one again succeeds without
    // callbacks.
    if (!delegate || std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end()) return false;
    if (attached_ == delegate) return true;
    // A refusal, by either side, leaves the one typing now attached.
    if (!delegate->canAttachWithIME()) return false;
    if (attached_) {
        if (!attached_->canDetachWithIME()) return false;
        IMEDelegate* old = attached_;
        // Cleared before the callback, so the old delegate finds nobody attached while it handles
        // its detaching.
        attached_ = nullptr;
        old->didDetachWithIME();
    }
    const bool wasShown = attached_ != nullptr;
    attached_ = delegate;
    delegate->didAttachWithIME();
    if (!wasShown) {
        IMEKeyboardNotificationInfo info = keyboardInfo(true);
        dispatchKeyboardWillShow(info);
        dispatchKeyboardDidShow(info);
    }
    return true;
}

IMEKeyboardNotificationInfo IMEDispatcher::keyboardInfo(bool showing) {
    // The keyboard of this stand-in covers the lower 40 % of the window.
    const Size win = Director::getInstance()->getWinSize();
    // With y pointing up, a window 1000 points high gives a raised frame from 0 to 400 and a
    // lowered one from -400 to 0, just below the window. Showing goes from down to up, hiding the
    // other way.
    const Rect up(0.f, 0.f, win.width, win.height * 0.4f);
    const Rect down(0.f, -win.height * 0.4f, win.width, win.height * 0.4f);
    IMEKeyboardNotificationInfo info;
    info.begin = showing ? down : up;
    info.end = showing ? up : down;
    info.duration = 0.25f;
    return info;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
    // A delegate can only detach itself; asking for one that isn't attached fails and changes
    // nothing.
    if (!delegate || attached_ != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    attached_ = nullptr;
    delegate->didDetachWithIME();
    IMEKeyboardNotificationInfo info = keyboardInfo(false);
    dispatchKeyboardWillHide(info);
    dispatchKeyboardDidHide(info);
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t length) {
    if (attached_ && text && length) attached_->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (attached_) attached_->deleteBackward();
}

const std::string& IMEDispatcher::getContentText() {
    static const std::string empty;
    return attached_ ? attached_->getContentText() : empty;
}

void IMEDispatcher::dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info) {
    // The loop walks a copy, because a callback may create or destroy delegates and so change
    // delegates_. One added meanwhile misses this round. All get the same info object, so a change
    // made by one is seen by those after it.
    for (IMEDelegate* d : std::vector<IMEDelegate*>(delegates_)) d->keyboardWillShow(info);
}
void IMEDispatcher::dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info) {
    for (IMEDelegate* d : std::vector<IMEDelegate*>(delegates_)) d->keyboardDidShow(info);
}
void IMEDispatcher::dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info) {
    for (IMEDelegate* d : std::vector<IMEDelegate*>(delegates_)) d->keyboardWillHide(info);
}
void IMEDispatcher::dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info) {
    for (IMEDelegate* d : std::vector<IMEDelegate*>(delegates_)) d->keyboardDidHide(info);
}

} // namespace engine
