#include "platform/CredentialCipher.h"

#include "android/log.h"
#include "engine/FileUtils.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zl {
namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr const char* kTag = "NativeBridge";

using Key = std::array<unsigned char, kKeySize>;

std::mutex g_keyMutex;

std::string keyPath() { return engine::FileUtils::getInstance()->getWritablePath() + kCredentialKeyFile; }

std::optional<Key> readKey(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Key key{};
    unsigned char extra = 0;
    const ssize_t n = ::read(fd, key.data(), key.size());
    const ssize_t more = ::read(fd, &extra, 1);
    ::close(fd);
    if (n != static_cast<ssize_t>(key.size()) || more != 0) return std::nullopt;
    return key;
}

// A new key, written to a temporary file readable by the owner only, synced
// and renamed over the old name, so a crash leaves either no key or a whole one.
std::optional<Key> createKey(const std::string& path) {
    Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
    std::string temp = path + ".tmp.XXXXXX";
    const int fd = ::mkstemp(temp.data());  // mode 0600
    if (fd < 0) return std::nullopt;
    size_t written = 0;
    while (written < key.size()) {
        const ssize_t n = ::write(fd, key.data() + written, key.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == key.size() && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    if (const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return key;
}

std::optional<Key> installKey(bool create) {
    std::lock_guard lock(g_keyMutex);
    const std::string path = keyPath();
    if (auto key = readKey(path)) return key;
    return create ? createKey(path) : std::nullopt;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

std::string base64Encode(const std::vector<unsigned char>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::optional<std::vector<unsigned char>> base64Decode(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    size_t size = static_cast<size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (text.back() == '=') --size;
    if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

void logUnreadable() {
    __android_log_print(ANDROID_LOG_DEBUG, kTag, "stored credential unreadable; treated as signed out");
}

} // namespace

std::string setUNewDad(const std::string& text) {
    const auto key = installKey(true);
    if (!key) {
        __android_log_print(ANDROID_LOG_DEBUG, kTag, "credential not stored: no key could be made");
        return {};
    }
    std::vector<unsigned char> sealed(kNonceSize + text.size() + kTagSize);
    unsigned char* nonce = sealed.data();
    unsigned char* body = nonce + kNonceSize;
    unsigned char* tag = body + text.size();
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return {};
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    int tail = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), body, &len, reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), body + len, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) != 1) {
        return {};
    }
    return base64Encode(sealed);
}

std::string url_get_mask(const std::string& stored) {
    const auto sealed = base64Decode(stored);
    const auto key = installKey(false);
    if (!sealed || sealed->size() < kNonceSize + kTagSize || !key) {
        logUnreadable();
        return {};
    }
    const unsigned char* nonce = sealed->data();
    const unsigned char* body = nonce + kNonceSize;
    const size_t bodySize = sealed->size() - kNonceSize - kTagSize;
    const unsigned char* tag = body + bodySize;
    std::string text(bodySize, '\0');
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    int tail = 0;
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(text.data()), &len, body,
                          static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                            const_cast<unsigned char*>(tag)) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(text.data()) + len, &tail) == 1;
    if (!ok) {
        OPENSSL_cleanse(text.data(), text.size());
        logUnreadable();
        return {};
    }
    return text;
}

std::string url_set_mask(const std::string& text) { return text.empty() ? std::string() : setUNewDad(text); }

std::string getUNewMom(const std::string& stored) { return stored.empty() ? std::string() : url_get_mask(stored); }

} // namespace zl
