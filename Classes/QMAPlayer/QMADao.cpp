/*
 * Turns an animation file into in-memory tables and writes such tables back out. open loads the
 * header, lets readChild fill a table per known block and then checks what depends on several
 * blocks at once; after that the getters answer from the tables, and seekToFrame places the shared
 * reader on a frame. For writing, the add methods collect items in the same tables and in separate
 * write lists, and save builds a new block tree from them. While reading, a size or index that
 * does not fit ends in malformed, whereas save refuses its input by returning false.
 */
#include "QMAPlayer/QMADao.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QMAPlayer/KRT/KRTBlockGroupIterator.h"
#include "QMAPlayer/KRT/KRTBlockHeaderGroupIterator.h"
#include "QMAPlayer/QMAException.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace QMA {

namespace {

[[noreturn]] void malformed() { throw Exception(Exception::CODE_FORMAT); }

// Reads inside one block's payload; anything reaching past its end is a
// malformed file, whatever the field claims.
class Cursor {
public:
    // The end is an absolute stream position. The reader is shared, so bytes consumed through one
    // Cursor are gone for the others as well.
    Cursor(KRT::FileReader& in, std::uint64_t end) : in_(in), end_(end) {}

    [[nodiscard]] std::uint64_t left() const {
        const std::uint64_t at = in_.tellg();
        // A reader already past the end counts as nothing left; the plain subtraction would wrap
        // to a huge number.
        return at >= end_ ? 0 : end_ - at;
    }
    void bytes(void* out, std::uint64_t count) {
        if (count > left()) malformed();
        if (count > 0) KRT::DataProvider::readBytes(in_, out, static_cast<std::uint32_t>(count));
    }
    template <typename T>
    T get() {
        // The bytes are copied as they stand, so T must be a plain type with the same layout and
        // byte order as in the file.
        T value;
        bytes(&value, sizeof value);
        return value;
    }
    std::string name() {
        // A 16-bit length, then the characters without a terminator: the bytes 02 00 61 62 are the
        // name "ab".
        const auto length = get<std::uint16_t>();
        std::string text(length, '\0');
        bytes(text.data(), length);
        return text;
    }

private:
    KRT::FileReader& in_;
    std::uint64_t end_;
};

bool isGroup(std::uint8_t type) {
    return type == KRT::BLOCK_TYPE_GROUP || type == KRT::BLOCK_TYPE_MAPPED_GROUP ||
           type == KRT::BLOCK_TYPE_NAMED_GROUP || type == KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP;
}

// Little-endian payload under construction.
struct Sink {
    std::vector<unsigned char> bytes;
    template <typename T>
    void put(const T& value) {
        const auto* raw = reinterpret_cast<const unsigned char*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
    void raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    void name(const std::string& text) {
        put(static_cast<std::uint16_t>(text.size()));
        raw(text.data(), text.size());
    }
    std::unique_ptr<KRT::BlockData> block(std::uint8_t id) const {
        auto data = std::make_unique<KRT::BlockData>();
        data->getHead().id = id;
        if (!bytes.empty()) std::memcpy(data->addData(static_cast<std::uint32_t>(bytes.size())), bytes.data(), bytes.size());
        return data;
    }
};

// The root takes ownership; the returned pointer is borrowed and serves to add children while the
// tree is being built.
template <typename Group>
Group* addGroup(KRT::Dao& root, std::uint8_t id) {
    auto group = std::make_unique<Group>();
    group->getHead().id = id;
    return static_cast<Group*>(root.addChunk(std::move(group)));
}

} // namespace

Dao::Dao(const std::string& path) : KRT::Dao(path), path_(path) {}

Dao::~Dao() = default;

void Dao::close() { KRT::Dao::close(); }

// Failure is reported by exceptions, not by a false result. The object can be opened again: the
// tables an earlier open filled are emptied before the first block is read.
bool Dao::open() {
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path_);
    // Only a packaged hit carries the prefix; other paths stay as they are.
    const std::string_view prefix = engine::FileUtils::kPackagePrefix;
    if (full.compare(0, prefix.size(), prefix) == 0) full.erase(0, prefix.size());
    engine::log("myfilename:%s", full.c_str());
    if (isOpen()) close();  // a second open reads the file afresh
    clear();
    setName(full);

    if (!loadHeader()) throw Exception(Exception::CODE_OPEN);

    meta_ = {};
    metaRead_ = boundsRead_ = false;
    boundsOffsets_.clear();
    colors_.clear();
    colorsCount_ = 0;
    matrices_.clear();
    bitmaps_.clear();
    polygons_.clear();
    animSets_.clear();
    palettes_.clear();
    visibilitySets_.clear();
    frames_ = nullptr;
    pendingSets_.clear();

    for (KRT::BlockGroupIterator it(reader_, this); !it.eob(); ++it) readChild(it.getHeader(), it);

    // The frames, their offsets and their bounds must all be there for every
    // frame the header announces; an animation without frames cannot play.
    const std::uint32_t frames = meta_[1];
    if (!metaRead_ || frames_ == nullptr || !boundsRead_ || frames == 0) malformed();
    if (frames_->getMap().size() < frames || boundsOffsets_.size() < frames) malformed();
    for (std::uint32_t k = 0; k < frames; ++k)
        if (frames_->getBase() + frames_->getMap()[k] + KRT::Header::BYTES > frames_->getEnd()) malformed();

    // Four bytes of a range can stand for 65536 timeline entries: timelines
    // may only name frames that exist, and their total length is bounded.
    std::uint64_t entries = 0;
    for (const auto& [name, parts] : pendingSets_) {
        for (const auto& part : parts) {
            if (part.from >= frames || part.to >= frames) malformed();
            // Both ends count, so 9 to 0 adds 10 entries, just as 0 to 9 does.
            entries += (part.from <= part.to ? part.to - part.from : part.from - part.to) + 1;
        }
        // Tested before the set is built, so an oversized timeline is never expanded in memory.
        // The sum runs on across sets, repeated names included.
        if (entries > MAX_TIMELINE_ENTRIES) malformed();
        if (animSets_.count(name) != 0) continue;  // the first of a name stays
        auto set = std::make_unique<AnimSet>();
        for (const auto& part : parts) set->addPart(part);
        animSets_.emplace(name, std::move(set));
    }
    pendingSets_.clear();
    return true;
}

void Dao::readChild(const KRT::Header& header, KRT::BlockGroupIterator& it) {
    // The block's own fields are read through this cursor and those of a child through one of its
    // own, so a child cannot read into its sibling.
    Cursor block(reader_, it.getNextPosition());
    auto children = [&](auto&& each) {
        // A plain block that carries a group's id is refused here, before its payload could be
        // taken for child headers.
        if (!isGroup(header.type)) malformed();
        for (KRT::BlockHeaderGroupIterator child(reader_, header); !child.eob(); ++child) {
            Cursor payload(reader_, child.getNextPosition());
            each(*child, payload);
        }
    };

    switch (header.id) {
    case BLOCK_META:
        // Kept as raw 16-bit words; word 1 is the frame count, on which the bounds block and the
        // checks in open rely.
        for (auto& word : meta_) word = block.get<std::uint16_t>();
        metaRead_ = true;
        break;
    case BLOCK_TEXTURES:
        children([&](const KRT::Header&, Cursor& c) {
            Bitmap bitmap;
            bitmap.width = c.get<std::uint16_t>();
            bitmap.height = c.get<std::uint16_t>();
            // Widened before multiplying: 65535 by 65535 pixels take 17179344900 bytes, more than
            // 32 bits hold. Comparing with the payload first keeps a false size from causing a
            // huge allocation.
            const std::uint64_t size = std::uint64_t(bitmap.width) * bitmap.height * 4;
            if (size > c.left()) malformed();
            bitmap.pixels.resize(size);
            c.bytes(bitmap.pixels.data(), size);
            bitmaps_.push_back(std::move(bitmap));
        });
        break;
    case BLOCK_COLORS: {
        const std::uint32_t count = header.size / 4;
        colors_.assign(count, RGBA());
        block.bytes(colors_.data(), std::uint64_t(count) * 4);
        for (RGBA& c : colors_) {
            // Colours are premultiplied by alpha and truncated: red 200 with alpha 128 gives 200 *
            // 128 / 255 = 100.39, stored as 100.
            const double k = c.a / 255.0;
            c.r = static_cast<std::uint8_t>(c.r * k);
            c.g = static_cast<std::uint8_t>(c.g * k);
            c.b = static_cast<std::uint8_t>(c.b * k);
        }
        colorsCount_ = count;
        break;
    }
    case BLOCK_POLYGONS:
        children([&](const KRT::Header&, Cursor& c) {
            Polygon polygon;
            polygon.count = c.get<std::uint32_t>();
            // The count is a 32-bit value from the file, so it is weighed against the payload, at
            // four bytes a point, before the resize.
            if (std::uint64_t(polygon.count) * 4 > c.left()) malformed();
            polygon.points.resize(polygon.count);
            c.bytes(polygon.points.data(), std::uint64_t(polygon.count) * 4);
            polygons_.push_back(std::move(polygon));
        });
        break;
    case BLOCK_FRAMES: {
        if (header.type != KRT::BLOCK_TYPE_MAPPED_GROUP && header.type != KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP)
            malformed();
        // Borrowed from the block tree, not owned, which is why open and save null frames_ after
        // clearing the tree. The map read here holds the frame offsets that open checks.
        auto* frames = dynamic_cast<KRT::BlockMappedGroup*>(it.getBlock());
        if (frames == nullptr) malformed();
        frames->readMap(reader_);
        frames_ = frames;
        break;
    }
    case BLOCK_MATRICES: {
        // A matrix takes 16 floats, 64 bytes: a block of 200 bytes holds 3, and the last 8 bytes
        // are ignored.
        const std::uint32_t count = header.size / 64;
        matrices_.clear();
        matrices_.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            float elements[16];
            block.bytes(elements, sizeof elements);
            matrices_.emplace_back(elements);
        }
        break;
    }
    case BLOCK_ANIM_SETS:
        children([&](const KRT::Header&, Cursor& c) {
            const std::string name = c.name();
            const auto ranges = c.get<std::uint16_t>();
            if (std::uint64_t(ranges) * 4 > c.left()) malformed();
            std::vector<AnimRange> parts(ranges);
            for (auto& part : parts) {
                part.from = c.get<std::uint16_t>();
                part.to = c.get<std::uint16_t>();
            }
            // Built once the frame count is known (this block may precede block 0).
            pendingSets_.emplace_back(name, std::move(parts));
        });
        break;
    case BLOCK_COLOR_PALETTES:
        children([&](const KRT::Header& child, Cursor& c) {
            if (child.type < KRT::BLOCK_TYPE_GROUP || child.type > KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP)
                throw KRT::Exception(KRT::Exception::CODE_FORMAT);
            const std::string name = c.name();
            // The colour count is not stored; it follows from what is left after the name, so 42
            // bytes give 10 colours.
            const auto count = static_cast<std::uint32_t>(c.left() / 4);
            std::vector<RGBA> palette(count);
            c.bytes(palette.data(), std::uint64_t(count) * 4);
            colorsCount_ = count;
            palettes_.try_emplace(name, std::move(palette));
        });
        break;
    case BLOCK_VISIBILITY_SETS:
        children([&](const KRT::Header&, Cursor& c) {
            auto set = std::make_unique<VisibilitySet>(c.name());
            const auto entries = c.get<std::uint16_t>();
            for (std::uint16_t e = 0; e < entries; ++e) {
                const std::string layer = c.name();
                set->setVisibility(layer, c.get<std::uint8_t>() != 0);
            }
            // Copied out first, because the call that uses the name as its key also moves the set
            // away.
            const std::string name = set->getName();
            visibilitySets_.try_emplace(name, std::move(set));
        });
        break;
    case BLOCK_BOUNDS: {
        boundsSize_.x = block.get<float>();
        boundsSize_.y = block.get<float>();
        // The offsets have no count of their own and rely on the meta block having been read. If
        // it has not, the count is 0, no offsets are stored and open rejects the file in its final
        // checks.
        const std::uint32_t frames = meta_[1];
        if (std::uint64_t(frames) * 8 > block.left()) malformed();
        for (std::uint32_t k = 0; k < frames; ++k) {
            const float x = block.get<float>();
            const float y = block.get<float>();
            boundsOffsets_.emplace_back(x, y);
        }
        boundsRead_ = true;
        break;
    }
    default: break;
    }
}

vec2 Dao::getBoundingOffset(std::uint32_t frame) const {
    if (frame >= boundsOffsets_.size()) malformed();
    return boundsOffsets_[frame];
}

const Bitmap& Dao::getTextureByIndex(std::uint32_t index) const {
    if (index >= bitmaps_.size()) malformed();
    return bitmaps_[index];
}

const Polygon& Dao::getPolygonByIndex(std::uint16_t index) const {
    if (index >= polygons_.size()) malformed();
    return polygons_[index];
}

const RGBA& Dao::getColorByIndex(std::uint32_t index) const {
    if (index >= colors_.size()) malformed();
    return colors_[index];
}

const mat4& Dao::getMatrixByIndex(std::uint16_t index) const {
    if (index >= matrices_.size()) malformed();
    return matrices_[index];
}

// Null for an unknown name, which the setters in Core take as a request for the default set.
AnimSet* Dao::getAnimSetByName(const std::string& name) {
    const auto it = animSets_.find(name);
    return it == animSets_.end() ? nullptr : it->second.get();
}

VisibilitySet* Dao::getVisibilitySetByName(const std::string& name) {
    const auto it = visibilitySets_.find(name);
    return it == visibilitySets_.end() ? nullptr : it->second.get();
}

const RGBA* Dao::getColorDataByName(const std::string& name) const {
    // An empty or unknown name selects the file's main colours.
    const auto it = name.empty() ? palettes_.end() : palettes_.find(name);
    // A reference, not a copy: the returned pointer reaches into the member table and holds until
    // that table changes.
    const auto& table = it == palettes_.end() ? colors_ : it->second;
    return table.empty() ? nullptr : table.data();
}

std::uint32_t Dao::getColorDataCountByName(const std::string& name) const {
    const auto it = name.empty() ? palettes_.end() : palettes_.find(name);
    return static_cast<std::uint32_t>((it == palettes_.end() ? colors_ : it->second).size());
}

void Dao::seekToFrame(std::uint32_t index) {
    const std::uint32_t frames = meta_[1];
    if (index >= frames) std::printf("QMA Warning: %d\n", 16385);
    // An index past the end goes to the last frame, which is also where NO_FRAME lands. In double,
    // a frame count of 0 gives -1 and is raised to 0, where unsigned arithmetic would wrap.
    const double clamped = std::max(std::min(double(index), double(frames) - 1), 0.0);
    if (frames_ == nullptr) malformed();
    if (!frames_->seekTo(reader_, static_cast<std::uint32_t>(clamped))) malformed();
}

// ---------------------------------------------------------------- writing

std::uint32_t Dao::addTexture(std::uint16_t width, std::uint16_t height, std::vector<unsigned char> pixels) {
    bitmaps_.push_back({width, height, std::move(pixels)});
    // The add methods for textures, colours, polygons and matrices return the new item's index,
    // the one the getters by index take.
    return static_cast<std::uint32_t>(bitmaps_.size() - 1);
}

std::uint32_t Dao::addColor(const RGBA& color) {
    colors_.push_back(color);
    colorsCount_ = static_cast<std::uint32_t>(colors_.size());
    return colorsCount_ - 1;
}

std::uint32_t Dao::addPolygon(std::vector<sVec2> points) {
    const auto count = static_cast<std::uint32_t>(points.size());
    polygons_.push_back({count, std::move(points)});
    return static_cast<std::uint32_t>(polygons_.size() - 1);
}

std::uint32_t Dao::addMatrix(const mat4& matrix) {
    matrices_.push_back(matrix);
    return static_cast<std::uint32_t>(matrices_.size() - 1);
}

void Dao::addAnimSet(const std::string& name, const std::vector<AnimRange>& ranges) {
    if (animSets_.count(name) != 0) return;
    auto set = std::make_unique<AnimSet>();
    for (const auto& range : ranges) set->addPart(range);
    animSets_.emplace(name, std::move(set));
    // The write list keeps the ranges in the order they were added. save writes from it alone, so
    // sets loaded by open are not among them.
    animSetsToWrite_.emplace_back(name, ranges);
}

void Dao::addColorPalette(const std::string& name, std::vector<RGBA> colors) {
    // The order list gets a name only when the insertion took place, so save writes each palette
    // once.
    if (palettes_.try_emplace(name, std::move(colors)).second) paletteOrder_.push_back(name);
}

void Dao::addVisibilitySet(const VisibilitySet& set) {
    if (visibilitySets_.try_emplace(set.getName(), std::make_unique<VisibilitySet>(set)).second)
        visibilityOrder_.push_back(set.getName());
}

void Dao::addFrame(std::unique_ptr<KRT::BlockGroup> frame) { framesToWrite_.push_back(std::move(frame)); }

// The tests come before clear, so a refusal by them leaves the object unchanged. The frames are
// moved into the tree, so another save needs frames added anew.
bool Dao::save() {
    const std::size_t frames = framesToWrite_.size();
    // The frame count goes into a 16-bit word, and open requires a bounds offset for each frame.
    if (frames == 0 || frames > 0xFFFF || boundsOffsets_.size() != frames) return false;
    // readChild derives the byte count from width and height, so 2 by 3 pixels must come with
    // exactly 24 bytes.
    for (const auto& bitmap : bitmaps_)
        if (bitmap.pixels.size() != std::size_t(bitmap.width) * bitmap.height * 4) return false;
    for (const auto& range : animSetsToWrite_)
        for (const auto& part : range.second)
            if (part.from > 0xFFFF || part.to > 0xFFFF) return false;

    clear();
    frames_ = nullptr;
    meta_[1] = static_cast<std::uint16_t>(frames);

    Sink meta;
    for (auto word : meta_) meta.put(word);
    // Goes in ahead of the bounds, since reading those back needs the frame count.
    addChunk(meta.block(BLOCK_META));

    auto* textures = addGroup<KRT::BlockMappedGroup>(*this, BLOCK_TEXTURES);
    for (const auto& bitmap : bitmaps_) {
        Sink s;
        s.put(bitmap.width);
        s.put(bitmap.height);
        s.raw(bitmap.pixels.data(), bitmap.pixels.size());
        // The textures share id 0; a texture is known by its place in the group, which becomes its
        // index on loading.
        textures->addBlock(s.block(0));
    }

    Sink colors;
    colors.raw(colors_.data(), colors_.size() * sizeof(RGBA));
    addChunk(colors.block(BLOCK_COLORS));

    auto* polygons = addGroup<KRT::BlockMappedGroup>(*this, BLOCK_POLYGONS);
    for (const auto& polygon : polygons_) {
        Sink s;
        s.put(static_cast<std::uint32_t>(polygon.points.size()));
        s.raw(polygon.points.data(), polygon.points.size() * sizeof(sVec2));
        polygons->addBlock(s.block(0));
    }

    Sink matrices;
    // Relies on mat4 starting with its 16 floats in one run, the layout readChild reads back.
    for (const auto& m : matrices_) matrices.raw(&m, 16 * sizeof(float));
    addChunk(matrices.block(BLOCK_MATRICES));

    auto* animSets = addGroup<KRT::BlockGroup>(*this, BLOCK_ANIM_SETS);
    for (const auto& [name, ranges] : animSetsToWrite_) {
        Sink s;
        s.name(name);
        s.put(static_cast<std::uint16_t>(ranges.size()));
        for (const auto& r : ranges) {
            s.put(static_cast<std::uint16_t>(r.from));
            s.put(static_cast<std::uint16_t>(r.to));
        }
        animSets->addBlock(s.block(0));
    }

    auto* palettes = addGroup<KRT::BlockGroup>(*this, BLOCK_COLOR_PALETTES);
    for (const auto& name : paletteOrder_) {
        const auto& colorsOfPalette = palettes_.at(name);
        Sink s;
        s.name(name);
        s.raw(colorsOfPalette.data(), colorsOfPalette.size() * sizeof(RGBA));
        palettes->addBlock(s.block(0));
    }

    auto* visibility = addGroup<KRT::BlockGroup>(*this, BLOCK_VISIBILITY_SETS);
    for (const auto& name : visibilityOrder_) {
        const auto& layers = visibilitySets_.at(name)->getLayers();
        Sink s;
        s.name(name);
        s.put(static_cast<std::uint16_t>(layers.size()));
        for (const auto& [layer, visible] : layers) {
            s.name(layer);
            s.put(static_cast<std::uint8_t>(visible ? 1 : 0));
        }
        visibility->addBlock(s.block(0));
    }

    Sink bounds;
    bounds.put(boundsSize_.x);
    bounds.put(boundsSize_.y);
    for (const auto& offset : boundsOffsets_) {
        bounds.put(offset.x);
        bounds.put(offset.y);
    }
    addChunk(bounds.block(BLOCK_BOUNDS));

    auto* framesGroup = addGroup<KRT::BlockMappedGroup>(*this, BLOCK_FRAMES);
    // Each frame is handed over whole, which leaves null pointers in the list; hence the clear
    // that follows.
    for (auto& frame : framesToWrite_) framesGroup->addBlock(std::move(frame));
    framesToWrite_.clear();

    getHead().type = KRT::BLOCK_TYPE_MAPPED_GROUP;
    if (!KRT::Dao::save()) return false;
    const bool written = getOStream().good();
    KRT::Dao::close();
    return written;
}

} // namespace QMA
