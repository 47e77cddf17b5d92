#include "support/CertificateTest.h"

#include <fstream>
#include <iterator>

#include "support/TestCertificates.h"

namespace support {

void packageFile(const TempDir& packaged, const std::string& name, const std::filesystem::path& from) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    packaged.write(name, bytes);
}

certificates::Locations useTestCertificates(const TempDir& packaged, const TempDir& writable) {
    const certificates::Locations previous = certificates::locations();
    const auto& pki = testCertificates();
    packageFile(packaged, "client.pem", pki.clientPem);
    packageFile(packaged, "cacert.pem", pki.caCert);
    certificates::setLocations({
        [dir = writable.withSlash()] { return dir; },
        [dir = packaged.path()](const std::string& name) {
            const auto path = dir / name;
            return std::filesystem::exists(path) ? path.string() : std::string();
        },
    });
    return previous;
}

void CertificateTest::SetUp() { previous = useTestCertificates(packaged, writable); }

void CertificateTest::TearDown() { certificates::setLocations(previous); }

} // namespace support
