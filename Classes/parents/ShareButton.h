#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Value.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemToggle;
} // namespace engine

namespace zl {

// The share "flower": a centre button that opens five site petals, each
// sharing a fixed promotional post through the share kit.
class ShareButton : public engine::Node {
public:
    // Kit key, site values, picture addresses and the post's texts: settings,
    // empty unless the app sets them, never logged.
    struct Settings {
        std::string kitKey;
        std::string facebookApiKey, facebookAppSecret;
        std::string twitterConsumerKey, twitterConsumerSecret, twitterRedirectUri;
        std::string pinterestClientId;
        std::string imageBaseUrl;
        std::string shortLink;
        std::string productTitle;
        std::string facebookText, twitterText, pinterestText, mailText;
    };
    static Settings& settings();

    static constexpr float kClosedScale = 0.55f;

    // The button whose share is running; cleared when that button goes.
    static ShareButton* selfPointer;

    static ShareButton* create();
    ~ShareButton() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    void setTouchMode(int) {}
    void setTouchPriority(int) {}
    void setContent(const engine::ValueMap& content) { content_ = content; }
    void setScreenshotNode(engine::Node* node) { screenshotNode_ = node; }
    void enableCenter();
    void setPetalsEnabled(bool enabled);

    void toggleState();
    void shareContent(engine::Ref* sender);
    static void shareResultHandler(int state, int platformType, const engine::ValueMap& userData,
                                   const engine::ValueMap& error);

    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] engine::Menu* getPetalMenu() const { return petals_; }
    [[nodiscard]] engine::MenuItemToggle* getCenter() const { return centre_; }
    [[nodiscard]] engine::MenuItem* getPetal(int tag) const;
    [[nodiscard]] const engine::ValueMap& getContent() const { return content_; }

private:
    engine::MenuItemToggle* centre_ = nullptr;
    engine::Menu* petals_ = nullptr;
    engine::Menu* centreMenu_ = nullptr;
    bool open_ = false;
    engine::ValueMap content_;
    engine::Node* screenshotNode_ = nullptr;
};

// The kit's authorisation answers; nothing hands it to the kit.
void authorizeHandler(int state, int platformType, const engine::ValueMap& userData);

} // namespace zl
