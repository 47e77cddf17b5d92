#pragma once

#include <functional>
#include <string>

#include <boost/asio/ssl/context.hpp>

// Loads the client's key and certificate ("client.pem") and the trusted CA
// list ("cacert.pem") into the context and makes it verify the peer.
boost::asio::ssl::context& setupCertificates(boost::asio::ssl::context& context);

// The path of an owner-only copy of a packaged file in the writable
// directory; OpenSSL loads files by path and the package may not be a plain
// folder.  The copy is rewritten whenever its bytes differ from the package.
std::string resaveFileToTemp(const std::string& name);

namespace certificates {

// Where the copies go and how a packaged file is found.  Defaults to the
// writable directory and the package's own search-path folders (never the
// writable trees, which hold downloads).
struct Locations {
    // The writable directory, ending with a separator.
    std::function<std::string()> writableDirectory;
    // The full path of a packaged file, or "" when there is none.
    std::function<std::string(const std::string&)> packagedPath;
};

// An empty member keeps its default.
void setLocations(Locations locations);
[[nodiscard]] Locations locations();

} // namespace certificates
