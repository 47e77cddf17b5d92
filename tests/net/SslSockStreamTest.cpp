/*
 * Drives ssl_sockstream over real sockets against a LoopbackServer in the same process, which runs
 * a handler for the connection. A typical test builds a server with a chosen certificate, connects
 * with three time limits, then checks either a line exchanged through the stream or the type of
 * the exception thrown. The first limit bounds the connect, handshake included, and the last
 * bounds the writes. Where thread counts are compared, the place of the first count decides whose
 * threads are included. Tests that edit the package or the certificate lookup do so before the
 * connect or lookup that has to see the change.
 */
#include <sys/stat.h>

#include <string>

#include <boost/system/system_error.hpp>
#include <boost/thread/thread.hpp>

#include "NetTest.h"
#include "core/DataStorage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/ssl_sockstream.h"
#include "support/LoopbackServer.h"

using namespace nettest;
using support::LoopbackServer;
using support::ServerConnection;

namespace {

// A limit no test expects to reach, so a failure seen under it has to come from its own cause and
// not from the clock.
constexpr auto kLong = 10000ms;

LoopbackServer::Options tlsWith(const support::TestCertificates::Server& cert) {
    LoopbackServer::Options options;
    options.tls = LoopbackServer::Tls{cert.cert, cert.key};
    return options;
}

// Answers one request without looking at its content, then idles for a second instead of returning
// at once.
void answerPong(ServerConnection& c) {
    if (c.readRequest()) c.send("pong\n");
    c.idle(1s);
}

// The flush is needed because the request may otherwise stay in the stream's buffer while getline
// waits for an answer to it. getline drops the newline, so "pong\n" comes back as "pong", and a
// failed read gives an empty line that no caller's comparison accepts.
std::string roundTrip(ssl_sockstream& s) {
    s << "GET / HTTP/1.1\r\n\r\n" << std::flush;
    std::string line;
    std::getline(s, line);
    return line;
}

class SslSockStream : public CertificateTest {};

} // namespace

TEST_F(SslSockStream, ConnectsToATrustedServerByNameAndByAddress) {
    LoopbackServer server(answerPong, tlsWith(support::testCertificates().localhost));
    // The same certificate has to satisfy a check against a DNS name and a check against an IP
    // address.
    for (const char* host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        ssl_sockstream s(host, server.port(), kLong, kLong, kLong);
        EXPECT_TRUE(s.connected());
        EXPECT_EQ(roundTrip(s), "pong");
    }
}

TEST_F(SslSockStream, RefusesServersThatFailVerification) {
    const auto& pki = support::testCertificates();
    const struct {
        const char* what;
        const support::TestCertificates::Server& cert;
    } cases[] = {
        {"names another host", pki.otherHost},
        {"expired", pki.expired},
        {"untrusted CA", pki.untrusted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before the server exists and again after the inner block has destroyed both
        // stream and server. Moving either count inside the block would mix the server's threads
        // into the comparison.
        const int before = threadCount();
        {
            LoopbackServer server(answerPong, tlsWith(c.cert));
            ssl_sockstream s;
            EXPECT_THROW(s.connect("127.0.0.1", server.port(), kLong, kLong, kLong), boost::system::system_error);
            EXPECT_FALSE(s.connected());
        }
        EXPECT_EQ(threadCount(), before) << "the I/O thread was left running";
    }
}

TEST_F(SslSockStream, ServerWithoutCertificateFails) {
    // A plain server answering the hello with garbage presents no certificate.
    LoopbackServer server([](ServerConnection& c) {
        c.send("HTTP/1.1 400 Bad Request\r\n\r\n");
        c.idle(1s);
    });
    ssl_sockstream s;
    EXPECT_THROW(s.connect("127.0.0.1", server.port(), kLong, kLong, kLong), boost::system::system_error);
}

TEST_F(SslSockStream, StalledHandshakeTimesOutWithinTheConnectTimeOut) {
    auto options = tlsWith(support::testCertificates().localhost);
    options.stallHandshake = true;
    LoopbackServer server([](ServerConnection&) {}, options);
    ssl_sockstream s;
    const auto start = Clock::now();
    try {
        // Only the connect limit is short. If the handshake ran under one of the other limits it
        // would last about 10 s and break the upper bound below.
        s.connect("127.0.0.1", server.port(), 400ms, kLong, kLong);
        FAIL() << "connected";
    } catch (const ssl_sockstreambuf_device::connect_timeout& e) {
        EXPECT_STREQ(e.what(), "Connect timeout");
    }
    const long took = msSince(start);
    // The lower bound leaves 50 ms of slack under the 400 ms limit for timer differences. The
    // upper one tolerates a slow machine yet stays well under the 10 s of the other limits.
    EXPECT_GE(took, 350);
    EXPECT_LT(took, 3000);
}

TEST_F(SslSockStream, AbortDuringTheHandshakeEndsItAtOnce) {
    auto options = tlsWith(support::testCertificates().localhost);
    options.stallHandshake = true;
    LoopbackServer server([](ServerConnection&) {}, options);
    ssl_sockstream s;
    // An abort surfaces as the same connect_timeout type as an expired limit. What tells them
    // apart is time: the abort comes after 150 ms and the throw must follow within a second, long
    // before the 10 s limit.
    DelayedAbort aborter([&] { s.buffer().abort(); }, nullptr, 150ms);
    EXPECT_THROW(s.connect("127.0.0.1", server.port(), kLong, kLong, kLong), ssl_sockstreambuf_device::connect_timeout);
    EXPECT_LT(aborter.msFromAbortTo(Clock::now()), 1000);
}

TEST_F(SslSockStream, CertificateCopiesAreOwnerOnlyAndFollowThePackage) {
    const auto& pki = support::testCertificates();
    // The handler loops for as long as requests come, and this one server serves both the refused
    // connect and the later successful one.
    LoopbackServer server(
        [](ServerConnection& c) {
            while (c.readRequest()) c.send("pong\n");
        },
        tlsWith(pki.localhost));

    package("cacert.pem", pki.untrustedCa);
    {
        // This connect must fail because the package holds the wrong CA list, but it has another
        // job: it leaves behind the two writable copies whose modes are checked next.
        ssl_sockstream s;
        EXPECT_THROW(s.connect("127.0.0.1", server.port(), kLong, kLong, kLong), boost::system::system_error);
    }
    for (const char* name : {"client.pem", "cacert.pem"}) {
        struct stat info {};
        ASSERT_EQ(::stat((writable / name).c_str(), &info), 0) << name;
        // The mask drops the file type bits that st_mode also carries, leaving the permissions:
        // read and write for the owner, nothing for group and others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
    // An update ships the right CA list: the next connect uses it.
    package("cacert.pem", pki.caCert);
    ssl_sockstream s("127.0.0.1", server.port(), kLong, kLong, kLong);
    EXPECT_EQ(roundTrip(s), "pong");
    // The copy made from the first list must have been replaced, not reused because a file of that
    // name was already there.
    EXPECT_EQ(writable.read("cacert.pem"), packaged.read("cacert.pem"));
}

TEST_F(SslSockStream, MissingClientCertificateFailsBeforeAnyThreadStarts) {
    std::filesystem::remove(packaged / "client.pem");
    LoopbackServer server(answerPong, tlsWith(support::testCertificates().localhost));
    // Taken with the server already running, so its threads are in both counts and only a thread
    // started by the connect could make a difference.
    const int before = threadCount();
    ssl_sockstream s;
    // The order of the handlers matters: boost's system_error derives from std::runtime_error, so
    // it has to be caught first or the second handler would accept it as the expected error.
    try {
        s.connect("127.0.0.1", server.port(), kLong, kLong, kLong);
        FAIL() << "connected without a client certificate";
    } catch (const boost::system::system_error&) {
        FAIL() << "expected the lookup's runtime error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "File not exists");
    }
    EXPECT_EQ(threadCount(), before);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(SslSockStream, UnreadableKeyLogsAndThrowsSystemError) {
    packaged.write("client.pem", "not a key\n");
    engine::LogCapture log;
    ssl_sockstream s;
    // No LoopbackServer is started here. A refused connection could raise system_error too, so the
    // log entry checked below is what ties the failure to the key.
    EXPECT_THROW(s.connect("127.0.0.1", 1, kLong, kLong, kLong), boost::system::system_error);
    EXPECT_TRUE(log.contains("e1 ")) << log.text();
}

// Three files share the name cacert.pem but differ in content, and the search paths list the
// downloads and writable folders ahead of "res/". The result must still hold the packaged text,
// written over the stale copy. client.pem is in none of the folders, so its lookup throws.
TEST(Certificates, DefaultLookupTakesThePackageNeverTheWritableTrees) {
    const auto saved = certificates::locations();
    certificates::setLocations({});  // the defaults
    support::TempDir package, writable, downloads;
    package.write("res/cacert.pem", "packaged");
    downloads.write("cacert.pem", "downloaded");
    writable.write("cacert.pem", "stale copy");
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(package.path().string());
    files->setSearchPaths({downloads.withSlash(), writable.withSlash(), "res/"});
    zl::DataStorage::set<std::string>("__writablePath", writable.withSlash(), zl::TempData);

    EXPECT_EQ(resaveFileToTemp("cacert.pem"), writable.withSlash() + "cacert.pem");
    EXPECT_EQ(writable.read("cacert.pem"), "packaged");
    EXPECT_THROW(resaveFileToTemp("client.pem"), std::runtime_error);

    // These settings are process-wide and this test has no fixture class to restore them, so they
    // are put back by hand for the tests that follow.
    zl::DataStorage::set<std::string>("__writablePath", std::string(), zl::TempData);
    files->reset();
    certificates::setLocations(saved);
}

TEST_F(SslSockStream, InterruptedConnectLeavesNothingRunning) {
    const int before = threadCount();
    {
        auto options = tlsWith(support::testCertificates().localhost);
        options.stallHandshake = true;
        LoopbackServer server([](ServerConnection&) {}, options);
        // Atomic because the connector thread writes it. The join below also guarantees that the
        // write has happened before the value is read, and that the captured references are no
        // longer in use when the block ends.
        std::atomic<bool> interrupted{false};
        boost::thread connector([&] {
            ssl_sockstream s;
            try {
                s.connect("127.0.0.1", server.port(), kLong, kLong, kLong);
            } catch (const boost::thread_interrupted&) {
                interrupted = true;
            }
        });
        // Gives the connector time to get into the stalled handshake, so that the interrupt lands
        // in a waiting connect.
        std::this_thread::sleep_for(200ms);
        const auto start = Clock::now();
        connector.interrupt();
        connector.join();
        EXPECT_LT(msSince(start), 1000);
        EXPECT_TRUE(interrupted.load());
    }
    EXPECT_EQ(threadCount(), before);
}

TEST_F(SslSockStream, WritesLargerThanTheSocketTakesArriveWholeAtASlowReader) {
    std::string body(16 << 20, '\0');
    // The i / 65536 term shifts the pattern by one letter per 64 KiB, so a block that is lost,
    // repeated or swapped is noticed. Index 0 gives 'a'; index 65536 gives (65536 * 31 + 1) % 26 =
    // 3, which is 'd', where the first term alone would give 'c'.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i * 31 + i / 65536) % 26);
    LoopbackServer server(
        [&](ServerConnection& c) {
            // Long enough for the socket's buffers to fill behind the writer.
            c.idle(300ms);
            if (auto request = c.readRequest()) c.send(request->body == body ? "same\n" : "different\n");
            c.idle(1s);
        },
        tlsWith(support::testCertificates().localhost));
    ssl_sockstream s("127.0.0.1", server.port(), kLong, kLong, kLong);
    s << "POST / HTTP/1.1\r\nContent-Length: " << body.size() << "\r\n\r\n";
    s.write(body.data(), static_cast<std::streamsize>(body.size()));
    s.flush();
    std::string line;
    std::getline(s, line);
    EXPECT_EQ(line, "same");
}

TEST_F(SslSockStream, PeerThatStopsReadingEndsInWriteTimeout) {
    LoopbackServer server([](ServerConnection& c) { c.idle(10s); }, tlsWith(support::testCertificates().localhost));
    ssl_sockstream s("127.0.0.1", server.port(), kLong, kLong, 300ms);
    const std::string block(1 << 16, 'w');
    const auto start = Clock::now();
    try {
        // The first blocks may vanish into socket buffers without any wait. Once those are full a
        // write has to wait for the peer, and the 300 ms limit ends it; 4096 blocks of 64 KiB are
        // far more than buffers should take.
        for (int i = 0; i < 4096; ++i) s.write(block.data(), static_cast<std::streamsize>(block.size()));
        FAIL() << "256 MiB went into a peer that reads nothing";
    } catch (const ssl_sockstreambuf_device::write_timeout& e) {
        EXPECT_STREQ(e.what(), "Write timeout");
    }
    EXPECT_LT(msSince(start), 5000);
    // A stream with an error flag set can skip the flush without reaching its buffer. Clearing the
    // flags lets the call through, to show that the timed-out connection is closed for good.
    s.clear();
    EXPECT_THROW(s.flush(), ssl_sockstreambuf_device::connection_closed);
}
