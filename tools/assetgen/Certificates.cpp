#include "Certificates.h"

#include "engine/FileUtils.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <string>

namespace assetgen {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

Key makeKey() { return Key(EVP_EC_gen("P-256"), EVP_PKEY_free); }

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

Cert makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial, bool ca) {
    Cert cert(X509_new(), X509_free);
    if (!cert) return cert;
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 10L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("EggPaint"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    const bool ok = addExtension(cert.get(), signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "critical,CA:FALSE") &&
                    addExtension(cert.get(), signer, NID_key_usage, ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature") &&
                    (ca || addExtension(cert.get(), signer, NID_ext_key_usage, "clientAuth")) &&
                    X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0;
    if (!ok) cert.reset();
    return cert;
}

template <typename Write>
std::string pem(Write write) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || !write(bio.get())) return {};
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

} // namespace

bool writeCertificates(const std::filesystem::path& dir) {
    const Key caKey = makeKey(), clientKey = makeKey();
    if (!caKey || !clientKey) return false;
    const Cert ca = makeCert(caKey.get(), "EggPaint package CA", nullptr, caKey.get(), 1, true);
    if (!ca) return false;
    const Cert client = makeCert(clientKey.get(), "EggPaint client", ca.get(), caKey.get(), 2, false);
    if (!client) return false;
    const std::string caPem = pem([&](BIO* b) { return PEM_write_bio_X509(b, ca.get()) == 1; });
    const std::string keyPem = pem([&](BIO* b) {
        return PEM_write_bio_PrivateKey(b, clientKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    const std::string certPem = pem([&](BIO* b) { return PEM_write_bio_X509(b, client.get()) == 1; });
    if (caPem.empty() || keyPem.empty() || certPem.empty()) return false;
    std::filesystem::create_directories(dir);
    return engine::FileUtils::writeFileAtomically((dir / "cacert.pem").string(), caPem) &&
           engine::FileUtils::writeFileAtomically((dir / "client.pem").string(), keyPem + certPem);
}

} // namespace assetgen
