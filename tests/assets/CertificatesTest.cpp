// The packaged TLS files: a CA list and a client key with a certificate that
// CA issued, as the account service requests load them.
#include "Package.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads the two PEM files as text and has OpenSSL parse them: the client file yields a private key
// and a certificate, and the CA file gives the one trust anchor that certificate is verified
// against. The memory BIO does not copy its text, so the string has to outlive the Bio. Copying is
// deleted because two owners would free the same BIO.
struct Bio {
    explicit Bio(const std::string& text) : bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size()))) {}
    ~Bio() { BIO_free(bio); }
    Bio(const Bio&) = delete;
    Bio& operator=(const Bio&) = delete;
    BIO* bio;
};

} // namespace

TEST(Certificates, ClientCertificateChainsToThePackagedCa) {
    const std::string caText = assets::readFile(support::assetDir() / "cacert.pem");
    const std::string clientText = assets::readFile(support::assetDir() / "client.pem");
    // Reading consumes a BIO and skips PEM blocks of other types, so key and certificate get a BIO
    // each and their order in the file does not matter.
    Bio caBio(caText), keyBio(clientText), certBio(clientText);
    std::unique_ptr<X509, decltype(&X509_free)> ca(PEM_read_bio_X509(caBio.bio, nullptr, nullptr, nullptr), X509_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PrivateKey(keyBio.bio, nullptr, nullptr, nullptr), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(PEM_read_bio_X509(certBio.bio, nullptr, nullptr, nullptr), X509_free);
    ASSERT_TRUE(ca && key && cert);
    EXPECT_EQ(X509_check_private_key(cert.get(), key.get()), 1);

    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    X509_STORE_add_cert(store.get(), ca.get());
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    ASSERT_EQ(X509_STORE_CTX_init(ctx.get(), store.get(), cert.get(), nullptr), 1);
    // Makes verification also reject a certificate whose extensions rule out TLS client use.
    X509_STORE_CTX_set_purpose(ctx.get(), X509_PURPOSE_SSL_CLIENT);
    EXPECT_EQ(X509_verify_cert(ctx.get()), 1) << X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx.get()));
}

TEST(Certificates, NoPrivateKeyBesideTheCa) {
    // The CA's key is never packaged; only the client's own key ships.
    const std::string caText = assets::readFile(support::assetDir() / "cacert.pem");
    EXPECT_EQ(caText.find("PRIVATE KEY"), std::string::npos);
}
