#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Node.h"
#include "parents/Kid.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Texture2D;
} // namespace engine

namespace zl {

// One child in the profile chooser: a disc in the child's colour with the
// round avatar, the name below and the points with a leaf.  A release within
// 50 of its centre (design points) selects it, unless it cannot be pressed.
class ZeltoAccountItem : public engine::Node {
public:
    using SelectCallback = std::function<void(const std::string& uuid)>;

    static constexpr float kNormalScale = 1.f;
    static constexpr float kReducedScale = 0.68f;
    static constexpr float kTouchRadius = 50.f;

    [[nodiscard]] static ZeltoAccountItem* create(const Kid& kid, SelectCallback callback);
    [[nodiscard]] static ZeltoAccountItem* createBig(const Kid& kid, SelectCallback callback);
    ~ZeltoAccountItem() override;

    void onEnter() override;
    void onExit() override;

    // The round avatar of a child at that diameter: the packaged picture of
    // its avatar id, else its downloaded picture, else the default one.
    [[nodiscard]] static engine::Sprite* avatarSprite(const Kid& kid, float size);
    // The downloaded picture's file, "" when the uuid cannot name a file.
    [[nodiscard]] static std::string avatarFile(const Kid& kid);
    // A copy of the picture with every pixel in the colour, alpha kept;
    // retained once for the caller.  Null when the picture cannot be read.
    [[nodiscard]] static engine::Texture2D* tintedTexture(const std::string& file, const engine::Color3B& colour,
                                                          float shade = 1.f);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return selected_; }
    void setPressable(bool pressable) { pressable_ = pressable; }
    [[nodiscard]] bool isPressable() const { return pressable_; }
    [[nodiscard]] bool isPressed() const { return pressed_; }
    // The name and points; hidden while the item is stacked behind another.
    void setDetailsVisible(bool visible);
    // Counts the points up by the last increment, which then reads 0.
    void startPointsAnimation();

    [[nodiscard]] const Kid& getKid() const { return kid_; }
    [[nodiscard]] const std::string& getUUID() const { return kid_.uuid; }
    [[nodiscard]] engine::Color3B getColor3B() const { return colour_; }
    [[nodiscard]] engine::Sprite* getAvatar() const { return avatar_; }
    [[nodiscard]] engine::Label* getPointsLabel() const { return pointsLabel_; }
    // The downloaded picture is there (or the download failed).
    void avatarArrived();

private:
    ZeltoAccountItem() = default;
    bool initWithKid(const Kid& kid, SelectCallback callback, bool big);
    void requestAvatar();
    void showAvatar(engine::Sprite* avatar);
    void setPressed(bool pressed);
    [[nodiscard]] bool hits(const engine::Vec2& world) const;

    Kid kid_;
    SelectCallback callback_;
    bool selected_ = false;
    bool pressed_ = false;
    bool pressable_ = true;
    bool big_ = false;
    engine::Color3B colour_;
    engine::Sprite* avatar_ = nullptr;
    engine::Label* pointsLabel_ = nullptr;
    engine::Label* leaf_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Sprite* highlight_ = nullptr;
    engine::Sprite* ring_ = nullptr;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;
    int shownPoints_ = 0;
};

} // namespace zl
