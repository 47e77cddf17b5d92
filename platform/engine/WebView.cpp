/*
 * Plays the part of a browser overlay by recording requests and firing the page callbacks. File,
 * URL, reload and simulated navigations all pass through navigate(), which either reports a URL,
 * refuses it or loads it; HTML strings bypass that filter. Loading completes within the call, so
 * the finish callback runs before the caller gets control back. Live views register in one shared
 * list from init() until destruction.
 */
#include "engine/WebView.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Holds plain pointers without retaining them, so being listed does not keep a view alive.
std::vector<WebView*>& instances() {
    static std::vector<WebView*> all;
    return all;
}

} // namespace

WebView* WebView::create() {
    auto* view = new WebView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool WebView::init() {
    if (!Node::init()) return false;
    // Registered only once the base has initialised; the destructor's removal does nothing for a
    // view that never got this far.
    instances().push_back(this);
    return true;
}

WebView::~WebView() {
    auto& all = instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<WebView*>& WebView::getInstances() { return instances(); }

void WebView::loadFile(const std::string& fileName) {
    auto* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(fileName);
    if (full.empty()) {
        log("WebView: \"%s\" not found", fileName.c_str());
        // The callback may drop the last outside reference to this view, so one is held until the
        // return.
        RefGuard keep(this);
        if (didFail_) didFail_(this, fileName);
        return;
    }
    // A packaged hit is named "assets/..."; the page itself needs a real path.
    if (full.rfind(FileUtils::kPackagePrefix, 0) == 0) {
        full = files->getPackageRoot() + "/" + full.substr(FileUtils::kPackagePrefix.size());
    }
    navigate("file://" + full, false);
}

void WebView::loadURL(const std::string& url) { navigate(url, false); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    // No scheme check and no should-start question apply here; the page is recorded as a data
    // entry while the current URL becomes the base.
    RefGuard keep(this);
    currentURL_ = baseURL.empty() ? "about:blank" : baseURL;
    loaded_.push_back("data:text/html," + html);
    loading_ = false;
    if (didFinish_) didFinish_(this, currentURL_);
}

bool WebView::simulateNavigation(const std::string& url) { return navigate(url, true); }

bool WebView::navigate(const std::string& url, bool) {
    RefGuard keep(this);  // callbacks may remove the view
    // rfind with position 0 matches only at the very start, so a scheme appearing later in the
    // URL, such as in a query, does not count.
    if (!scheme_.empty() && url.rfind(scheme_ + "://", 0) == 0) {
        reported_.push_back(url);
        if (jsCallback_) jsCallback_(this, url);
        return false;
    }
    if (shouldStart_ && !shouldStart_(this, url)) return false;
    currentURL_ = url;
    loaded_.push_back(url);
    loading_ = true;
    // The stand-in's pages load at once.
    loading_ = false;
    if (didFinish_) didFinish_(this, url);
    return true;
}

void WebView::stopLoading() {
    // Counts every request, even when nothing is loading.
    ++stops_;
    loading_ = false;
}

void WebView::reload() {
    if (!currentURL_.empty()) navigate(currentURL_, false);
}

void WebView::evaluateJS(const std::string& js) { scripts_.push_back(js); }

bool WebView::isShown() const {
    if (!running_) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

Rect WebView::getFrameOnScreen() const {
    // Two opposite corners are converted, then sorted, so a mirrored node still gets a positive
    // size: corners (300, 50) and (100, 250) give origin (100, 50) and size 200 by 200.
    const Vec2 bl = convertToWorldSpace(Vec2::ZERO);
    const Vec2 tr = convertToWorldSpace(Vec2(contentSize_.width, contentSize_.height));
    return {std::min(bl.x, tr.x), std::min(bl.y, tr.y), std::abs(tr.x - bl.x), std::abs(tr.y - bl.y)};
}

} // namespace engine::ui
