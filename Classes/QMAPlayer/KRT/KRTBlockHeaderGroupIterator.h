#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QMAPlayer/KRT/KRTBlock.h"

namespace KRT {

// Walks the children of a group by their headers alone, no objects built;
// the caller reads each payload itself from the reader.
class BlockHeaderGroupIterator {
public:
    // The reader stands right after `group`, a header just read.
    BlockHeaderGroupIterator(FileReader& in, const Header& group);

    [[nodiscard]] bool eob() const { return end_; }
    const Header& operator*() const { return header_; }
    const Header* operator->() const { return &header_; }
    BlockHeaderGroupIterator& operator++();
    // Reads the next header where the reader stands, without seeking first.
    BlockHeaderGroupIterator& unsafeInc();
    // Moves the reader to the end of the group.
    void skip();

    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] const std::vector<std::uint32_t>& getMap() const { return map_; }
    [[nodiscard]] const std::string& getHash() const { return hash_; }
    // Where the current child's payload ends, and the group's end.
    [[nodiscard]] std::uint64_t getNextPosition() const { return next_; }
    [[nodiscard]] std::uint64_t getGroupEnd() const { return groupEnd_; }

private:
    void readHeader();

    Header header_;
    bool end_ = false;
    std::uint64_t groupEnd_ = 0;
    std::uint64_t next_ = 0;
    FileReader* in_;
    std::string name_;
    std::vector<std::uint32_t> map_;
    std::string hash_;
};

} // namespace KRT
