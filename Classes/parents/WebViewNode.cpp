/*
 * Embeds a web page in the scene and answers the requests the page makes. A node is created with
 * either a file or an address, shows it on entering the scene and registers the built-in callbacks
 * then; leaving the scene removes the view for good. openApp() and getData() both read the game
 * list, one to decide which apps may be opened, the other to tell the page what is installed or
 * released.
 */
#include "parents/WebViewNode.h"

#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/Value.h"
#include "parents/ZeltoAccountController.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"

namespace zl {
namespace {

constexpr const char* kGames = "zllists/DiplomaData.plist";

// A missing key gives an empty string, so callers need no separate check.
std::string param(const VexWebView::Params& params, const std::string& key) {
    const auto found = params.find(key);
    return found == params.end() ? std::string() : found->second;
}

std::string spaces(std::string text) {
    // Only "%20" is replaced, other escapes stay: "a%20b" becomes "a b". The search resumes after
    // the inserted space.
    for (size_t at = text.find("%20"); at != std::string::npos; at = text.find("%20", at + 1))
        text.replace(at, 3, " ");
    return text;
}

// entry[name] as a string; empty when missing or of another type.
std::string entryString(const engine::Value& entry, const std::string& name) {
    // Types are tested before each conversion, so a malformed list entry reads as empty.
    if (entry.getType() != engine::Value::Type::MAP) return {};
    const auto& map = entry.asValueMap();
    const auto found = map.find(name);
    if (found == map.end() || found->second.getType() != engine::Value::Type::STRING) return {};
    return found->second.asString();
}

bool released(const engine::Value& entry, const std::string& platform) {
    if (entry.getType() != engine::Value::Type::MAP) return false;
    const auto& map = entry.asValueMap();
    // Only a boolean true stored under the platform's name counts; a missing or differently typed
    // value means not released.
    const auto state = map.find("release_state");
    if (state == map.end() || state->second.getType() != engine::Value::Type::MAP) return false;
    const auto& states = state->second.asValueMap();
    const auto found = states.find(platform);
    return found != states.end() && found->second.getType() == engine::Value::Type::BOOLEAN &&
           found->second.asBool();
}

} // namespace

// One settings object is shared by all nodes, and the returned reference lets callers change it.
WebViewNode::Settings& WebViewNode::settings() {
    static Settings value;
    return value;
}

WebViewNode* WebViewNode::createWithFile(const engine::Size& size, const std::string& file) {
    auto* node = new WebViewNode(size);
    node->file_ = file;
    node->init();
    node->autorelease();
    return node;
}

WebViewNode* WebViewNode::createWithUrl(const engine::Size& size, const std::string& url) {
    auto* node = new WebViewNode(size);
    node->url_ = url;
    node->init();
    node->autorelease();
    return node;
}

WebViewNode::WebViewNode(const engine::Size& size) {
    setContentSize(size);
    // The node owns this reference and gives it up in onExit(), or in the destructor if it never
    // left a scene.
    webView_ = new VexWebView();
    webView_->init();
}

WebViewNode::~WebViewNode() {
    if (webView_) webView_->release();
}

void WebViewNode::onEnter() {
    engine::Node::onEnter();
    // onExit() clears the view, so a node that enters a second time shows no page.
    if (!webView_) return;
    const engine::Vec2& at = getPosition();
    const engine::Size& size = getContentSize();
    // The file takes precedence over the address; with both empty, callbacks are registered but
    // nothing is shown.
    if (!file_.empty())
        webView_->showWebViewWithFile(file_, at.x, at.y, size.width, size.height);
    else if (!url_.empty())
        webView_->showWebViewWithURL(url_, at.x, at.y, size.width, size.height);

    // Does nothing on purpose, but being registered keeps the request from being logged as
    // unknown. The first registration of a name stays, so a callback added to this node before it
    // entered wins over those here.
    webView_->addCallback("playClick", [](VexWebView*, VexWebView::Params) {});
    webView_->addCallback("flurry", [](VexWebView*, VexWebView::Params params) {
        // The page's analytics go nowhere in this framework.
        [[maybe_unused]] const std::string event = spaces(param(params, "eventName"));
        [[maybe_unused]] const std::string key = spaces(param(params, "paramKey"));
        [[maybe_unused]] const std::string value = spaces(param(params, "paramValue"));
    });
    webView_->addCallback("getData", [](VexWebView* view, VexWebView::Params) { getData(view); });
    webView_->addCallback("openApp", [](VexWebView*, VexWebView::Params params) { openApp(params); });
    webView_->addCallback("closeScene", [](VexWebView*, VexWebView::Params) {
        if (const auto gotoMenu = ZeltoAccountController::getGotoMenuCallback()) gotoMenu();
    });
}

void WebViewNode::onExit() {
    if (webView_) {
        // The view must be told to remove itself while the reference is still held. From then on
        // the forwarding methods below do nothing.
        webView_->removeWebView();
        webView_->release();
        webView_ = nullptr;
    }
    engine::Node::onExit();
}

void WebViewNode::setScroll(bool scroll) {
    if (webView_) webView_->setScroll(scroll);
}

void WebViewNode::call(const std::string& name, const VexWebView::Params& params) {
    if (webView_) webView_->call(name, params);
}

void WebViewNode::addCallback(const std::string& name, VexWebView::Callback callback) {
    if (webView_) webView_->addCallback(name, std::move(callback));
}

void WebViewNode::openApp(const VexWebView::Params& params) {
    NativeManager* native = NativeManager::shared();
    const std::string id = param(params, "id");
    const bool amazon = native->isAmazon();

    // Only the maker's own apps may be opened: the page is not behind the
    // adult gate, so an address it supplies must not reach the phone.
    if (id == ZeltoAccountController::kGtwScheme) {
        // This one scheme is accepted without being in the game list. If the app cannot be opened,
        // its store page is opened instead.
        if (native->canOpenUrl(id))
            native->openUrl(id);
        else
            native->openUrl(amazon ? settings().gatewayAmazonStore : settings().gatewayGooglePlayStore);
        return;
    }
    // Entries without a scheme read as empty, so an empty id would match them and pass the list
    // check below.
    if (id.empty()) return;
    const engine::ValueMap games = engine::FileUtils::getInstance()->getValueMapFromFile(kGames);
    bool listed = false;
    // The id must equal a listed scheme exactly; anything else the page sends is dropped without a
    // message.
    for (const auto& [key, entry] : games) listed = listed || entryString(entry, "urlscheme") == id;
    if (!listed) return;
    if (native->canOpenUrl(id)) {
        native->openUrl(id);
        return;
    }
    for (const auto& [key, entry] : games) {
        if (entryString(entry, "urlscheme") != id) continue;
        // The app is not available on the device, so the listed store address is opened: amz_store
        // on Amazon, and_store elsewhere. An entry without one is passed over.
        const std::string store = entryString(entry, amazon ? "amz_store" : "and_store");
        if (!store.empty()) native->openUrl(store);
    }
}

void WebViewNode::getData(VexWebView* view) {
    NativeManager* native = NativeManager::shared();
    const bool amazon = native->isAmazon();
    const std::string platformCode = amazon ? "4" : "2";
    const std::string platform = amazon ? "amazon" : "android";

    // All values are sent as strings because the parameters are a string map, so the page receives
    // "true" and not a boolean.
    view->call("di", {{"gameId", Shared::getGameId()},
                      {"gameName", Shared::getGameName()},
                      {"isTablet", native->isPhone() ? "false" : "true"},
                      {"isTouchDevice", "true"},
                      {"platform", platformCode}});

    // These two maps serve as sets: the keys carry the information and the values are empty.
    VexWebView::Params installed;
    VexWebView::Params releasedGames;
    const engine::ValueMap games = engine::FileUtils::getInstance()->getValueMapFromFile(kGames);
    for (const auto& [key, entry] : games) {
        const std::string scheme = entryString(entry, "urlscheme");
        // The maps use different keys: installed apps are listed by URL scheme, released games by
        // their key in the list. A game can be in both, in one or in neither.
        if (!scheme.empty() && native->canOpenUrl(scheme)) installed.emplace(scheme, "");
        if (released(entry, platform)) releasedGames.emplace(key, "");
    }
    // This scheme is checked separately, as in openApp(), so it is reported even when the list
    // does not contain it.
    if (native->canOpenUrl(ZeltoAccountController::kGtwScheme)) installed.emplace(ZeltoAccountController::kGtwScheme, "");
    view->call("installedApps", installed);
    view->call("releasedGames", releasedGames);
    view->call("translations", tr.getData());
}

} // namespace zl
