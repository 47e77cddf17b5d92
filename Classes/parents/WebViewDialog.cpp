/*
 * Ties a web view to the time the dialog is on screen. Entering creates a fresh view, shows it on
 * tablets and registers the page's click sound; leaving removes it on the Java side and drops the
 * reference. The destructor releases a view that is still held.
 */
#include "parents/WebViewDialog.h"

#include "audio/SoundsController.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "parents/VexWebView.h"
#include "platform/NativeManager.h"

namespace zl {

WebViewDialog* WebViewDialog::create() { return engine::createAutoreleased<WebViewDialog>(); }

WebViewDialog::~WebViewDialog() {
    if (webView_) webView_->release();
}

bool WebViewDialog::init() { return engine::Layer::init(); }

void WebViewDialog::show() { open(); }

void WebViewDialog::onEnter() {
    Abstract_Dialog::onEnter();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::log("WebViewDialog visible size %.0f x %.0f", visible.width, visible.height);
    if (webView_) webView_->release();
    webView_ = new VexWebView();
    webView_->init();
    if (!NativeManager::shared()->isPhone())
        webView_->showWebView(visible.width / 2 - 400, visible.height / 2 - 300, 800, 600);
    webView_->addCallback("playSound", [](VexWebView*, VexWebView::Params) {
        SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
        engine::log("click");
    });
}

void WebViewDialog::onExit() {
    if (webView_) {
        // Removal comes before the release because it needs the object, and it also stops late
        // callbacks.
        webView_->removeWebView();
        webView_->release();
        webView_ = nullptr;
    }
    Abstract_Dialog::onExit();
}

} // namespace zl
