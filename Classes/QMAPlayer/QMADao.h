#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QMAPlayer/KRT/KRTDao.h"
#include "QMAPlayer/QMAAnimSet.h"
#include "QMAPlayer/QMAMath.h"
#include "QMAPlayer/QMAVisibilitySet.h"

namespace KRT {
class BlockGroupIterator;
}

namespace QMA {

enum BlockId : std::uint8_t {
    BLOCK_META = 0,
    BLOCK_TEXTURES = 1,
    BLOCK_COLORS = 2,
    BLOCK_POLYGONS = 3,
    BLOCK_FRAMES = 4,
    BLOCK_MATRICES = 5,
    BLOCK_ANIM_SETS = 6,
    BLOCK_COLOR_PALETTES = 7,
    BLOCK_VISIBILITY_SETS = 8,
    BLOCK_BOUNDS = 9,
};

struct Bitmap {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<unsigned char> pixels;  // RGBA rows as the texture upload takes them
};

struct Polygon {
    std::uint32_t count = 0;
    std::vector<sVec2> points;  // twentieths of a stage pixel
};

// A .qma animation file.  `open` reads every table at once and only the
// offset table of the frames; `seekToFrame` later positions the container's
// reader on one frame.  Every size, count and index taken from the file is
// checked against the bytes and tables actually there (code 0x4100).
//
// The writing side builds a file from scratch for our tools: fill the tables,
// add frames, `save`.
class Dao : public KRT::Dao {
public:
    using FileHeader = std::array<std::uint16_t, 6>;
    // Bound on the timeline entries all named timelines of a file expand to.
    static constexpr std::uint64_t MAX_TIMELINE_ENTRIES = 1u << 22;

    explicit Dao(const std::string& path);
    ~Dao() override;

    using KRT::Dao::open;
    // Resolves the path and reads the file; QMA::Exception 0x5002 when it
    // cannot be opened, 0x4100 (or KRT::Exception) when it is malformed.
    bool open();
    void close() override;

    [[nodiscard]] const FileHeader& getFileHeader() const { return meta_; }
    [[nodiscard]] const std::string& getFilename() const { return path_; }
    [[nodiscard]] std::uint32_t getFramesCount() const { return meta_[1]; }
    [[nodiscard]] vec2 getBoundingSize() const { return boundsSize_; }
    [[nodiscard]] vec2 getBoundingOffset(std::uint32_t frame) const;

    [[nodiscard]] const Bitmap& getTextureByIndex(std::uint32_t index) const;
    [[nodiscard]] const Polygon& getPolygonByIndex(std::uint16_t index) const;
    [[nodiscard]] const RGBA& getColorByIndex(std::uint32_t index) const;
    [[nodiscard]] const mat4& getMatrixByIndex(std::uint16_t index) const;
    [[nodiscard]] std::size_t getTexturesCount() const { return bitmaps_.size(); }
    [[nodiscard]] std::size_t getPolygonsCount() const { return polygons_.size(); }
    [[nodiscard]] std::size_t getMatricesCount() const { return matrices_.size(); }

    // Size of whichever colour table was read last (the main table or the
    // last palette); getMainColorsCount is the main table's own size.
    [[nodiscard]] std::uint32_t getColorsCount() const { return colorsCount_; }
    [[nodiscard]] std::uint32_t getMainColorsCount() const { return static_cast<std::uint32_t>(colors_.size()); }

    [[nodiscard]] AnimSet* getAnimSetByName(const std::string& name);
    [[nodiscard]] VisibilitySet* getVisibilitySetByName(const std::string& name);
    // The named palette, or the main table for "" and unknown names; null
    // when that table is empty.  getColorDataCountByName is its real size.
    [[nodiscard]] const RGBA* getColorDataByName(const std::string& name) const;
    [[nodiscard]] std::uint32_t getColorDataCountByName(const std::string& name) const;

    [[nodiscard]] KRT::BlockMappedGroup* getFrames() { return frames_; }
    // Positions the reader on the header of a frame, clamped to the last one.
    void seekToFrame(std::uint32_t index);

    // ---- writing
    void setFileHeader(const FileHeader& words) { meta_ = words; }
    void setBoundingSize(vec2 size) { boundsSize_ = size; }
    void addBoundingOffset(vec2 offset) { boundsOffsets_.push_back(offset); }
    std::uint32_t addTexture(std::uint16_t width, std::uint16_t height, std::vector<unsigned char> pixels);
    // Colours are stored as given (straight alpha); reading premultiplies them.
    std::uint32_t addColor(const RGBA& color);
    std::uint32_t addPolygon(std::vector<sVec2> points);
    std::uint32_t addMatrix(const mat4& matrix);
    void addAnimSet(const std::string& name, const std::vector<AnimRange>& ranges);
    void addColorPalette(const std::string& name, std::vector<RGBA> colors);
    void addVisibilitySet(const VisibilitySet& set);
    // Frames in order; frame k is file frame k.
    void addFrame(std::unique_ptr<KRT::BlockGroup> frame);
    // Writes the file: meta word 1 becomes the number of frames added, which
    // must equal the number of bounding offsets.  False when it cannot be
    // written or the tables disagree.
    bool save() override;

private:
    void readChild(const KRT::Header& header, KRT::BlockGroupIterator& it);

    std::string path_;
    FileHeader meta_{};
    bool metaRead_ = false;
    bool boundsRead_ = false;
    vec2 boundsSize_;
    std::vector<vec2> boundsOffsets_;
    std::vector<RGBA> colors_;
    std::uint32_t colorsCount_ = 0;
    std::vector<mat4> matrices_;
    std::vector<Bitmap> bitmaps_;
    std::vector<Polygon> polygons_;
    std::map<std::string, std::unique_ptr<AnimSet>> animSets_;
    std::map<std::string, std::vector<RGBA>> palettes_;
    std::map<std::string, std::unique_ptr<VisibilitySet>> visibilitySets_;
    KRT::BlockMappedGroup* frames_ = nullptr;

    std::vector<std::pair<std::string, std::vector<AnimRange>>> pendingSets_;

    // What the writer keeps besides the tables above, in insertion order.
    std::vector<std::pair<std::string, std::vector<AnimRange>>> animSetsToWrite_;
    std::vector<std::string> paletteOrder_;
    std::vector<std::string> visibilityOrder_;
    std::vector<std::unique_ptr<KRT::BlockGroup>> framesToWrite_;
};

} // namespace QMA
