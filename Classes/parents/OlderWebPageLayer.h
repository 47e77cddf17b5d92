#pragma once

#include <string>

#include "core/BackKeyDelegate.h"
#include "engine/Layer.h"

namespace zl {

class WebViewNode;

// A full-screen white layer showing one packaged page of the older web layer
// in the Java-side web view; the back key is swallowed while it is open and
// the page leaves through its "closeScene" callback.
class OlderWebPageLayer : public engine::Layer, public BackKeyDelegate {
public:
    ~OlderWebPageLayer() override;

    void onEnter() override;
    void onExit() override;
    bool backPressed() override { return true; }

    [[nodiscard]] WebViewNode* getWebViewNode() const { return node_; }
    // The page's file in the package, or "" when the package has none: a
    // downloaded copy on the search paths is never shown.
    [[nodiscard]] static std::string packagedFile(const std::string& page);

protected:
    explicit OlderWebPageLayer(std::string page) : page_(std::move(page)) {}

private:
    std::string page_;
    WebViewNode* node_ = nullptr;
    bool backKeyRegistered_ = false;
};

} // namespace zl
