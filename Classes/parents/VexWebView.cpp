/*
 * Carries calls from native code to the Java web view and page callbacks back to native code.
 * Outgoing calls look up a static Java helper method, and return quietly if it is not found.
 * Incoming URLs arrive with a handle, which is checked against the set of live objects before the
 * URL is split into a callback name and parameters. A process-wide flag, set on removal and
 * cleared by init(), decides whether callbacks are delivered.
 */
#include "parents/VexWebView.h"

#include <jni.h>

#include <set>

#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "platform/JniBridge.h"

namespace {

// One flag serves all views: removing any view stops callbacks for every one of them until the
// next init().
bool removed = false;

// The constructor and destructor keep this set in step with the existing objects. As a
// function-local static it is built on first use, whatever the order of static initialisation.
std::set<const VexWebView*>& live() {
    static std::set<const VexWebView*> handles;
    return handles;
}

// A web view that Java cannot reach is skipped without a word.
template <typename... A>
void callHelper(const char* name, const char* signature, A... args) {
    // The arguments go through C varargs unchecked, so callers must pass JNI types that match the
    // signature, hence the jint casts.
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, zl::jni::kHelperExt, name, signature)) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
    // A pending Java exception would make most further JNI calls illegal, so it is cleared before
    // the next one.
    zl::jni::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
}

} // namespace

VexWebView::VexWebView() { live().insert(this); }

VexWebView::~VexWebView() { live().erase(this); }

bool VexWebView::init() {
    removed = false;
    return true;
}

bool VexWebView::isRemoved() { return removed; }

VexWebView* VexWebView::fromHandle(std::int64_t handle) {
    // The handle is only compared as an address; it is not dereferenced unless the set confirms
    // that the object is alive.
    const auto* candidate = reinterpret_cast<const VexWebView*>(static_cast<std::intptr_t>(handle));
    const auto found = live().find(candidate);
    return found == live().end() ? nullptr : const_cast<VexWebView*>(*found);
}

void VexWebView::showWebViewWithURL(const std::string& url, float x, float y, float width, float height) {
    // Fractions are cut off by the casts, so 112.7 becomes 112. The address is sent after the view
    // has been displayed.
    callHelper("displayWebview", "(IIII)V", static_cast<jint>(x), static_cast<jint>(y), static_cast<jint>(width),
               static_cast<jint>(height));
    updateURL(url);
}

void VexWebView::showWebView(float x, float y, float width, float height) {
    showWebViewWithURL("", x, y, width, height);
}

void VexWebView::showWebViewWithFile(const std::string& file, float x, float y, float width, float height) {
    // showWebView() also sends an empty address, so the file is loaded after it and not before.
    showWebView(x, y, width, height);
    loadFromFile(file);
}

void VexWebView::loadFromFile(const std::string& file) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, zl::jni::kHelperExt, "loadHtmlFromFile",
                                                "(Ljava/lang/String;J)V"))
        return;
    zl::jni::LocalRefs refs(info.env);
    refs.keep(info.classID);
    // The handle travels with the request so that Java can name this object when the page calls
    // back.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, refs.string(file), static_cast<jlong>(handle()));
    zl::jni::clearException(info.env);
}

void VexWebView::updateURL(const std::string& url) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, zl::jni::kHelperExt, "updateUrl", "(Ljava/lang/String;)V"))
        return;
    zl::jni::LocalRefs refs(info.env);
    refs.keep(info.classID);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, refs.string(url));
    zl::jni::clearException(info.env);
}

void VexWebView::removeWebView() {
    removed = true;
    callHelper("removeWebview", "()V");
}

void VexWebView::call(const std::string& name, const Params& params) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, zl::jni::kHelperExt, "callJsOnWebview",
                                                "(Ljava/lang/String;Ljava/util/Map;J)V"))
        return;
    JNIEnv* env = info.env;
    zl::jni::LocalRefs refs(env);
    refs.keep(info.classID);
    const jclass mapClass = refs.keep(env->FindClass("java/util/HashMap"));
    // Each lookup runs only if the one before it succeeded, so a single test of the map covers
    // every failure, and no JNI call is made with an exception pending.
    const jmethodID constructor = mapClass ? env->GetMethodID(mapClass, "<init>", "()V") : nullptr;
    const jmethodID put =
        constructor ? env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
                    : nullptr;
    const jobject map = put ? refs.keep(env->NewObject(mapClass, constructor)) : nullptr;
    if (!map) {
        zl::jni::clearExceptionQuietly(env);
        return;
    }
    for (const auto& [key, value] : params) {
        // Local references made in a loop would otherwise add up with the number of parameters, so
        // each pair has its own holder.
        zl::jni::LocalRefs entry(env);
        entry.keep(env->CallObjectMethod(map, put, entry.string(key), entry.string(value)));
        zl::jni::clearExceptionQuietly(env);
    }
    env->CallStaticVoidMethod(info.classID, info.methodID, refs.string(name), map, static_cast<jlong>(handle()));
    zl::jni::clearException(env);
}

void VexWebView::addCallback(const std::string& name, Callback callback) {
    callbacks_.emplace(name, std::move(callback));
}

void VexWebView::_callCallback(const std::string& name, const Params& params) {
    if (removed) return;
    engine::log("_callCallback:%s", name.c_str());
    const auto found = callbacks_.find(name);
    if (found == callbacks_.end()) {
        engine::log("_callCallback with name %s not registered.", name.c_str());
        return;
    }
    // The callback may close the page and free this view or its table.
    const Callback callback = found->second;
    // The extra reference keeps the view alive if the callback releases it. The release may delete
    // this object, so nothing may touch a member after it.
    retain();
    callback(this, params);
    release();
}

std::string VexWebView::getHost(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon + 3 > url.size()) return {};
    const size_t start = colon + 3;
    const size_t slash = url.find('/', start);
    return url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
}

VexWebView::Params VexWebView::getParams(const std::string& url) {
    Params params;
    const size_t question = url.find('?');
    // Without a "?" the whole string is taken as the query, so a bare "a=1" works too.
    const std::string query = question == std::string::npos ? url : url.substr(question + 1);
    size_t begin = 0;
    // The last piece sets begin to one past the size, which ends the loop; an empty query makes
    // one pass and adds nothing. "a=1&b=2=3&c" yields only a with 1.
    while (begin <= query.size()) {
        size_t end = query.find('&', begin);
        if (end == std::string::npos) end = query.size();
        const std::string piece = query.substr(begin, end - begin);
        const size_t equals = piece.find('=');
        if (equals != std::string::npos && piece.find('=', equals + 1) == std::string::npos)
            params.emplace(piece.substr(0, equals), piece.substr(equals + 1));
        begin = end + 1;
    }
    return params;
}

void VexWebView::callbackJS(const std::string& url, std::int64_t handle) {
    if (removed || handle == 0) return;
    VexWebView* view = fromHandle(handle);
    if (!view) {
        engine::log("callbackJS for a web view that is gone, ignored");
        return;
    }
    view->_callCallback(getHost(url), getParams(url));
}

// The JVM finds this function by its name, which encodes the Java package, class and method.
// Renaming either side breaks the link.
extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_HandlerExt_callbackJS(JNIEnv* env, jclass, jstring url,
                                                                               jlong handle) {
    VexWebView::callbackJS(zl::jni::text(env, url), handle);
}
