#pragma once

#include "parents/OlderWebPageLayer.h"

namespace engine {
class Scene;
}

namespace zl {

// The older for-parents page, "zlHTML/fp.html", as a scene of its own.
class ForParentsWebView : public OlderWebPageLayer {
public:
    ForParentsWebView() : OlderWebPageLayer("zlHTML/fp.html") {}
    [[nodiscard]] static engine::Scene* scene();
};

} // namespace zl
