#include "parents/WebViewReact.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/WebView.h"

namespace zl {
namespace {
WebViewReact* shared = nullptr;
constexpr const char* kPage = "zlHTML/react/index.html";
} // namespace

bool WebViewReact::isInitiated() { return shared != nullptr; }

WebViewReact* WebViewReact::getInstance() {
    if (!shared) {
        shared = engine::createAutoreleased<WebViewReact>();
        if (shared) shared->retain();
    }
    return shared;
}

void WebViewReact::removeWebView() {
    if (!shared) return;
    WebViewReact* layer = shared;
    shared = nullptr;
    if (layer->webView_) layer->webView_->removeFromParent();
    layer->removeFromParent();
    layer->release();
}

bool WebViewReact::init() {
    if (!engine::Layer::init()) return false;
    webView_ = engine::ui::WebView::create();
    if (!webView_) return false;
    webView_->setJavascriptInterfaceScheme("zelto");
    webView_->setOnJSCallback([this](engine::ui::WebView*, const std::string& url) { onPageCommand(url); });
    webView_->setVisible(false);
    addChild(webView_);
    setVisible(false);
    return true;
}

void WebViewReact::showAfter(float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] { show(); })));
}

void WebViewReact::show() {
    webView_->loadFile(kPage);
    webView_->setVisible(true);
    setVisible(true);
}

void WebViewReact::hide() {
    webView_->stopLoading();
    webView_->setVisible(false);
    setVisible(false);
    Callback callback = std::move(onHide_);
    onHide_ = nullptr;
    if (callback) callback();
}

void WebViewReact::onPageCommand(const std::string& url) {
    if (url == "zelto://close") {
        hide();
        return;
    }
    engine::log("WebViewReact: page command %s is not handled yet", url.c_str());
}

} // namespace zl
