#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "engine/Layer.h"
#include "parents/Kid.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
} // namespace engine

namespace zl {

class AccountRequest;
class ScreenFader;
class ZeltoAccountItem;

// The parents' account controller.  Its static side keeps the go-to-menu
// callback, the start-up account sync, the cached account document
// ("<writable>/<login e-mail>.dat", the last children list the account
// service gave) and the gateway app; each static operation works with or
// without a chooser.  As an object it is the child-profile chooser, a strip
// of the account's children in the top-left corner of a menu, which this
// game never shows.  Main thread only.
class ZeltoAccountController : public engine::Layer {
public:
    using Callback = std::function<void()>;
    using SelectCallback = std::function<void()>;

    static constexpr int kTag = 35;
    static constexpr int kZOrder = 999;
    // How far the strip slides out, and where it stands when in.
    static constexpr float kMoveOut = 190.f;
    // The corner's distance from the visible area's edges.
    static constexpr float kCornerInset = 70.f;
    // Between the centres of two items of the expanded strip.
    static constexpr float kItemSpacing = 120.f;

    // --- the chooser ------------------------------------------------------------
    // No parent gives no chooser.  Otherwise it becomes the instance, builds
    // its children and refreshes them from the service; `show` puts it on.
    [[nodiscard]] static ZeltoAccountController* create(engine::Node* parent, SelectCallback onSelect,
                                                        SelectCallback second, SelectCallback gatewayImpossible);
    ~ZeltoAccountController() override;
    [[nodiscard]] static ZeltoAccountController* getInstance() { return instance; }

    void show();
    void dismiss();
    // Collapses an expanded strip.
    void close();
    void moveAccountOut();
    void moveAccountOutNow();
    void moveAccountIn();
    void startGhostAnim();

    void generateChildrens(bool animated);
    void regenerateFromServer();
    void reposition(bool animated);
    // An item's release: selects its child or opens and closes the strip.
    void onItemSelected(const std::string& uuid);
    void onLoginButton();
    void onAddChildButton();

    [[nodiscard]] ZeltoAccountItem* getItemFromUUID(const std::string& uuid, bool big);
    [[nodiscard]] engine::Sprite* getSpriteFromUUID(const std::string& uuid, float size);
    // The family's picture with its points beside a leaf.
    [[nodiscard]] engine::Node* getGhostButton(bool animated);

    void onEnter() override;
    void onExit() override;

    [[nodiscard]] const std::map<std::string, ZeltoAccountItem*>& getItems() const { return items_; }
    [[nodiscard]] bool isCollapsed() const { return collapsed_; }
    [[nodiscard]] bool isReady() const { return ready_; }
    [[nodiscard]] bool isPendingRebuild() const { return pendingRebuild_; }
    [[nodiscard]] const std::string& getHash() const { return hash_; }
    [[nodiscard]] ScreenFader* getFader() const { return fader_; }
    [[nodiscard]] engine::MenuItem* getLoginButton() const { return loginButton_; }
    [[nodiscard]] engine::MenuItem* getAddChildButton() const { return addChildButton_; }
    [[nodiscard]] AccountRequest* getChildsRequest() const { return childsRequest_; }

    // The family button's counting label (retained until replaced).
    static engine::Label* ghostIncrement;

    // The gateway app's page in the store, opened when the app is missing.
    static std::string gtwStoreUrl;
    static constexpr const char* kGtwScheme = "radurevavadoz://";

    static void setGotoMenuCallback(const Callback& callback);
    // A copy; empty when none was set.
    [[nodiscard]] static Callback getGotoMenuCallback();

    // Start-up: the profile-change check, then the children list is fetched
    // again (request kind 1007) and checked once more when it has answered.
    static void reloadIfExistsSomeInstanceOnline();
    // Rebuilds a chooser's children; nothing without a chooser.
    static void reloadIfExistsSomeInstance(bool animated);
    // A stored sign-in that changed behind the game's back returns to the
    // menu once and becomes the last seen one.
    static void checkIfProfileChanged();

    // The child with this uuid in the cached account document (the first one
    // when it occurs twice), or an empty record.
    [[nodiscard]] static Kid getKidStructForUUID(const std::string& uuid);
    // One child object of the document; with savePoints its "points" are
    // stored for its uuid first.
    [[nodiscard]] static Kid getKidStructFromJson(const rapidjson::Value& child, bool savePoints);
    // "RRGGBB" to alpha 255, blue, green, red; see the definition for
    // texts that are not six hexadecimal digits.
    [[nodiscard]] static std::uint32_t stringColorToUint32(const std::string& text);

    // A chooser's content fingerprint; without a chooser there is none.
    static void invalidateData();
    [[nodiscard]] static std::string getDataHash();

    // Whether the maker's gateway app is installed.
    [[nodiscard]] static bool hasGtw();
    // Opens the gateway app at `path`, or its store page when it is missing.
    static void openGtw(const std::string& path);

private:
    static Callback& gotoMenu();
    static ZeltoAccountController* instance;

    ZeltoAccountController() = default;
    bool initWithParent(engine::Node* parent, SelectCallback onSelect, SelectCallback second,
                        SelectCallback gatewayImpossible);
    void removeAllItems(bool animated);
    void showButton(bool login);
    void hideButtons();
    void silenceChilds();
    void expand();
    void setReadyLater();
    [[nodiscard]] engine::Vec2 corner() const;
    [[nodiscard]] std::string documentPath() const;

    engine::Node* parent_ = nullptr;  // not owned: the chooser is its child
    std::map<std::string, ZeltoAccountItem*> items_;  // children of this layer
    std::vector<std::string> order_;                  // the document's order
    SelectCallback onSelect_;
    SelectCallback second_;
    SelectCallback gatewayImpossible_;
    bool collapsed_ = true;
    bool ready_ = true;
    bool pendingRebuild_ = false;
    bool pendingAnimated_ = false;
    bool builtOnce_ = false;
    AccountRequest* childsRequest_ = nullptr;  // retained
    std::string hash_;
    ScreenFader* fader_ = nullptr;  // child while expanded
    engine::MenuItem* loginButton_ = nullptr;
    engine::MenuItem* addChildButton_ = nullptr;
    engine::Node* buttons_ = nullptr;  // the menu of the two buttons
};

} // namespace zl
