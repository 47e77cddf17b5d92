/*
 * Drives the HTTP client against a loopback server whose scripts send exact bytes, well formed or
 * broken, and compares the request bytes, the parsed answer or the error text. Reading the body or
 * calling headersIn() or finishRequest() is what sends the request, so headers and a body must be
 * given before that. Later tests hand one client's connection to the next, measure time-outs and
 * aborts, and repeat the main cases over TLS. Server scripts run beside the test, so what they
 * share with it is guarded by a mutex or is atomic, and is declared before the server so that it
 * outlives it.
 */
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NetTest.h"
#include "net/HttpClient.h"
#include "net/sockstream.h"
#include "net/ssl_sockstream.h"
#include "support/LoopbackServer.h"

using namespace nettest;
using namespace httpclient;
using support::LoopbackServer;
using support::ServerConnection;
namespace http = support::http;

namespace {

// Long enough that no test reaches it by design; a test about a time-out passes a short value of
// its own. Of the three durations given to a client, the second is the limit for a read.
constexpr auto kLong = 10000ms;
constexpr unsigned kLineLimit = 1024;

// Collects the requests a server sees.
struct Seen {
    // Held while the server's script adds a request and while the test reads the list.
    std::mutex mutex;
    std::vector<ServerConnection::Request> requests;
    void add(ServerConnection::Request r) {
        std::lock_guard<std::mutex> guard(mutex);
        requests.push_back(std::move(r));
    }
    std::string raw(std::size_t i) {
        std::lock_guard<std::mutex> guard(mutex);
        // An index past the end gives an empty string, so a request that never arrived shows up as
        // a failed comparison and not as a crash.
        return i < requests.size() ? requests[i].raw : std::string();
    }
};

// Answers every request on the connection with the same bytes.
LoopbackServer::Script answering(std::string answer, Seen* seen = nullptr) {
    // The script keeps the plain pointer seen, so the Seen object must be declared before the
    // server. The loop serves request after request on one connection until the client closes it,
    // which the keep-alive tests depend on.
    return [answer = std::move(answer), seen](ServerConnection& c) {
        while (auto request = c.readRequest()) {
            if (seen) seen->add(*request);
            c.send(answer);
        }
    };
}

// Answers one request with raw bytes, then hangs up.
LoopbackServer::Script answeringOnce(std::string answer) {
    return [answer = std::move(answer)](ServerConnection& c) {
        // The script ends after the one answer. With an answer that is cut short the client
        // therefore meets a closed connection at once and does not sit out its read time-out.
        if (c.readRequest()) c.send(answer);
    };
}

std::string readBody(HttpClient& client) {
    // Reads straight from the stream buffer. An istream would catch an exception thrown there and
    // merely set its bad bit; this way time-outs and format errors reach the test.
    return std::string(std::istreambuf_iterator<char>(client.rdbuf()), std::istreambuf_iterator<char>());
}

// The status and body of one GET, or the error's message.
std::string fetch(const std::string& url, unsigned lineLimit = kLineLimit) {
    try {
        HttpClient client(Method::GET, url, kLong, kLong, kLong, lineLimit);
        // Errors in the head come out here, those in the body from readBody(). Both end in the
        // same catch, so a table of cases needs only one expected string: "200 hello" or "error:
        // Connection closed".
        client.headersIn();
        const std::string body = readBody(client);
        return std::to_string(static_cast<int>(client.status())) + " " + body;
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

} // namespace

// Method names are matched by exact case, so "get" gives 0 and the text for an unknown method is
// "UNKNOWN". A status without a known phrase, such as 299, still has a text.
TEST(HttpMethod, TextsAndValuesMapBothWays) {
    EXPECT_EQ(std::string(Method(Method::DELETE)), "DELETE");
    EXPECT_EQ(Method::fromString("CONNECT"), Method::CONNECT);
    EXPECT_EQ(Method::fromString("get"), 0u);
    EXPECT_EQ(std::string(Method("bogus")), "UNKNOWN");
    EXPECT_EQ(std::string(Status(Status::RequestURITooLong)), "Request-URI Too Long");
    EXPECT_EQ(std::string(Status(299)), "Unknown");
    EXPECT_EQ(HttpError(Status::NotFound).status(), Status::NotFound);
    EXPECT_STREQ(HttpError(Status::NotFound).what(), "Not Found");
}

TEST(HttpUri, ParsesOrRefuses) {
    const struct {
        const char* url;
        const char* host;  // Host header, or nullptr for "Invalid URI"
    } cases[] = {
        {"http://h:8080/x", "h:8080"},
        {"https://h/", "h"},
        {"https://h:443/a?b=c", "h"},
        {"http://h:443/", "h:443"},
        {"http://h", nullptr},
        {"ftp://h/", nullptr},
        {"h/x", nullptr},
        {"http://h:99999/", nullptr},
        {"http://h:80", nullptr},
        {"http://h:8a/", nullptr},
        {"http:///x", nullptr},
        {"http://h/a\r\nX: y", nullptr},
        {"http://h/a b", nullptr},
        {"http://h\n/", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        if (c.host) {
            // Parsing happens in the constructor, so a bad URL throws here and the headers can be
            // read without a request being sent.
            HttpClient client(Method::GET, c.url, kLong, kLong, kLong, kLineLimit);
            EXPECT_EQ(client.headersOut().get("Host").value_or("-"), c.host);
        } else {
            try {
                HttpClient client(Method::GET, c.url, kLong, kLong, kLong, kLineLimit);
                ADD_FAILURE() << "accepted";
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "Invalid URI");
            }
        }
    }
    // The query stays part of the path, since both go into the request line together.
    EXPECT_EQ(Uri("https://h/p?q").path, "/p?q");
}

// Names compare without regard to case, and the spelling that came first is kept for output. The
// order is that of the lower-case names: by plain bytes "Host" would come before "content-type",
// here it comes after.
TEST(HttpHeaders, KeepFirstCaseOrderByLowerCaseAndGuardTransferEncoding) {
    HttpClient client(Method::GET, "http://h/", kLong, kLong, kLong, kLineLimit);
    Headers& headers = client.headersOut();
    headers.add("content-type", "a");
    headers.add("Content-Type", "b");
    headers.add("Connection", "keep-alive");
    EXPECT_EQ(headers.getList("CONTENT-TYPE"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(headers.get("content-type", 1).value_or("-"), "b");
    EXPECT_FALSE(headers.get("content-type", 2));
    std::vector<std::string> order;
    for (const auto& [name, values] : headers.all()) order.push_back(name.str());
    EXPECT_EQ(order, (std::vector<std::string>{"Connection", "content-type", "Host"}));

    // The client alone decides how the body is framed, so both calls are dropped without an error
    // and the header stays absent.
    headers.add("transfer-encoding", "x");
    headers.set("TRANSFER-ENCODING", "y");
    EXPECT_FALSE(headers.get("Transfer-Encoding"));
    // set() replaces the whole list: the values "a" and "b" from above are gone and only "c" is
    // left.
    headers.set("Content-type", "c");
    EXPECT_EQ(headers.getList("content-type"), std::vector<std::string>{"c"});
    headers.remove("CONNECTION");
    EXPECT_FALSE(headers.get("Connection"));
}

// A line break inside a value would let it add headers of its own, so control characters are
// refused, tab excepted. In a name a space or a colon is refused as well.
TEST(HttpHeaders, RefuseBytesThatWouldStartANewLine) {
    HttpClient client(Method::GET, "http://h/", kLong, kLong, kLong, kLineLimit);
    Headers& headers = client.headersOut();
    // The last value is built with its length, because a string made from the literal alone would
    // end at the zero byte and hold just "a".
    for (const std::string& value : std::vector<std::string>{"a\r\nX-Injected: 1", "a\nb", "a\rb", "a\x01", "a\x7f", std::string("a\0b", 3)}) {
        EXPECT_THROW(headers.add("X-Test", value), Error);
        EXPECT_THROW(headers.set("X-Test", value), Error);
    }
    EXPECT_THROW(headers.add("X-Bad\r\nY", "1"), Error);
    EXPECT_THROW(headers.add("X Bad", "1"), Error);
    EXPECT_THROW(headers.add("X:Bad", "1"), Error);
    EXPECT_NO_THROW(headers.add("X-Ok", "tab\tand spaces"));
    // A refused add() or set() leaves nothing behind, not even an empty entry for the name.
    EXPECT_FALSE(headers.get("X-Test"));
}

// Compares the whole request byte by byte, so any change to buffer size, header order or framing
// shows here.
TEST(HttpClient, PostGoesOutChunkedWithHeadersInOrder) {
    Seen seen;
    LoopbackServer server(answering(http::sized("done"), &seen));
    {
        HttpClient client(Method::POST, server.url("/up?x=1"), kLong, kLong, kLong, kLineLimit);
        client.headersOut().add("content-type", "application/json");
        client.headersOut().add("Connection", "keep-alive");
        const std::string body(10000, 'b');
        client.write(body.data(), static_cast<std::streamsize>(body.size()));
        client.flush();
        // Once the flush has sent the head, later changes to the headers could not take effect, so
        // asking for them throws.
        EXPECT_THROW(client.headersOut(), HeadersAlreadySent);
        EXPECT_EQ(client.headersIn().get("Content-Length").value_or("-"), "4");
        EXPECT_EQ(readBody(client), "done");
    }
    // The 10000 bytes leave in chunks of 4097, 4097 and 1806. Chunk sizes are written in
    // hexadecimal: 4097 is 1001 and 1806 is 70e. The zero-sized chunk at the end tells the server
    // that the body is complete. The headers come out sorted, although content-type was added
    // before Connection.
    const std::string b4097(4097, 'b');
    const std::string expected = "POST /up?x=1 HTTP/1.1\r\n"
                                 "Connection: keep-alive\r\n"
                                 "content-type: application/json\r\n"
                                 "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"
                                 "Transfer-Encoding: chunked\r\n"
                                 "\r\n"
                                 "1001\r\n" + b4097 + "\r\n"
                                 "1001\r\n" + b4097 + "\r\n"
                                 "70e\r\n" + std::string(1806, 'b') + "\r\n"
                                 "0\r\n\r\n";
    // The script stores a request before it answers, so once the body has been read the entry is
    // there.
    EXPECT_EQ(seen.raw(0), expected);
}

// Writing to a GET is no error, but the bytes are thrown away and no Transfer-Encoding header is
// sent.
TEST(HttpClient, GetDropsWrittenBytes) {
    Seen seen;
    LoopbackServer server(answering(http::sized(""), &seen));
    {
        HttpClient client(Method::GET, server.url("/g"), kLong, kLong, kLong, kLineLimit);
        client << "ignored body";
        client.flush();
        EXPECT_EQ(readBody(client), "");
        EXPECT_EQ(client.status(), Status::OK);
    }
    EXPECT_EQ(seen.raw(0), "GET /g HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n\r\n");
}

// Each answer either parses in full or fails with a definite message; a body that ends early is an
// error, never a shorter body.
TEST(HttpClient, ParsesOrRefusesAnswers) {
    // The fill alone is as long as the limit, so name, colon and space push the line over it.
    const std::string longLine = "X-Long: " + std::string(kLineLimit, 'l') + "\r\n";
    std::string manyLines;
    // The loop includes maxHeaderLines itself and so writes one line more than is allowed, each of
    // them short enough on its own.
    for (unsigned i = 0; i <= maxHeaderLines; ++i) manyLines += "X-" + std::to_string(i) + ": v\r\n";
    // Some near misses matter. "HTTP/1.1 201 " passes because the space before the empty phrase is
    // there, while "HTTP/1.1 200" is refused. Chunk sizes are hexadecimal in either case and may
    // have spaces before them: 1a announces 26 letters, A ten digits. The size with 17 hexadecimal
    // digits does not fit in 64 bits. The value "chunked" itself is matched by exact case. A head
    // that breaks off before its blank line is reported as a line that is too long.
    const struct {
        const char* what;
        std::string answer;
        std::string expected;
    } cases[] = {
        {"sized", http::sized("hello", "Content-Type: text/plain; charset=utf-8\r\n"), "200 hello"},
        {"not found", http::sized("nf", "", 404), "404 nf"},
        {"empty status phrase", "HTTP/1.1 201 \r\nContent-Length: 1\r\n\r\nz", "201 z"},
        {"large body", http::sized(std::string(20000, 'q')), "200 " + std::string(20000, 'q')},
        {"chunked", http::chunked({"ab", std::string(5000, 'c'), "d"}), "200 ab" + std::string(5000, 'c') + "d"},
        {"chunk extension", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1a;name=value\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\n",
         "200 abcdefghijklmnopqrstuvwxyz"},
        {"upper-case chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n  A\r\n0123456789\r\n0\r\n\r\n",
         "200 0123456789"},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", "error: Invalid response line"},
        {"two parts", "HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", "error: Invalid response line"},
        {"status not a number", "HTTP/1.1 2x0 OK\r\nContent-Length: 0\r\n\r\n", "error: Invalid response line"},
        {"nothing at all", "", "error: Invalid response line"},
        {"header without colon", "HTTP/1.1 200 OK\r\nBroken\r\n\r\n", "error: Invalid header line"},
        {"head cut short", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", "error: Header line too long"},
        {"line over the limit", "HTTP/1.1 200 OK\r\n" + longLine + "Content-Length: 0\r\n\r\n", "error: Header line too long"},
        {"too many header lines", "HTTP/1.1 200 OK\r\n" + manyLines + "Content-Length: 0\r\n\r\n", "error: Header line too long"},
        {"capital Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n0\r\n\r\n", "error: Unknown transfer encoding"},
        {"no framing", "HTTP/1.1 204 No Content\r\n\r\n", "error: Missing content length and transfer encoding"},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n1\r\nx\r\n0\r\n\r\n", "error: Missing content length"},
        {"length not decimal", "HTTP/1.1 200 OK\r\nContent-Length: 0x10\r\n\r\n", "error: Missing content length"},
        {"length overflows", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", "error: Missing content length"},
        {"body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabcd", "error: Connection closed"},
        {"chunk cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\nabc", "error: Connection closed"},
        {"trailer line", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nX-Trailer: 1\r\n\r\n",
         "error: Missing newline at end of input"},
        {"no newline after chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nxy\r\n0\r\n\r\n",
         "error: Missing newline at end of input"},
        {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "error: Invalid chunk size"},
        {"chunk size overflows", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000001\r\nx\r\n",
         "error: Invalid chunk size"},
        {"chunk line too long", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;" + std::string(80, 'e') + "\r\n",
         "error: Chunk header line too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server for each case, so no bytes or connections are left over from the one
        // before.
        LoopbackServer server(answeringOnce(c.answer));
        EXPECT_EQ(fetch(server.url("/")), c.expected);
    }
}

// After the first failure the client must go on failing. If readBody() returned an empty string
// instead, a caller who missed the first error would take it for a valid empty answer.
TEST(HttpClient, AFailedHeadIsNeverReadAsAnEmptyBody) {
    LoopbackServer server(answeringOnce("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n"));
    HttpClient client(Method::GET, server.url("/"), kLong, kLong, kLong, kLineLimit);
    EXPECT_THROW(client.finishRequest(), Error);
    EXPECT_THROW(readBody(client), Error);
}

TEST(HttpClient, HeaderLineOfLimitMinusOneIsTheLongestAccepted) {
    // The 9 taken off below stands for the eight characters of "X-Fill: " and the carriage return.
    // With a limit of 64 that leaves 54 letters, and 8 + 54 + 1 = 63 characters still pass.
    constexpr unsigned limit = 64;
    // limit - 1 characters, carriage return included.
    const std::string fits = "X-Fill: " + std::string(limit - 1 - 9, 'f') + "\r\n";
    // One letter more: 8 + 55 + 1 = 64 characters, which is the limit itself and already too long.
    const std::string over = "X-Fill: " + std::string(limit - 9, 'f') + "\r\n";
    {
        LoopbackServer server(answeringOnce("HTTP/1.1 200 OK\r\n" + fits + "Content-Length: 2\r\n\r\nok"));
        EXPECT_EQ(fetch(server.url("/"), limit), "200 ok");
    }
    {
        LoopbackServer server(answeringOnce("HTTP/1.1 200 OK\r\n" + over + "Content-Length: 2\r\n\r\nok"));
        EXPECT_EQ(fetch(server.url("/"), limit), "error: Header line too long");
    }
}

// Spaces before a value are dropped. Lines whose names differ only in case are gathered into one
// list in the order they came. contentType() keeps the parameters, mediaType() stops before the
// semicolon.
TEST(HttpClient, ResponseHeadersAndContentType) {
    LoopbackServer server(answeringOnce(http::sized("{}", "Content-Type:   application/json; charset=utf-8\r\nX-Dup: 1\r\nx-dup: 2\r\n")));
    HttpClient client(Method::GET, server.url("/"), kLong, kLong, kLong, kLineLimit);
    const Headers& in = client.headersIn();
    EXPECT_EQ(in.getList("X-DUP"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(client.contentType(), "application/json; charset=utf-8");
    EXPECT_EQ(client.mediaType(), "application/json");
    EXPECT_EQ(readBody(client), "{}");
}

// Each new client is built from the previous one and takes over its connection. Since the answers
// alternate between a sized and a chunked body, the test shows that both kinds are read exactly to
// their end; a byte left over would spoil the next status line.
TEST(HttpClient, KeepAliveHandsTheConnectionToTheNextRequest) {
    Seen seen;
    LoopbackServer server([&](ServerConnection& c) {
        // Counts within one connection. The third request gets "first" again because 3 is odd.
        int n = 0;
        while (auto request = c.readRequest()) {
            seen.add(*request);
            if (++n % 2)
                c.send(http::sized("first"));
            else
                c.send(http::chunked({"sec", "ond"}));
        }
    });
    HttpClient first(Method::GET, server.url("/1"), kLong, kLong, kLong, kLineLimit);
    first.headersOut().add("Connection", "keep-alive");
    // The body is read to its end before the connection is passed on, so the next answer starts at
    // a clean boundary.
    EXPECT_EQ(readBody(first), "first");
    HttpClient second(Method::POST, server.url("/2"), first);
    second << "payload";
    second.flush();
    EXPECT_EQ(readBody(second), "second");
    HttpClient third(Method::GET, server.url("/3"), second);
    EXPECT_EQ(readBody(third), "first");
    EXPECT_EQ(server.connections(), 1);
    // The list is read directly while the lock is held. Seen::raw() takes the same mutex, which is
    // not recursive, so it must not be called from here on.
    std::lock_guard<std::mutex> guard(seen.mutex);
    ASSERT_EQ(seen.requests.size(), 3u);
    EXPECT_EQ(seen.requests[1].body, "payload");
}

// The limit applies to each wait for data and not to the whole answer: six gaps of 250 ms add up
// to more than the 1000 ms allowed, yet none of them comes near it alone.
TEST(HttpClient, EachReadHasItsOwnTimeOut) {
    LoopbackServer server([](ServerConnection& c) {
        if (!c.readRequest()) return;
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n");
        for (int i = 0; i < 6; ++i) {
            c.idle(250ms);
            c.send("t");
        }
    });
    HttpClient client(Method::GET, server.url("/"), kLong, 1000ms, kLong, kLineLimit);
    EXPECT_EQ(readBody(client), "tttttt");  // 1.5 s in all
}

// The server stays silent for five seconds, so an end within three can only come from the client's
// own limit of 300 ms.
TEST(HttpClient, SilentServerEndsInReadTimeout) {
    LoopbackServer server([](ServerConnection& c) {
        c.readRequest();
        c.idle(5s);
    });
    HttpClient client(Method::GET, server.url("/"), kLong, 300ms, kLong, kLineLimit);
    const auto start = Clock::now();
    EXPECT_THROW(client.finishRequest(), sockstreambuf_device::read_timeout);
    EXPECT_LT(msSince(start), 3000);
}

// Aborts once while no byte of the answer has come and once after 7 of 100 body bytes. An abort
// has no exception type of its own; it surfaces as a read time-out. With limits of ten seconds, an
// end within one second must come from the abort.
TEST(HttpClient, AbortEndsAWaitPromptlyInEveryState) {
    enum class Stage { Head, Body };
    for (Stage stage : {Stage::Head, Stage::Body}) {
        SCOPED_TRACE(stage == Stage::Head ? "head" : "body");
        std::atomic<bool> answered{false};
        LoopbackServer server([stage, &answered](ServerConnection& c) {
            if (!c.readRequest()) return;
            if (stage == Stage::Body) c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial");
            // Set after the partial answer has been sent, so the abort can be timed to fall in the
            // stage under test.
            answered = true;
            c.idle(5s);
        });
        // Held by pointer so that the test can destroy the client at a chosen moment and include
        // the destructor in the measured time. The abort goes through the same pointer, so it must
        // have happened before the reset.
        auto client = std::make_unique<HttpClient>(Method::GET, server.url("/"), kLong, kLong, kLong, kLineLimit);
        DelayedAbort aborter([&] { client->abort(); }, &answered);
        EXPECT_THROW(readBody(*client), sockstreambuf_device::read_timeout);
        aborter.msFromAbortTo(Clock::now());
        client.reset();  // the destructor must not wait out a time-out either
        EXPECT_LT(aborter.msFromAbortTo(Clock::now()), 1000);
    }
}

// An abort is remembered: the request made afterwards fails while connecting and does not start
// afresh. Here it surfaces as a connect time-out, since there is no connection yet.
TEST(HttpClient, AbortBeforeTheRequestMakesItFailAtOnce) {
    LoopbackServer server(answering(http::sized("x")));
    const auto start = Clock::now();
    {
        HttpClient client(Method::GET, server.url("/"), kLong, kLong, kLong, kLineLimit);
        client.abort();
        EXPECT_THROW(client.finishRequest(), sockstreambuf_device::connect_timeout);
    }
    EXPECT_LT(msSince(start), 1000);
}

// Adds nothing to CertificateTest; the tests over TLS use it as their suite.
class HttpsClient : public CertificateTest {};

TEST_F(HttpsClient, GetsOverTlsAndKeepsTheConnection) {
    LoopbackServer::Options options;
    options.tls = LoopbackServer::Tls{support::testCertificates().localhost.cert, support::testCertificates().localhost.key};
    LoopbackServer server(answering(http::chunked({"secure ", std::string(9000, 's')})), options);
    HttpClient first(Method::GET, server.url("/a"), kLong, kLong, kLong, kLineLimit);
    EXPECT_EQ(readBody(first), "secure " + std::string(9000, 's'));
    // Built from the first client, it carries on over the same TLS connection, which the count of
    // one connection confirms.
    HttpClient second(Method::GET, server.url("/b"), first);
    EXPECT_EQ(readBody(second), "secure " + std::string(9000, 's'));
    EXPECT_EQ(server.connections(), 1);
}

// The TLS device has a read_timeout type of its own, so code that catches only the plain socket's
// type would miss this abort.
TEST_F(HttpsClient, AbortDuringTheBodyEndsInItsReadTimeout) {
    LoopbackServer::Options options;
    options.tls = LoopbackServer::Tls{support::testCertificates().localhost.cert, support::testCertificates().localhost.key};
    std::atomic<bool> answered{false};
    LoopbackServer server(
        [&answered](ServerConnection& c) {
            if (!c.readRequest()) return;
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial");
            answered = true;
            c.idle(5s);
        },
        options);
    HttpClient client(Method::GET, server.url("/"), kLong, kLong, kLong, kLineLimit);
    // Declared last and so destroyed first, because it refers to both the client and the flag.
    DelayedAbort aborter([&] { client.abort(); }, &answered);
    EXPECT_THROW(readBody(client), ssl_sockstreambuf_device::read_timeout);
    EXPECT_LT(aborter.msFromAbortTo(Clock::now()), 1000);
}

namespace {

// Mixed small and large reads, with put-backs between them, see the body as
// one run of bytes.
void expectMixedReadsSeeTheBody(const std::string& url, const std::string& body) {
    // The five reads take 145013 bytes in all; the final readBody() fetches the rest, so the
    // comparison covers the whole body.
    HttpClient client(Method::GET, url, kLong, kLong, kLong, kLineLimit);
    std::streambuf& in = *client.rdbuf();
    std::string got;
    // As large as the largest read in the list below; raise it along with the sizes.
    std::vector<char> block(70000);
    // Small reads follow large ones and the reverse, so data left in the buffer has to be joined
    // correctly with data fetched afresh.
    for (const std::size_t size : {std::size_t(10), std::size_t(70000), std::size_t(3), std::size_t(5000), std::size_t(70000)}) {
        const auto n = in.sgetn(block.data(), static_cast<std::streamsize>(size));
        got.append(block.data(), static_cast<std::size_t>(n));
        // Even after a read much larger than a buffer, the last byte must still be there to step
        // back to. The casts are needed because the stream buffer returns a byte as a non-negative
        // int, while a plain char may be negative.
        if (n > 0) {
            // The last byte read can be put back and read again.
            ASSERT_EQ(in.sungetc(), static_cast<unsigned char>(got.back()));
            ASSERT_EQ(in.sbumpc(), static_cast<unsigned char>(got.back()));
        }
    }
    got += readBody(client);
    EXPECT_EQ(got, body);
}

std::string pattern(std::size_t size) {
    std::string s(size, '\0');
    // The letters repeat every 26 bytes, and i / 4096 moves them on by one in each further block.
    // Position 0 gives 'a', position 1 gives 'h', and position 4096 gives 'v' where the plain
    // cycle would give 'u'. A piece of 4096 bytes that is lost or doubled therefore shows in the
    // comparison.
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    return s;
}

} // namespace

TEST(HttpClient, LargeAndSmallReadsSeeTheSameBytes) {
    const std::string body = pattern(300000);
    {
        LoopbackServer server(answering(http::sized(body)));
        expectMixedReadsSeeTheBody(server.url("/"), body);
    }
    {
        // The chunks hold 100, 90000 and 209900 bytes. The first large read starts at byte 10 and
        // the second at 75013, so each of them crosses from one chunk into the next.
        LoopbackServer server(answering(http::chunked({body.substr(0, 100), body.substr(100, 90000), body.substr(90100)})));
        expectMixedReadsSeeTheBody(server.url("/"), body);
    }
}

// Runs the same reads through the TLS device, whose buffer has to meet the same rules for stepping
// back and for large reads.
TEST_F(HttpsClient, LargeAndSmallReadsSeeTheSameBytes) {
    LoopbackServer::Options options;
    options.tls = LoopbackServer::Tls{support::testCertificates().localhost.cert, support::testCertificates().localhost.key};
    const std::string body = pattern(300000);
    LoopbackServer server(answering(http::sized(body)), options);
    expectMixedReadsSeeTheBody(server.url("/"), body);
}
