// Arbitrary page callback URLs: the callback name lies inside the URL after
// its first ":", and every parameter read is a piece of the query with
// exactly one "=" whose key and value occur in the URL as given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parents/VexWebView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);

    const std::string host = VexWebView::getHost(url);
    if (!host.empty()) {
        const size_t colon = url.find(':');
        if (colon == std::string::npos || url.compare(colon + 3, host.size(), host) != 0) std::abort();
        if (host.find('/') != std::string::npos) std::abort();
    }

    for (const auto& [key, value] : VexWebView::getParams(url)) {
        const std::string piece = key + "=" + value;
        if (url.find(piece) == std::string::npos) std::abort();
        if (key.find('&') != std::string::npos || value.find('&') != std::string::npos) std::abort();
        if (value.find('=') != std::string::npos) std::abort();
    }
    return 0;
}
