#pragma once

#include <string>

#include "engine/Node.h"
#include "parents/VexWebView.h"

namespace zl {

// An engine node that shows a page in the Java-side web view over its own
// rectangle while it is on screen, and answers the page's standard
// callbacks: "playClick", "flurry", "getData", "openApp", "closeScene".
class WebViewNode : public engine::Node {
public:
    // The gateway app's store pages, opened by "openApp" when it is missing.
    struct Settings {
        std::string gatewayAmazonStore = "https://www.amazon.com/gp/mas/dl/android?s=Zelto";
        std::string gatewayGooglePlayStore = "https://play.google.com/store/search?q=Zelto&c=apps";
    };
    static Settings& settings();

    static WebViewNode* createWithFile(const engine::Size& size, const std::string& file);
    static WebViewNode* createWithUrl(const engine::Size& size, const std::string& url);

    explicit WebViewNode(const engine::Size& size);
    ~WebViewNode() override;

    void onEnter() override;
    void onExit() override;

    void setScroll(bool scroll);
    void onKeyBack() {}
    void call(const std::string& name, const VexWebView::Params& params);
    void addCallback(const std::string& name, VexWebView::Callback callback);

    [[nodiscard]] VexWebView* getWebView() const { return webView_; }

    // The page callbacks, public so they can be reached without a page.
    static void openApp(const VexWebView::Params& params);
    static void getData(VexWebView* view);

private:
    VexWebView* webView_ = nullptr;
    std::string file_;
    std::string url_;
};

} // namespace zl
