#pragma once

#include "engine/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

// A web page shown over the GL surface.  This machine has no browser view, so
// the overlay records what it is asked to do (pages, scripts, visibility,
// frame) and lets tests and the launcher play the page's side: a navigation
// the page starts goes through simulateNavigation().
//
// Navigation: a URL of the JavaScript interface scheme ("zelto://close" for
// the scheme "zelto") is reported to the JavaScript callback and not loaded;
// any other URL is loaded when the should-start-loading callback (if any)
// allows it, and then finishes loading.
class WebView : public Node {
public:
    using UrlCallback = std::function<void(WebView* sender, const std::string& url)>;
    using ShouldStartLoading = std::function<bool(WebView* sender, const std::string& url)>;

    [[nodiscard]] static WebView* create();
    bool init() override;
    ~WebView() override;

    // A file found through the search paths (its full path is loaded as a
    // "file://" URL); a missing file fails to load.
    void loadFile(const std::string& fileName);
    void loadURL(const std::string& url);
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void stopLoading();
    void reload();
    void evaluateJS(const std::string& js);
    void setJavascriptInterfaceScheme(const std::string& scheme) { scheme_ = scheme; }
    [[nodiscard]] const std::string& getJavascriptInterfaceScheme() const { return scheme_; }

    void setOnShouldStartLoading(const ShouldStartLoading& callback) { shouldStart_ = callback; }
    void setOnDidFinishLoading(const UrlCallback& callback) { didFinish_ = callback; }
    void setOnDidFailLoading(const UrlCallback& callback) { didFail_ = callback; }
    void setOnJSCallback(const UrlCallback& callback) { jsCallback_ = callback; }
    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }

    // --- what the overlay was asked (tests, the launcher) ---------------------
    [[nodiscard]] const std::string& getCurrentURL() const { return currentURL_; }
    [[nodiscard]] const std::vector<std::string>& getLoadedURLs() const { return loaded_; }
    [[nodiscard]] const std::vector<std::string>& getEvaluatedScripts() const { return scripts_; }
    [[nodiscard]] const std::vector<std::string>& getReportedURLs() const { return reported_; }
    [[nodiscard]] bool isLoading() const { return loading_; }
    [[nodiscard]] int getStopCount() const { return stops_; }
    // Shown: visible with every ancestor and on stage.
    [[nodiscard]] bool isShown() const;
    // The overlay's frame on screen (design points, y up).
    [[nodiscard]] Rect getFrameOnScreen() const;

    // The page navigates to url (a link, a script, a redirect).  Returns
    // whether it was loaded.
    bool simulateNavigation(const std::string& url);
    // Every live web view, oldest first.
    [[nodiscard]] static const std::vector<WebView*>& getInstances();

private:
    bool navigate(const std::string& url, bool fromPage);

    std::string scheme_;
    ShouldStartLoading shouldStart_;
    UrlCallback didFinish_, didFail_, jsCallback_;
    bool scalesPageToFit_ = false;
    std::string currentURL_;
    std::vector<std::string> loaded_;
    std::vector<std::string> scripts_;
    std::vector<std::string> reported_;
    bool loading_ = false;
    int stops_ = 0;
};

} // namespace engine::ui
