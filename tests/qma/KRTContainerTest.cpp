/*
 * Writes, reads, copies and walks KRT container files, and feeds the reader damaged ones. A file
 * is two 32-bit leading words and one root block; a block is a six-byte header (size, type, id)
 * and its payload, and groups hold further blocks. Trees built from block objects are saved and
 * loaded again through Dao, while damaged files are shaped byte by byte with Bytes. Dao::load
 * builds the whole tree, whereas loadHeader leaves the children to iterators on the same stream.
 * Malformed content raises KRT::Exception, but a missing file only makes the call return false.
 */
#include "QMAPlayer/KRT/KRTBlockGroupIterator.h"
#include "QMAPlayer/KRT/KRTBlockHeaderGroupIterator.h"
#include "QMAPlayer/KRT/KRTDao.h"
#include "QMAPlayer/KRT/SHA256.h"

#include "Bytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using qmatest::Bytes;

// Appends a data block to the parent, which takes ownership; the returned pointer is only
// borrowed. With empty bytes addData is never called, so the block keeps size 0.
KRT::BlockData* dataBlock(KRT::BlockGroup& parent, std::uint8_t id, std::string_view bytes) {
    auto block = std::make_unique<KRT::BlockData>();
    block->getHead().id = id;
    if (!bytes.empty()) std::memcpy(block->addData(static_cast<std::uint32_t>(bytes.size())), bytes.data(), bytes.size());
    return static_cast<KRT::BlockData*>(parent.addBlock(std::move(block)));
}

// A null pointer or a block of another type gives a marker text, so a wrong tree shows up as a
// failed comparison instead of a crash. Size 0 is answered without touching getData.
std::string dataOf(KRT::Block* block) {
    auto* data = dynamic_cast<KRT::BlockData*>(block);
    if (data == nullptr) return "<not data>";
    const auto size = data->getSize();
    return size == 0 ? std::string() : std::string(reinterpret_cast<char*>(data->getData()), size);
}

// Passes only if the action throws KRT::Exception with code 0x4000. A missing error is a non-fatal
// failure, so loops over many cases go on, and the text tells which case it was. Exceptions of
// other types are not caught here.
void expectFormatError(const std::function<void()>& action, const std::string& what) {
    try {
        action();
        ADD_FAILURE() << what << ": no error";
    } catch (const KRT::Exception& e) {
        EXPECT_EQ(e.getCode(), 0x4000) << what;
    }
}

class KrtContainer : public support::TempDirTest {
protected:
    std::string path(const char* name) const { return (temp / name).string(); }
    std::string writeBytes(const char* name, const std::string& bytes) const {
        return temp.write(name, bytes).string();
    }
};

TEST_F(KrtContainer, WrittenTreeReadsBackWithTheSameShape) {
    const std::string file = path("tree.krt");
    {
        KRT::Dao dao(file);
        dataBlock(dao, 7, "hello");
        auto* group = static_cast<KRT::BlockGroup*>(dao.addChunk(std::make_unique<KRT::BlockGroup>()));
        group->getHead().id = 1;
        dataBlock(*group, 2, "ab");
        auto named = std::make_unique<KRT::BlockNamedGroup>();
        named->setName("layer");
        named->getHead().id = 3;
        dataBlock(*named, 4, "xyz");
        group->addBlock(std::move(named));
        // The Dao holds no such block yet, so getBlockById creates it, adds it to the root and
        // returns it.
        auto* mapped = static_cast<KRT::BlockMappedGroup*>(dao.getBlockById(KRT::BLOCK_TYPE_MAPPED_GROUP, 5));
        dataBlock(*mapped, 0, "first");
        dataBlock(*mapped, 1, "");
        dataBlock(*mapped, 2, "third!");
        auto* hashed = static_cast<KRT::BlockMappedGroup*>(dao.getBlockById(KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP, 6));
        dataBlock(*hashed, 9, "h");
        ASSERT_TRUE(dao.save());
        dao.close();
    }

    // A fresh Dao on the same path, so everything checked below comes from the file and not from
    // the objects that wrote it.
    KRT::Dao dao(file);
    ASSERT_TRUE(dao.load());
    EXPECT_EQ(dao.getLeadingWord(0), 10u);
    EXPECT_EQ(dao.getHead().type, KRT::BLOCK_TYPE_MAPPED_GROUP);
    auto& root = dao.getBlocks();
    ASSERT_EQ(root.size(), 4u);
    // Offsets count from the first child's header. The data block takes 6 + 5 = 11 bytes. The
    // group takes 6 + 8 + 22 = 36, which gives 47. The mapped group takes 6 + 4 for its count + 12
    // for three offsets + 29 for its children = 51, which gives 98.
    EXPECT_EQ(dao.getMap(), (std::vector<std::uint32_t>{0, 11, 47, 98}));
    EXPECT_EQ(dataOf(root[0].get()), "hello");
    EXPECT_EQ(root[0]->getHead().id, 7);

    auto* group = dynamic_cast<KRT::BlockGroup*>(root[1].get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->getBlocks().size(), 2u);
    EXPECT_EQ(dataOf(group->getBlocks()[0].get()), "ab");
    auto* named = dynamic_cast<KRT::BlockNamedGroup*>(group->getBlocks()[1].get());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getName(), "layer");
    EXPECT_EQ(dataOf(named->getBlocks().at(0).get()), "xyz");

    auto* mapped = dynamic_cast<KRT::BlockMappedGroup*>(root[2].get());
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->getHead().id, 5);
    // The empty second child still takes its six header bytes, so the third one starts at 11 + 6 =
    // 17.
    EXPECT_EQ(mapped->getMap(), (std::vector<std::uint32_t>{0, 11, 17}));
    EXPECT_EQ(dataOf(mapped->getBlocks().at(2).get()), "third!");

    auto* hashed = dynamic_cast<KRT::BlockMappedGroup*>(root[3].get());
    ASSERT_NE(hashed, nullptr);
    EXPECT_EQ(hashed->getHead().type, KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP);
    // The digest covers the offset table alone, here one offset of 0 in four bytes, and not the
    // contents of the child.
    const std::uint32_t table[] = {0};
    EXPECT_EQ(hashed->getReadedHash(), (class SHA256){}(table, sizeof table));
    EXPECT_EQ(hashed->getHash(), hashed->getReadedHash());

    // Offsets lead to the children: seekTo lands on child 2's header.
    auto& in = dao.getIStream();
    ASSERT_TRUE(mapped->seekTo(in, 2));
    // Index 2 of three children leaves one, counting the child about to be read.
    EXPECT_EQ(mapped->getBlocksLeft(), 1u);
    KRT::Header h;
    KRT::DataProvider::readHeader(in, h);
    EXPECT_EQ(h.size, 6u);
    EXPECT_EQ(h.id, 2);
}

TEST_F(KrtContainer, WriterSizesFollowTheFormat) {
    KRT::BlockMappedGroup mapped;
    EXPECT_EQ(mapped.getSize(), 4u);
    KRT::BlockMappedGroup hashed;
    hashed.getHead().type = KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP;
    // 64 digest characters and the four-byte count; the block's own header is not part of getSize.
    EXPECT_EQ(hashed.getSize(), 68u);
    KRT::BlockGroup group;
    EXPECT_EQ(group.getSize(), 0u);
    KRT::BlockNamedGroup named;
    named.setName("abc");
    dataBlock(named, 0, "12");
    // A two-byte name length, three letters, then the child's header and its two data bytes.
    EXPECT_EQ(named.getSize(), 2u + 3 + 6 + 2);
    dataBlock(mapped, 0, "1234");
    // The first child adds a four-byte offset as well as its own 6 + 4 bytes.
    EXPECT_EQ(mapped.getSize(), 4u + 4 + 6 + 4);

    // The empty hashed group on disk: 64 digest characters and a zero count.
    std::ostringstream out;
    hashed.serialize(out);
    EXPECT_EQ(out.str().size(), 6u + 68);
    EXPECT_EQ(out.str().substr(6, 64), (class SHA256){}("", 0));
}

// The copy must own new children and also have its own offset table: the first child takes 6 + 3 =
// 9 bytes, so the second starts at 9. The nested group shows that a child keeps its real type and
// its name.
TEST_F(KrtContainer, CopyIsDeepAndRebuildsOffsets) {
    KRT::BlockMappedGroup mapped;
    dataBlock(mapped, 1, "abc");
    auto named = std::make_unique<KRT::BlockNamedGroup>();
    named->setName("n");
    dataBlock(*named, 2, "z");
    mapped.addBlock(std::move(named));
    auto copy = mapped.copy();
    auto& copied = dynamic_cast<KRT::BlockMappedGroup&>(*copy);
    EXPECT_EQ(copied.getMap(), (std::vector<std::uint32_t>{0, 9}));
    ASSERT_EQ(copied.getBlocks().size(), 2u);
    EXPECT_NE(copied.getBlocks()[0].get(), mapped.getBlocks()[0].get());
    EXPECT_EQ(dataOf(copied.getBlocks()[0].get()), "abc");
    EXPECT_EQ(dynamic_cast<KRT::BlockNamedGroup&>(*copied.getBlocks()[1]).getName(), "n");
}

// The first request for a type and id creates the block and a repeated one returns the same
// pointer. Equal ids with different types stay separate blocks, and type 6 gives null without
// adding anything.
TEST_F(KrtContainer, GetBlockByIdMatchesTypeAndId) {
    KRT::Dao dao(path("x.krt"));
    auto* data = dao.getBlockById(KRT::BLOCK_TYPE_DATA, 3);
    EXPECT_EQ(dao.getBlockById(KRT::BLOCK_TYPE_DATA, 3), data);
    auto* group = dao.getBlockById(KRT::BLOCK_TYPE_GROUP, 3);
    EXPECT_NE(group, data);
    EXPECT_EQ(dao.getBlocks().size(), 2u);
    EXPECT_EQ(dao.getBlockById(6, 3), nullptr);
    EXPECT_EQ(dao.getBlocks().size(), 2u);
}

TEST_F(KrtContainer, RootTypesAndLeadingWords) {
    const std::string children = Bytes().block(KRT::BLOCK_TYPE_DATA, 1, "ab").s;
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    Bytes oddWords;
    // The leading words are not compared with fixed values on load, so these two must do as well
    // as 10 and 0.
    oddWords.u32(0xdeadbeef).u32(77).block(KRT::BLOCK_TYPE_GROUP, 0, children);
    // The mapped and hashed payloads put a count of 1 and an offset of 0 before the child. The
    // hashed case carries 64 letters f in place of a real digest and must still load, so load does
    // not reject a digest that doesn't match. The last three types are refused as a root, even
    // though a named group is allowed further down the tree.
    const Case cases[] = {
        {"group root", Bytes::file(KRT::BLOCK_TYPE_GROUP, children).s, true},
        {"mapped root", Bytes::file(KRT::BLOCK_TYPE_MAPPED_GROUP, Bytes().u32(1).u32(0).raw(children).s).s, true},
        {"hashed root",
         Bytes::file(KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP, Bytes().raw(std::string(64, 'f')).u32(1).u32(0).raw(children).s).s,
         true},
        {"other leading words", oddWords.s, true},
        {"named root", Bytes::file(KRT::BLOCK_TYPE_NAMED_GROUP, Bytes().u16(0).raw(children).s).s, false},
        {"data root", Bytes::file(KRT::BLOCK_TYPE_DATA, children).s, false},
        {"plain root", Bytes::file(KRT::BLOCK_TYPE_PLAIN, "").s, false},
    };
    for (const auto& c : cases) {
        KRT::Dao dao(writeBytes("root.krt", c.bytes));
        if (c.readable) {
            ASSERT_TRUE(dao.load()) << c.name;
            ASSERT_EQ(dao.getBlocks().size(), 1u) << c.name;
            EXPECT_EQ(dataOf(dao.getBlocks()[0].get()), "ab") << c.name;
        } else {
            expectFormatError([&] { (void)dao.load(); }, c.name);
        }
    }
}

TEST_F(KrtContainer, MalformedFilesRaiseTheFormatError) {
    const std::string ok = Bytes().block(KRT::BLOCK_TYPE_DATA, 1, "abc").s;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case breaks one length or type. In the first, the child claims 4 bytes where its parent
    // has 3 left. The huge table claims 0x40000000 offsets of four bytes, a product of 2^32 that
    // wraps to 0 in 32-bit arithmetic, so the count has to be checked without that multiplication
    // overflowing. The long name claims 500 bytes where 2 follow.
    const Case cases[] = {
        {"child one byte past its parent",
         Bytes::file(KRT::BLOCK_TYPE_GROUP, Bytes().header(4, KRT::BLOCK_TYPE_DATA, 1).raw("abc").s).s},
        {"root past the end of the file", Bytes().u32(10).u32(0).header(100, KRT::BLOCK_TYPE_GROUP, 0).raw(ok).s},
        {"header cut by its group's end", Bytes::file(KRT::BLOCK_TYPE_GROUP, ok + "\x01\x00").s},
        {"huge offset table", Bytes::file(KRT::BLOCK_TYPE_MAPPED_GROUP, Bytes().u32(0x40000000).raw(ok).s).s},
        {"count cut", Bytes::file(KRT::BLOCK_TYPE_MAPPED_GROUP, "\x01\x00").s},
        {"digest cut", Bytes::file(KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP, std::string(10, 'a')).s},
        {"name longer than its group",
         Bytes::file(KRT::BLOCK_TYPE_GROUP, Bytes().block(KRT::BLOCK_TYPE_NAMED_GROUP, 1, Bytes().u16(500).raw("ab").s).s).s},
        {"plain block inside a group", Bytes::file(KRT::BLOCK_TYPE_GROUP, Bytes().header(0, KRT::BLOCK_TYPE_PLAIN, 1).s).s},
        {"unknown block type", Bytes::file(KRT::BLOCK_TYPE_GROUP, Bytes().block(9, 1, "zz").s).s},
        {"leading words cut", "\x0a\x00\x00"},
    };
    for (const auto& c : cases) {
        KRT::Dao dao(writeBytes("bad.krt", c.bytes));
        expectFormatError([&] { (void)dao.load(); }, c.name);
    }
}

// Every size in this file is consistent; only the depth is wrong. Each of the 5000 levels costs
// just six bytes, so a small file could otherwise drive a recursive reader through the stack. The
// reader has to stop at a limit and raise the format error.
TEST_F(KrtContainer, DeeplyNestedGroupsAreRefused) {
    std::string inner;
    for (int i = 0; i < 5000; ++i) inner = Bytes().block(KRT::BLOCK_TYPE_GROUP, 1, inner).s;
    KRT::Dao dao(writeBytes("deep.krt", Bytes::file(KRT::BLOCK_TYPE_GROUP, inner).s));
    expectFormatError([&] { (void)dao.load(); }, "deep nesting");
}

TEST_F(KrtContainer, EveryTruncationOfAValidFileFailsCleanly) {
    const std::string file = path("full.krt");
    {
        KRT::Dao dao(file);
        // The tree mixes a data block, a hashed group and a named group, so the cuts fall into
        // headers, offset tables, the digest, the name and plain data.
        dataBlock(dao, 1, "payload");
        auto* hashed = static_cast<KRT::BlockMappedGroup*>(dao.getBlockById(KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP, 2));
        auto named = std::make_unique<KRT::BlockNamedGroup>();
        named->setName("nm");
        dataBlock(*named, 3, "q");
        hashed->addBlock(std::move(named));
        ASSERT_TRUE(dao.save());
    }
    const std::string full = temp.read("full.krt");
    ASSERT_GT(full.size(), 100u);
    // Runs through each shorter length, including 0: an empty file that exists is a format error,
    // unlike a missing one. The complete file is loaded at the end to show that the failures come
    // from the cuts alone.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        KRT::Dao dao(writeBytes("cut.krt", full.substr(0, cut)));
        expectFormatError([&] { (void)dao.load(); }, "cut at " + std::to_string(cut));
    }
    KRT::Dao dao(file);
    EXPECT_TRUE(dao.load());
}

TEST_F(KrtContainer, MissingFileIsNotLoaded) {
    KRT::Dao dao(path("absent.krt"));
    EXPECT_FALSE(dao.load());
    EXPECT_FALSE(dao.loadHeader());
}

TEST_F(KrtContainer, IteratorsWalkChildrenWithoutBuildingThem) {
    const std::string named = Bytes().u16(2).raw("nm").block(KRT::BLOCK_TYPE_DATA, 4, "1234").block(KRT::BLOCK_TYPE_DATA, 5, "").s;
    // A count of 2 and two offsets precede the children. The second offset is 10 because the first
    // child takes 6 + 4 bytes.
    const std::string root = Bytes()
                                 .u32(2)
                                 .u32(0)
                                 .u32(10)
                                 .block(KRT::BLOCK_TYPE_DATA, 1, "four")
                                 .block(KRT::BLOCK_TYPE_NAMED_GROUP, 2, named)
                                 .s;
    KRT::Dao dao(writeBytes("walk.krt", Bytes::file(KRT::BLOCK_TYPE_MAPPED_GROUP, root).s));
    // Reads no further than the root's header, which leaves the stream at the payload where the
    // iterator starts.
    ASSERT_TRUE(dao.loadHeader());
    auto& in = dao.getIStream();

    KRT::BlockHeaderGroupIterator top(in, dao.getHead());
    EXPECT_EQ(top.getMap(), (std::vector<std::uint32_t>{0, 10}));
    ASSERT_FALSE(top.eob());
    EXPECT_EQ(top->id, 1);
    ++top;  // the payload was not read: the iterator seeks past it
    ASSERT_FALSE(top.eob());
    EXPECT_EQ(top->type, KRT::BLOCK_TYPE_NAMED_GROUP);
    {
        // Shares the stream with the outer iterator and moves it. The outer one must still find
        // its own place afterwards, which the next ++top checks.
        KRT::BlockHeaderGroupIterator inner(in, *top);
        EXPECT_EQ(inner.getName(), "nm");
        std::vector<int> ids;
        for (; !inner.eob(); ++inner) ids.push_back(inner->id);
        EXPECT_EQ(ids, (std::vector<int>{4, 5}));
    }
    ++top;
    EXPECT_TRUE(top.eob());
    // Advancing at the end is allowed and changes nothing.
    ++top;
    EXPECT_TRUE(top.eob());

    // seekTo past the table leaves the reader where it stands.
    KRT::Dao again(dao.getFileName());
    ASSERT_TRUE(again.loadHeader());
    // Constructing the iterator also gives the Dao its offset table, which the seekTo below relies
    // on. The table has two entries, so index 2 is the first one out of range.
    KRT::BlockGroupIterator it(again.getIStream(), &again);
    const auto before = again.getIStream().tellg();
    EXPECT_FALSE(again.seekTo(again.getIStream(), 2));
    EXPECT_EQ(again.getIStream().tellg(), before);
    EXPECT_EQ(it.getHeader().id, 1);
    // The block is built on request and kept by the Dao: two calls give the same object, and the
    // Dao then holds one child.
    EXPECT_TRUE(it.getBlock() == it.getBlock());
    EXPECT_EQ(again.getBlocks().size(), 1u);
}

TEST_F(KrtContainer, OffsetPastItsGroupIsRefusedBySeek) {
    const std::string root = Bytes().u32(1).u32(1000).block(KRT::BLOCK_TYPE_DATA, 1, "ab").s;
    KRT::Dao dao(writeBytes("off.krt", Bytes::file(KRT::BLOCK_TYPE_MAPPED_GROUP, root).s));
    ASSERT_TRUE(dao.loadHeader());
    // Reading the table doesn't raise an error even though its offset of 1000 points far beyond
    // the eight bytes of the only child. The range is checked when seekTo uses the offset.
    KRT::BlockGroupIterator it(dao.getIStream(), &dao);
    expectFormatError([&] { (void)dao.seekTo(dao.getIStream(), 0); }, "offset 1000");
}

} // namespace
