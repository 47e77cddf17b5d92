// Arbitrary bytes as a server's answer to the HTTP client: status line, head,
// sized or chunked body.  Every input must end in a body or an exception.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <streambuf>
#include <string>

#include "net/HttpClient.h"

namespace {

// Reads the answer, swallows the request.
class AnswerBuf : public std::streambuf {
public:
    explicit AnswerBuf(std::string answer) : answer_(std::move(answer)) {
        setg(answer_.data(), answer_.data(), answer_.data() + answer_.size());
    }

protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }

private:
    std::string answer_;
};

class MemoryConnection final : public httpclient::Connection {
public:
    explicit MemoryConnection(std::string answer) : buf_(std::move(answer)), stream_(&buf_) {
        stream_.exceptions(std::ios::badbit);
    }
    std::iostream& stream() override { return stream_; }
    bool connected() const override { return true; }
    void connect(const std::string&, std::uint16_t, httpclient::Duration, httpclient::Duration,
                 httpclient::Duration) override {}
    void abort() override {}

private:
    AnswerBuf buf_;
    std::iostream stream_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the method and the line limit, so both the
    // chunked request path and small limits get exercised.
    if (size == 0) return 0;
    const bool post = data[0] & 1;
    const unsigned limit = 16u + (data[0] >> 1) * 8u;
    std::string answer(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        httpclient::HttpClient client(post ? httpclient::Method::POST : httpclient::Method::GET, "http://h/",
                                      std::make_unique<MemoryConnection>(std::move(answer)), limit);
        if (post) {
            client << "body";
            client.flush();
        }
        client.headersIn();
        std::string body((std::istreambuf_iterator<char>(client.rdbuf())), std::istreambuf_iterator<char>());
        (void)body;
    } catch (const std::exception&) {
    }
    return 0;
}
