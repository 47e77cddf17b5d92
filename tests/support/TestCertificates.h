#pragma once

#include <filesystem>
#include <string>

namespace support {

// A small PKI made with OpenSSL when first asked for, once per process, in a
// folder removed at exit.  Nothing secret is ever stored in the repository.
struct TestCertificates {
    struct Server {
        std::filesystem::path cert;  // PEM certificate
        std::filesystem::path key;   // PEM private key
    };

    std::filesystem::path caCert;     // the trusted CA, as "cacert.pem" holds it
    std::filesystem::path clientPem;  // client key and certificate, as "client.pem" holds them
    Server localhost;                 // names DNS "localhost" and IP 127.0.0.1
    Server otherHost;                 // valid, but names "other.example" only
    Server expired;                   // names localhost, expired yesterday
    Server untrusted;                 // names localhost, issued by a CA nobody trusts
    std::filesystem::path untrustedCa;  // that CA's certificate
};

[[nodiscard]] const TestCertificates& testCertificates();

} // namespace support
