#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/BackKeyDelegate.h"
#include "engine/Layer.h"
#include "engine/Value.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
namespace ui {
class WebView;
}
} // namespace engine

namespace zl {

// The white full-screen layer that slides the packaged page
// "zlHTML/react/index.html" (its for-parents and more-games views) over the
// running scene, hands the page its data and answers its "zelto://" commands.
// One per process, attached to the scene that was running at its first
// opening; the button bar removes it when it leaves the screen.
class WebViewReact : public engine::Layer, public BackKeyDelegate {
public:
    using Callback = std::function<void()>;
    using Params = std::map<std::string, std::string>;

    // Above every scene's back key (at most 9999), below the first dialog
    // (10001), so a gate opened over the page still takes back first.
    static constexpr int kBackKeyPriority = 10000;

    [[nodiscard]] static bool isInitiated();
    // Created (autoreleased) on first use; its parent keeps it.
    static WebViewReact* getInstance();
    // Takes the web view off, the layer off its parent (destroying it) and
    // forgets the instance.
    static void removeWebView();

    ~WebViewReact() override;

    // Attaches the layer to the node once; later calls keep the first parent.
    void setParent(engine::Node* parent) override;
    void onEnter() override;
    void onExit() override;

    void setView(const std::string& view);
    [[nodiscard]] const std::string& getView() const { return currentView_; }
    void setSelectedGame(const std::string& game) { selectedGame_ = game; }
    [[nodiscard]] const std::string& getSelectedGame() const { return selectedGame_; }
    void setOnHideCallback(Callback callback) { onHide_ = std::move(callback); }

    void show();
    void hide();
    bool backPressed() override;
    void sendData(const std::string& document);
    void openUrl(const Params& params);
    void onParentalLock(bool passed);
    [[nodiscard]] std::string getStoreLink(const std::string& gameKey) const;
    void openThisGameInStore();
    void onJSCallback(engine::ui::WebView* sender, const std::string& url);

    [[nodiscard]] engine::ui::WebView* getWebView() const { return webView_; }
    [[nodiscard]] engine::LayerColor* getPageLayer() const { return pageLayer_; }
    [[nodiscard]] bool isShown() const { return shown_; }
    [[nodiscard]] bool isOpenUrlLocked() const { return openUrlLock_; }

private:
    void sendPageData();
    void pauseMusic();
    void resumeMusic();

    engine::Node* parentNode_ = nullptr;
    engine::LayerColor* pageLayer_ = nullptr;
    engine::ui::WebView* webView_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    std::string currentView_;
    bool disableLinks_ = false;
    bool disableBadges_ = false;
    bool starsLikeMail_ = false;
    Callback onHide_;
    bool openUrlLock_ = false;
    std::string pendingUrl_;
    std::string platform_;
    std::string selectedGame_;
    engine::ValueMap games_;
    engine::ValueMap storeLinks_;
    bool shown_ = false;
    bool backKeyRegistered_ = false;
    bool musicPausedByPage_ = false;
};

} // namespace zl
