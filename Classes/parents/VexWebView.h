#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Ref.h"

// The native handle of one web view that the app's Java side creates and
// owns (the older way of showing packaged pages).  Native code drives it
// through HelperExt; the page calls back by opening a URL whose host names a
// registered callback and whose query carries its parameters.  Main thread.
class VexWebView : public engine::Ref {
public:
    using Params = std::map<std::string, std::string>;
    using Callback = std::function<void(VexWebView*, Params)>;

    VexWebView();
    ~VexWebView() override;

    // Clears the process-wide removed flag.
    bool init();

    void showWebViewWithURL(const std::string& url, float x, float y, float width, float height);
    void showWebView(float x, float y, float width, float height);
    void showWebViewWithFile(const std::string& file, float x, float y, float width, float height);
    void loadFromFile(const std::string& file);
    void updateURL(const std::string& url);
    // Sets the removed flag first: late page callbacks are dropped from now on.
    void removeWebView();
    // Asks the page to run the JavaScript function `name` with the map.
    void call(const std::string& name, const Params& params);
    void setScroll(bool) {}

    // The first callback registered under a name stays.
    void addCallback(const std::string& name, Callback callback);
    void _callCallback(const std::string& name, const Params& params);

    // From three characters after the first ":" to the next "/" (or the end);
    // "" when the URL has no ":" or ends before that point.
    [[nodiscard]] static std::string getHost(const std::string& url);
    // The query's "key=value" pieces; pieces without exactly one "=" are
    // skipped, the first value of a repeated key stays, nothing is decoded.
    [[nodiscard]] static Params getParams(const std::string& url);

    [[nodiscard]] static bool isRemoved();
    // The value the Java side hands back with page callbacks.
    [[nodiscard]] std::int64_t handle() const { return reinterpret_cast<std::intptr_t>(this); }
    // The live web view behind a handle from Java, or null for an unknown or
    // released one: Java keeps handles after the native object is gone.
    [[nodiscard]] static VexWebView* fromHandle(std::int64_t handle);

    // What `callbackJS` does for Java (its native method).
    static void callbackJS(const std::string& url, std::int64_t handle);

private:
    std::map<std::string, Callback> callbacks_;
};
