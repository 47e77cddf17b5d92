/*
 * Slides a full-screen web page over the running scene and exchanges messages with it. Entering
 * the scene builds the white layer, the web view and the game lists; showing and hiding then only
 * move and toggle what exists. Data goes to the page as JSON documents wrapped in a script call,
 * and the page answers with command URLs that one dispatcher splits and routes. A link asked for
 * in the more-games view waits in a field while a parental gate is open. The single instance is
 * reached through a file-level pointer that owns nothing.
 */
#include "parents/WebViewReact.h"

#include <exception>
#include <vector>

#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "core/TimestampTimer.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/WebView.h"
#include "parents/WebViewUtils.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "text/Translator.h"
#include "ui/ParentalLock.h"

namespace zl {
namespace {

// Holds no reference: both removeWebView() and the destructor clear it, so it does not outlast the
// layer.
WebViewReact* shared = nullptr;

constexpr const char* kTimer = "WebViewTimer";
constexpr const char* kGatewayScheme = "radurevavadoz://";

// games[key][field] when both levels are dictionaries; null otherwise.
const engine::Value* field(const engine::ValueMap& map, const std::string& key, const std::string& name) {
    // The returned pointer leads into the map itself, so it is valid only while that map lives
    // unchanged.
    const auto entry = map.find(key);
    if (entry == map.end() || entry->second.getType() != engine::Value::Type::MAP) return nullptr;
    const auto& inner = entry->second.asValueMap();
    const auto value = inner.find(name);
    return value == inner.end() ? nullptr : &value->second;
}

// A string under dictionary[platform]; empty when missing or of another type.
std::string platformString(const engine::Value* dictionary, const std::string& platform) {
    if (!dictionary || dictionary->getType() != engine::Value::Type::MAP) return {};
    const auto& map = dictionary->asValueMap();
    const auto found = map.find(platform);
    if (found == map.end() || found->second.getType() != engine::Value::Type::STRING) return {};
    return found->second.asString();
}

// Only a real boolean counts: the string "true" or the number 1 reads as false, as does a missing
// platform.
bool platformTrue(const engine::Value* dictionary, const std::string& platform) {
    if (!dictionary || dictionary->getType() != engine::Value::Type::MAP) return false;
    const auto& map = dictionary->asValueMap();
    const auto found = map.find(platform);
    return found != map.end() && found->second.getType() == engine::Value::Type::BOOLEAN && found->second.asBool();
}

// Gives the page the same order of installed games whatever order the map iterates in.
std::vector<std::string> sortedKeys(const engine::ValueMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

// Lets a caller ask without creating the layer, which getInstance() would do.
bool WebViewReact::isInitiated() { return shared != nullptr; }

WebViewReact* WebViewReact::getInstance() {
    // The autorelease pool drops its reference later, so the caller has to give the layer a parent
    // before that; otherwise it is destroyed and the destructor clears the pointer.
    if (!shared) shared = engine::createAutoreleased<WebViewReact>();
    return shared;
}

void WebViewReact::removeWebView() {
    if (!shared) return;
    WebViewReact* layer = shared;
    // Cleared first, so code that runs during the removal already sees no instance. The last line
    // may free the layer, so nothing touches it afterwards.
    shared = nullptr;
    if (layer->webView_) {
        layer->webView_->removeFromParent();
        layer->webView_ = nullptr;
    }
    layer->removeFromParentAndCleanup(true);
}

// The flag keeps a delegate that onExit() has already withdrawn from being removed twice. The
// pointer is compared because removeWebView() may have cleared it and a newer instance may stand
// there.
WebViewReact::~WebViewReact() {
    if (backKeyRegistered_) BackKeyController::shared()->removeDelegate(this);
    if (shared == this) shared = nullptr;
}

// Serves two callers. The first outside call does not find the layer among the children, records
// the node and calls addChild(); the engine then comes back here with the layer in the list, and
// that call reaches the base class.
void WebViewReact::setParent(engine::Node* parent) {
    // The engine's own call while adding or removing the layer.
    if (!parent || parent->getChildren().contains(this)) {
        engine::Layer::setParent(parent);
        return;
    }
    // parentNode_ is not cleared when the engine detaches the layer, so this path attaches an
    // instance once in its life.
    if (parentNode_) return;
    parentNode_ = parent;
    parent->addChild(this);
}

// Runs at each entry, yet the layer and the web view are made once and survive an exit. onExit()
// drops the touch listener, so that one is made anew.
void WebViewReact::onEnter() {
    engine::Layer::onEnter();
    auto* director = engine::Director::getInstance();
    const engine::Rect visible = director->getVisibleRect();
    if (!pageLayer_) {
        pageLayer_ = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
        // Parked one visible height below the screen; show() slides it up to (0, 0) and hide()
        // sends it down again.
        pageLayer_->setPosition(0.f, -visible.size.height);
        addChild(pageLayer_);
    }
    if (!touchListener_) {
        touchListener_ = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch and swallowing ends it there, so the scene beneath does
        // not react while the listener is enabled.
        touchListener_->setSwallowTouches(true);
        touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
        // After a re-entry the new listener takes touches only if the page still counts as shown.
        touchListener_->setEnabled(shown_);
    }
    if (!webView_) {
        webView_ = engine::ui::WebView::create();
        webView_->setContentSize(visible.size);
        webView_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        webView_->setPosition(visible.origin.x + visible.size.width / 2, visible.origin.y + visible.size.height / 2);
        // The command scheme, the load filter and the callback are set before loadURL(), so the
        // first load already passes through them.
        webView_->setJavascriptInterfaceScheme("zelto");
        webView_->setOnShouldStartLoading(WebViewUtils::webviewWhiteList);
        webView_->setOnJSCallback([this](engine::ui::WebView* sender, const std::string& url) { onJSCallback(sender, url); });
        pageLayer_->addChild(webView_);
        // The package's own page only: a copy on the search paths may have
        // been downloaded and would run with the page's commands.
        const std::string page = WebViewUtils::packagedPage();
        if (page.empty()) engine::log("[WEBVIEW] the packaged page %s is missing", WebViewUtils::kPage);
        else webView_->loadURL("file://" + page);
        webView_->setVisible(false);
        pageLayer_->setVisible(false);

        auto* files = engine::FileUtils::getInstance();
        // Keyed by game; an entry holds dictionaries such as "store_link" and "release_state" that
        // are keyed again by platform.
        games_ = files->getValueMapFromFile("zllists/Games.plist");
        const engine::ValueMap links = files->getValueMapFromFile("zllists/StoreLinks.plist");
        // Only this game's own section is kept. Without one storeLinks_ stays empty and
        // getStoreLink() falls back to games_.
        const auto mine = links.find(Shared::getGameId());
        if (mine != links.end() && mine->second.getType() == engine::Value::Type::MAP)
            storeLinks_ = mine->second.asValueMap();
        platform_ = "android";
        // With these two set, openUrl() and openThisGameInStore() return at once, and
        // sendPageData() tells the page about both.
        disableLinks_ = true;
        disableBadges_ = true;
    }
}

void WebViewReact::onExit() {
    engine::Layer::onExit();
    // This may cut short a closing slide whose last step would release the listener and the back
    // key, so both are released below.
    stopAllActions();
    if (pageLayer_) pageLayer_->stopAllActions();
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    if (backKeyRegistered_) {
        BackKeyController::shared()->removeDelegate(this);
        backKeyRegistered_ = false;
    }
}

// The view is stored before it is sent, since the page may not be listening yet. It can ask later
// with getViewId, and the dispatcher then passes currentView_ itself, so the call only sends it
// again.
void WebViewReact::setView(const std::string& view) {
    currentView_ = view;
    sendData(WebViewUtils::createJSON("app.currentView", view, true));
    if (!selectedGame_.empty()) sendData(WebViewUtils::createJSON("app.moreGames.selectedGame", selectedGame_, true));
}

void WebViewReact::show() {
    // Both nodes are made in onEnter(), so a call before the layer is on screen does nothing.
    if (!webView_ || !pageLayer_) return;
    webView_->setVisible(true);
    // The timer that unlocks is an action, and onExit() stops actions; a lock left over from then
    // ends here.
    openUrlLock_ = false;
    // hide() withdraws the delegate only when its slide ends, so showing again during the slide
    // finds it still registered.
    if (!backKeyRegistered_) {
        BackKeyController::shared()->addDelegate(this, kBackKeyPriority);
        backKeyRegistered_ = true;
    }
    pageLayer_->setVisible(true);
    if (touchListener_) touchListener_->setEnabled(true);
    shown_ = true;
    TimestampTimer::setTimer(kTimer);
    // Stops a closing slide that is still running; its last step would hide the page just shown.
    pageLayer_->stopAllActions();
    pageLayer_->runAction(engine::EaseSineOut::create(engine::MoveTo::create(0.8f, engine::Vec2(0.f, 0.f))));
}

void WebViewReact::hide() {
    // shown_ drops at once, so a second close from the page or the back key during the slide
    // neither reports nor slides again.
    if (!shown_ || !webView_ || !pageLayer_) return;
    shown_ = false;
    // "Open" has two values: a view other than "more-games" counts as "For Parents".
    ZLocalytics::tagEvent("Web Component",
                          std::map<std::string, std::string>{
                              {"Duration", std::to_string(TimestampTimer::getTimer(kTimer, true))},
                              {"How", selectedGame_.empty() ? "For Parents" : selectedGame_},
                              {"Open", currentView_ == "more-games" ? "More Games" : "For Parents"},
                          });
    webView_->stopLoading();
    // A page that paused the music and was closed without resuming it would
    // leave the game silent.
    if (musicPausedByPage_) resumeMusic();
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    pageLayer_->stopAllActions();
    pageLayer_->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(0.5f, engine::Vec2(0.f, -height))),
        engine::CallFunc::create([this] {
            // Left to the end of the slide, because until then the page still covers part of the
            // scene and has to hold the touches and the back key.
            webView_->setVisible(false);
            pageLayer_->setVisible(false);
            if (touchListener_) touchListener_->setEnabled(false);
            if (backKeyRegistered_) {
                BackKeyController::shared()->removeDelegate(this);
                backKeyRegistered_ = false;
            }
            if (onHide_) {
                // Copied first: the callback may replace onHide_ or remove the layer, and a
                // std::function must not be destroyed while it runs.
                const Callback callback = onHide_;
                callback();
            }
        })));
}

// Reports the key as handled in each case, also during the closing slide, when hide() returns at
// once.
bool WebViewReact::backPressed() {
    hide();
    return true;
}

// The document is pasted into the script as source text, so it has to be a complete expression
// already. createJSON() builds it so and escapes quotes and line ends that would break the call.
void WebViewReact::sendData(const std::string& document) {
    if (webView_) webView_->evaluateJS("window.device.sendData(" + document + ")");
}

// The for-parents view opens the link directly, the more-games view puts a ParentalLock in front,
// and another view opens nothing.
void WebViewReact::openUrl(const Params& params) {
    if (disableLinks_) return;
    const auto url = params.find("url");
    if (currentView_ == "for-parents") {
        if (url != params.end()) NativeManager::shared()->openUrl(url->second);
        return;
    }
    if (currentView_ != "more-games") return;
    // Kept in a field because the gate answers after params is gone; onParentalLock() uses and
    // clears it.
    if (url != params.end()) pendingUrl_ = url->second;
    const auto type = params.find("type");
    const std::string kind = type == params.end() ? "" : type->second;
    // The section number for the gate: "store" gives 2, and a missing or unknown type gives 0.
    const int section = kind == "game" ? 11 : kind == "store" ? 2 : kind == "website" ? 10 : 0;
    // Hidden before the gate opens; onParentalLock() shows it again whatever the answer.
    webView_->setVisible(false);
    webView_->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([this, section] {
        if (ParentalLock* gate = ParentalLock::create([this](bool passed) { onParentalLock(passed); }, section)) {
            gate->open();
            pageLayer_->setVisible(false);
        } else {
            // No gate counts as a refusal: the link is dropped and the page comes back instead of
            // staying hidden.
            onParentalLock(false);
        }
    })));
}

void WebViewReact::onParentalLock(bool passed) {
    if (passed && !pendingUrl_.empty()) NativeManager::shared()->openUrl(pendingUrl_);
    // Cleared after either answer, so a refused link cannot be opened by a later gate that brought
    // no url of its own.
    pendingUrl_.clear();
    if (webView_) webView_->setVisible(true);
    if (pageLayer_) pageLayer_->setVisible(true);
}

// The game's own section wins. If it lists the key without a link for this platform, the search
// goes on in games_ and may still end empty.
std::string WebViewReact::getStoreLink(const std::string& gameKey) const {
    const auto mine = storeLinks_.find(gameKey);
    if (mine != storeLinks_.end()) {
        std::string link = platformString(&mine->second, platform_);
        if (!link.empty()) return link;
    }
    return platformString(field(games_, gameKey, "store_link"), platform_);
}

void WebViewReact::openThisGameInStore() {
    if (disableBadges_) return;
    // Read from games_ alone; storeLinks_ is not asked for the running game.
    const std::string link = platformString(field(games_, Shared::getGameId(), "store_link"), platform_);
    if (!link.empty()) NativeManager::shared()->openUrl(link);
}

void WebViewReact::onJSCallback(engine::ui::WebView*, const std::string& url) {
    engine::log("[WEBVIEW] JS CALLBACK %s", url.c_str());
    std::string command;
    Params params;
    WebViewUtils::getUrlAndParams(url, command, params);
    if (command == "zelto://close") {
        hide();
    } else if (command == "zelto://isReady") {
        // loadURL() returns before the page's script runs, so the full data set waits for this
        // command.
        sendPageData();
    } else if (command == "zelto://getViewId") {
        setView(currentView_);
    } else if (command == "zelto://resumeMusic") {
        resumeMusic();
    } else if (command == "zelto://pauseMusic") {
        pauseMusic();
    } else if (command == "zelto://openUrl") {
        // Further requests within one second are dropped. The lock is taken even when openUrl()
        // ends up opening nothing.
        if (openUrlLock_) return;
        openUrlLock_ = true;
        openUrl(params);
        runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                           engine::CallFunc::create([this] { openUrlLock_ = false; })));
    } else if (command == "zelto://sendAnalytics") {
        const auto section = params.find("section");
        if (section == params.end()) return;
        const std::string name = WebViewUtils::getPrettySectionName(section->second);
        // The section names the event and is not one of its attributes. The name is read first,
        // since erase() ends the iterator.
        params.erase(section);
        ZLocalytics::tagEvent(name, params);
    }
}

void WebViewReact::pauseMusic() {
    SoundsController* sounds = SoundsController::shared();
    sounds->pauseBackgroundMusic();
    sounds->setEffectsVolume(0.f, false);
    musicPausedByPage_ = true;
}

void WebViewReact::resumeMusic() {
    SoundsController* sounds = SoundsController::shared();
    sounds->resumeBackgroundMusic();
    // The level comes from the stored setting, 1.0 when there is none, so pauseMusic() need not
    // remember what it muted.
    sounds->setEffectsVolume(engine::UserDefault::getInstance()->getFloatForKey("EffectsVolume", 1.0f), true);
    musicPausedByPage_ = false;
}

// Sends one small document per value, for example { "app" : { "platform" : "android" } }, so a
// value can be left out without touching the others.
void WebViewReact::sendPageData() {
    sendData(WebViewUtils::createJSON("app.currentGame", Shared::getGameId(), true));
    std::string texts;
    try {
        texts = tr.getAsJson();
    } catch (const std::exception& e) {
        engine::log("[WEBVIEW] the texts cannot be sent: %s", e.what());
        // An empty object takes the place of the texts, so the messages after them still go out.
        texts = "{  }";
    }
    // Unquoted, because the texts are a JSON object already; quoting would turn them into one long
    // string.
    sendData(WebViewUtils::createJSON("app.texts", texts, false));
    sendData(WebViewUtils::createJSON("app.platform", platform_, true));
    sendData(WebViewUtils::createJSON("app.language", Shared::langString, true));
    // The three flags go out only when set; the page is told nothing for false.
    if (disableLinks_) sendData(WebViewUtils::createJSON("app.disableLinks", "true", true));
    if (disableBadges_) sendData(WebViewUtils::createJSON("app.disableBadges", "true", true));
    if (starsLikeMail_) sendData(WebViewUtils::createJSON("app.starsLikeMail", "true", true));
    sendData(WebViewUtils::createJSON("app.buildfor", "china", true));
    if (Debugger::flag6) sendData(WebViewUtils::createJSON("debug.enabled", "true", false));

    std::map<std::string, std::string> links;
    std::vector<std::string> installed;
    auto* native = NativeManager::shared();
    for (const std::string& key : sortedKeys(games_)) {
        // Only a game released on this platform gets an entry, which may be an empty link. Whether
        // a game is installed is tested for released and unreleased ones alike.
        if (platformTrue(field(games_, key, "release_state"), platform_)) links[key] = getStoreLink(key);
        const engine::Value* scheme = field(games_, key, "urlscheme");
        if (scheme && scheme->getType() == engine::Value::Type::STRING && !scheme->asString().empty() &&
            native->canOpenUrl(scheme->asString()))
            installed.push_back(key);
    }
    // The page receives the scheme itself as the list entry here, not a key of games_.
    if (native->canOpenUrl(kGatewayScheme)) installed.emplace_back(kGatewayScheme);
    sendData(WebViewUtils::createJSON("app.storeLinks", links));
    sendData(WebViewUtils::createJSON("app.installedGames", installed));
}

} // namespace zl
