#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"

namespace zl {

// Opens the more-games web page on the running scene.
class MoreGames : public engine::Ref {
public:
    using Callback = std::function<void()>;
    // `onHidden` runs when the page is hidden again.
    static MoreGames* create(Callback onHidden);
    bool init(Callback onHidden);
    void show(const std::string& appId);

private:
    Callback onHidden_;
};

} // namespace zl
