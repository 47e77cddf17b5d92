#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"

namespace engine::ui {
class WebView;
}

namespace zl {

// The shared web layer that shows the packaged page "zlHTML/react/index.html"
// (its for-parents and more-games views) and answers the page's "zelto://"
// commands.  For now it loads the page, selects the view and hides itself on
// "zelto://close"; the page's data hand-over and its other commands come with
// the parents' area.
class WebViewReact : public engine::Layer {
public:
    using Callback = std::function<void()>;

    [[nodiscard]] static bool isInitiated();
    // Created on first use (retained until removeWebView).
    static WebViewReact* getInstance();
    // Takes the web view and the layer off their parents and forgets the
    // shared instance.
    static void removeWebView();

    bool init() override;

    void setSelectedView(const std::string& view) { selectedView_ = view; }
    [[nodiscard]] const std::string& getSelectedView() const { return selectedView_; }
    void setSelectedGame(const std::string& appId) { selectedGame_ = appId; }
    [[nodiscard]] const std::string& getSelectedGame() const { return selectedGame_; }
    void setHideCallback(Callback callback) { onHide_ = std::move(callback); }

    // Shows the page after `delay` seconds.
    void showAfter(float delay);
    void show();
    void hide();
    [[nodiscard]] engine::ui::WebView* getWebView() const { return webView_; }

private:
    void onPageCommand(const std::string& url);

    engine::ui::WebView* webView_ = nullptr;
    std::string selectedView_;
    std::string selectedGame_;
    Callback onHide_;
};

} // namespace zl
