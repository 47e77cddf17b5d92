/*
 * Opens files by name, first as plain files and then from the application package, and checks that
 * both ways behave alike for size, reads and failures. The log tells which way was taken, because
 * the second attempt writes its own line. The last test runs a whole animation through the same
 * path.
 */
#include "QMAPlayer/KRT/KRTFileReader.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAException.h"

#include "QmaFixtures.h"
#include "engine/Log.h"
#include "support/TempPackage.h"

#include <gtest/gtest.h>

namespace {

class KrtPackagedFiles : public support::TempPackageTest {};

TEST_F(KrtPackagedFiles, PlainFileFirstThenThePackage) {
    const auto packaged = writeAsset("zlGLP/x.bin", "packaged");
    support::TempDir plainDir;
    const auto plain = plainDir.write("x.bin", "plain file");

    KRT::FileReader reader;
    engine::LogCapture log;
    ASSERT_TRUE(reader.open(plain.string()));
    EXPECT_EQ(reader.size(), 10u);
    EXPECT_FALSE(log.contains("B_FileReader::open"));

    // The reader is opened again without a close, so open has to replace the plain file.
    ASSERT_TRUE(reader.open("zlGLP/x.bin"));
    EXPECT_TRUE(log.contains("A_FileReader::open zlGLP/x.bin"));
    EXPECT_TRUE(log.contains("B_FileReader::open zlGLP/x.bin"));
    EXPECT_EQ(reader.size(), 8u);
    char buffer[16] = {};
    EXPECT_EQ(reader.read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "pac");
    // Three of the eight bytes are left after position 5. Asking for 10 delivers those 3, yet
    // tellg gives 5 + 10 = 15.
    reader.seekg(5);
    // A read into the end delivers what is there; the position is the one asked for.
    EXPECT_EQ(reader.read(buffer, 10), 3u);
    EXPECT_EQ(std::string(buffer, 3), "ged");
    EXPECT_EQ(reader.tellg(), 15u);
    reader.close();
    EXPECT_FALSE(reader);

    EXPECT_FALSE(reader.open("zlGLP/absent.bin"));
    EXPECT_TRUE(log.contains("FileReader::open false2"));
}

TEST_F(KrtPackagedFiles, AssetOpensLeaveNoLocalReferences) {
    writeAsset("a.bin", "x");
    // JNI local references last until the native call returns unless deleted, so one lost per
    // round would add up to 600. The absent name covers the failing path too.
    const long leaked = support::leakedLocalReferences([] {
        for (int i = 0; i < 600; ++i) {
            KRT::FileReader reader;
            (void)reader.open("a.bin");
            (void)reader.open("absent.bin");
        }
    });
    EXPECT_EQ(leaked, 0);
}

TEST_F(KrtPackagedFiles, PackagedAnimationOpensThroughTheAssetManager) {
    // Creates an empty asset to obtain its path; writeSample then fills it.
    const auto file = writeAsset("animations/bird.qma", "");
    qmatest::writeSample(file.string());
    QMA::Dao dao("animations/bird.qma");
    engine::LogCapture log;
    ASSERT_TRUE(dao.open());
    EXPECT_TRUE(log.contains("myfilename:animations/bird.qma"));
    EXPECT_TRUE(log.contains("B_FileReader::open animations/bird.qma"));
    EXPECT_EQ(dao.getFramesCount(), 2u);
    // Frames count from 0, so this is the second of two.
    dao.seekToFrame(1);
    EXPECT_GT(dao.getIStream().tellg(), 0u);

    // Truncated in the package: an error, not a crash or a hang.
    const std::string bytes = package.read("animations/bird.qma");
    writeAsset("animations/cut.qma", bytes.substr(0, bytes.size() - 20));
    QMA::Dao cut("animations/cut.qma");
    EXPECT_THROW((void)cut.open(), KRT::Exception);  // the root reaches past the end
}

} // namespace
