#include "platform/ProgressWheel.h"

#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "platform/JniBridge.h"

namespace zl {
namespace {

// A spinner that Java cannot show is not worth a log line: the lookup is quiet.
template <typename... A>
void callHelper(const char* name, const char* signature, A... args) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, jni::kHelperExt, name, signature)) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
    jni::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
}

} // namespace

void ProgressWheel::show(bool cancelable) {
    engine::log("jni:showProgressWheel");
    callHelper("showProgressWheel", "(Z)V", static_cast<jboolean>(cancelable));
}

void ProgressWheel::hide() { callHelper("hideProgressWheel", "()V"); }

} // namespace zl
