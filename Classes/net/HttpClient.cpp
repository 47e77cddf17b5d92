/*
 * An HTTP/1.1 client in the shape of an iostream: what is written becomes the request body, what
 * is read is the answer's body. HttpClient holds the connection, the headers and the state of the
 * exchange, while HttpStreambuf cuts the output into chunks and undoes the framing of the input.
 * The head leaves with the first flush or read, so request headers must be set before that.
 * finishRequest, which a first read calls by itself, closes the request and parses the answer's
 * head to learn the framing. A failure from then on is kept, closes the connection and is thrown
 * again by later body reads.
 */
#include "net/HttpClient.h"

#include <algorithm>
#include <cassert>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>

#include "net/sockstream.h"
#include "net/ssl_sockstream.h"

namespace httpclient {
namespace {

// Works on ASCII letters alone and without the locale, so header names compare the same on every
// device.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = lowerAscii(c);
    return out;
}

// Tab counts as a control character here; callers that allow it make the exception themselves.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The token characters of a header name or a chunk extension.
bool isToken(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    // strchr also finds the string's closing zero, so a zero byte would pass as a token character
    // without the first test.
    return c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// In lower case because it is compared with Name::lower(). add, set, remove and clear leave this
// header alone, as the client alone decides how the body is framed.
const std::string kTransferEncoding = "transfer-encoding";

// Digits only, no sign, no overflow.
template <class T>
bool parseDecimal(const std::string& text, T& value) {
    if (text.empty()) return false;
    T result = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const T digit = static_cast<T>(c - '0');
        // Tested before multiplying, so the result never wraps. For a 16-bit port at 6553, a next
        // digit 5 passes and gives 65535, while 6 is refused because 6553 is above (65535 - 6) /
        // 10 = 6552. On failure value is left untouched.
        if (result > (std::numeric_limits<T>::max() - digit) / 10) return false;
        result = static_cast<T>(result * 10 + digit);
    }
    value = result;
    return true;
}

// Gives the plain and the TLS stream one interface, so the code above it does not differ between
// them.
template <class Stream>
class SocketConnection final : public Connection {
public:
    std::iostream& stream() override { return stream_; }
    bool connected() const override { return stream_.connected(); }
    void connect(const std::string& host, std::uint16_t port, Duration connectTimeout, Duration readTimeout,
                 Duration writeTimeout) override {
        stream_.connect(host, port, connectTimeout, readTimeout, writeTimeout);
    }
    void abort() override { stream_.buffer().abort(); }

private:
    Stream stream_;
};

std::unique_ptr<Connection> connectionFor(const Uri& uri) {
    if (uri.secure) return std::make_unique<SocketConnection<ssl_sockstream>>();
    return std::make_unique<SocketConnection<sockstream>>();
}

// The Transfer-Encoding header, the chunks and the last chunk all depend on this one answer; if
// they disagreed, the server would misread the request.
bool bodyMethod(Method method) { return method == Method::POST || method == Method::PUT; }

} // namespace

// --- Method, Status ---------------------------------------------------------

Method::Value Method::fromString(const std::string& text) {
    // The comparison is exact, so "get" in lower case is not found and gives the value 0.
    static const std::pair<const char*, Value> table[] = {
        {"OPTIONS", OPTIONS}, {"GET", GET},     {"HEAD", HEAD},   {"POST", POST},
        {"PUT", PUT},         {"DELETE", DELETE}, {"TRACE", TRACE}, {"CONNECT", CONNECT},
    };
    for (const auto& [name, value] : table)
        if (text == name) return value;
    return static_cast<Value>(0);
}

const char* Method::text() const {
    switch (value_) {
    case OPTIONS: return "OPTIONS";
    case GET: return "GET";
    case HEAD: return "HEAD";
    case POST: return "POST";
    case PUT: return "PUT";
    case DELETE: return "DELETE";
    case TRACE: return "TRACE";
    case CONNECT: return "CONNECT";
    }
    return "UNKNOWN";
}

// The text comes from the code alone, as the reason phrase the server sent is not kept; a code
// without a case, such as 429, gives "Unknown".
const char* Status::text() const {
    switch (value_) {
    case Continue: return "Continue";
    case SwitchingProtocols: return "Switching Protocols";
    case OK: return "OK";
    case Created: return "Created";
    case Accepted: return "Accepted";
    case NonAuthoritativeInformation: return "Non-Authoritative Information";
    case NoContent: return "No Content";
    case ResetContent: return "Reset Content";
    case PartialContent: return "Partial Content";
    case MultipleChoices: return "Multiple Choices";
    case MovedPermanently: return "Moved Permanently";
    case Found: return "Found";
    case SeeOther: return "See Other";
    case NotModified: return "Not Modified";
    case UseProxy: return "Use Proxy";
    case TemporaryRedirect: return "Temporary Redirect";
    case BadRequest: return "Bad Request";
    case Unauthorized: return "Unauthorized";
    case PaymentRequired: return "Payment Required";
    case Forbidden: return "Forbidden";
    case NotFound: return "Not Found";
    case MethodNotAllowed: return "Method Not Allowed";
    case NotAcceptable: return "Not Acceptable";
    case ProxyAuthenticationRequired: return "Proxy Authentication Required";
    case RequestTimeout: return "Request Timeout";
    case Conflict: return "Conflict";
    case Gone: return "Gone";
    case LengthRequired: return "Length Required";
    case PreconditionFailed: return "Precondition Failed";
    case RequestEntityTooLarge: return "Request Entity Too Large";
    case RequestURITooLong: return "Request-URI Too Long";
    case UnsupportedMediaType: return "Unsupported Media Type";
    case RequestRangeNotSatisfiable: return "Request Range Not Satisfiable";
    case ExpectationFailed: return "Expectation Failed";
    case InternalServerError: return "Internal Server Error";
    case NotImplemented: return "Not Implemented";
    case BadGateway: return "Bad Gateway";
    case ServiceUnavailable: return "Service Unavailable";
    case GatewayTimeout: return "Gateway Timeout";
    case HTTPVersionNotSupported: return "HTTP Version Not Supported";
    }
    return "Unknown";
}

// --- Uri --------------------------------------------------------------------

Uri::Uri(const std::string& url) {
    const auto invalid = [] { return Error("Invalid URI"); };
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) throw invalid();
    const std::string name = url.substr(0, scheme);
    if (name == "https") {
        secure = true;
        port = 443;
    } else if (name == "http") {
        secure = false;
        port = 80;
    } else {
        throw invalid();
    }
    // For http and the rest "host:8080/a", start is at the h, end at the colon and pathStart at
    // the slash, which gives port 8080 and path "/a".
    const auto start = scheme + 3;
    const auto end = url.find_first_of("/:", start);
    // A slash is required after the host or the port, so path is never empty and begins with "/".
    if (end == std::string::npos) throw invalid();
    host = url.substr(start, end - start);
    std::size_t pathStart = end;
    // Whichever of "/" and ":" comes first decides, so a colon inside the path is not taken for a
    // port.
    if (url[end] == ':') {
        pathStart = url.find('/', end + 1);
        if (pathStart == std::string::npos) throw invalid();
        // Refuses an empty port, a sign and anything above 65535.
        if (!parseDecimal(url.substr(end + 1, pathStart - end - 1), port)) throw invalid();
    }
    // Runs to the end of the URL, so a query string stays part of the path.
    path = url.substr(pathStart);
    // The host and the path go verbatim into the request line and the Host
    // header: a blank or control byte there would start a line of its own.
    if (host.empty()) throw invalid();
    for (const std::string* part : {&host, &path})
        for (unsigned char c : *part)
            if (c <= 0x20 || c == 0x7F) throw invalid();
}

// --- Headers ----------------------------------------------------------------

Headers::Name::Name(const std::string& name) : name_(name), lower_(lowered(name)) {}

// Compares without making a lowered copy of the other name; lower_ was prepared once in the
// constructor.
bool Headers::Name::operator==(const std::string& other) const {
    if (other.size() != lower_.size()) return false;
    for (std::size_t i = 0; i < other.size(); ++i)
        if (lowerAscii(other[i]) != lower_[i]) return false;
    return true;
}

namespace {

// A colon would end the name early, and a line break would begin another header line.
void checkName(const std::string& name) {
    if (name.empty()) throw Error("Invalid header name");
    for (unsigned char c : name)
        if (c <= 0x20 || c == 0x7F || c == ':') throw Error("Invalid header name");
}

// Refusing CR and LF keeps a value on its own line; tab is the one control character let through.
void checkValue(const std::string& value) {
    for (unsigned char c : value)
        if (isControl(c) && c != '\t') throw Error("Invalid header value");
}

} // namespace

// Reads fields up to the empty line that ends the head and throws on anything that does not fit,
// so a constructed object is a complete head.
Headers::Headers(HttpClient* client, std::istream& in, unsigned lineLimit) : client_(client) {
    std::string line;
    for (unsigned count = 0;; ++count) {
        // Leaves room for maxHeaderLines fields and the empty line after them. The message also
        // covers a stream that ends before that empty line.
        if (count > maxHeaderLines || !readLine(in, line, lineLimit)) throw Error("Header line too long");
        if (line.empty()) return;
        const auto colon = line.find(':');
        if (colon == std::string::npos) throw Error("Invalid header line");
        // A name another reader would take differently ("Transfer-Encoding "
        // beside a length), or a value with bytes that end a line for some
        // readers, would frame the body two ways.
        if (colon == 0) throw Error("Invalid header line");
        for (std::size_t i = 0; i < colon; ++i)
            if (!isToken(static_cast<unsigned char>(line[i]))) throw Error("Invalid header line");
        // Skips spaces in front of the value only; blanks behind it stay, so a length of "12 " is
        // later refused by parseDecimal.
        const auto valueStart = line.find_first_not_of(' ', colon + 1);
        // The length 2 is given because the literal begins with a zero byte, which would otherwise
        // end the string at once. readLine has already removed the CR of the line end, so one
        // found here lies inside the value.
        if (line.find_first_of(std::string("\0\r", 2), colon + 1) != std::string::npos)
            throw Error("Invalid header line");
        // Uses put, since add would silently drop a Transfer-Encoding sent by the server.
        put(line.substr(0, colon), valueStart == std::string::npos ? std::string() : line.substr(valueStart));
    }
}

// Appends without checks, so a repeated name keeps every value in order; readResponseHead needs
// that to notice doubled length or encoding fields.
void Headers::put(const std::string& name, const std::string& value) { map_[Name(name)].push_back(value); }

void Headers::add(const std::string& name, const std::string& value) {
    checkName(name);
    checkValue(value);
    // Ignored rather than refused, but only after the checks, so a malformed value still throws.
    if (Name(name).lower() == kTransferEncoding) return;
    put(name, value);
}

void Headers::set(const std::string& name, const std::string& value) {
    checkName(name);
    checkValue(value);
    if (Name(name).lower() == kTransferEncoding) return;
    map_[Name(name)] = {value};
}

void Headers::remove(const std::string& name) {
    const Name key(name);
    if (key.lower() == kTransferEncoding) return;
    map_.erase(key);
}

void Headers::clear() {
    // Goes on from the iterator that erase returns, as the erased one is no longer valid.
    for (auto it = map_.begin(); it != map_.end();)
        it = it->first.lower() == kTransferEncoding ? std::next(it) : map_.erase(it);
}

std::optional<std::string> Headers::get(const std::string& name, std::size_t index) const {
    const auto it = map_.find(Name(name));
    if (it == map_.end() || index >= it->second.size()) return std::nullopt;
    return it->second[index];
}

std::vector<std::string> Headers::getList(const std::string& name) const {
    const auto it = map_.find(Name(name));
    return it == map_.end() ? std::vector<std::string>() : it->second;
}

// --- line reading -------------------------------------------------------------

bool readLine(std::istream& in, std::string& line, std::size_t size) {
    if (size == 0) return false;
    // The size includes the zero that getline writes, so size 2 leaves room for one character
    // before the line feed, enough for the CR of an empty line.
    line.resize(size);
    in.getline(line.data(), static_cast<std::streamsize>(size));
    // Set when the line does not fit or when nothing could be read. The stream stays in this
    // state, so it gives no further lines.
    if (in.fail()) return false;
    // The line feed counts as extracted unless the stream ended first.
    line.resize(static_cast<std::size_t>(in.gcount()) - (in.eof() ? 0 : 1));
    // For "abc" with CR and LF, gcount is 5; the line feed is taken off above and the CR here,
    // leaving "abc".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// --- HttpStreambuf ------------------------------------------------------------

namespace {

// A quoted extension value from its opening quote; the index after its
// closing quote, or npos.
std::size_t skipQuoted(const std::string& line, std::size_t i) {
    for (++i; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '"') return i + 1;
        if (c == '\\') {
            // The byte after a backslash is taken with it, so an escaped quote does not close the
            // value; a backslash at the end of the line leaves it unclosed.
            if (++i == line.size()) return std::string::npos;
            const auto escaped = static_cast<unsigned char>(line[i]);
            if (escaped != '\t' && (isControl(escaped))) return std::string::npos;
        } else if (c != '\t' && isControl(c)) {
            return std::string::npos;
        }
    }
    return std::string::npos;
}

std::size_t skipBlanks(const std::string& line, std::size_t i) {
    while (i < line.size() && isBlank(line[i])) ++i;
    return i;
}

// Returns i unchanged when no token starts there, which is how parseChunkSize recognises a missing
// name or value.
std::size_t skipToken(const std::string& line, std::size_t i) {
    while (i < line.size() && isToken(static_cast<unsigned char>(line[i]))) ++i;
    return i;
}

// Hexadecimal digits, then any number of extensions, each
// [blanks] ";" [blanks] name [[blanks] "=" [blanks] (token | quoted)], and
// nothing else: whatever a stricter reader would refuse or read as another
// size is refused here too.  Leading blanks have always been skipped.
bool parseChunkSize(const std::string& line, std::uint64_t& size) {
    std::size_t i = skipBlanks(line, 0);
    const std::size_t first = i;
    size = 0;
    for (int digit; i < line.size() && (digit = hexValue(line[i])) >= 0; ++i) {
        // More than 64 bits must not wrap round to a small size.
        if (size >> 60) return false;
        // "1a" gives 1 and then 1 * 16 + 10 = 26. The test above wants the top four bits free
        // before this shift, so a digit that would push bits out is refused.
        size = (size << 4) | static_cast<std::uint64_t>(digit);
    }
    if (i == first) return false;
    while (i < line.size()) {
        i = skipBlanks(line, i);
        // Blanks have to lead to a semicolon, so both "1a " and "1a x" are refused.
        if (i == line.size() || line[i] != ';') return false;
        i = skipBlanks(line, i + 1);
        const std::size_t name = i;
        i = skipToken(line, i);
        if (i == name) return false;
        // Kept apart from i: without an "=" the blanks are left for the next round, which then
        // expects a semicolon or the end of the line.
        const std::size_t afterName = skipBlanks(line, i);
        if (afterName < line.size() && line[afterName] == '=') {
            i = skipBlanks(line, afterName + 1);
            if (i < line.size() && line[i] == '"') {
                i = skipQuoted(line, i);
                if (i == std::string::npos) return false;
            } else {
                const std::size_t value = i;
                i = skipToken(line, i);
                if (i == value) return false;
            }
        }
    }
    return true;
}

} // namespace


// The read area starts out empty, just behind the room for put-back bytes, so the first read calls
// underflow.
HttpStreambuf::HttpStreambuf(HttpClient& client) : client_(client) {
    setp(out_, out_ + outSize);
    setg(in_ + putBack, in_ + putBack, in_ + putBack);
}

bool HttpStreambuf::flushOut() {
    // Counted before setp moves the write position back; the bytes themselves stay in out_ until
    // they are written below.
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    setp(out_, out_ + outSize);
    // This makes the first flush the point after which headersOut throws.
    if (!client_.headersSent_) client_.sendHeaders();
    // Null after the connection has been handed to another client; the flush then fails instead of
    // using it.
    if (!client_.connection_) return false;
    std::iostream& conn = client_.connection_->stream();
    // Only POST and PUT carry a body; anything written for another method is
    // dropped.
    if (bodyMethod(client_.method_) && pending > 0) {
        char size[32];
        // 300 pending bytes go out as "12c", CR LF, the bytes, CR LF. An empty flush must write no
        // chunk, because a chunk of size 0 would end the body.
        const int n = std::snprintf(size, sizeof size, "%zx\r\n", pending);
        conn.write(size, n);
        conn.write(out_, static_cast<std::streamsize>(pending));
        conn.write("\r\n", 2);
    }
    return conn.good();
}

HttpStreambuf::int_type HttpStreambuf::overflow(int_type c) {
    // A connection that broke after connecting refuses the byte before it is stored. One not yet
    // connected is fine, since flushOut connects it.
    if (client_.connection_ && client_.connection_->connected() && !client_.connection_->stream().good())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        // The spare byte after the area.
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    if (!flushOut()) return traits_type::eof();
    // When called without a byte, success still has to differ from eof, hence not_eof.
    return traits_type::eq_int_type(c, traits_type::eof()) ? traits_type::not_eof(c) : c;
}

// Each flush with pending bytes closes a chunk, so many small flushes make many small chunks.
int HttpStreambuf::sync() { return flushOut() ? 0 : -1; }

// The size 0 and the empty line after it end the request body without trailer fields. The flag
// keeps a second one from going out, which the server would read as the start of another request.
void HttpStreambuf::writeLastChunk() {
    if (lastChunkSent_ || !client_.connection_) return;
    lastChunkSent_ = true;
    client_.connection_->stream().write("0\r\n\r\n", 5);
}

// left_ counts the rest of the whole body when it is plain, but only the rest of the current chunk
// when it is chunked; there 0 means that a size line comes next.
void HttpStreambuf::startBody(bool chunked, std::uint64_t length) {
    chunked_ = chunked;
    left_ = chunked ? 0 : length;
    ended_ = false;
}

std::size_t HttpStreambuf::readPlain(char* to, std::size_t want) {
    if (left_ == 0) return 0;
    // The minimum is taken in 64 bits, so a length beyond size_t is not cut before the comparison.
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left_, want));
    std::iostream& conn = client_.connection_->stream();
    conn.read(to, static_cast<std::streamsize>(n));
    // A body cut short is an error, never a complete answer.
    if (static_cast<std::size_t>(conn.gcount()) != n) throw Error("Connection closed");
    left_ -= n;
    return n;
}

// Fills the request across chunk borders and gives less only at the end of the body. With chunks
// of 5 and 3 bytes and want 6, it copies 5, reads the next size line, copies 1 and leaves left_ at
// 2 for the next call.
std::size_t HttpStreambuf::readChunked(char* to, std::size_t want) {
    std::iostream& conn = client_.connection_->stream();
    std::string line;
    std::size_t delivered = 0;
    while (delivered < want && !ended_) {
        if (left_ > 0) {
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left_, want - delivered));
            conn.read(to + delivered, static_cast<std::streamsize>(n));
            if (static_cast<std::size_t>(conn.gcount()) != n) throw Error("Connection closed");
            delivered += n;
            left_ -= n;
            // The line end behind the data is taken together with the last byte, so the next round
            // stands at a size line.
            if (left_ == 0 && !readLine(conn, line, 2)) throw Error("Missing newline at end of input");
            continue;
        }
        if (!readLine(conn, line, 78)) throw Error("Chunk header line too long");
        std::uint64_t size = 0;
        if (!parseChunkSize(line, size)) throw Error("Invalid chunk size");
        if (size == 0) {
            // The empty line must follow the last chunk directly; a trailer field is too long for
            // this size and throws.
            if (!readLine(conn, line, 2)) throw Error("Missing newline at end of input");
            ended_ = true;
        } else {
            left_ = size;
        }
    }
    return delivered;
}

std::size_t HttpStreambuf::readBody(char* to, std::size_t want) {
    try {
        return chunked_ ? readChunked(to, want) : readPlain(to, want);
    } catch (...) {
        // Has to run inside the handler, as fail stores the exception being handled.
        client_.fail();
        throw;
    }
}

HttpStreambuf::int_type HttpStreambuf::underflow() {
    // Reading closes the request: the head and the last chunk go out now, and the answer's head is
    // parsed before any body byte.
    if (!client_.requestFinished_) client_.finishRequest();
    // Comes before the buffered bytes, so once an exchange has failed every further read through
    // here throws.
    if (client_.failure_) std::rethrow_exception(client_.failure_);
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (ended_ || !client_.connection_) return traits_type::eof();

    // Up to putBack bytes already read are moved in front of the new data, so a character can be
    // put back across a refill. After a short read the two ranges may overlap, hence memmove.
    const auto keep = static_cast<std::size_t>(std::min<std::ptrdiff_t>(putBack, gptr() - eback()));
    char* start = in_ + putBack;
    std::memmove(start - keep, gptr() - keep, keep);
    const std::size_t n = readBody(start, inSize - putBack);
    if (n == 0) {
        ended_ = true;
        // Leaves nothing to read but keeps the put-back bytes, so unget still works at the end of
        // the body.
        setg(start - keep, start, start);
        return traits_type::eof();
    }
    setg(start - keep, start, start + n);
    return traits_type::to_int_type(*gptr());
}

// Takes buffered bytes first, then either refills the buffer or reads straight into the caller's
// memory. It returns fewer than n bytes only when the body ends.
std::streamsize HttpStreambuf::xsgetn(char* s, std::streamsize n) {
    constexpr auto refill = static_cast<std::streamsize>(inSize - putBack);
    std::streamsize done = 0;
    while (done < n) {
        const std::streamsize buffered = std::min<std::streamsize>(egptr() - gptr(), n - done);
        if (buffered > 0) {
            std::memcpy(s + done, gptr(), static_cast<std::size_t>(buffered));
            gbump(static_cast<int>(buffered));
            done += buffered;
            continue;
        }
        // Small reads, the first one (which finishes the request) and the
        // end of the body go through the buffer.
        if (n - done < refill || !client_.requestFinished_ || client_.failure_ || ended_ || !client_.connection_) {
            // underflow only fills the buffer; the next round of the loop copies from it.
            if (traits_type::eq_int_type(underflow(), traits_type::eof())) break;
            continue;
        }
        // A large read goes straight into the caller's memory; its last
        // bytes become the put-back area, as after a refill.
        const std::size_t got = readBody(s + done, static_cast<std::size_t>(n - done));
        if (got == 0) {
            ended_ = true;
            break;
        }
        done += static_cast<std::streamsize>(got);
        // done already includes the new bytes, so s + done - keep is where the last keep of them
        // begin.
        const std::size_t keep = std::min(got, putBack);
        char* start = in_ + putBack;
        std::memcpy(start - keep, s + done - keep, keep);
        // An empty read area: these bytes were already delivered and may only be put back, not
        // read a second time.
        setg(start - keep, start, start);
    }
    return done;
}

// --- HttpClient ---------------------------------------------------------------

HttpClient::HttpClient(Method method, const std::string& url, Duration connectTimeout, Duration readTimeout,
                       Duration writeTimeout, unsigned headerLineLimit)
    : std::iostream(nullptr),
      headerLineLimit_(headerLineLimit),
      method_(method),
      uri_(url),
      connectTimeout_(connectTimeout),
      readTimeout_(readTimeout),
      writeTimeout_(writeTimeout),
      connection_(connectionFor(uri_)),
      body_(*this) {
    init();
}

// Takes the connection away from previous, which can neither send nor read afterwards. Nothing is
// skipped here, so previous must have read its answer to the end, or the rest would be parsed as
// this answer's status line.
HttpClient::HttpClient(Method method, const std::string& url, HttpClient& previous)
    : std::iostream(nullptr),
      headerLineLimit_(previous.headerLineLimit_),
      method_(method),
      uri_(url),
      connectTimeout_(0),
      readTimeout_(0),
      writeTimeout_(0),
      body_(*this) {
    // Hand-over is meant for the same server only.
    assert(uri_.secure == previous.uri_.secure && uri_.host == previous.uri_.host && uri_.port == previous.uri_.port);
    // A connection whose answer was refused stands at a position nobody
    // knows: whatever it carries next is not to be read as an answer, so
    // this request fails ("Connection closed") instead of using it.
    if (!previous.failure_) connection_ = previous.connection_ ? std::move(previous.connection_) : connectionFor(uri_);
    init();
}

// Works on a connection made by the caller, which sendHeaders connects only if it is not connected
// yet. With a null pointer sending fails with "Connection closed".
HttpClient::HttpClient(Method method, const std::string& url, std::unique_ptr<Connection> connection,
                       unsigned headerLineLimit)
    : std::iostream(nullptr),
      headerLineLimit_(headerLineLimit),
      method_(method),
      uri_(url),
      connectTimeout_(0),
      readTimeout_(0),
      writeTimeout_(0),
      connection_(std::move(connection)),
      body_(*this) {
    init();
}

void HttpClient::init() {
    // Number formatting on the wire must not follow the user's locale.  Once
    // per process: setlocale is not safe against other threads.
    static std::once_flag once;
    std::call_once(once, [] { std::setlocale(LC_ALL, "C"); });

    requestHeaders_ = std::make_shared<Headers>(this);
    // The base was built without a buffer, because body_ did not exist yet, and is marked bad for
    // that; setting the buffer here also clears the mark.
    rdbuf(&body_);
    // The port is named only when it is not the scheme's own: https on 443 sends the bare host,
    // https on 8443 sends "host:8443".
    const bool defaultPort = uri_.port == (uri_.secure ? 443 : 80);
    requestHeaders_->put("Host", defaultPort ? uri_.host : uri_.host + ":" + std::to_string(uri_.port));
}

HttpClient::~HttpClient() {
    // A request that nobody read from still sends its head and its buffered bytes. Exceptions end
    // here, since one leaving a destructor would end the process.
    try {
        if (!headersSent_ && connection_) sendHeaders();
        body_.pubsync();
    } catch (...) {
    }
}

Headers& HttpClient::headersOut() {
    // A change after the head has gone out would never reach the server, so it is refused aloud.
    if (headersSent_) throw HeadersAlreadySent();
    return *requestHeaders_;
}

void HttpClient::sendHeaders() {
    if (headersSent_) throw HeadersAlreadySent();
    // Written into the map directly, as set ignores this name, and as exactly one value.
    if (bodyMethod(method_)) requestHeaders_->map_[Headers::Name("Transfer-Encoding")] = {"chunked"};
    if (!connection_) throw Error("Connection closed");
    // A connection taken over from an earlier request is normally still open and is used as it
    // stands.
    if (!connection_->connected())
        connection_->connect(uri_.host, uri_.port, connectTimeout_, readTimeout_, writeTimeout_);

    std::string head;
    head.reserve(256);
    head += method_.text();
    head += ' ';
    head += uri_.path;
    head += " HTTP/1.1\r\n";
    // A name with several values gives one line for each value.
    for (const auto& [name, values] : requestHeaders_->all()) {
        for (const auto& value : values) {
            head += name.str();
            head += ": ";
            head += value;
            head += "\r\n";
        }
    }
    head += "\r\n";
    connection_->stream().write(head.data(), static_cast<std::streamsize>(head.size()));
    // Set only after the write, so a failed connect leaves it false and a later flush or
    // finishRequest tries again.
    headersSent_ = true;
}

void HttpClient::finishRequest() {
    if (requestFinished_) return;
    // Set before the work, so a failed exchange is not started a second time: another call returns
    // quietly, and the failure shows up in the body reads.
    requestFinished_ = true;
    try {
        readResponseHead();
    } catch (...) {
        fail();
        throw;
    }
}

void HttpClient::fail() {
    // Later body reads must not mistake the failed exchange for an empty or
    // shorter answer.
    failure_ = std::current_exception();
    // Whatever the peer sent after the refused part is never read: the
    // connection is closed now and never handed on.
    if (connection_) connection_->abort();
}

void HttpClient::readResponseHead() {
    if (!headersSent_) sendHeaders();
    // Goes straight to the connection, so the body must have been flushed out of the buffer before
    // the request is finished.
    if (bodyMethod(method_)) body_.writeLastChunk();
    std::iostream& conn = connection_->stream();
    // Without this the request could wait in the stream's buffer while the client waits for its
    // answer.
    conn.flush();

    // Interim answers (100 Continue, 103 Early Hints, ...) may come before
    // the final one, even unasked; they have no body.  101 is final: it
    // changes the protocol.
    int code;
    // A 103 followed by a 200 takes two rounds; the headers are replaced each time, so those of
    // the 200 remain.
    do {
        code = readStatusLine(conn);
        responseHeaders_ = std::make_shared<Headers>(this, conn, headerLineLimit_);
    } while (code >= 100 && code < 200 && code != Status::SwitchingProtocols);
    status_ = Status(code);

    if (const auto type = responseHeaders_->get("Content-Type")) {
        contentType_ = *type;
        // "text/html; charset=utf-8" gives "text/html"; without a semicolon the whole value is
        // taken.
        mediaType_ = type->substr(0, type->find(';'));
    }
    // Looked at before the length: when the answer is chunked, a Content-Length beside it is not
    // consulted.
    const auto encodings = responseHeaders_->getList("Transfer-Encoding");
    if (!encodings.empty()) {
        // Only a body chunked once and by nothing else can be read; a second
        // field or a list would leave the framing to guesswork.
        if (encodings.size() != 1 || encodings.front() != "chunked") throw Error("Unknown transfer encoding");
        body_.startBody(true, 0);
        return;
    }
    const auto lengths = responseHeaders_->getList("Content-Length");
    // A body that would end only with the closing of the connection cannot be told from one cut
    // short, so it is refused.
    if (lengths.empty()) throw Error("Missing content length and transfer encoding");
    // A negative or malformed length from the peer is refused, never taken as
    // a different framing; so are lengths that disagree, whose rest would
    // otherwise be read as the next answer on the connection.
    std::uint64_t size = 0;
    // Two fields of 12 are accepted as one length, while 12 and 13 are refused, and so is a single
    // field "12, 12", which is not a plain number.
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        std::uint64_t value = 0;
        if (!parseDecimal(lengths[i], value) || (i > 0 && value != size)) throw Error("Missing content length");
        size = value;
    }
    body_.startBody(false, size);
}

int HttpClient::readStatusLine(std::istream& conn) {
    std::string line;
    if (!readLine(conn, line, headerLineLimit_)) throw Error("Invalid response line");
    std::vector<std::string> parts;
    // Splits at every single space: "HTTP/1.1 404 Not Found" gives four parts, of which the first
    // two are used.
    for (std::size_t from = 0;;) {
        const auto space = line.find(' ', from);
        parts.push_back(line.substr(from, space == std::string::npos ? std::string::npos : space - from));
        if (space == std::string::npos) break;
        from = space + 1;
    }
    int code = 0;
    // The space after the code is required even when no reason follows: "HTTP/1.1 200 " has an
    // empty third part and passes, while "HTTP/1.1 200" has two parts and is refused. An answer
    // marked HTTP/1.0 is refused as well.
    if (parts.size() < 3 || parts[0] != "HTTP/1.1" || !parseDecimal(parts[1], code))
        throw Error("Invalid response line");
    return code;
}

const Headers& HttpClient::headersIn() {
    if (!requestFinished_) finishRequest();
    // Reached when an earlier finishRequest failed before any head was parsed; the caller gets an
    // error rather than a null reference.
    if (!responseHeaders_) throw Error("Invalid response line");
    return *responseHeaders_;
}

void HttpClient::abort() {
    if (connection_) connection_->abort();
}

} // namespace httpclient
