/*
 * Checks the scripted account service by sending it real requests through the project's HTTP
 * client. A test builds a service from the fixture's options, scripts answers by path, and runs
 * exchange, which folds the outcome into one string such as "200 {}" or "error". What the service
 * recorded is then compared with what was sent. The last test needs no server and covers the
 * decoding of query text alone.
 */
#include "support/AccountService.h"

#include "net/HttpClient.h"
#include "support/CertificateTest.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using support::AccountService;
using namespace std::chrono_literals;

// Holds no service of its own: a test creates one locally, so scripts and recorded requests do not
// carry over to the next test.
class AccountServiceTest : public support::CertificateTest {
protected:
    AccountService::Options options() const {
        AccountService::Options o;
        // This certificate names localhost, the host that the service's URLs carry.
        o.cert = support::testCertificates().localhost.cert;
        o.key = support::testCertificates().localhost.key;
        return o;
    }
    // Status and body of one exchange, or "error" when the client gave up.
    static std::string exchange(const std::string& method, const std::string& url, const std::string& body = "") {
        try {
            httpclient::HttpClient client(method, url, 2s, 2s, 2s, 65536);
            // Without a body neither a content type nor a chunk is written, as in the GET calls
            // below.
            if (!body.empty()) {
                client.headersOut().set("Content-Type", "application/json");
                client << body;
                client.flush();
            }
            client.headersIn();
            // Reads the buffer directly. An exception thrown there reaches the catch below,
            // whereas the stream's own operators would by default swallow it and set badbit.
            const std::string answer((std::istreambuf_iterator<char>(client.rdbuf())), std::istreambuf_iterator<char>());
            // The blank is always there, so an empty body gives "403 " with a trailing space.
            return std::to_string(static_cast<int>(client.status())) + " " + answer;
        } catch (const std::exception&) {
            return "error";
        }
    }
};

TEST_F(AccountServiceTest, RecordsMethodPathQueryHeadersInWireOrderAndTheDechunkedBody) {
    AccountService service(options());
    service.answer("/api/achievement", AccountService::reply(200, "{}"));
    EXPECT_EQ(exchange("PUT", service.url("/api/achievement?email=anna%40example.com&password=S3cr3t%2Bpw&x=a+b"),
                       R"({"achievement":"a"})"),
              "200 {}");
    ASSERT_TRUE(service.waitForRequests(1));
    const auto request = service.requests().at(0);
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.rawPath, "/api/achievement");
    EXPECT_EQ(request.rawQuery, "email=anna%40example.com&password=S3cr3t%2Bpw&x=a+b");
    // In the decoded values %40 becomes @, %2B becomes + and a bare + becomes a blank, while
    // rawQuery above keeps the text as sent.
    EXPECT_EQ(request.param("email"), "anna@example.com");
    EXPECT_EQ(request.param("password"), "S3cr3t+pw");
    EXPECT_EQ(request.param("x"), "a b");
    // The exact count makes the test fail if the client starts to send a further header.
    ASSERT_EQ(request.headers.size(), 3u);
    EXPECT_EQ(request.headers[0].first, "Content-Type");
    EXPECT_EQ(request.headers[1], (std::pair<std::string, std::string>("Host", "localhost:" + std::to_string(service.port()))));
    EXPECT_EQ(request.headers[2], (std::pair<std::string, std::string>("Transfer-Encoding", "chunked")));
    // The client sent this in chunks; the record holds the body without the chunk sizes.
    EXPECT_EQ(request.body, R"({"achievement":"a"})");
}

TEST_F(AccountServiceTest, ScriptedAnswersAndFramings) {
    AccountService service(options());
    service.answer("/api/child", AccountService::reply(200, "{\"children\":[]}", AccountService::Answer::Framing::Chunked));
    service.answer("/api/forbidden", AccountService::reply(403, ""));
    service.answer("/api/echo", [](const AccountService::Request& r) { return AccountService::reply(201, r.method); });
    AccountService::Answer closed;
    closed.closeBeforeHead = true;
    service.answer("/api/closed", closed);
    AccountService::Answer midHead;
    midHead.closeMidHead = true;
    service.answer("/api/mid", midHead);
    AccountService::Answer old;
    old.statusLine = "HTTP/1.0 200 OK";
    service.answer("/api/old", old);
    AccountService::Answer bare;
    bare.framing = AccountService::Answer::Framing::None;
    service.answer("/api/bare", bare);

    EXPECT_EQ(exchange("GET", service.url("/api/child")), "200 {\"children\":[]}");
    EXPECT_EQ(exchange("GET", service.url("/api/forbidden")), "403 ");
    EXPECT_EQ(exchange("GET", service.url("/api/echo")), "201 GET");
    // No answer was scripted for this path, so the service's own 404 comes back.
    EXPECT_EQ(exchange("GET", service.url("/api/unknown")), "404 {}");
    // A connection closed before or within the head, an HTTP/1.0 status line and a body without
    // framing: the client gives up on all four.
    for (const char* failing : {"/api/closed", "/api/mid", "/api/old", "/api/bare"})
        EXPECT_EQ(exchange("GET", service.url(failing)), "error") << failing;
    // Four answered and four failed exchanges: a request counts even when its connection is closed
    // without an answer.
    EXPECT_TRUE(service.waitForRequests(8));
}

TEST_F(AccountServiceTest, ADelayedHeadOutlastsTheClientsReadTimeOut) {
    AccountService service(options());
    AccountService::Answer slow = AccountService::reply(200, "{}");
    // Half a second beyond the client's limit of 2s.
    slow.delay = 2500ms;
    service.answer("/api/slow", slow);
    EXPECT_EQ(exchange("GET", service.url("/api/slow")), "error");
}

TEST(AccountServiceDecode, FormStyle) {
    // "%zz" has no hex digits and "%4" lacks its second one, so both stay as they are.
    EXPECT_EQ(AccountService::decode("a+b%40c%2B%zz%4"), "a b@c+%zz%4");
}

} // namespace
