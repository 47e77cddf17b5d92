#pragma once

#include "engine/Vec2.h"

// The Java splash's calls ("DebuggerBridge" logs their failures); nothing
// in this game calls them.
void showJNI(bool animated, engine::Vec2 point, float duration);
void hideJNI(bool animated, float duration);

namespace zl {

// Fades the platform's splash picture; nothing to fade on this platform.
class SplashFade {
public:
    static void show(float) {}
    static void hide(float) {}
};

} // namespace zl
