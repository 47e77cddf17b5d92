// The web view's load filter on arbitrary addresses: whatever it accepts is
// exactly "about:blank", a "mailto:" address, an address under one of the
// two video prefixes with that prefix's very host, or a "file://" address
// with an empty host whose decoded path is normalised and inside the
// packaged page's folder.
#include "engine/FileUtils.h"
#include "parents/WebViewUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The harness's own decoding, independent of the filter's.
bool decode(const std::string& text, std::string& out) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || hexDigit(text[i + 1]) < 0 || hexDigit(text[i + 2]) < 0) return false;
        out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
        i += 2;
    }
    return true;
}

// The host of "scheme://host/...": up to the first "/", "?", "#" or the end.
std::string hostOf(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return {};
    const size_t end = url.find_first_of("/?#", start + 3);
    return url.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
}

const std::filesystem::path& scratchRoot() {
    // A fixed place, so a seed can name a packaged file that passes.
    static const std::filesystem::path root = "/tmp/egg_fuzz_whitelist";
    return root;
}

const std::string& packagedFolder() {
    static const std::string folder = [] {
        const auto& root = scratchRoot();
        std::filesystem::create_directories(root / "zlSD/zlHTML/react");
        std::ofstream(root / "zlSD/zlHTML/react/index.html") << "<html></html>";
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(root.string());
        files->setSearchPaths({"zlSD/"});
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchRoot(), ignored);
        });
        return zl::WebViewUtils::packagedPageFolder();
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = packagedFolder();
    require(!folder.empty());
    const std::string url(reinterpret_cast<const char*>(data), size);
    if (!zl::WebViewUtils::webviewWhiteList(nullptr, url)) return 0;

    if (url == "about:blank" || url.rfind("mailto:", 0) == 0) return 0;
    if (url.rfind("file://", 0) == 0) {
        require(hostOf(url).empty());
        std::string path;
        require(decode(url.substr(7, url.find_first_of("?#", 7) - 7), path));
        require(path.rfind(folder, 0) == 0 && path.size() > folder.size());
        require(path.find('\0') == std::string::npos);
        require(path.find("/../") == std::string::npos && path.find("/./") == std::string::npos);
        require(path.find("//") == std::string::npos);
        const std::string last = path.substr(path.rfind('/') + 1);
        require(last != ".." && last != ".");
        return 0;
    }
    const auto& settings = zl::WebViewUtils::settings();
    bool underPrefix = false;
    for (const std::string* prefix : {&settings.secureVideoPrefix, &settings.plainVideoPrefix})
        if (url.rfind(*prefix, 0) == 0 && hostOf(url) == hostOf(*prefix)) underPrefix = true;
    require(underPrefix);
    return 0;
}
