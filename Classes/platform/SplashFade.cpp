#include "platform/SplashFade.h"

#include "platform/JniBridge.h"

void showJNI(bool animated, engine::Vec2 point, float duration) {
    zl::jni::StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "showSplash", "(ZFFF)V");
    if (m) m.callVoid(static_cast<jboolean>(animated), static_cast<jfloat>(point.x), static_cast<jfloat>(point.y),
                      static_cast<jfloat>(duration));
}

void hideJNI(bool animated, float duration) {
    zl::jni::StaticMethod m(zl::jni::kTagDebugger, zl::jni::kHelperExt, "hideSplash", "(ZF)V");
    if (m) m.callVoid(static_cast<jboolean>(animated), static_cast<jfloat>(duration));
}
