/*
 * Steps through a group's children, checking each header against the group's end before a child
 * object is built. The constructor consumes the group's prefix (table or name), which leaves the
 * reader on the first child header. The reader is shared with the caller, who may read all, part
 * or none of a payload between steps.
 */
#include "QMAPlayer/KRT/KRTBlockGroupIterator.h"

namespace KRT {

BlockGroupIterator::BlockGroupIterator(FileReader& in, BlockGroup* group) : group_(group), in_(&in) {
    const Header& head = group->getHead();
    groupEnd_ = in.tellg() + head.size;
    if (groupEnd_ > in.size()) throw Exception(Exception::CODE_FORMAT);
    switch (head.type) {
    case BLOCK_TYPE_GROUP: break;
    case BLOCK_TYPE_MAPPED_GROUP:
    case BLOCK_TYPE_HASHED_MAPPED_GROUP:
        if (auto* mapped = dynamic_cast<BlockMappedGroup*>(group)) {
            mapped->readMap(in);
            break;
        }
        throw Exception(Exception::CODE_FORMAT);
    case BLOCK_TYPE_NAMED_GROUP:
        if (auto* named = dynamic_cast<BlockNamedGroup*>(group)) {
            named->readName(in);
            break;
        }
        throw Exception(Exception::CODE_FORMAT);
    default:  // a group whose header says it is none (a root of type 0, 3 or 4)
        throw Exception(Exception::CODE_FORMAT);
    }
    readHeader();
}

void BlockGroupIterator::readHeader() {
    const std::uint64_t at = in_->tellg();
    if (at >= groupEnd_) {
        end_ = true;
        return;
    }
    if (at + Header::BYTES > groupEnd_) throw Exception(Exception::CODE_FORMAT);
    DataProvider::readHeader(*in_, header_);
    // With a group ending at 120, a child at 100 of size 8 gives 100 + 6 + 8 = 114; the 6 bytes
    // left hold one more header, whose size must then be 0.
    next_ = at + Header::BYTES + header_.size;
    if (next_ > groupEnd_) throw Exception(Exception::CODE_FORMAT);
}

Block* BlockGroupIterator::getBlock() {
    // Repeated calls return the same child; without this check each call would attach another one
    // to the group.
    if (block_ != nullptr) return block_;
    if (end_) throw Exception(Exception::CODE_FORMAT);
    auto block = BlockProvider::getBlockByHeader(header_);
    if (!block) throw Exception(Exception::CODE_FORMAT);
    block_ = group_->addBlock(std::move(block));
    return block_;
}

BlockGroupIterator& BlockGroupIterator::operator++() {
    if (end_) return *this;
    // Skips whatever the caller left unread of the payload.
    if (in_->tellg() != next_) in_->seekg(next_);
    block_ = nullptr;
    readHeader();
    return *this;
}

BlockGroupIterator BlockGroupIterator::operator++(int) {
    BlockGroupIterator before = *this;
    ++*this;
    return before;
}

} // namespace KRT
