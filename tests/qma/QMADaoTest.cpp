/*
 * Writes animation files, reads them back through a Dao and checks both the values and the error
 * codes. Good files come from the sample writer; the others start as the smallest valid list of
 * blocks, which a test then extends, reorders or cuts. The child order of that list is relied on:
 * meta first, bounds second, frames third. Nothing is parsed until open() is called, so the
 * malformed cases expect their error there, while a bad index into a well-formed file fails in the
 * getter.
 */
#include "QMAPlayer/KRT/KRTBlockHeaderGroupIterator.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/QMAFrameBuilder.h"

#include "Bytes.h"
#include "QmaFixtures.h"
#include "engine/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

namespace {

using qmatest::Bytes;
using qmatest::Child;

// The code of whichever of the two errors an action raises; 0 when none.
int errorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const QMA::Exception& e) {
        return e.getCode();
    } catch (const KRT::Exception& e) {
        return e.getCode();
    }
    return 0;
}

// The file utilities are shared by the whole process, so a package root set by one test is reset
// before the next.
class QmaDao : public support::TempDirTest {
protected:
    void TearDown() override { engine::FileUtils::getInstance()->reset(); }
    std::string path(const char* name) const { return (temp / name).string(); }
    // Returns the path so that a Dao can be made from it directly. Cases run in a loop share the
    // default name, one file after the other.
    std::string writeChildren(const std::vector<Child>& children, const char* name = "a.qma") const {
        const std::string file = path(name);
        qmatest::writeContainer(file, children);
        return file;
    }
};

TEST_F(QmaDao, WrittenAnimationReadsBack) {
    const std::string file = path("sample.qma");
    qmatest::writeSample(file);

    QMA::Dao dao(file);
    ASSERT_TRUE(dao.open());
    EXPECT_EQ(dao.getFilename(), file);
    EXPECT_EQ(dao.getFileHeader(), (QMA::Dao::FileHeader{7, 2, 320, 240, 30, 9}));
    EXPECT_EQ(dao.getBoundingSize().x, 64);
    EXPECT_EQ(dao.getBoundingOffset(1).y, 4);

    const QMA::Bitmap& bitmap = dao.getTextureByIndex(0);
    EXPECT_EQ(bitmap.width, 2);
    // Four bytes a pixel: the 8 bytes are one row of 2 pixels.
    EXPECT_EQ(bitmap.pixels, (std::vector<unsigned char>{255, 0, 0, 255, 0, 255, 0, 128}));

    // The main table is premultiplied on reading: 200 * 128/255 = 100.39 -> 100.
    EXPECT_EQ(dao.getColorByIndex(0), QMA::RGBA(200, 100, 50, 255));
    EXPECT_EQ(dao.getColorByIndex(1), QMA::RGBA(100, 50, 25, 128));
    EXPECT_EQ(dao.getMainColorsCount(), 2u);
    // The palette was read after the main table: its size is the colour count.
    EXPECT_EQ(dao.getColorsCount(), 3u);
    EXPECT_EQ(dao.getColorDataByName("night")[0], QMA::RGBA(10, 20, 30, 40));  // not premultiplied
    EXPECT_EQ(dao.getColorDataCountByName("night"), 3u);
    // Names without a palette of their own fall back to the main table. Comparing addresses shows
    // that the table itself is returned and not a copy.
    EXPECT_EQ(dao.getColorDataByName(""), &dao.getColorByIndex(0));
    EXPECT_EQ(dao.getColorDataByName("unknown"), &dao.getColorByIndex(0));

    const QMA::Polygon& polygon = dao.getPolygonByIndex(0);
    ASSERT_EQ(polygon.count, 3u);
    EXPECT_EQ(polygon.points[2].y, -200);
    // Element 12 of a column-major matrix is its x translation.
    EXPECT_EQ(dao.getMatrixByIndex(0)[12], 5);

    ASSERT_NE(dao.getAnimSetByName("walk"), nullptr);
    EXPECT_EQ(dao.getAnimSetByName("walk")->getTimeline(), (std::vector<std::uint32_t>{0, 1, 1, 0}));
    EXPECT_EQ(dao.getAnimSetByName("idle")->getFramesCount(), 1u);
    EXPECT_EQ(dao.getAnimSetByName("run"), nullptr);
    ASSERT_NE(dao.getVisibilitySetByName("nohat"), nullptr);
    EXPECT_FALSE(dao.getVisibilitySetByName("nohat")->getVisibility("hat"));
    EXPECT_TRUE(dao.getVisibilitySetByName("nohat")->getVisibility("scarf"));

    // Frame 1 is reached through the offset table and walked by headers.
    dao.seekToFrame(1);
    auto& in = dao.getIStream();
    KRT::Header frame;
    KRT::DataProvider::readHeader(in, frame);
    EXPECT_EQ(frame.type, KRT::BLOCK_TYPE_GROUP);
    // Both iterators read headers from the Dao's own stream, so the calls must follow the order of
    // the file: the frame, its first item, then the first block inside that item. After the inner
    // header the stream stands on the render block's content, where the depth comes before the
    // first operation.
    KRT::BlockHeaderGroupIterator items(in, frame);
    ASSERT_FALSE(items.eob());
    EXPECT_EQ(items->id, QMA::ITEM_MASKED_LAYER);
    KRT::BlockHeaderGroupIterator inner(in, *items);
    ASSERT_FALSE(inner.eob());
    EXPECT_EQ(inner->id, QMA::ITEM_RENDER_BLOCK);
    std::uint16_t depth = 0;
    std::uint8_t op = 0;
    KRT::DataProvider::read(in, depth);
    KRT::DataProvider::read(in, op);
    EXPECT_EQ(depth, 80);
    EXPECT_EQ(op, QMA::RENDER_OP_COLOR);

    // Opening again reads the file afresh.
    ASSERT_TRUE(dao.open());
    // The counts are those of the first open, so a second one replaces the tables and does not add
    // to them.
    EXPECT_EQ(dao.getTexturesCount(), 1u);
    EXPECT_EQ(dao.getAnimSetByName("walk")->getFramesCount(), 4u);
}

TEST_F(QmaDao, TimelinesNameExistingFramesWithinABound) {
    // Puts a set named t in front of all other blocks, with the given number of ranges, each from
    // frame 0 to the given frame. The frame count is not known yet when the set is read, so its
    // ranges can't be checked against it at that point.
    const auto withSets = [](std::uint16_t frames, std::uint16_t to, int ranges) {
        auto children = qmatest::minimalChildren(frames);
        Bytes set;
        set.u16(1).raw("t").u16(static_cast<std::uint16_t>(ranges));
        for (int r = 0; r < ranges; ++r) set.u16(0).u16(to);
        children.insert(children.begin(), Child{KRT::BLOCK_TYPE_GROUP, QMA::BLOCK_ANIM_SETS, "", {set.s}});
        return children;
    };
    struct Case {
        const char* name;
        std::vector<Child> children;
        int code;
    };
    // With 3 frames the last valid index is 2: two ranges of 0 to 2 give 6 entries, while index 3
    // is refused. In the third case every frame exists, but 2100 ranges of 2000 frames make 4.2
    // million entries, so the total alone is the reason.
    const Case cases[] = {
        {"last frame, before the meta block", withSets(3, 2, 2), 0},
        {"a frame past the end", withSets(3, 3, 1), 0x4100},
        {"more entries than the bound", withSets(2000, 1999, 2100), 0x4100},
    };
    for (const auto& c : cases) {
        QMA::Dao dao(writeChildren(c.children));
        EXPECT_EQ(errorCode([&] { (void)dao.open(); }), c.code) << c.name;
        if (c.code == 0) {
            EXPECT_EQ(dao.getAnimSetByName("t")->getFramesCount(), 6u);
        }
    }
}

TEST_F(QmaDao, SeekPastTheLastFrameWarnsAndClamps) {
    QMA::Dao dao(writeChildren(qmatest::minimalChildren(3)));
    ASSERT_TRUE(dao.open());
    testing::internal::CaptureStdout();
    dao.seekToFrame(3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "QMA Warning: 16385\n");
    // The clamped seek must end up where a seek to frame 2, the last one, does. Stream positions
    // are compared because seekToFrame is used here without a result.
    const auto atLast = dao.getIStream().tellg();
    dao.seekToFrame(2);
    EXPECT_EQ(dao.getIStream().tellg(), atLast);
    dao.seekToFrame(0);
    EXPECT_LT(dao.getIStream().tellg(), atLast);
}

TEST_F(QmaDao, RepeatedBlocksFollowTheFormatRules) {
    auto children = qmatest::minimalChildren(6);
    const auto set = [](const char* name, std::uint16_t from, std::uint16_t to) {
        return Bytes().u16(static_cast<std::uint16_t>(std::strlen(name))).raw(name).u16(1).u16(from).u16(to).s;
    };
    const auto palette = [](const char* name, int colours) {
        Bytes b;
        b.u16(static_cast<std::uint16_t>(std::strlen(name))).raw(name);
        for (int i = 0; i < colours; ++i) b.u32(0x01020304u * (i + 1));
        return b.s;
    };
    // Two sets share one name. The first is kept: its timeline is just frame 0, while the second
    // would give 5, 4, 3.
    children.push_back({KRT::BLOCK_TYPE_GROUP, QMA::BLOCK_ANIM_SETS, "", {set("a", 0, 0), set("a", 5, 3)}});
    // 16 bytes at 4 a colour make a main table of 4 entries.
    children.push_back({KRT::BLOCK_TYPE_DATA, QMA::BLOCK_COLORS, std::string(16, '\x7f'), {}});
    children.push_back({KRT::BLOCK_TYPE_GROUP, QMA::BLOCK_COLOR_PALETTES, "", {palette("p4", 4), palette("p6", 6)}});
    // A block id the reader doesn't know is skipped and doesn't stop the file from opening.
    children.push_back({KRT::BLOCK_TYPE_DATA, 42, "ignored", {}});
    QMA::Dao dao(writeChildren(children));
    ASSERT_TRUE(dao.open());
    EXPECT_EQ(dao.getAnimSetByName("a")->getTimeline(), (std::vector<std::uint32_t>{0}));
    // The general count follows the palette read last, which has 6 colours, while the main count
    // stays at 4.
    EXPECT_EQ(dao.getColorsCount(), 6u);
    EXPECT_EQ(dao.getMainColorsCount(), 4u);
    EXPECT_EQ(dao.getColorDataCountByName("p4"), 4u);
    // Index 5 is below the general count of 6 but past the 4 colours of the main table, and the
    // table is what limits the getter.
    EXPECT_EQ(errorCode([&] { (void)dao.getColorByIndex(5); }), 0x4100);
    EXPECT_EQ(errorCode([&] { (void)dao.getMatrixByIndex(0); }), 0x4100);
    EXPECT_EQ(errorCode([&] { (void)dao.getTextureByIndex(0); }), 0x4100);
    EXPECT_EQ(errorCode([&] { (void)dao.getPolygonByIndex(0); }), 0x4100);
    // There is one bounding offset per frame, so 6 frames allow the indices 0 to 5.
    EXPECT_EQ(errorCode([&] { (void)dao.getBoundingOffset(6); }), 0x4100);
}

TEST_F(QmaDao, MalformedFilesAreRefused) {
    // Leaves out every block with the given id from an otherwise valid file of two frames.
    const auto without = [](std::uint8_t id) {
        std::vector<Child> c;
        for (auto& child : qmatest::minimalChildren(2))
            if (child.id != id) c.push_back(child);
        return c;
    };
    // Inserts the extra block right behind the meta block, so that it is read before bounds and
    // frames and its own error is the one seen.
    const auto with = [](Child extra) {
        auto c = qmatest::minimalChildren(2);
        c.insert(c.begin() + 1, std::move(extra));
        return c;
    };
    const auto group = [](std::uint8_t id, std::string child) {
        return Child{KRT::BLOCK_TYPE_GROUP, id, "", {std::move(child)}};
    };
    auto boundsFirst = qmatest::minimalChildren(2);
    std::swap(boundsFirst[0], boundsFirst[1]);
    // The meta block still announces 2 frames while the frames block now holds 1.
    auto shortFrames = qmatest::minimalChildren(2);
    shortFrames[2] = qmatest::framesBlock(1);
    auto zeroFrames = qmatest::minimalChildren(0);
    auto shortMeta = qmatest::minimalChildren(2);
    shortMeta[0].payload.resize(11);
    // One byte less is enough to cut the last bounding offset.
    auto shortBounds = qmatest::minimalChildren(2);
    shortBounds[1].payload.resize(shortBounds[1].payload.size() - 1);
    // The frames must come in a group; here the same id is given to a plain data block.
    auto dataFrames = qmatest::minimalChildren(2);
    dataFrames[2] = {KRT::BLOCK_TYPE_DATA, QMA::BLOCK_FRAMES, Bytes().u32(0).s, {}};

    struct Case {
        const char* name;
        std::vector<Child> children;
        int code;
    };
    // Several cases announce more than they hold: a bitmap of 65535 by 65535 with 4 bytes of
    // pixels, a name of 9 characters with 2 present, 500 ranges with one stored. The size has to
    // be checked against the block before it is used to reserve or read. The last case differs in
    // its code: the child's type is wrong, not the content.
    const Case cases[] = {
        {"no meta block", without(QMA::BLOCK_META), 0x4100},
        {"no frames block", without(QMA::BLOCK_FRAMES), 0x4100},
        {"no bounds block", without(QMA::BLOCK_BOUNDS), 0x4100},
        {"bounds before meta", boundsFirst, 0x4100},
        {"fewer frame offsets than frames", shortFrames, 0x4100},
        {"zero frames", zeroFrames, 0x4100},
        {"meta block too short", shortMeta, 0x4100},
        {"bounds cut", shortBounds, 0x4100},
        {"frames block is data", dataFrames, 0x4100},
        {"bitmap larger than its block", with(group(QMA::BLOCK_TEXTURES, Bytes().u16(0xFFFF).u16(0xFFFF).raw("abcd").s)), 0x4100},
        {"bitmap header cut", with(group(QMA::BLOCK_TEXTURES, "\x01")), 0x4100},
        {"polygon count past its block", with(group(QMA::BLOCK_POLYGONS, Bytes().u32(0x7FFFFFFF).u32(0).s)), 0x4100},
        {"palette name past its block", with(group(QMA::BLOCK_COLOR_PALETTES, Bytes().u16(9).raw("ab").s)), 0x4100},
        {"timeline ranges past its block", with(group(QMA::BLOCK_ANIM_SETS, Bytes().u16(1).raw("a").u16(500).u16(1).u16(2).s)), 0x4100},
        {"visibility entry cut", with(group(QMA::BLOCK_VISIBILITY_SETS, Bytes().u16(1).raw("v").u16(2).u16(1).raw("h").u8(1).s)), 0x4100},
        {"textures block is data", with({KRT::BLOCK_TYPE_DATA, QMA::BLOCK_TEXTURES, "abcd", {}}), 0x4100},
        {"palette child of the plain type",
         with({KRT::BLOCK_TYPE_GROUP, QMA::BLOCK_COLOR_PALETTES, "", {""}, KRT::BLOCK_TYPE_PLAIN}), 0x4000},
    };
    for (const auto& c : cases) {
        QMA::Dao dao(writeChildren(c.children));
        EXPECT_EQ(errorCode([&] { (void)dao.open(); }), c.code) << c.name;
    }
}

TEST_F(QmaDao, FrameOffsetOutsideTheFramesBlockIsRefused) {
    // A mapped frames block whose second offset points far past its end.
    Bytes frames;
    // Two frames are announced. The first offset, 0, is good and leads to the one empty group that
    // follows, so only the second can be the cause of the error.
    frames.u32(2).u32(0).u32(5000).block(KRT::BLOCK_TYPE_GROUP, 0, "");
    Bytes root;
    const auto children = qmatest::minimalChildren(2);
    // The root is built by hand: the number of children, then where each one starts. The meta
    // block takes 18 bytes and the bounds block 30, so the frames start at 48. These numbers must
    // be changed along with the size of either block.
    root.u32(3).u32(0).u32(18).u32(18 + 30);
    root.block(KRT::BLOCK_TYPE_DATA, QMA::BLOCK_META, children[0].payload);
    root.block(KRT::BLOCK_TYPE_DATA, QMA::BLOCK_BOUNDS, children[1].payload);
    root.block(KRT::BLOCK_TYPE_MAPPED_GROUP, QMA::BLOCK_FRAMES, frames.s);
    QMA::Dao dao(temp.write("off.qma", Bytes::file(KRT::BLOCK_TYPE_MAPPED_GROUP, root.s).s).string());
    EXPECT_EQ(errorCode([&] { (void)dao.open(); }), 0x4100);
}

TEST_F(QmaDao, EveryTruncationFailsWithAnError) {
    const std::string file = path("sample.qma");
    qmatest::writeSample(file);
    const std::string full = temp.read("sample.qma");
    // Tries every third length, from the empty file up to just below the full size. The complete
    // file is not among them, as it would open without an error.
    for (std::size_t cut = 0; cut < full.size(); cut += 3) {
        QMA::Dao dao(temp.write("cut.qma", full.substr(0, cut)).string());
        EXPECT_NE(errorCode([&] { (void)dao.open(); }), 0) << "cut at " << cut;
    }
}

TEST_F(QmaDao, MissingFileRaisesTheOpenError) {
    QMA::Dao dao(path("absent.qma"));
    // A path inside an existing folder and a relative one whose folders don't exist give the same
    // code.
    EXPECT_EQ(errorCode([&] { (void)dao.open(); }), 0x5002);
    QMA::Dao unnamed("no/such/animation.qma");
    EXPECT_EQ(errorCode([&] { (void)unnamed.open(); }), 0x5002);
}

TEST_F(QmaDao, PackagedPathLosesExactlyThePackagePrefix) {
    // A packaged hit resolves to "assets/<name>"; the reader is given <name>.
    // With the package as the working folder, the plain open finds it.
    const auto root = temp / "package";
    std::filesystem::create_directories(root / "animations");
    // The file lies directly under the root and there is no assets folder, so an open that kept
    // the prefix would fail.
    qmatest::writeContainer((root / "animations" / "bird.qma").string(), qmatest::minimalChildren(1));
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(root.string());
    ASSERT_EQ(files->fullPathForFilename("animations/bird.qma"), "assets/animations/bird.qma");

    const auto before = std::filesystem::current_path();
    // The working folder belongs to the whole process. The open error is turned into a code, so
    // the folder is put back before any check can fail.
    std::filesystem::current_path(root);
    QMA::Dao dao("animations/bird.qma");
    const int code = errorCode([&] { (void)dao.open(); });
    std::filesystem::current_path(before);
    EXPECT_EQ(code, 0);
    // Both getters give the name as it was passed in, without the prefix.
    EXPECT_EQ(dao.getFileName(), "animations/bird.qma");
    EXPECT_EQ(dao.getFilename(), "animations/bird.qma");
}

} // namespace
