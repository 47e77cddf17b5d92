#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QMAPlayer/KRT/KRTException.h"
#include "QMAPlayer/KRT/KRTFileReader.h"

namespace KRT {

enum BlockType : std::uint8_t {
    BLOCK_TYPE_PLAIN = 0,
    BLOCK_TYPE_GROUP = 1,
    BLOCK_TYPE_MAPPED_GROUP = 2,
    BLOCK_TYPE_NAMED_GROUP = 3,
    BLOCK_TYPE_DATA = 4,
    BLOCK_TYPE_HASHED_MAPPED_GROUP = 5,
};

// The 6-byte block header: payload size (header not counted), type, id.
struct Header {
    static constexpr std::uint32_t BYTES = 6;
    std::uint32_t size = 0;
    std::uint8_t type = 0;
    std::uint8_t id = 0;
};

// Little-endian plain values from the reader and to a stream.  A short read is
// a truncated file and raises the container's error rather than leaving stale
// bytes behind.
struct DataProvider {
    static void readBytes(FileReader& in, void* buffer, std::uint32_t length) {
        if (in.read(buffer, length) != length) throw Exception(Exception::CODE_FORMAT);
    }
    template <typename T>
    static void read(FileReader& in, T& value) {
        readBytes(in, &value, sizeof(T));
    }
    static void readHeader(FileReader& in, Header& header) {
        unsigned char raw[Header::BYTES];
        readBytes(in, raw, sizeof raw);
        std::memcpy(&header.size, raw, 4);
        header.type = raw[4];
        header.id = raw[5];
    }
    static void skipg(FileReader& in, std::uint64_t count) { in.seekg(in.tellg() + count); }

    template <typename T>
    static void write(std::ostream& out, const T& value) {
        out.write(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    static void writeHeader(std::ostream& out, const Header& header) {
        write(out, header.size);
        write(out, header.type);
        write(out, header.id);
    }
    static void skipp(std::ostream& out, std::uint64_t count) {
        out.seekp(static_cast<std::streamoff>(count), std::ios::cur);
    }
};

class Serializable {
public:
    virtual ~Serializable() = default;
    virtual void serialize(std::ostream&) {}
    virtual void deserialize(FileReader&, bool /*readHeader*/) {}
};

class Block : public Serializable {
public:
    Block() = default;
    ~Block() override = default;
    [[nodiscard]] virtual std::unique_ptr<Block> copy() const;
    virtual void setHeader(const Header& header) { header_ = header; }
    virtual Header& getHead() { return header_; }
    virtual std::uint32_t getSize() { return header_.size; }

    void serialize(std::ostream& out) override;

protected:
    Header header_;
};

class BlockData : public Block {
public:
    BlockData() { header_.type = BLOCK_TYPE_DATA; }
    [[nodiscard]] std::unique_ptr<Block> copy() const override;
    void setHeader(const Header& header) override;
    std::uint32_t getSize() override;
    void serialize(std::ostream& out) override;
    void deserialize(FileReader& in, bool readHeader) override;

    void resize(std::uint32_t count) { data_.resize(count); }
    [[nodiscard]] unsigned char* getData() { return data_.empty() ? nullptr : data_.data(); }
    unsigned char* addData(std::uint32_t count);

private:
    std::vector<unsigned char> data_;
};

class BlockGroup : public Block {
public:
    using Blocks = std::vector<std::unique_ptr<Block>>;

    BlockGroup() { header_.type = BLOCK_TYPE_GROUP; }
    [[nodiscard]] std::unique_ptr<Block> copy() const override;
    std::uint32_t getSize() override;
    void serialize(std::ostream& out) override;
    void deserialize(FileReader& in, bool readHeader) override;

    virtual Blocks& getBlocks() { return blocks_; }
    virtual void clear() { blocks_.clear(); }
    // Takes ownership.
    Block* addBlock(std::unique_ptr<Block> block);
    Block* addBlock(Block* block) { return addBlock(std::unique_ptr<Block>(block)); }

protected:
    std::uint32_t childrenSize();
    void copyChildrenInto(BlockGroup& target) const;
    void serializeChildren(std::ostream& out);

    Blocks blocks_;
};

class BlockNamedGroup : public BlockGroup {
public:
    BlockNamedGroup() { header_.type = BLOCK_TYPE_NAMED_GROUP; }
    [[nodiscard]] std::unique_ptr<Block> copy() const override;
    std::uint32_t getSize() override;
    void serialize(std::ostream& out) override;

    virtual void setName(const std::string& name) { name_ = name; }
    [[nodiscard]] virtual const std::string& getName() const { return name_; }
    // Reads the name prefix; the reader stands right after this block's header.
    virtual void readName(FileReader& in);
    virtual void writeName(std::ostream& out);

private:
    std::string name_;
};

class BlockMappedGroup : public BlockGroup {
public:
    static constexpr std::uint32_t DIGEST_CHARS = 64;

    BlockMappedGroup() { header_.type = BLOCK_TYPE_MAPPED_GROUP; }
    [[nodiscard]] std::unique_ptr<Block> copy() const override;
    std::uint32_t getSize() override;
    void serialize(std::ostream& out) override;
    void clear() override;

    // Reads digest (type 5), count and offset table; the reader stands right
    // after this block's header.
    virtual void readMap(FileReader& in);
    virtual void writeMap(std::ostream& out);
    virtual void readHash(FileReader& in);
    virtual void writeHash(std::ostream& out);
    // Positions the reader on the header of child `index`; false past the table.
    virtual bool seekTo(FileReader& in, std::uint32_t index);
    virtual std::vector<std::uint32_t>& getMap() { return map_; }
    [[nodiscard]] virtual std::uint32_t getBlocksLeft() const { return blocksLeft_; }
    [[nodiscard]] virtual const std::string& getHash() const { return hash_; }
    [[nodiscard]] virtual const std::string& getReadedHash() const { return readedHash_; }

    // Reader positions of the first byte after the table and of the payload's end.
    [[nodiscard]] std::uint64_t getBase() const { return base_; }
    [[nodiscard]] std::uint64_t getEnd() const { return end_; }

protected:
    void rebuildMap();
    static std::string tableDigest(const std::vector<std::uint32_t>& table);

    std::vector<std::uint32_t> map_;
    std::uint32_t blocksLeft_ = 0;
    std::uint64_t base_ = 0;
    std::uint64_t end_ = 0;
    std::string readedHash_;
    std::string hash_;
};

struct BlockProvider {
    // An empty block for the header (payload reserved for data blocks); null
    // for a type that has no block class.
    static std::unique_ptr<Block> getBlockByHeader(const Header& header);
};

} // namespace KRT
