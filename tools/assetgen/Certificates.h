#pragma once

#include <filesystem>

namespace assetgen {

// Writes "cacert.pem" (a CA certificate) and "client.pem" (a client key and
// its certificate issued by that CA) into dir.  The CA's key is made in
// memory and dropped, and every run makes new keys.
bool writeCertificates(const std::filesystem::path& dir);

} // namespace assetgen
