#include "NetTest.h"

#include <fstream>
#include <iterator>
#include <thread>

namespace nettest {

int threadCount() {
    // ThreadSanitizer's runtime starts a thread of its own along with the
    // first one the program creates; create one here so that every baseline
    // already counts it.
    static const bool runtimeThreadsStarted = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)runtimeThreadsStarted;
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

DelayedAbort::DelayedAbort(std::function<void()> abort, const std::atomic<bool>* ready, std::chrono::milliseconds delay)
    : thread_([this, abort = std::move(abort), ready, delay] {
          const auto giveUp = Clock::now() + 5s;
          while (ready && !ready->load() && Clock::now() < giveUp) std::this_thread::sleep_for(5ms);
          std::this_thread::sleep_for(delay);
          abortedAt_ = Clock::now();
          abort();
      }) {}

DelayedAbort::~DelayedAbort() {
    if (thread_.joinable()) thread_.join();
}

long DelayedAbort::msFromAbortTo(Clock::time_point until) {
    if (thread_.joinable()) thread_.join();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(until - abortedAt_).count());
}

void CertificateTest::SetUp() {
    previous = certificates::locations();
    const auto& pki = support::testCertificates();
    package("client.pem", pki.clientPem);
    package("cacert.pem", pki.caCert);
    certificates::setLocations({
        [dir = writable.withSlash()] { return dir; },
        [dir = packaged.path()](const std::string& name) {
            const auto path = dir / name;
            return std::filesystem::exists(path) ? path.string() : std::string();
        },
    });
}

void CertificateTest::TearDown() { certificates::setLocations(previous); }

void CertificateTest::package(const std::string& name, const std::filesystem::path& from) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    packaged.write(name, bytes);
}

} // namespace nettest
