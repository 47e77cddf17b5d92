#pragma once

#include <chrono>
#include <exception>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

// A small blocking HTTP/1.1 client over the socket streams.  One HttpClient
// is one request and its response; it is itself the stream the request body
// is written to and the response body read from.
namespace httpclient {

using Duration = std::chrono::milliseconds;

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HeadersAlreadySent : public Error {
public:
    HeadersAlreadySent() : Error("Headers already sent") {}
};

class Method {
public:
    enum Value : unsigned {
        OPTIONS = 1,
        GET = 2,
        HEAD = 4,
        POST = 8,
        PUT = 16,
        DELETE = 32,
        TRACE = 64,
        CONNECT = 128,
    };

    // Exact texts; anything else gives 0.
    [[nodiscard]] static Value fromString(const std::string& text);

    Method(Value value) : value_(value) {}
    Method(const std::string& text) : value_(fromString(text)) {}
    Method(const char* text) : value_(fromString(text)) {}

    [[nodiscard]] const char* text() const;
    operator std::string() const { return text(); }
    operator Value() const { return value_; }

private:
    Value value_;
};

class Status {
public:
    enum Value : int {
        Continue = 100,
        SwitchingProtocols = 101,
        OK = 200,
        Created = 201,
        Accepted = 202,
        NonAuthoritativeInformation = 203,
        NoContent = 204,
        ResetContent = 205,
        PartialContent = 206,
        MultipleChoices = 300,
        MovedPermanently = 301,
        Found = 302,
        SeeOther = 303,
        NotModified = 304,
        UseProxy = 305,
        TemporaryRedirect = 307,
        BadRequest = 400,
        Unauthorized = 401,
        PaymentRequired = 402,
        Forbidden = 403,
        NotFound = 404,
        MethodNotAllowed = 405,
        NotAcceptable = 406,
        ProxyAuthenticationRequired = 407,
        RequestTimeout = 408,
        Conflict = 409,
        Gone = 410,
        LengthRequired = 411,
        PreconditionFailed = 412,
        RequestEntityTooLarge = 413,
        RequestURITooLong = 414,
        UnsupportedMediaType = 415,
        RequestRangeNotSatisfiable = 416,
        ExpectationFailed = 417,
        InternalServerError = 500,
        NotImplemented = 501,
        BadGateway = 502,
        ServiceUnavailable = 503,
        GatewayTimeout = 504,
        HTTPVersionNotSupported = 505,
    };

    Status(Value value) : value_(value) {}
    explicit Status(int code) : value_(static_cast<Value>(code)) {}

    // The reason phrase; "Unknown" for codes without one.
    [[nodiscard]] const char* text() const;
    operator std::string() const { return text(); }
    operator Value() const { return value_; }

private:
    Value value_;
};

// For callers that turn a status into an exception; the client never does.
class HttpError : public Error {
public:
    explicit HttpError(Status status) : Error(status.text()), status_(status) {}
    [[nodiscard]] Status status() const { return status_; }

private:
    Status status_;
};

struct Uri {
    explicit Uri(const std::string& url);

    bool secure = false;
    std::string host;
    std::uint16_t port = 80;
    std::string path;  // from the first "/" after the authority, query included
};

class HttpClient;

class Headers {
public:
    // A header name as first given, ordered and compared by its lower case.
    class Name {
    public:
        Name(const std::string& name);
        [[nodiscard]] const std::string& str() const { return name_; }
        [[nodiscard]] const std::string& lower() const { return lower_; }
        bool operator<(const Name& other) const { return lower_ < other.lower_; }
        bool operator==(const std::string& other) const;

    private:
        std::string name_;
        std::string lower_;
    };
    using Map = std::map<Name, std::vector<std::string>>;

    explicit Headers(HttpClient* client) : client_(client) {}
    // Reads a header block up to its empty line.
    Headers(HttpClient* client, std::istream& in, unsigned lineLimit);

    // "Transfer-Encoding" belongs to the client: these leave it alone.
    void add(const std::string& name, const std::string& value);
    void set(const std::string& name, const std::string& value);
    void remove(const std::string& name);
    void clear();

    [[nodiscard]] std::optional<std::string> get(const std::string& name, std::size_t index = 0) const;
    [[nodiscard]] std::vector<std::string> getList(const std::string& name) const;

    [[nodiscard]] const Map& all() const { return map_; }
    [[nodiscard]] HttpClient* client() const { return client_; }

private:
    friend class HttpClient;
    void put(const std::string& name, const std::string& value);

    HttpClient* client_;
    Map map_;
};

// Most lines a response head may hold; past it the head is refused like an
// over-long line, so a trickling peer cannot grow it without bound.
inline constexpr unsigned maxHeaderLines = 100;

// The client's side of a connection: a plain or TLS socket stream, or any
// stream that already carries an exchange.
class Connection {
public:
    virtual ~Connection() = default;
    virtual std::iostream& stream() = 0;
    [[nodiscard]] virtual bool connected() const = 0;
    virtual void connect(const std::string& host, std::uint16_t port, Duration connectTimeout, Duration readTimeout,
                         Duration writeTimeout) = 0;
    virtual void abort() = 0;
};

class HttpStreambuf : public std::streambuf {
public:
    explicit HttpStreambuf(HttpClient& client);
    HttpStreambuf(const HttpStreambuf&) = delete;
    HttpStreambuf& operator=(const HttpStreambuf&) = delete;

protected:
    int_type overflow(int_type c) override;
    int sync() override;
    int_type underflow() override;
    std::streamsize xsgetn(char* s, std::streamsize n) override;

private:
    friend class HttpClient;
    static constexpr std::size_t outSize = 4096;
    static constexpr std::size_t inSize = 5120;
    static constexpr std::size_t putBack = 1024;

    bool flushOut();
    void writeLastChunk();
    void startBody(bool chunked, std::uint64_t length);
    std::size_t readBody(char* to, std::size_t want);
    std::size_t readPlain(char* to, std::size_t want);
    std::size_t readChunked(char* to, std::size_t want);

    HttpClient& client_;
    char out_[outSize + 1];
    char in_[inSize];
    bool lastChunkSent_ = false;
    std::uint64_t left_ = 0;
    bool chunked_ = false;
    bool ended_ = false;
};

class HttpClient : public std::iostream {
public:
    HttpClient(Method method, const std::string& url, Duration connectTimeout, Duration readTimeout,
               Duration writeTimeout, unsigned headerLineLimit);
    // Takes over the finished previous client's connection (keep-alive).
    HttpClient(Method method, const std::string& url, HttpClient& previous);
    // Runs the exchange over a connection of the caller's.
    HttpClient(Method method, const std::string& url, std::unique_ptr<Connection> connection,
               unsigned headerLineLimit);
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient() override;

    Headers& headersOut();
    void sendHeaders();
    void finishRequest();
    const Headers& headersIn();
    [[nodiscard]] Status status() const { return status_; }
    [[nodiscard]] const std::string& contentType() const { return contentType_; }
    [[nodiscard]] const std::string& mediaType() const { return mediaType_; }
    [[nodiscard]] const Uri& uri() const { return uri_; }

    // From any thread: the blocked socket operation ends with its time-out
    // exception.
    void abort();

private:
    friend class HttpStreambuf;
    void init();
    void readResponseHead();
    [[nodiscard]] int readStatusLine(std::istream& conn);
    // Called while the exception is in flight.
    void fail();

    unsigned headerLineLimit_;
    Method method_;
    Uri uri_;
    Duration connectTimeout_;
    Duration readTimeout_;
    Duration writeTimeout_;
    std::unique_ptr<Connection> connection_;
    Status status_ = Status::OK;
    std::shared_ptr<Headers> requestHeaders_;
    std::string contentType_ = "application/octet-stream";
    std::string mediaType_ = "application/octet-stream";
    bool headersSent_ = false;
    bool requestFinished_ = false;
    HttpStreambuf body_;
    std::shared_ptr<Headers> responseHeaders_;
    std::exception_ptr failure_;  // set once reading the answer failed
};

// Reads one line of at most size - 1 characters (carriage return included)
// up to its line feed, dropping one trailing carriage return.  False when the
// line is longer or nothing at all could be read.
[[nodiscard]] bool readLine(std::istream& in, std::string& line, std::size_t size);

} // namespace httpclient
