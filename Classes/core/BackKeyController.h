#pragma once

#include "core/BackKeyDelegate.h"
#include "core/DelegateList.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class EventListenerKeyboard;
}

namespace zl {

// Delivers the hardware back key to the back-key delegates, highest priority
// first; every other key passes on to the key dispatcher.  Main thread only.
class BackKeyController : public engine::Ref {
public:
    static BackKeyController* shared();
    ~BackKeyController() override;

    void addDelegate(BackKeyDelegate* delegate, int priority);
    void removeDelegate(BackKeyDelegate* delegate);

    void keyBackClicked(engine::KeyCode code, engine::Event* event);
    void gotoBack();

private:
    BackKeyController();

    engine::EventListenerKeyboard* listener_ = nullptr;
    DelegateList<BackKeyDelegate> delegates_;
};

} // namespace zl
