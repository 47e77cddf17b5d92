/*
 * Reads, copies and writes a tree of blocks, each a header followed by a payload whose size the
 * header gives without counting itself. On reading, a group walks its payload with a
 * BlockGroupIterator and lets each block read its own part. On writing, getSize recomputes sizes
 * from the leaves up and stores them in the headers, because a header goes out before its payload.
 * Mapped groups also put a table of child offsets in front of their children, so that seekTo can
 * jump to one. Malformed input ends in an Exception with CODE_FORMAT.
 */
#include "QMAPlayer/KRT/KRTBlock.h"

#include "QMAPlayer/KRT/KRTBlockGroupIterator.h"
#include "QMAPlayer/KRT/SHA256.h"

namespace KRT {

namespace {

[[noreturn]] void fail() { throw Exception(Exception::CODE_FORMAT); }

// Nesting bound for reading: a corrupt file of nested groups must not be able
// to exhaust the stack.
constexpr int MAX_DEPTH = 256;
// Counted per thread, since each thread has its own stack to protect.
thread_local int depth = 0;

struct DepthGuard {
    DepthGuard() {
        if (++depth > MAX_DEPTH) {
            // A constructor that throws gets no destructor call, so the count is undone by hand.
            // Depth 256 is accepted and 257 fails.
            --depth;
            fail();
        }
    }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// Bytes of the current block's payload still ahead of the reader.
std::uint64_t remaining(FileReader& in, std::uint64_t start, std::uint32_t size) {
    // With start 100 and size 20, position 115 leaves 5 bytes. A position at or past 120 gives 0
    // rather than a wrapped huge number.
    const std::uint64_t at = in.tellg();
    return at >= start + size ? 0 : start + size - at;
}

} // namespace

// ---------------------------------------------------------------- Block

std::unique_ptr<Block> Block::copy() const {
    auto block = std::make_unique<Block>();
    block->header_ = header_;
    return block;
}

void Block::serialize(std::ostream& out) { DataProvider::writeHeader(out, header_); }

// ---------------------------------------------------------------- BlockData

std::unique_ptr<Block> BlockData::copy() const {
    auto block = std::make_unique<BlockData>();
    block->header_ = header_;
    block->data_ = data_;
    return block;
}

// Resizes the buffer along with the header, because getSize later takes the buffer's length as the
// truth and overwrites header_.size with it.
void BlockData::setHeader(const Header& header) {
    header_ = header;
    data_.resize(header.size);
}

std::uint32_t BlockData::getSize() {
    header_.size = static_cast<std::uint32_t>(data_.size());
    return header_.size;
}

// Returns where the new bytes begin, for the caller to fill. The pointer holds only until the
// buffer is next resized.
unsigned char* BlockData::addData(std::uint32_t count) {
    const std::size_t at = data_.size();
    data_.resize(at + count);
    return data_.data() + at;
}

void BlockData::serialize(std::ostream& out) {
    getSize();
    DataProvider::writeHeader(out, header_);
    if (!data_.empty()) out.write(reinterpret_cast<const char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
}

void BlockData::deserialize(FileReader& in, bool readHeader) {
    if (readHeader) {
        DataProvider::readHeader(in, header_);
        // Checked before the resize below, so a corrupt size fails here instead of causing a large
        // allocation.
        if (in.tellg() + header_.size > in.size()) fail();
    }
    if (header_.size > 0) {
        data_.resize(header_.size);
        DataProvider::readBytes(in, data_.data(), header_.size);
    }
}

// ---------------------------------------------------------------- BlockGroup

Block* BlockGroup::addBlock(std::unique_ptr<Block> block) {
    // The group takes ownership and the returned pointer is only a view. It survives later
    // additions, since the list moves the owning pointers and not the blocks.
    if (!block) return nullptr;
    blocks_.push_back(std::move(block));
    return blocks_.back().get();
}

std::uint32_t BlockGroup::childrenSize() {
    std::uint32_t total = 0;
    // Asking a child for its size also refreshes that child's header. Payloads of 10 and 0 bytes
    // add up to 10 plus two headers.
    for (auto& child : blocks_) total += child->getSize() + Header::BYTES;
    return total;
}

void BlockGroup::copyChildrenInto(BlockGroup& target) const {
    target.header_ = header_;
    // The size is zeroed because getSize derives it again from the children, which are copied in
    // depth through their own copy methods.
    target.header_.size = 0;
    for (const auto& child : blocks_) target.blocks_.push_back(child->copy());
}

void BlockGroup::serializeChildren(std::ostream& out) {
    for (auto& child : blocks_) child->serialize(out);
}

std::unique_ptr<Block> BlockGroup::copy() const {
    auto group = std::make_unique<BlockGroup>();
    copyChildrenInto(*group);
    return group;
}

std::uint32_t BlockGroup::getSize() {
    header_.size = childrenSize();
    return header_.size;
}

void BlockGroup::serialize(std::ostream& out) {
    getSize();
    DataProvider::writeHeader(out, header_);
    serializeChildren(out);
}

void BlockGroup::deserialize(FileReader& in, bool readHeader) {
    DepthGuard guard;
    if (readHeader) DataProvider::readHeader(in, header_);
    // The iterator has already consumed each child's header, hence the false: reading it again
    // would take payload bytes for a header.
    for (BlockGroupIterator it(in, this); !it.eob(); ++it) it.getBlock()->deserialize(in, false);
}

// ---------------------------------------------------------------- BlockNamedGroup

std::unique_ptr<Block> BlockNamedGroup::copy() const {
    auto group = std::make_unique<BlockNamedGroup>();
    copyChildrenInto(*group);
    group->name_ = name_;
    return group;
}

std::uint32_t BlockNamedGroup::getSize() {
    // The 2 is the length field in front of the name, so the name "abc" adds 5 bytes to the
    // children's total.
    header_.size = childrenSize() + 2 + static_cast<std::uint32_t>(name_.size());
    return header_.size;
}

void BlockNamedGroup::serialize(std::ostream& out) {
    getSize();
    DataProvider::writeHeader(out, header_);
    writeName(out);
    serializeChildren(out);
}

void BlockNamedGroup::readName(FileReader& in) {
    const std::uint64_t start = in.tellg();
    std::uint16_t length = 0;
    if (header_.size < sizeof length) fail();
    DataProvider::read(in, length);
    // The start was taken before the length field, so those 2 bytes count as used: in a payload of
    // 10, a name of 8 fits and one of 9 fails.
    if (length > remaining(in, start, header_.size)) fail();
    name_.assign(length, '\0');
    if (length > 0) DataProvider::readBytes(in, name_.data(), length);
}

void BlockNamedGroup::writeName(std::ostream& out) {
    const auto length = static_cast<std::uint16_t>(name_.size());
    DataProvider::write(out, length);
    out.write(name_.data(), length);
}

// ---------------------------------------------------------------- BlockMappedGroup

std::string BlockMappedGroup::tableDigest(const std::vector<std::uint32_t>& table) {
    class SHA256 sha;
    // Hashes the offsets only; the contents of the children do not enter the digest.
    sha.add(table.data(), table.size() * sizeof(std::uint32_t));
    return sha.getHash();
}

std::unique_ptr<Block> BlockMappedGroup::copy() const {
    auto group = std::make_unique<BlockMappedGroup>();
    copyChildrenInto(*group);
    // Offsets are recomputed from the copied children. The positions that belong to reading a
    // file, base_ and end_, are not carried over.
    group->rebuildMap();
    return group;
}

void BlockMappedGroup::rebuildMap() {
    map_.clear();
    std::uint32_t offset = 0;
    for (auto& child : blocks_) {
        // Offsets count from the first child's header. Payloads of 10, 20 and 5 bytes give 0, 10
        // plus one header, and 30 plus two headers.
        map_.push_back(offset);
        offset += child->getSize() + Header::BYTES;
    }
}

std::uint32_t BlockMappedGroup::getSize() {
    std::uint32_t size = childrenSize();
    if (header_.type != BLOCK_TYPE_GROUP) {
        // The table costs a 4-byte count and 4 bytes per child, so three children add 16 bytes,
        // plus the digest for the hashed type.
        size += 4 + 4 * static_cast<std::uint32_t>(blocks_.size());
        if (header_.type == BLOCK_TYPE_HASHED_MAPPED_GROUP) size += DIGEST_CHARS;
    }
    header_.size = size;
    return size;
}

void BlockMappedGroup::serialize(std::ostream& out) {
    if (header_.type == BLOCK_TYPE_GROUP) {  // a root read from a plain-group file
        BlockGroup::serialize(out);
        return;
    }
    // Must precede writeMap, which writes map_ as it stands, while getSize counts blocks_. The two
    // lengths have to agree or the header's size would be wrong.
    rebuildMap();
    getSize();
    DataProvider::writeHeader(out, header_);
    writeMap(out);
    serializeChildren(out);
}

void BlockMappedGroup::clear() {
    BlockGroup::clear();
    map_.clear();
}

void BlockMappedGroup::readHash(FileReader& in) {
    if (header_.type != BLOCK_TYPE_HASHED_MAPPED_GROUP) return;
    if (header_.size < DIGEST_CHARS) fail();
    // Keeps the digest as stored in the file, apart from hash_, which readMap computes from the
    // table it has read.
    readedHash_.assign(DIGEST_CHARS, '\0');
    DataProvider::readBytes(in, readedHash_.data(), DIGEST_CHARS);
}

void BlockMappedGroup::writeHash(std::ostream& out) {
    if (header_.type != BLOCK_TYPE_HASHED_MAPPED_GROUP) return;
    hash_ = tableDigest(map_);
    out.write(hash_.data(), static_cast<std::streamsize>(hash_.size()));
}

void BlockMappedGroup::readMap(FileReader& in) {
    const std::uint64_t start = in.tellg();
    // end_ is an absolute file position, taken before anything is read; seekTo uses it as its
    // limit.
    end_ = start + header_.size;
    readHash(in);
    std::uint32_t count = 0;
    if (remaining(in, start, header_.size) < sizeof count) fail();
    DataProvider::read(in, count);
    // The table has to fit in the payload before anything is allocated for it.
    if (std::uint64_t(count) * 4 > remaining(in, start, header_.size)) fail();
    map_.assign(count, 0);
    // The check above, done in 64 bits, also guarantees that this 32-bit product cannot wrap.
    if (count > 0) DataProvider::readBytes(in, map_.data(), count * 4);
    // The first child starts right after the table, which is the zero point of the offsets.
    base_ = in.tellg();
    if (header_.type == BLOCK_TYPE_HASHED_MAPPED_GROUP) hash_ = tableDigest(map_);
}

void BlockMappedGroup::writeMap(std::ostream& out) {
    writeHash(out);
    DataProvider::write(out, static_cast<std::uint32_t>(map_.size()));
    if (!map_.empty())
        out.write(reinterpret_cast<const char*>(map_.data()), static_cast<std::streamsize>(map_.size() * 4));
}

bool BlockMappedGroup::seekTo(FileReader& in, std::uint32_t index) {
    if (index >= map_.size()) return false;
    const std::uint64_t target = base_ + map_[index];
    // Relies on base_ and end_ from readMap. An index past the table merely returns false, but an
    // offset that leaves no room for a whole header means a corrupt file and throws.
    if (target + Header::BYTES > end_) fail();
    in.seekg(target);
    // Counts the target block too: with 5 entries, index 2 leaves 3.
    blocksLeft_ = static_cast<std::uint32_t>(map_.size()) - index;
    return true;
}

// ---------------------------------------------------------------- BlockProvider

std::unique_ptr<Block> BlockProvider::getBlockByHeader(const Header& header) {
    std::unique_ptr<Block> block;
    switch (header.type) {
    case BLOCK_TYPE_GROUP: block = std::make_unique<BlockGroup>(); break;
    case BLOCK_TYPE_MAPPED_GROUP:
    case BLOCK_TYPE_HASHED_MAPPED_GROUP: block = std::make_unique<BlockMappedGroup>(); break;
    case BLOCK_TYPE_NAMED_GROUP: block = std::make_unique<BlockNamedGroup>(); break;
    case BLOCK_TYPE_DATA: block = std::make_unique<BlockData>(); break;
    // An unknown type gives null rather than an exception, so callers must test the result.
    default: return nullptr;
    }
    block->setHeader(header);
    return block;
}

} // namespace KRT
