#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine::ui {
class WebView;
}

namespace zl {

// Helpers of the web page layer: the page's command URLs, the data documents
// handed to the page, analytics section names and the filter of what the web
// view may load.
class WebViewUtils {
public:
    // "zelto://cmd?k=v&k2=v2": the command before the first "?", the pairs
    // after it (a piece without "=" is key and value; the first of a repeated
    // key stays).  Only the page's four escapes are decoded.
    static void getUrlAndParams(const std::string& url, std::string& command, std::map<std::string, std::string>& params);

    // "{ "a" : { "b" : value } }" for the key path "a.b".  Quoted values, list
    // elements, map keys and values and every key-path part are JSON-escaped;
    // an unquoted value (a number, true, a JSON text) goes in unchanged.
    [[nodiscard]] static std::string createJSON(const std::string& key, const std::string& text, bool quoted);
    [[nodiscard]] static std::string createJSON(const std::string& key, const std::vector<std::string>& list);
    [[nodiscard]] static std::string createJSON(const std::string& key, const std::map<std::string, std::string>& map);
    // The text as a JSON string's contents (without the quotes); U+2028 and
    // U+2029 are escaped too, so the result is safe inside a script.
    [[nodiscard]] static std::string escape(const std::string& text);

    [[nodiscard]] static std::string getPrettySectionName(const std::string& section);

    // Whether the web view may load the URL: files of the packaged page's own
    // folder ("file://" with an empty host, normalised), exactly
    // "about:blank", "mailto:" and the two video-embed prefixes.
    [[nodiscard]] static bool webviewWhiteList(engine::ui::WebView* webView, const std::string& url);

    // The packaged page's folder on disk, ending with "/" (empty when the
    // package has no page).  Never a downloaded copy on the search paths.
    [[nodiscard]] static std::string packagedPageFolder();
    // The packaged page's index on disk; empty without one.
    [[nodiscard]] static std::string packagedPage();

    // The embedded video player's address prefixes (secure and plain), each
    // "scheme://host/..."; the web view may load what begins with them.
    struct Settings {
        std::string secureVideoPrefix = "https://www.youtube.com/embed/";
        std::string plainVideoPrefix = "http://www.youtube.com/embed/";
    };
    static Settings& settings();

    static constexpr const char* kPage = "zlHTML/react/index.html";
    static constexpr const char* kPageFolder = "zlHTML/react/";
};

} // namespace zl
