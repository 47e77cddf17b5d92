/*
 * Splits the page's command URLs, builds the JSON text sent back to the page, and decides which
 * URLs the web view may load. The list and map forms of createJSON() write their value as JSON
 * text and hand it unquoted to the string form, which wraps it in the key path. A file URL is cut,
 * decoded, checked segment by segment and then compared with the packaged page's folder, in that
 * order. The settings with the video prefixes are the only state kept between calls.
 */
#include "parents/WebViewUtils.h"

#include <filesystem>

#include "engine/FileUtils.h"
#include "ui/GLPDo.h"

namespace zl {
namespace {

// The search goes on after the inserted text, so a replacement is not scanned again: "%2525"
// becomes "%25", not "%". from must not be empty, since an empty text is found at every position.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string quoted(const std::string& text) { return "\"" + WebViewUtils::escape(text) + "\""; }

// -1 lets callers tell a non-digit from the digit 0.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every %XX decoded; false for a broken escape or a NUL byte.
bool percentDecode(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // A missing character counts as -1, so a final "%4" fails just as "%4G" does.
            const int high = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) return false;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Tested after decoding, so a raw NUL and "%00" are both refused. A C string path would
        // end there and name another file than the one compared.
        if (c == '\0') return false;
        out += c;
    }
    return true;
}

// A path of plain segments only: absolute, no "." or ".." and no empty
// segment (so it is its own normal form).
bool isNormalAbsolute(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        // "/a/" passes, because the empty segment after its final slash is the last one; "/a//b"
        // fails at the empty segment in the middle.
        const bool last = end == path.size();
        if (segment == "." || segment == ".." || (segment.empty() && !last)) return false;
        start = end + 1;
    }
    return true;
}

// A prefix that ends its host with "/", so a longer host never matches it.
std::string hostClosed(const std::string& prefix) {
    const std::size_t scheme = prefix.find("://");
    if (scheme == std::string::npos) return {};
    const std::size_t slash = prefix.find('/', scheme + 3);
    if (slash == scheme + 3) return {};  // no host
    return slash == std::string::npos ? prefix + "/" : prefix;
}

bool isPackagedFile(const std::string& url) {
    constexpr std::string_view scheme = "file://";
    std::string rest = url.substr(scheme.size());
    // An empty host only: "file:///..."; "file://localhost/..." is refused.
    if (rest.empty() || rest[0] != '/') return false;
    // The query and fragment are cut before decoding, so an encoded "%3F" or "%23" stays part of
    // the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    if (!percentDecode(rest, path) || !isNormalAbsolute(path)) return false;
    const std::string folder = WebViewUtils::packagedPageFolder();
    // The folder ends with "/", so a neighbouring folder whose name only starts alike does not
    // match. The size test refuses the folder itself.
    return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

} // namespace

void WebViewUtils::getUrlAndParams(const std::string& url, std::string& command,
                                   std::map<std::string, std::string>& params) {
    const std::size_t question = url.find('?');
    command = url.substr(0, question);
    // Without "?" params is left as it came in; this function adds to the map and does not clear
    // it.
    if (question == std::string::npos) return;
    const std::string query = url.substr(question + 1);
    std::size_t start = 0;
    // An empty piece still makes an entry: "cmd?" gives one with an empty key and an empty value.
    while (true) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string piece = query.substr(start, end - start);
        // Only the first "=" splits, so "url=a=b" gives the value "a=b".
        const std::size_t eq = piece.find('=');
        std::string key = eq == std::string::npos ? piece : piece.substr(0, eq);
        std::string value = eq == std::string::npos ? piece : piece.substr(eq + 1);
        // Decoding comes after the split, so a "%26" in a value becomes "&" without ending the
        // pair.
        replaceAll(key, "%20", " ");
        replaceAll(key, "%25", "%");
        replaceAll(value, "%20", " ");
        replaceAll(value, "%25", "%");
        replaceAll(value, "%3F", "?");
        replaceAll(value, "%26", "&");
        params.emplace(std::move(key), std::move(value));
        if (end == query.size()) break;
        start = end + 1;
    }
}

std::string WebViewUtils::escape(const std::string& text) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed: a UTF-8 byte would then be negative, pass the test for control
        // characters and index the digit table outside its range.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                        static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                // U+2028 and U+2029 end a line inside a script's string.
                out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

std::string WebViewUtils::createJSON(const std::string& key, const std::string& text, bool isQuoted) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        parts.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "{ " + quoted(part) + " : ";
    out += isQuoted ? quoted(text) : text;
    // Closes as many braces as key parts were opened. A key without a dot is one part, so there is
    // at least one pair.
    for (std::size_t i = 0; i < parts.size(); ++i) out += " }";
    return out;
}

// An empty list gives "[  ]", which is still valid JSON.
std::string WebViewUtils::createJSON(const std::string& key, const std::vector<std::string>& list) {
    std::string value = "[ ";
    for (std::size_t i = 0; i < list.size(); ++i) value += (i ? ", " : "") + quoted(list[i]);
    value += " ]";
    return createJSON(key, value, false);
}

// The pairs come out in key order, so equal maps give equal text; an empty map gives "{  }".
std::string WebViewUtils::createJSON(const std::string& key, const std::map<std::string, std::string>& map) {
    std::string value = "{ ";
    bool first = true;
    for (const auto& [k, v] : map) {
        value += (first ? "" : ", ") + quoted(k) + " : " + quoted(v);
        first = false;
    }
    value += " }";
    return createJSON(key, value, false);
}

std::string WebViewUtils::getPrettySectionName(const std::string& section) {
    if (section == "more-games") return "More Games";
    if (section == "for-parents") return "About Game";
    if (section == "contact") return "Contact";
    if (section == "selected-game") return "More Games - Selected Game";
    // An unknown section keeps its own name, so its event is still sent under something readable.
    return section;
}

// Made at first use and returned by reference, so a changed prefix applies from the filter's next
// call.
WebViewUtils::Settings& WebViewUtils::settings() {
    static Settings value;
    return value;
}

std::string WebViewUtils::packagedPage() {
    const std::string relative = GLPDo::packagedName(kPage);
    if (relative.empty()) return {};
    const std::filesystem::path root = engine::FileUtils::getInstance()->getPackageRoot();
    // Normalised because the filter compares plain text: a "." left in the root would keep the
    // page's own URL from matching.
    return (root / relative).lexically_normal().string();
}

std::string WebViewUtils::packagedPageFolder() {
    const std::string page = packagedPage();
    if (page.empty()) return {};
    // parent_path() drops the slash along with the file name, so it is put back:
    // "/p/react/index.html" gives "/p/react/".
    return std::filesystem::path(page).parent_path().string() + "/";
}

// rfind(text, 0) == 0 looks at position 0 only, so it is a test for a prefix. What no rule accepts
// is refused.
bool WebViewUtils::webviewWhiteList(engine::ui::WebView*, const std::string& url) {
    if (url == "about:blank") return true;
    if (url.rfind("mailto:", 0) == 0) return true;
    if (url.rfind("file://", 0) == 0) return isPackagedFile(url);
    for (const std::string* prefix : {&settings().secureVideoPrefix, &settings().plainVideoPrefix}) {
        const std::string closed = hostClosed(*prefix);
        if (!closed.empty() && url.rfind(closed, 0) == 0) return true;
    }
    return false;
}

} // namespace zl
