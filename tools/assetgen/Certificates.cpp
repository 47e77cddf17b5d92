/*
 * Makes a throwaway certificate authority and two certificates signed by it, then writes them out
 * as PEM text. Keys come first, then the CA, then the client and server certificates, which need
 * the CA's name and key. Everything is built and converted to text in memory before the disk is
 * touched, so a failure in OpenSSL leaves existing files unchanged. Failures travel upwards as
 * null pointers or empty strings and end as a false result.
 */
#include "Certificates.h"

#include "engine/FileUtils.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <sys/stat.h>
#include <memory>
#include <string>

namespace assetgen {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

Key makeKey() { return Key(EVP_EC_gen("P-256"), EVP_PKEY_free); }

// X509_add_ext stores its own copy, so ext is freed here whether or not adding it worked. False
// also covers a value text that OpenSSL cannot parse.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

enum class Role { CA, Client, Server };

// A null issuer makes the certificate self-signed; issuerKey must then be the private half of key,
// as in the CA call. Returns null if an extension or the signature fails.
Cert makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial, Role role) {
    const bool ca = role == Role::CA;
    Cert cert(X509_new(), X509_free);
    if (!cert) return cert;
    // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting a day in the past keeps the certificate valid on a machine whose clock runs up to a
    // day behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 10L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("EggPaint"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // For the CA the signer is the certificate itself, so its subject name has to be filled in
    // before it is copied as the issuer name.
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // The chain stops at the first failure. A CA skips the extended key usage, and only a server
    // gets the alternative names that clients match against the host. Signing comes last because
    // the signature covers all the fields and extensions set before it.
    const bool ok = addExtension(cert.get(), signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "critical,CA:FALSE") &&
                    addExtension(cert.get(), signer, NID_key_usage, ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature") &&
                    (ca || addExtension(cert.get(), signer, NID_ext_key_usage,
                                        role == Role::Server ? "serverAuth" : "clientAuth")) &&
                    (role != Role::Server ||
                     addExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1")) &&
                    X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0;
    if (!ok) cert.reset();
    return cert;
}

// Runs write on a memory BIO and returns what it produced; an empty string means failure, which
// writeCertificates checks for.
template <typename Write>
std::string pem(Write write) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || !write(bio.get())) return {};
    char* data = nullptr;
    // The data pointer belongs to the BIO, so the bytes are copied into the string before the BIO
    // is freed on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string keyPem(EVP_PKEY* key) {
    return pem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr) == 1; });
}

std::string certPem(X509* cert) {
    return pem([&](BIO* b) { return PEM_write_bio_X509(b, cert) == 1; });
}

} // namespace

bool writeCertificates(const std::filesystem::path& dir, const std::filesystem::path& devDir) {
    const Key caKey = makeKey(), clientKey = makeKey(), serverKey = makeKey();
    if (!caKey || !clientKey || !serverKey) return false;
    const Cert ca = makeCert(caKey.get(), "EggPaint package CA", nullptr, caKey.get(), 1, Role::CA);
    if (!ca) return false;
    const Cert client = makeCert(clientKey.get(), "EggPaint client", ca.get(), caKey.get(), 2, Role::Client);
    const Cert server = makeCert(serverKey.get(), "localhost", ca.get(), caKey.get(), 3, Role::Server);
    if (!client || !server) return false;
    const std::string caText = certPem(ca.get());
    const std::string clientText = keyPem(clientKey.get()) + certPem(client.get());
    const std::string serverCert = certPem(server.get());
    const std::string serverKeyText = keyPem(serverKey.get());
    if (caText.empty() || clientText.empty() || serverCert.empty() || serverKeyText.empty()) return false;
    // With ec passed, these calls report errors without throwing; if devDir is still missing, the
    // chmod below fails and ends the run.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::create_directories(devDir, ec);
    const std::string devKey = (devDir / "localhost-key.pem").string();
    // The dev key lets whoever holds it pass as a local service the packaged
    // CA vouches for: its folder and the key are owner-only.
    if (::chmod(devDir.c_str(), 0700) != 0) return false;
    return engine::FileUtils::writeFileAtomically((dir / "cacert.pem").string(), caText) &&
           engine::FileUtils::writeFileAtomically((dir / "client.pem").string(), clientText) &&
           engine::FileUtils::writeFileAtomically((devDir / "localhost.pem").string(), serverCert) &&
           engine::FileUtils::writeFileAtomically(devKey, serverKeyText) &&
           ::chmod(devKey.c_str(), 0600) == 0;
}

} // namespace assetgen
