/*
 * Checks the asset service at the level of bytes: how answers are framed, how long a connection
 * lives, which script answers a request, and the layout of the multiget body. A plain socket
 * client sends hand-written requests, so the exact header and chunk bytes are under the test's
 * control. The service is scripted through its setters first, then asked, and its log of requests
 * and connections is compared at the end. The multiget layout is read straight from multigetBody,
 * without the network.
 */
#include <cstdint>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/AssetService.h"

namespace {

using support::AssetService;
using support::ServerConnection;

// A bare client on one connection: writes requests, reads until the peer
// closes or goes quiet for a moment.
class RawClient {
public:
    // Does not throw when the connection fails; the tests assert connected() before they send.
    explicit RawClient(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // 0 seconds and 300000 microseconds: recv gives up after 0.3 s of silence. On a connection
        // that stays open this is what ends receive().
        timeval quiet{0, 300000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &quiet, sizeof quiet);
    }
    ~RawClient() { ::close(fd_); }
    bool connected() const { return connected_; }
    // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE would
    // kill the whole test program.
    void send(const std::string& bytes) { (void)::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // What arrived, and whether the peer closed.
    std::pair<std::string, bool> receive() {
        // recv returns 0 once the peer has closed, which gives true. A negative result is the
        // time-out or an error and gives false, along with the bytes read so far. An answer must
        // therefore begin within 0.3 s to be seen.
        std::string out;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0) return {out, true};
            if (n < 0) return {out, false};
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

// Reads eight little-endian bytes, highest first: 03 00 00 00 00 00 00 00 gives 3. The cast keeps
// bytes from 0x80 up from being sign-extended into the upper bits. The caller makes sure that at +
// 8 lies within the text.
std::uint64_t u64(const std::string& bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

TEST(AssetService, TheMultigetAnswerIsTheLittleEndianEntryStream) {
    AssetService service;
    const std::string sha = service.addContent("abc");
    EXPECT_EQ(sha, "a9993e364706816aba3e25717850c26c9cd0d89d");
    const std::string body = service.multigetBody({sha});
    // 8 bytes total size, 8 bytes file count, then one entry of 40 hash digits, 8 bytes size and 3
    // bytes content: 67.
    ASSERT_EQ(body.size(), 67u);
    EXPECT_EQ(u64(body, 0), 3u);   // totalSize
    EXPECT_EQ(u64(body, 8), 1u);   // fileCount
    EXPECT_EQ(body.substr(16, 40), sha);
    EXPECT_EQ(u64(body, 56), 3u);
    EXPECT_EQ(body.substr(64), "abc");

    // The faults act together on one body: the requested file is left out, a file nobody asked for
    // is put in, and both header numbers are falsified.
    AssetService::Multiget faults;
    faults.omit = {sha};
    faults.unrequested = {"zz"};
    faults.totalSize = 0;
    faults.extraCount = 3;
    service.setMultiget(faults);
    const std::string faulty = service.multigetBody({sha});
    EXPECT_EQ(u64(faulty, 0), 0u);
    // One entry is really there, and extraCount adds 3 to the number announced.
    EXPECT_EQ(u64(faulty, 8), 4u);
    EXPECT_EQ(faulty.substr(16, 40), AssetService::sha1Of("zz"));
}

TEST(AssetService, AnswersAreFramedEitherWayAndSayWhetherTheConnectionStays) {
    // With a Connection value the header is written; with nullopt it is missing altogether. The
    // flag swaps Content-Length for chunks, here "2", the two bytes, and the closing "0".
    EXPECT_EQ(support::httpAnswer(200, "hi", std::string("keep-alive"), false),
              "HTTP/1.1 200 X\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nhi");
    EXPECT_EQ(support::httpAnswer(200, "hi", std::nullopt, true),
              "HTTP/1.1 200 X\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n");
    AssetService service;
    EXPECT_EQ(service.baseUrl(), "http://127.0.0.1:" + std::to_string(service.port()) + "/asset/application");
}

TEST(AssetService, KeepsAConnectionWhileItsAnswersSayKeepAliveAndLogsEachRequest) {
    AssetService service;
    service.setFiles("g", "all", {{"/x", "x"}});
    AssetService::Manifest closing;
    closing.body = "{\"files\":[]}";
    // This answer makes the service end the connection, so it has to be requested last.
    closing.connection = "close";
    service.setManifest("g", "fr", closing);
    RawClient client(service.port());
    ASSERT_TRUE(client.connected());
    client.send("GET /asset/application/g/all/android?ab=1 HTTP/1.1\r\nConnection: keep-alive\r\nHost: h\r\n\r\n");
    auto [first, closedFirst] = client.receive();
    EXPECT_FALSE(closedFirst);
    EXPECT_NE(first.find("Connection: keep-alive"), std::string::npos);
    EXPECT_NE(first.find(AssetService::sha1Of("x")), std::string::npos);
    // Chunk sizes are hexadecimal: 5 covers {"fil and 13 means 19 bytes, the rest of the JSON. The
    // cut falls inside a word to show that the chunks are joined before parsing.
    client.send("POST /asset/application/file/multiget HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n"
                "5\r\n{\"fil\r\n" "13\r\nes\":[\"not-a-hash\"]}\r\n0\r\n\r\n");
    auto [second, closedSecond] = client.receive();
    EXPECT_FALSE(closedSecond);
    // The unknown hash yields no entry, which leaves the two 8-byte header numbers.
    EXPECT_NE(second.find("Content-Length: 16"), std::string::npos);
    client.send("GET /asset/application/g/fr/android HTTP/1.1\r\nHost: h\r\n\r\n");
    // The request does not ask for a close; the scripted "close" alone brings it about.
    EXPECT_TRUE(client.receive().second);

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].line, "GET /asset/application/g/all/android?ab=1 HTTP/1.1");
    EXPECT_EQ(requests[0].headers, (std::vector<std::pair<std::string, std::string>>{{"Connection", "keep-alive"},
                                                                                     {"Host", "h"}}));
    EXPECT_EQ(requests[1].body, "{\"files\":[\"not-a-hash\"]}");
    // All three requests bear the number of the same connection, so the client was never made to
    // reconnect.
    for (const auto& request : requests) EXPECT_EQ(request.connection, 1);
    EXPECT_EQ(service.connections(), 1);
    EXPECT_EQ(service.multigetCount(), 1);
}

TEST(AssetService, AGameOrSetWithoutAScriptOfItsOwnGetsTheWildcardOne) {
    AssetService service;
    service.setFiles("*", "*", {});
    service.setFiles("*", "fr", {{"/f", "f"}});
    service.setFiles("g", "fr", {{"/g", "g"}});
    struct Case {
        const char* target;
        const char* expected;
    };
    // The service prefers the script for game and set, then the one for any game with that set,
    // then the one for any game and any set. The quotes in the expected text make it match a whole
    // JSON string.
    for (const Case& c : {Case{"/asset/application/g/fr/android", "\"/g\""},
                          Case{"/asset/application/other/fr/android", "\"/f\""},
                          Case{"/asset/application/other/de/android", "{\"files\":[]}"}}) {
        RawClient client(service.port());
        ASSERT_TRUE(client.connected());
        client.send(std::string("GET ") + c.target + " HTTP/1.1\r\nConnection: close\r\nHost: x\r\n\r\n");
        const std::string answer = client.receive().first;
        // rfind at position 0 tests whether the answer starts with this text.
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << c.target;
        EXPECT_NE(answer.find(c.expected), std::string::npos) << c.target << "\n" << answer;
    }
}
