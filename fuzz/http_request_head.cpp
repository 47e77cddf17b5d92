// The HTTP client's request head from arbitrary text: the first line is the
// URL, each further line a header operation on the outgoing headers ("a", "s"
// or "r", a name, "=", a value).  The first byte picks the method.  A URL that
// parses gives exactly one request line, no CR or LF inside the host or path,
// Host values without control bytes (exactly the client's own one unless the
// operations named Host: add appends a value, and a caller's value may hold a
// tab), and "Transfer-Encoding" only as
// the client's own "chunked" for PUT and POST.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "AccountFuzz.h"

namespace {

bool hasControl(const std::string& text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const auto end = text.find("\r\n", at);
        if (end == std::string::npos) {
            out.push_back(text.substr(at));
            return out;
        }
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static constexpr const char* kMethods[] = {"GET", "PUT", "POST", "DELETE"};
    const std::string method = kMethods[data[0] % 4];
    const bool bodyMethod = method == "PUT" || method == "POST";
    std::istringstream input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::string url;
    std::getline(input, url);

    std::string written;
    bool callerNamedHost = false;
    try {
        const httpclient::Uri uri(url);
        if (hasControl(uri.host) || uri.host.find(' ') != std::string::npos || uri.path.find_first_of("\r\n ") != std::string::npos)
            std::abort();
        {
            httpclient::HttpClient client(method, url, std::make_unique<fuzzing::MemoryConnection>("", &written), 1024);
            std::string op;
            while (std::getline(input, op)) {
                if (op.size() < 2) continue;
                const auto equals = op.find('=', 1);
                const std::string name = op.substr(1, equals == std::string::npos ? std::string::npos : equals - 1);
                const std::string value = equals == std::string::npos ? "" : op.substr(equals + 1);
                if (httpclient::Headers::Name(name) == "host") callerNamedHost = true;
                try {
                    if (op[0] == 'a') client.headersOut().add(name, value);
                    else if (op[0] == 's') client.headersOut().set(name, value);
                    else if (op[0] == 'r') client.headersOut().remove(name);
                } catch (const std::exception&) {
                }
                for (const auto& [key, values] : client.headersOut().all())
                    if (key.lower() == "transfer-encoding") std::abort();
            }
            try {
                client.sendHeaders();
            } catch (const std::exception&) {
                return 0;  // a header the client refused to send
            }
        }
    } catch (const std::exception&) {
        return 0;  // no such URL
    }

    const auto headEnd = written.find("\r\n\r\n");
    if (headEnd == std::string::npos) std::abort();
    const std::vector<std::string> head = lines(written.substr(0, headEnd));
    const std::string& requestLine = head.at(0);
    if (requestLine.compare(0, method.size() + 1, method + " ") != 0 ||
        requestLine.size() < 9 || requestLine.compare(requestLine.size() - 9, 9, " HTTP/1.1") != 0 ||
        hasControl(requestLine))
        std::abort();
    int hosts = 0, encodings = 0;
    for (std::size_t i = 1; i < head.size(); ++i) {
        const std::string& line = head[i];
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) std::abort();
        const auto colon = line.find(':');
        if (colon == std::string::npos) std::abort();
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string value = line.substr(colon + 1);
        if (name == "host") {
            ++hosts;
            // The client's own value comes from the URL; a caller's may hold
            // what a field value may (a tab), never a line break or NUL.
            if (callerNamedHost ? value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos : hasControl(value))
                std::abort();
        }
        if (name == "transfer-encoding") {
            ++encodings;
            if (!bodyMethod || value != " chunked") std::abort();
        }
    }
    if ((!callerNamedHost && hosts != 1) || encodings != (bodyMethod ? 1 : 0)) std::abort();
    return 0;
}
