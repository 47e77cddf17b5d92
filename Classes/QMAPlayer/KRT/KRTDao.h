#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "QMAPlayer/KRT/KRTBlock.h"
#include "QMAPlayer/KRT/KRTFileReader.h"

namespace KRT {

// A container file: two leading words, then the root block, which is this
// object.  Reading goes through the file reader (plain file, then package);
// writing goes to a temporary file that replaces the target on close.
class Dao : public BlockMappedGroup {
public:
    static constexpr std::uint8_t MODE_READ = 0;
    static constexpr std::uint8_t MODE_WRITE = 1;

    explicit Dao(std::string fileName);
    ~Dao() override;

    virtual bool open(std::uint8_t mode);
    virtual void close();
    // Opens when needed and reads the leading words and the root header only.
    virtual bool loadHeader();
    // Opens when needed and reads the whole tree.
    virtual bool load();
    // Opens for writing when needed and writes the whole tree; complete after close().
    virtual bool save();
    virtual FileReader& getIStream() { return reader_; }
    virtual std::ostream& getOStream() { return output_; }
    virtual void setName(const std::string& name) { fileName_ = name; }
    // The first root child of this type and id, else a new empty one appended.
    virtual Block* getBlockById(std::uint8_t type, std::uint8_t id);
    [[nodiscard]] virtual std::unique_ptr<Block> createBlockByType(std::uint8_t type);

    Block* addChunk(std::unique_ptr<Block> block) { return addBlock(std::move(block)); }
    Block* addChunk(Block* block) { return addBlock(block); }
    [[nodiscard]] bool verifyHash() const;

    [[nodiscard]] const std::string& getFileName() const { return fileName_; }
    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] std::uint32_t getLeadingWord(int index) const { return index == 0 ? word0_ : word1_; }

protected:
    std::string fileName_;
    bool open_ = false;
    std::uint8_t mode_ = MODE_READ;
    FileReader reader_;
    std::ofstream output_;
    std::string partName_;
    std::uint32_t word0_ = 10;
    std::uint32_t word1_ = 0;
};

} // namespace KRT
