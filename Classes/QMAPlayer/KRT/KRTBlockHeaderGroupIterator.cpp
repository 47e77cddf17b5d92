/*
 * Walks a group using only child headers and keeps the group's own prefix (digest, offset table or
 * name) in the iterator. The constructor must read that prefix first, since the first child header
 * follows it directly. Each length taken from the file is checked against the bytes left in the
 * group before memory is reserved for it.
 */
#include "QMAPlayer/KRT/KRTBlockHeaderGroupIterator.h"

namespace KRT {

namespace {
[[noreturn]] void fail() { throw Exception(Exception::CODE_FORMAT); }
} // namespace

BlockHeaderGroupIterator::BlockHeaderGroupIterator(FileReader& in, const Header& group) : in_(&in) {
    const std::uint64_t start = in.tellg();
    groupEnd_ = start + group.size;
    if (groupEnd_ > in.size()) fail();
    auto left = [&] { return groupEnd_ - in.tellg(); };
    if (group.type == BLOCK_TYPE_HASHED_MAPPED_GROUP) {
        if (left() < BlockMappedGroup::DIGEST_CHARS) fail();
        hash_.assign(BlockMappedGroup::DIGEST_CHARS, '\0');
        DataProvider::readBytes(in, hash_.data(), BlockMappedGroup::DIGEST_CHARS);
    }
    if (group.type == BLOCK_TYPE_MAPPED_GROUP || group.type == BLOCK_TYPE_HASHED_MAPPED_GROUP) {
        std::uint32_t count = 0;
        if (left() < sizeof count) fail();
        DataProvider::read(in, count);
        // The product needs 64 bits: a count of 0x40000001 would wrap to 4 in 32 bits and pass.
        // Once this holds, the 32-bit count * 4 below cannot overflow.
        if (std::uint64_t(count) * 4 > left()) fail();
        map_.assign(count, 0);
        if (count > 0) DataProvider::readBytes(in, map_.data(), count * 4);
    } else if (group.type == BLOCK_TYPE_NAMED_GROUP) {
        std::uint16_t length = 0;
        if (left() < sizeof length) fail();
        DataProvider::read(in, length);
        if (length > left()) fail();
        name_.assign(length, '\0');
        if (length > 0) DataProvider::readBytes(in, name_.data(), length);
    }
    readHeader();
}

void BlockHeaderGroupIterator::readHeader() {
    const std::uint64_t at = in_->tellg();
    if (at >= groupEnd_) {
        end_ = true;
        return;
    }
    if (at + Header::BYTES > groupEnd_) fail();
    DataProvider::readHeader(*in_, header_);
    next_ = at + Header::BYTES + header_.size;
    if (next_ > groupEnd_) fail();
}

BlockHeaderGroupIterator& BlockHeaderGroupIterator::operator++() {
    if (end_) return *this;
    if (in_->tellg() != next_) in_->seekg(next_);
    readHeader();
    return *this;
}

// Equals ++ only if the caller has read the payload exactly to its end; otherwise the bytes under
// the reader are taken as a header.
BlockHeaderGroupIterator& BlockHeaderGroupIterator::unsafeInc() {
    if (!end_) readHeader();
    return *this;
}

// Moves the reader only; end_ and next_ stay, so a later ++ seeks back to the next child.
void BlockHeaderGroupIterator::skip() { in_->seekg(groupEnd_); }

} // namespace KRT
