#pragma once

#include <functional>
#include <string>

#include "core/BackKeyDelegate.h"
#include "core/KeyDelegate.h"
#include "engine/Layer.h"
#include "engine/Vector.h"

namespace engine {
class EventListenerTouchOneByOne;
class MenuItem;
class Sprite;
} // namespace engine

namespace zl {
class MMenu;
}

// The game's modal picture pop-up: a full-screen colour veil with an
// optional picture and a menu of image buttons.  While shown the director
// is paused and the menus beside it are disabled.  A tap on the picture is
// only counted; a tap elsewhere goes to the owner's outside-tap callback
// when it set one, otherwise closes the pop-up.  Every touch stops here.
//
// The back key is asked of the pop-up before any play scene (they use
// 9999) and after the framework's dialogs (10001 up).  It closes the way an
// outside tap does, so an owner that set the callback gets to undo what it
// paused for the pop-up.
class MyDialog : public engine::LayerColor, public zl::BackKeyDelegate, public zl::KeyDelegate {
public:
    static constexpr int kTag = 21;
    static constexpr int kBackPriority = 10000;
    static constexpr int kKeyPriority = 1;
    static constexpr int kDismissKey = -5;

    using Items = engine::Vector<engine::MenuItem*>;

    // Null when the initialisation fails.
    [[nodiscard]] static MyDialog* dialogWithArray(const Items& items, const engine::Vec2& position,
                                                   const std::string& picturePath, const engine::Color4B& color,
                                                   bool onlySecond);
    [[nodiscard]] static MyDialog* dialogWithArray(const Items& items, const engine::Vec2& position,
                                                   const std::string& picturePath);
    [[nodiscard]] static MyDialog* dialogWithArray(const Items& items, const engine::Vec2& position);
    [[nodiscard]] static MyDialog* dialogWithArray(const Items& items);

    ~MyDialog() override;

    // An empty picture path means no picture.
    bool initWithArray(const Items& items, const engine::Vec2& position, const std::string& picturePath,
                       const engine::Color4B& color, bool onlySecond);

    void show(bool on);
    void dismiss();
    void enableKeyboard();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    bool backPressed() override;
    bool keyPressed(engine::KeyCode keyCode) override;

    zl::MMenu* menu = nullptr;
    engine::Node* content = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Node* focusHighlight = nullptr;
    engine::MenuItem* defaultItem = nullptr;
    std::function<void(bool)> outsideTapCallback;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;

    MyDialog() = default;
    MyDialog(const MyDialog&) = delete;
    MyDialog& operator=(const MyDialog&) = delete;

private:
    // The back key and key -5: the owner's callback when set, else dismiss.
    void closeByKey();

    // show() paused the director and no dismiss has resumed it yet.
    bool holdsDirector_ = false;
};
