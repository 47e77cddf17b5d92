#include "android/LogCapture.h"
#include "engine/FileUtils.h"
#include "platform/CredentialCipher.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

class CredentialCipherTest : public support::TempDirTest {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setWritablePath(temp.withSlash()); }
    void TearDown() override { engine::FileUtils::getInstance()->reset(); }
};

TEST_F(CredentialCipherTest, RestoresExactlyWhatWasStored) {
    const std::string texts[] = {"p@ss", "parent@example.org", "Grüße \xF0\x9F\xA5\x9A", std::string("a\0b", 3),
                                 std::string(10000, 'x'), " "};
    for (const auto& text : texts) {
        const std::string stored = zl::url_set_mask(text);
        EXPECT_FALSE(stored.empty());
        EXPECT_EQ(stored.find(text), std::string::npos);
        EXPECT_EQ(zl::getUNewMom(stored), text);
    }
    EXPECT_EQ(zl::url_set_mask(""), "");
    EXPECT_EQ(zl::getUNewMom(""), "");
}

TEST_F(CredentialCipherTest, EachWriteUsesAFreshNonce) {
    const std::string a = zl::url_set_mask("p@ss");
    const std::string b = zl::url_set_mask("p@ss");
    EXPECT_NE(a, b);
    EXPECT_EQ(zl::getUNewMom(a), zl::getUNewMom(b));
}

TEST_F(CredentialCipherTest, KeyFileIsOwnerOnlyAndMadeOnFirstUse) {
    const auto keyFile = temp / zl::kCredentialKeyFile;
    EXPECT_FALSE(std::filesystem::exists(keyFile));
    EXPECT_EQ(zl::getUNewMom(zl::url_set_mask("x")), "x");
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    // No temporary is left beside it.
    size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(temp.path())) (void)entry, ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(CredentialCipherTest, DamagedForeignOrKeylessValuesRestoreAsSignedOut) {
    const std::string stored = zl::url_set_mask("secret-password");
    std::string flipped = stored;
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';

    support::TempDir otherInstall;
    engine::FileUtils::getInstance()->setWritablePath(otherInstall.withSlash());
    const std::string foreign = zl::url_set_mask("secret-password");
    engine::FileUtils::getInstance()->setWritablePath(temp.withSlash());

    const std::string bad[] = {flipped, foreign, stored.substr(0, stored.size() - 4), "not base64!", "AAAA",
                               "secret-password"};
    for (const auto& value : bad) {
        android::LogCapture log;
        EXPECT_EQ(zl::getUNewMom(value), "") << value;
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{"D/NativeBridge: stored credential unreadable; treated as signed out"});
    }

    // A fresh install (the key file lost): the value no longer opens.
    std::filesystem::remove(temp / zl::kCredentialKeyFile);
    android::LogCapture log;
    EXPECT_EQ(zl::getUNewMom(stored), "");
    EXPECT_FALSE(log.contains("secret-password"));
    EXPECT_FALSE(std::filesystem::exists(temp / zl::kCredentialKeyFile));  // reading makes no key
}

TEST_F(CredentialCipherTest, ADamagedKeyFileIsReplacedOnTheNextWrite) {
    temp.write(zl::kCredentialKeyFile, "short");
    EXPECT_EQ(zl::getUNewMom(zl::url_set_mask("p@ss")), "p@ss");
}

TEST_F(CredentialCipherTest, NoKeyNoStoredValue) {
    // A key file that cannot be made (its name is taken by a folder): nothing
    // is stored, least of all in the clear.
    std::filesystem::create_directory(temp / zl::kCredentialKeyFile);
    android::LogCapture log;
    EXPECT_EQ(zl::url_set_mask("p@ss"), "");
    EXPECT_TRUE(log.contains("credential not stored"));
    EXPECT_FALSE(log.contains("p@ss"));
}

} // namespace
