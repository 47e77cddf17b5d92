#pragma once

#include "core/DelegateList.h"
#include "core/KeyDelegate.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class EventListenerKeyboard;
class Sprite;
} // namespace engine

namespace zl {

// Delivers every key but back to the key delegates, highest priority first;
// Enter arrives as D-pad centre so receivers see one confirm key.  Every key
// that reaches it is consumed, handled or not.  Main thread only.
class KeyController : public engine::Ref {
public:
    static KeyController* shared();
    ~KeyController() override;

    void addDelegate(KeyDelegate* delegate, int priority);
    void removeDelegate(KeyDelegate* delegate);

    void keyClicked(engine::KeyCode code, engine::Event* event);
    void onClick(engine::KeyCode code);

    // The pulsing focus marker the caller puts on the focused item.
    static engine::Sprite* createFocus();

private:
    KeyController();

    engine::EventListenerKeyboard* listener_ = nullptr;
    DelegateList<KeyDelegate> delegates_;
};

} // namespace zl
