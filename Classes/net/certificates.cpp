#include "net/certificates.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include <boost/system/system_error.hpp>

#include "core/DataStorage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace certificates {
namespace {

std::mutex g_mutex;

// Only the package's own folders: the writable trees on the search path hold
// downloads (and our copies), and the trust anchors must not come from there.
std::string packagedFile(const std::string& name) {
    const auto* files = engine::FileUtils::getInstance();
    const std::filesystem::path root = files->getPackageRoot();
    for (const std::string& dir : files->getSearchPaths()) {
        if (engine::FileUtils::isAbsolutePath(dir)) continue;
        const auto candidate = root / dir / name;
        if (std::filesystem::is_regular_file(candidate)) return candidate.string();
    }
    const auto candidate = root / name;
    return std::filesystem::is_regular_file(candidate) ? candidate.string() : std::string();
}

Locations defaultLocations() {
    return Locations{
        [] { return zl::DataStorage::getWritablePath(); },
        packagedFile,
    };
}

Locations& current() {
    static Locations value = defaultLocations();
    return value;
}

} // namespace

void setLocations(Locations value) {
    const Locations defaults = defaultLocations();
    if (!value.writableDirectory) value.writableDirectory = defaults.writableDirectory;
    if (!value.packagedPath) value.packagedPath = defaults.packagedPath;
    std::lock_guard<std::mutex> guard(g_mutex);
    current() = std::move(value);
}

Locations locations() {
    std::lock_guard<std::mutex> guard(g_mutex);
    return current();
}

} // namespace certificates

namespace {

std::optional<std::vector<char>> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeAll(int fd, const std::vector<char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes beside the target and renames over it, so a reader (another
// connection on another thread) never sees half a key file.
bool replaceOwnerOnly(const std::string& path, const std::vector<char>& bytes) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());  // created with mode 0600
    if (fd < 0) return false;
    // No fsync: a copy lost in a crash differs from the package and is
    // simply written again by the next connect.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes);
    if (::close(fd) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool ownerOnly(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0777) == (S_IRUSR | S_IWUSR);
}

} // namespace

std::string resaveFileToTemp(const std::string& name) {
    const auto where = certificates::locations();
    const std::string path = where.writableDirectory() + name;
    const std::string packaged = where.packagedPath(name);

    const auto existing = readAll(path);
    if (packaged.empty() || ::access(packaged.c_str(), F_OK) != 0) {
        // Without a packaged original the copy is all there is.
        if (existing) return path;
        throw std::runtime_error("File not exists");
    }
    const auto bytes = readAll(packaged);
    if (!bytes) throw std::runtime_error("Can't read file");
    // A copy is refreshed when the package changed (an update shipping a new
    // CA list or client certificate must take effect).
    if (existing && *existing == *bytes && ownerOnly(path)) return path;
    if (!replaceOwnerOnly(path, *bytes)) {
        engine::log("Can't write to temporary file");
        throw std::runtime_error("Can't write to temporary file");
    }
    return path;
}

boost::asio::ssl::context& setupCertificates(boost::asio::ssl::context& context) {
    boost::system::error_code ec;
    context.use_private_key_file(resaveFileToTemp("client.pem"), boost::asio::ssl::context::pem, ec);
    if (ec) {
        engine::log("e1 %s", ec.message().c_str());
        throw boost::system::system_error(ec);
    }
    context.use_certificate_file(resaveFileToTemp("client.pem"), boost::asio::ssl::context::pem, ec);
    if (ec) {
        engine::log("e2 %s", ec.message().c_str());
        throw boost::system::system_error(ec);
    }
    context.load_verify_file(resaveFileToTemp("cacert.pem"), ec);
    if (ec) {
        engine::log("e3 %s", ec.message().c_str());
        throw boost::system::system_error(ec);
    }
    context.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert, ec);
    if (ec) throw boost::system::system_error(ec, "set_verify_mode");
    return context;
}
