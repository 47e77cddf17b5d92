#pragma once

namespace zl {

// Receiver of the back key, while its owner is on screen.  The highest
// priority is asked first; returning true consumes the key.
class BackKeyDelegate {
public:
    virtual ~BackKeyDelegate() = default;
    virtual bool backPressed() { return false; }
    static bool Compare(const BackKeyDelegate* a, const BackKeyDelegate* b) { return a->priority < b->priority; }

    int priority = 0;
    bool enabled = true;
};

} // namespace zl
