#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "net/certificates.h"
#include "support/TempDir.h"

namespace support {

// Points the certificate lookup at `packaged` as the package and `writable`
// as the folder of the copies, and packages the test PKI's "client.pem" and
// "cacert.pem" there; returns the lookup it replaced.
certificates::Locations useTestCertificates(const TempDir& packaged, const TempDir& writable);

// Copies a file into the package folder under `name`.
void packageFile(const TempDir& packaged, const std::string& name, const std::filesystem::path& from);

// A test whose TLS clients trust the test PKI (see useTestCertificates).
class CertificateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void package(const std::string& name, const std::filesystem::path& from) { packageFile(packaged, name, from); }

    TempDir packaged;
    TempDir writable;
    certificates::Locations previous;
};

} // namespace support
