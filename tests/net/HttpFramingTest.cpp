// How the client frames answers on a kept-alive connection: an answer that
// two readers could frame differently is refused, and nothing the peer sent
// after it is ever served as the answer to a later request.
#include <atomic>
#include <iterator>
#include <string>

#include "NetTest.h"
#include "net/HttpClient.h"
#include "support/LoopbackServer.h"

using namespace nettest;
using namespace httpclient;
using support::LoopbackServer;
using support::ServerConnection;
namespace http = support::http;

namespace {

// Long enough that none of the expected outcomes comes from a time-out; a client waiting for bytes
// that do not come shows up as a slow failure instead.
constexpr auto kLong = 10000ms;
constexpr unsigned kLineLimit = 1024;

// What a stricter reader would take as a second answer, had the client left
// bytes of the first one unread.
const std::string kForged = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nforged";

// Goes straight to the stream buffer, so an exception thrown while the body is decoded reaches the
// caller instead of becoming a state bit of the stream.
std::string readBody(HttpClient& client) {
    return std::string(std::istreambuf_iterator<char>(client.rdbuf()), std::istreambuf_iterator<char>());
}

// Folds success and failure into one comparable string: "200 hello" for a status with its body,
// "error: Connection closed" for an exception. The body is read to its end inside the try block,
// so a framing error found late counts like one in the headers. An empty body leaves the trailing
// blank, as in "101 ".
std::string outcome(HttpClient& client) {
    try {
        client.finishRequest();
        const std::string body = readBody(client);
        return std::to_string(static_cast<int>(client.status())) + " " + body;
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

struct Exchange {
    std::string first;   // the crafted answer's outcome
    std::string second;  // the next request's, on the first one's connection
    int requests = 0;    // requests the server saw
    // One means that the second request did not quietly open a connection of its own.
    int connections = 0;
};

// Two GETs on one kept-alive connection; the first is answered with the
// crafted bytes, every later one with "next".
Exchange exchange(const std::string& answer) {
    // Atomic because the server's handler counts while the test waits in the client.
    std::atomic<int> requests{0};
    LoopbackServer server([&](ServerConnection& c) {
        while (c.readRequest()) c.send(requests++ == 0 ? answer : http::sized("next"));
    });
    Exchange result;
    {
        // Both clients live in this inner block, so they are gone before the server is stopped.
        HttpClient first(Method::GET, server.url("/1"), kLong, kLong, kLong, kLineLimit);
        // Has to be set before outcome() finishes the request.
        first.headersOut().add("Connection", "keep-alive");
        result.first = outcome(first);
        // Constructed from `first` to take over its connection. The first answer has been read to
        // its end or refused by now, so this request shows where that left the connection.
        HttpClient second(Method::GET, server.url("/2"), first);
        result.second = outcome(second);
    }
    // Stopped before the counters are copied, so the totals are final.
    server.stop();
    result.requests = requests;
    result.connections = server.connections();
    return result;
}

const std::string kOk = "HTTP/1.1 200 OK\r\n";
const std::string kChunkedHead = kOk + "Transfer-Encoding: chunked\r\n\r\n";

} // namespace

// Each answer is refused with its own message, and the connection goes with it. Some would be
// complete if read leniently: chunk sizes are hexadecimal, so "25" followed by blanks announces 37
// bytes and 37 follow, which leaves the blanks as the sole reason to refuse. The NUL case passes
// its length of 10 explicitly, because a plain literal would end at the NUL.
TEST(HttpFraming, RefusedAnswersNeverServeTheNextRequest) {
    const struct {
        const char* what;
        std::string answer;
        const char* error;
    } cases[] = {
        {"lengths disagree", kOk + "Content-Length: 5\r\nContent-Length: 45\r\n\r\nhello" + kForged,
         "Missing content length"},
        {"lengths disagree, later one malformed", kOk + "Content-Length: 5\r\nContent-Length: 5x\r\n\r\nhello",
         "Missing content length"},
        {"blank before the colon", kOk + "Content-Length: 44\r\nTransfer-Encoding : chunked\r\n\r\n0\r\n\r\n" + kForged,
         "Invalid header line"},
        {"tab in the name", kOk + "Content\tLength: 2\r\nContent-Length: 2\r\n\r\nok", "Invalid header line"},
        {"separator in the name", kOk + "Content-Length(x): 9\r\nContent-Length: 2\r\n\r\nok", "Invalid header line"},
        {"empty name", kOk + ": 9\r\nContent-Length: 2\r\n\r\nok", "Invalid header line"},
        {"folded line", kOk + "X-A: 1\r\n Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\nok",
         "Invalid header line"},
        {"NUL in a value", kOk + std::string("X-A: a\0b\r\n", 10) + "Content-Length: 2\r\n\r\nok",
         "Invalid header line"},
        {"lone CR in a value", kOk + "X-A: a\rContent-Length: 40\r\nContent-Length: 2\r\n\r\nok",
         "Invalid header line"},
        {"CR before CRLF", kOk + "X-A: a\r\r\nContent-Length: 2\r\n\r\nok", "Invalid header line"},
        {"chunked twice on two lines",
         kOk + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
         "Unknown transfer encoding"},
        {"chunked twice on one line", kOk + "Transfer-Encoding: chunked, chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
         "Unknown transfer encoding"},
        {"chunked then another coding", kOk + "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n0\r\n\r\n",
         "Unknown transfer encoding"},
        {"junk after the chunk size", kChunkedHead + "2 x\r\nok\r\n0\r\n\r\n", "Invalid chunk size"},
        {"blanks after the chunk size", kChunkedHead + "25  \r\n" + std::string(37, 'a') + "\r\n0\r\n\r\n",
         "Invalid chunk size"},
        {"empty extension name", kChunkedHead + "2;\r\nok\r\n0\r\n\r\n", "Invalid chunk size"},
        {"empty extension value", kChunkedHead + "2;a=\r\nok\r\n0\r\n\r\n", "Invalid chunk size"},
        {"blanks after an extension", kChunkedHead + "2;a=b \r\nok\r\n0\r\n\r\n", "Invalid chunk size"},
        {"unclosed quoted value", kChunkedHead + "2;a=\"b\r\nok\r\n0\r\n\r\n", "Invalid chunk size"},
        {"lone CR in the size line", kChunkedHead + "2\r;a\r\nok\r\n0\r\n\r\n", "Invalid chunk size"},
        {"junk in the last chunk line", kChunkedHead + "2\r\nok\r\n0 x\r\n\r\n", "Invalid chunk size"},
        {"interim answer with a bad header", "HTTP/1.1 103 Early Hints\r\nLink : x\r\n\r\n" + kOk + "Content-Length: 2\r\n\r\nok",
         "Invalid header line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Exchange e = exchange(c.answer);
        EXPECT_EQ(e.first, std::string("error: ") + c.error);
        // The second request must fail rather than pick up leftover bytes such as the forged
        // answer, which would give "200 forged".
        EXPECT_EQ(e.second, "error: Connection closed");
        // The server saw just the first request, so the second was stopped on the client's side.
        EXPECT_EQ(e.requests, 1);
        EXPECT_EQ(e.connections, 1);
    }
}

// The counterpart of the refusals: unusual but unambiguous answers must be read to their exact
// last byte. In the extensions case "2 ;a" yields "ok", the size 1 yields "!" and "0;last" ends
// the body, hence "200 ok!"; the escaped quote and the semicolon inside the quoted value end
// nothing. Interim 1xx answers are skipped, except 101, which is final.
TEST(HttpFraming, AcceptedAnswersLeaveTheConnectionAtTheNextAnswer) {
    const struct {
        const char* what;
        std::string answer;
        const char* body;
    } cases[] = {
        {"same length twice", kOk + "Content-Length: 5\r\ncontent-length: 5\r\n\r\nhello", "200 hello"},
        {"bare LF line ends", "HTTP/1.1 200 OK\nX-A:   spaced\nContent-Length: 2\n\nok", "200 ok"},
        {"tab inside a value", kOk + "X-A: a\tb\r\nContent-Length: 2\r\n\r\nok", "200 ok"},
        {"extensions with blanks, tokens and quotes",
         kChunkedHead + "2 ;a\r\nok\r\n1\t; b = c;d=\"q \\\" ;x\"\r\n!\r\n0;last\r\n\r\n", "200 ok!"},
        {"100 before the answer", "HTTP/1.1 100 Continue\r\n\r\n" + kOk + "Content-Length: 2\r\n\r\nok", "200 ok"},
        {"several interim answers with headers",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </s.css>; rel=preload\r\n\r\n"
         "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nnf",
         "404 nf"},
        {"101 is the final answer", "HTTP/1.1 101 Switching Protocols\r\nContent-Length: 0\r\n\r\n", "101 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Exchange e = exchange(c.answer);
        EXPECT_EQ(e.first, c.body);
        // A byte too few or too many taken from the first answer would spoil the status line of
        // this one.
        EXPECT_EQ(e.second, "200 next");
        EXPECT_EQ(e.requests, 2);
        EXPECT_EQ(e.connections, 1);
    }
}

TEST(HttpFraming, InterimAnswersLeaveOnlyTheFinalHeaders) {
    LoopbackServer server([](ServerConnection& c) {
        // Both answers leave in a single send, so the client has to find the border between them
        // itself.
        if (c.readRequest())
            c.send("HTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\n" + http::sized("{}", "Content-Type: text/json\r\n"));
    });
    HttpClient client(Method::POST, server.url("/"), kLong, kLong, kLong, kLineLimit);
    client << "{}";
    client.flush();
    const Headers& in = client.headersIn();
    EXPECT_EQ(client.status(), Status::OK);
    // Link came with the 103 alone; finding it here would mean that interim headers were merged
    // into the final ones.
    EXPECT_FALSE(in.get("Link"));
    // The fallback "-" turns a missing header into a plain mismatch instead of an exception.
    EXPECT_EQ(in.get("Content-Type").value_or("-"), "text/json");
    EXPECT_EQ(readBody(client), "{}");
}

TEST(HttpFraming, ABodyThatFailsMidwayKeepsFailing) {
    // Read on after the refused line, the rest would make a complete body.
    LoopbackServer server([](ServerConnection& c) {
        if (c.readRequest()) c.send(kChunkedHead + "2\r\nok\r\n3 junk\r\n5\r\nhello\r\n0\r\n\r\n");
    });
    HttpClient client(Method::GET, server.url("/"), kLong, kLong, kLong, kLineLimit);
    // The second pass checks that the failure sticks. A decoder that simply went on would take "5"
    // as the next size line and deliver "hello".
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        try {
            // Throws on the first pass already, although the valid chunk "ok" precedes the refused
            // line. Asking the buffer directly keeps the exception from being absorbed by the
            // stream.
            client.rdbuf()->sgetc();
            ADD_FAILURE() << "read past the refused chunk";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid chunk size");
        }
    }
}
