#pragma once

#include "ui/Abstract_Dialog.h"

class VexWebView;

namespace zl {

// A modal dialog with a fixed 800 x 600 Java-side web view in the middle of
// the screen (tablets only; a phone shows no web view).
class WebViewDialog : public Abstract_Dialog {
public:
    static WebViewDialog* create();
    ~WebViewDialog() override;

    bool init() override;
    void show();
    void onEnter() override;
    void onExit() override;

    virtual void onCloseCallbacks() {}
    virtual void callbacksWithFalse() {}
    virtual void setTouchPriorities(int) {}

    [[nodiscard]] VexWebView* getWebView() const { return webView_; }

private:
    VexWebView* webView_ = nullptr;
};

} // namespace zl
