#include "NetTest.h"

#include <fstream>
#include <iterator>

namespace nettest {

int threadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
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
