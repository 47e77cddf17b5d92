/*
 * Generates the certificates for TLS tests on first use and writes them as PEM files to a
 * temporary folder that lasts until the process ends. testCertificates() calls make() once, which
 * creates a trusted authority, a client and three servers signed by it, then a second authority
 * with a server of its own. Each goes through newKey(), makeCert() and writePem(), and a failed
 * check() stops the run with an exception. The authorities' private keys stay in memory and are
 * not written.
 */
#include "support/TestCertificates.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "support/TempDir.h"

namespace support {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

// The context is freed before the result is checked, so a failure does not leak it. The caller
// owns the key.
Key newKey() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr);
    check(ctx != nullptr, "key context");
    EVP_PKEY* key = nullptr;
    const bool ok = EVP_PKEY_keygen_init(ctx) > 0 && EVP_PKEY_CTX_set_ec_paramgen_curve_nid(ctx, NID_X9_62_prime256v1) > 0 &&
                    EVP_PKEY_keygen(ctx, &key) > 0;
    EVP_PKEY_CTX_free(ctx);
    check(ok, "key generation");
    return Key(key, EVP_PKEY_free);
}

// The value uses OpenSSL's configuration syntax, such as "critical,CA:TRUE". X509_add_ext stores a
// copy, which is why the extension is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Issued by (issuer, issuerKey), or self-signed when issuer is null.
Cert makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca,
              const char* altNames, long notBeforeDays, long notAfterDays) {
    // Gives every certificate its own number; the plain counter relies on make() running under
    // call_once.
    static long serial = 1;
    Cert cert(X509_new(), X509_free);
    check(cert != nullptr, "certificate");
    // Versions count from zero: 2 means X.509 v3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    // Offsets are in days from now: -1 to 3650 is valid since yesterday for about ten years, while
    // -30 to -1 ended yesterday.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), notBeforeDays * 86400L);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), notAfterDays * 86400L);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate names itself as issuer, so its subject must be filled in before
    // this copy.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert.get();
    if (ca) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
        if (altNames) addExtension(cert.get(), signer, NID_subject_alt_name, altNames);
    }
    // Signing comes last because the signature covers all the fields set above; a later change
    // would invalidate it.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

// Either part may be null. With both, the key and then the certificate go into one file, and the
// key is not encrypted.
void writePem(const std::filesystem::path& path, EVP_PKEY* key, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "wb");
    check(f != nullptr, "open");
    bool ok = true;
    if (key) ok = ok && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (cert) ok = ok && PEM_write_X509(f, cert) == 1;
    // fclose stands first so that it runs even after a failed write, and its own result counts
    // because buffered data may only fail there.
    ok = std::fclose(f) == 0 && ok;
    check(ok, "write");
}

// Keeps the folder together with the paths into it, so the files exist as long as the paths are
// handed out.
struct Made {
    TempDir dir;
    TestCertificates files;
};

// Makes a key and certificate and stores them apart: the stem "other" gives other.pem and
// other.key.
TestCertificates::Server server(const TempDir& dir, const char* stem, const char* cn, const char* altNames, X509* ca,
                                EVP_PKEY* caKey, long from, long to) {
    const Key key = newKey();
    const Cert cert = makeCert(key.get(), cn, ca, caKey, false, altNames, from, to);
    TestCertificates::Server out{dir / (std::string(stem) + ".pem"), dir / (std::string(stem) + ".key")};
    writePem(out.cert, nullptr, cert.get());
    writePem(out.key, key.get(), nullptr);
    return out;
}

std::unique_ptr<Made> make() {
    auto made = std::make_unique<Made>();
    const TempDir& dir = made->dir;
    TestCertificates& files = made->files;

    const Key caKey = newKey();
    const Cert ca = makeCert(caKey.get(), "Egg Test CA", nullptr, nullptr, true, nullptr, -1, 3650);
    files.caCert = dir / "cacert.pem";
    writePem(files.caCert, nullptr, ca.get());

    const Key clientKey = newKey();
    const Cert client = makeCert(clientKey.get(), "egg client", ca.get(), caKey.get(), false, nullptr, -1, 3650);
    files.clientPem = dir / "client.pem";
    writePem(files.clientPem, clientKey.get(), client.get());

    files.localhost = server(dir, "localhost", "localhost", "DNS:localhost,IP:127.0.0.1", ca.get(), caKey.get(), -1, 3650);
    files.otherHost = server(dir, "other", "other.example", "DNS:other.example", ca.get(), caKey.get(), -1, 3650);
    // Same names and authority as localhost, so only the dates can make a client refuse it.
    files.expired = server(dir, "expired", "localhost", "DNS:localhost,IP:127.0.0.1", ca.get(), caKey.get(), -30, -1);

    const Key rogueKey = newKey();
    const Cert rogue = makeCert(rogueKey.get(), "Rogue CA", nullptr, nullptr, true, nullptr, -1, 3650);
    files.untrustedCa = dir / "rogue-ca.pem";
    writePem(files.untrustedCa, nullptr, rogue.get());
    // Names and dates match localhost; only the signing authority differs.
    files.untrusted = server(dir, "untrusted", "localhost", "DNS:localhost,IP:127.0.0.1", rogue.get(), rogueKey.get(), -1, 3650);
    return made;
}

} // namespace

const TestCertificates& testCertificates() {
    static std::once_flag once;
    static std::unique_ptr<Made> made;
    // If make() throws, call_once does not count the run as done, and the next call tries again.
    std::call_once(once, [] { made = make(); });
    return made->files;
}

} // namespace support
