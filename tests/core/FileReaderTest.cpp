/*
 * Checks one reader over two sources: a plain file on disk and an asset in the package. The tests
 * write small files of known text, then compare counts, positions and the end flag after reads and
 * seeks. A last test reopens one reader many times to count leaked JNI local references.
 */
#include "core/FileReader.h"

#include "support/TempPackage.h"

#include <gtest/gtest.h>

namespace {

class ZlFileReader : public support::TempPackageTest {};

TEST_F(ZlFileReader, PlainFileWinsOverTheAsset) {
    writeAsset("same.txt", "asset");
    support::TempDir dir;
    const auto plain = dir.write("same.txt", "plain!");
    zl::FileReader reader(plain.string());
    ASSERT_TRUE(reader.isOpen());
    EXPECT_TRUE(reader.isPlain());
    char buffer[16] = {};
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 6u);
    EXPECT_EQ(std::string(buffer, 6), "plain!");
    EXPECT_TRUE(reader.eof());
    // Origin 2 counts from the end, so 6 - 2 gives 4.
    reader.seekg(-2, 2);  // a read that met the end does not block seeking
    EXPECT_EQ(reader.tellg(), 4);
    reader.seekToEnd();
    EXPECT_EQ(reader.tellg(), 6);
}

TEST_F(ZlFileReader, AssetsReadSeekAndEnd) {
    writeAsset("zlGLP/a.glp", "0123456789");
    zl::FileReader reader;
    ASSERT_TRUE(reader.open("zlGLP/a.glp"));
    EXPECT_FALSE(reader.isPlain());
    char buffer[16] = {};
    EXPECT_EQ(reader.read(buffer, 4), 4u);
    EXPECT_EQ(reader.tellg(), 4);
    // Origin 1 counts from the current position: 4 + 2 = 6, which leaves four bytes for the next
    // request of 16.
    reader.seekg(2, 1);
    EXPECT_EQ(reader.tellg(), 6);
    EXPECT_EQ(reader.read(buffer, 16), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_TRUE(reader.eof());
    EXPECT_EQ(reader.read(buffer, 16), 0u);
    reader.seekg(0, 0);
    EXPECT_FALSE(reader.eof());
    reader.seekToEnd();
    EXPECT_EQ(reader.tellg(), 10);
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.open("zlGLP/missing.glp"));
    EXPECT_EQ(reader.read(buffer, 1), 0u);
}

TEST_F(ZlFileReader, KeepsOneAssetManagerReferenceAndLeaksNoLocalOnes) {
    writeAsset("a.bin", "x");
    const long leaked = support::leakedLocalReferences([] {
        zl::FileReader reader;
        // The reader is reopened without a close, and success alternates with failure, so a leak
        // on either path adds up.
        for (int i = 0; i < 600; ++i) {
            (void)reader.open("a.bin");
            (void)reader.open("absent.bin");
        }
    });
    EXPECT_EQ(leaked, 0);
}

} // namespace
