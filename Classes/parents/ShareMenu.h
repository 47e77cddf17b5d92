#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Vec2.h"

namespace engine {
class Menu;
class MenuItem;
class Ref;
} // namespace engine

namespace ZeltoSocial {
class Facebook;
class Mail;
class Twitter;
} // namespace ZeltoSocial

namespace zl {

class ZeltoShare;

// A row of three site buttons (Facebook, Twitter, mail), each sharing the
// menu's post behind the adult gate.
class ShareMenu : public engine::Node {
public:
    // The app's Facebook app id: a setting, empty unless the app sets it,
    // never logged.
    struct Settings {
        std::string facebookAppId;
    };
    static Settings& settings();

    [[nodiscard]] static ShareMenu* create(const std::string& name);
    ~ShareMenu() override;
    bool init(const std::string& name);

    [[nodiscard]] engine::Menu* getMenu() const { return menu_; }
    void setTouchEnabled(bool enabled);
    void setMenuEnabled(bool enabled);
    void setTouchPriority(int) {}
    void setImagePath(const std::string& path, bool flag);
    void setTitle(const std::string& title);
    void setText(const std::string& text);
    [[nodiscard]] engine::Vec2 scaled(const engine::Vec2& point) const { return point; }

    void shareContent(engine::Ref* sender);
    void shareClicked(engine::Ref* sender);
    void shareParentalLock(bool passed, engine::Ref* sender);

    [[nodiscard]] engine::MenuItem* getButton(int tag) const;
    [[nodiscard]] ZeltoShare* getShare() const { return share_; }
    [[nodiscard]] ZeltoSocial::Facebook* getFacebook() const { return facebook_; }

private:
    engine::Menu* menu_ = nullptr;
    ZeltoShare* share_ = nullptr;             // retained
    ZeltoSocial::Facebook* facebook_ = nullptr;  // retained
    ZeltoSocial::Twitter* twitter_ = nullptr;    // retained
    ZeltoSocial::Mail* mail_ = nullptr;          // retained
};

} // namespace zl
