#pragma once

#include <functional>

#include "engine/Ref.h"

namespace zl {

// Opens the for-parents web page on the running scene.
class ForParents : public engine::Ref {
public:
    using Callback = std::function<void()>;
    // `onHidden` runs when the page is hidden again.
    static ForParents* create(Callback onHidden);
    bool init(Callback onHidden);
    void show();

private:
    Callback onHidden_;
};

} // namespace zl
