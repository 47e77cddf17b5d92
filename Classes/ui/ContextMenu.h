#pragma once

#include <bitset>
#include <functional>
#include <string>

#include "core/BackKeyDelegate.h"
#include "core/KeyDelegate.h"
#include "engine/Node.h"
#include "ui/MenuItemSprite.h"

namespace engine {
class DrawNode;
class Sprite;
} // namespace engine

namespace zl {

class MMenu;
class MenuItemSprite;
class MenuItemSpriteBlended;

// The in-game pause menu: a round main button whose icon morphs from three
// bars into a cross, and a fan of typed buttons around it.  Once the fan is
// out the game's main scheduler and the sound effects are paused; closing
// resumes them at once, before the fan returns.
class ContextMenu : public engine::Node, public BackKeyDelegate, public KeyDelegate {
public:
    enum Type : int { Restart = 1, Home = 2, Sound = 3, Settings = 4, Help = 5, Pause = 6, Photo = 7 };
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr int kSlots = 10;
    static constexpr float kRadius = 187.f;
    static constexpr float kIconSpeed = 3.3666666f;
    static constexpr int kBackPriority = 2000000000;
    static constexpr int kKeyPriority = 1000000;

    [[nodiscard]] static ContextMenu* create();
    ~ContextMenu() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Moves the main button; the node itself stays.
    void setPosition(float x, float y);
    using engine::Node::setPosition;
    bool backPressed() override;
    bool keyPressed(engine::KeyCode keyCode) override;
    bool touchBegan(engine::Touch* touch, engine::Event* event);

    // Null for a type without a picture.
    MenuItemSpriteBlended* addButton(Type type, const Callback& callback);
    void addCustomButton(MenuItemSprite* item, bool disables, bool delayed);
    void setButtonVisible(Type type, bool visible);
    void setButtonEnabled(Type type, bool enabled) { setButtonVisible(type, enabled); }
    void setEnabled(bool enabled);
    void enable(bool enabled);
    void setMainButtonVisible(bool visible);
    void simulatePressButton(int type);
    void setFocus(int type);
    void doNothing();

    void setOpenCallback(std::function<void()> callback) { openCallback_ = std::move(callback); }
    void setCloseCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }
    void resetHideMenuCallback();
    void resetShowMenuCallback();

    void mainButtonClicked();
    void showMenu();
    void hideMenu();
    void setLocalyticsValue(int tag);

    [[nodiscard]] MMenu* getMenu() const { return menu_; }
    [[nodiscard]] MenuItemSpriteBlended* getMainButton() const { return mainButton_; }
    [[nodiscard]] MenuItemSprite* getButton(int type) const;
    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    [[nodiscard]] bool isHomePressed() const { return homePressed_; }
    [[nodiscard]] float getIconPhase() const { return iconPhase_; }
    [[nodiscard]] const std::string& getLocalyticsValue() const { return localyticsValue_; }
    [[nodiscard]] engine::Node* getGreyLayer() const { return greyLayer_; }

    // Picture of a type, or null.
    [[nodiscard]] static const char* pictureFor(int type, bool soundOff);

protected:
    ContextMenu();
    MenuItemSpriteBlended* createButton(const char* picture);
    void repositionButtons(bool show);
    void setButtonsVisible(bool visible);
    void callShowMenuCallback();
    void callHideMenuCallback();
    void showGreyLayer();
    void hideGreyLayer();
    void greyLayerClicked();
    void callCallback(const Callback& callback, bool disables, bool closes, bool delayed, engine::Ref* sender);
    void musicCallback(const Callback& callback, engine::Ref* sender);
    void drawMainIcon(float t);

private:
    engine::Vec2 mainPosition_;
    MMenu* menu_ = nullptr;
    MenuItemSpriteBlended* mainButton_ = nullptr;
    MenuItemSprite* buttons_[kSlots] = {};
    std::bitset<kSlots> shown_;
    bool open_ = false;
    bool animating_ = false;
    bool homePressed_ = false;
    std::function<void()> hideMenuCallback_;
    std::function<void()> showMenuCallback_;
    std::string localyticsValue_;
    MenuItemSprite* greyLayer_ = nullptr;
    std::function<void()> openCallback_;
    std::function<void()> closeCallback_;
    engine::DrawNode* icon_ = nullptr;
    float iconPhase_ = 0.f;
    float iconSpeed_ = 0.f;
    bool disabledByCaller_ = false;
    bool soundWasOff_ = false;
    engine::Sprite* focus_ = nullptr;
    int focusedType_ = 0;
    // The fan is out and this menu holds the main scheduler and the effects.
    bool holdingPause_ = false;
};

} // namespace zl
