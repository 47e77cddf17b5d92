#pragma once

#include "engine/Event.h"

namespace zl {

// Receiver of every key but back, while its owner is on screen.  The
// highest priority is asked first; returning true consumes the key.
class KeyDelegate {
public:
    virtual ~KeyDelegate() = default;
    virtual bool keyPressed(engine::KeyCode keyCode) {
        (void)keyCode;
        return false;
    }
    static bool Compare(const KeyDelegate* a, const KeyDelegate* b) { return a->priority < b->priority; }

    int priority = 0;
    bool enabled = true;
};

} // namespace zl
