/*
 * Opens, loads and saves a container file whose root block is the Dao itself. Reading fills the
 * tree through reader_; writing sends it to a ".part" file through output_, and close() then moves
 * that file over the target. load(), loadHeader() and save() open the file on demand, but leave
 * closing to the caller or the destructor.
 */
#include "QMAPlayer/KRT/KRTDao.h"

#include <cstdio>

namespace KRT {

Dao::Dao(std::string fileName) : fileName_(std::move(fileName)) {
    header_.type = BLOCK_TYPE_MAPPED_GROUP;
    header_.id = 0;
}

Dao::~Dao() {
    // open_ alone is not enough: if reading the leading words throws, reader_ is open while open_
    // is still false.
    if (open_ || output_.is_open() || reader_) close();
}

bool Dao::open(std::uint8_t mode) {
    if (open_) close();
    mode_ = mode;
    if (mode == MODE_WRITE) {
        partName_ = fileName_ + ".part";
        output_.open(partName_, std::ios::out | std::ios::binary | std::ios::trunc);
        if (!output_.is_open()) return false;
        DataProvider::write(output_, word0_);
        DataProvider::write(output_, word1_);
    } else {
        if (!reader_.open(fileName_)) return false;
        // The words read replace the members' defaults, so a later open for writing puts out the
        // same two values.
        DataProvider::read(reader_, word0_);
        DataProvider::read(reader_, word1_);
    }
    open_ = true;
    return true;
}

void Dao::close() {
    if (mode_ == MODE_WRITE && output_.is_open()) {
        output_.flush();
        // Taken before close(), so that a failed write or flush discards the part file and leaves
        // the target as it was.
        const bool written = output_.good();
        output_.close();
        if (written && !output_.fail())
            std::rename(partName_.c_str(), fileName_.c_str());
        else
            std::remove(partName_.c_str());
    }
    open_ = false;
    if (reader_) reader_.close();
}

bool Dao::loadHeader() {
    if (!open_ && !open(MODE_READ)) return false;
    DataProvider::readHeader(reader_, header_);
    return true;
}

bool Dao::load() {
    if (!open_ && !open(MODE_READ)) return false;
    deserialize(reader_, true);
    return true;
}

bool Dao::save() {
    if (!open_ && !open(MODE_WRITE)) return false;
    serialize(output_);
    return true;
}

Block* Dao::getBlockById(std::uint8_t type, std::uint8_t id) {
    for (auto& child : blocks_)
        if (child->getHead().id == id && child->getHead().type == type) return child.get();
    // A type without a block class, such as 6, gives null and appends nothing.
    auto block = createBlockByType(type);
    if (!block) return nullptr;
    block->getHead().id = id;
    return addBlock(std::move(block));
}

std::unique_ptr<Block> Dao::createBlockByType(std::uint8_t type) {
    switch (type) {
    case BLOCK_TYPE_PLAIN: return std::make_unique<Block>();
    case BLOCK_TYPE_GROUP: return std::make_unique<BlockGroup>();
    case BLOCK_TYPE_MAPPED_GROUP: return std::make_unique<BlockMappedGroup>();
    case BLOCK_TYPE_NAMED_GROUP: return std::make_unique<BlockNamedGroup>();
    case BLOCK_TYPE_DATA: return std::make_unique<BlockData>();
    case BLOCK_TYPE_HASHED_MAPPED_GROUP: {
        auto block = std::make_unique<BlockMappedGroup>();
        // The constructor sets type 2; both mapped types share one class and differ by this header
        // value.
        block->getHead().type = BLOCK_TYPE_HASHED_MAPPED_GROUP;
        return block;
    }
    default: return nullptr;
    }
}

// An empty read digest counts as unverified, even if hash_ is empty too.
bool Dao::verifyHash() const { return !readedHash_.empty() && readedHash_ == hash_; }

} // namespace KRT
