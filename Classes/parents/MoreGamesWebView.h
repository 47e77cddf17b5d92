#pragma once

#include "parents/OlderWebPageLayer.h"

namespace engine {
class Scene;
}

namespace zl {

// The older more-games page, "zlHTML/mg.html", as a scene of its own.
class MoreGamesWebView : public OlderWebPageLayer {
public:
    MoreGamesWebView() : OlderWebPageLayer("zlHTML/mg.html") {}
    [[nodiscard]] static engine::Scene* scene();
};

} // namespace zl
