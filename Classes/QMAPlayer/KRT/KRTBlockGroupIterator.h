#pragma once

#include <cstdint>

#include "QMAPlayer/KRT/KRTBlock.h"

namespace KRT {

// Walks the children of a group on the reader, building child objects on
// demand and attaching them to the group.  A child that reaches past its
// group or past the file raises the container's error.
class BlockGroupIterator {
public:
    // The reader stands right after the group's header.
    BlockGroupIterator(FileReader& in, BlockGroup* group);

    [[nodiscard]] bool eob() const { return end_; }
    Block* getBlock();
    Block& operator*() { return *getBlock(); }
    Block* operator->() { return getBlock(); }
    BlockGroupIterator& operator++();
    BlockGroupIterator operator++(int);

    // The current child's header and where its payload ends.
    [[nodiscard]] const Header& getHeader() const { return header_; }
    [[nodiscard]] std::uint64_t getNextPosition() const { return next_; }

private:
    void readHeader();

    Block* block_ = nullptr;
    Header header_;
    bool end_ = false;
    std::uint64_t groupEnd_ = 0;
    std::uint64_t next_ = 0;
    BlockGroup* group_;
    FileReader* in_;
};

} // namespace KRT
