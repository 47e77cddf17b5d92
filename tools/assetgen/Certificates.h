#pragma once

#include <filesystem>

namespace assetgen {

// Writes "cacert.pem" (a CA certificate) and "client.pem" (a client key and
// its certificate issued by that CA) into dir, and for the dev account
// service a server certificate for DNS "localhost" and IP 127.0.0.1 from the
// same CA into devDir ("localhost.pem", and its key "localhost-key.pem",
// owner-only).  devDir lies outside the package: its key is never packaged.
// The CA's key is made in memory and dropped, and every run makes new keys.
bool writeCertificates(const std::filesystem::path& dir, const std::filesystem::path& devDir);

} // namespace assetgen
