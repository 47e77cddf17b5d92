/*
 * Writes small animation files for tests in two ways. writeContainer serialises blocks described
 * by hand, which lets a test choose their ids, type bytes and payloads, while writeSample goes
 * through the animation writer. The block helpers build the Child values that minimalChildren puts
 * in file order, and they agree with each other only when given the same frame count.
 */
#include "QmaFixtures.h"

#include "Bytes.h"

#include <cstring>

namespace qmatest {

namespace {
std::unique_ptr<KRT::BlockData> data(std::uint8_t id, const std::string& bytes) {
    auto block = std::make_unique<KRT::BlockData>();
    block->getHead().id = id;
    // An empty payload skips addData, so the block stays as constructed and memcpy never sees a
    // zero size.
    if (!bytes.empty()) std::memcpy(block->addData(static_cast<std::uint32_t>(bytes.size())), bytes.data(), bytes.size());
    return block;
}
} // namespace

void writeContainer(const std::string& path, const std::vector<Child>& root) {
    KRT::Dao dao(path);
    for (const auto& child : root) {
        if (child.type == KRT::BLOCK_TYPE_DATA) {
            dao.addChunk(data(child.id, child.payload));
            continue;
        }
        // The cast is unchecked: every root type other than the data type must name a group.
        auto* group = static_cast<KRT::BlockGroup*>(dao.addChunk(dao.createBlockByType(child.type)));
        group->getHead().id = child.id;
        for (std::size_t i = 0; i < child.children.size(); ++i) {
            if (child.childType == KRT::BLOCK_TYPE_DATA) {
                // Children are numbered by position, narrowed to 8 bits, so a 257th child would
                // get id 0 again.
                auto block = data(static_cast<std::uint8_t>(i), child.children[i]);
                // Only the header byte changes here. The object stays a data block, so its payload
                // is written as it stands.
                block->getHead().type = child.childHeaderType;
                group->addBlock(std::move(block));
            } else {
                auto inner = dao.createBlockByType(child.childType);
                inner->getHead().id = static_cast<std::uint8_t>(i);
                group->addBlock(std::move(inner));
            }
        }
    }
    dao.save();
    dao.close();
}

Child metaBlock(std::uint16_t frames) {
    return {KRT::BLOCK_TYPE_DATA, QMA::BLOCK_META, Bytes().u16(1).u16(frames).u16(100).u16(50).u16(24).u16(0).s, {}};
}

Child boundsBlock(std::uint16_t frames) {
    Bytes b;
    b.f32(64).f32(32);
    // One pair per frame follows the leading pair: two frames give 64, 32, then 0, 0 and 1, 2.
    for (std::uint16_t k = 0; k < frames; ++k) b.f32(k).f32(2 * k);
    return {KRT::BLOCK_TYPE_DATA, QMA::BLOCK_BOUNDS, b.s, {}};
}

Child framesBlock(std::uint16_t frames) {
    Child c{KRT::BLOCK_TYPE_MAPPED_GROUP, QMA::BLOCK_FRAMES, "", {}};
    c.childHeaderType = KRT::BLOCK_TYPE_GROUP;
    for (std::uint16_t k = 0; k < frames; ++k)
        c.children.push_back(
            Bytes().block(KRT::BLOCK_TYPE_DATA, QMA::ITEM_RENDER_BLOCK, Bytes().u16(100).u8(QMA::RENDER_OP_END).s).s);
    return c;
}

std::vector<Child> minimalChildren(std::uint16_t frames) {
    return {metaBlock(frames), boundsBlock(frames), framesBlock(frames)};
}

void writeSample(const std::string& path) {
    QMA::Dao dao(path);
    dao.setFileHeader({7, 0, 320, 240, 30, 9});
    dao.setBoundingSize({64, 48});
    dao.addBoundingOffset({1, 2});
    dao.addBoundingOffset({3, 4});
    // Four bytes per pixel: 2 x 1 pixels need exactly 8 values.
    dao.addTexture(2, 1, {255, 0, 0, 255, 0, 255, 0, 128});
    dao.addColor({200, 100, 50, 255});
    dao.addColor({200, 100, 50, 128});
    dao.addPolygon({{0, 0}, {200, 0}, {0, -200}});
    dao.addMatrix(QMA::translate(5, 6, 0));
    dao.addAnimSet("walk", {{0, 1}, {1, 0}});
    dao.addAnimSet("walk", {{1, 1}});  // the first of a name stays
    dao.addAnimSet("idle", {{1, 1}});
    dao.addColorPalette("night", {{10, 20, 30, 40}, {1, 2, 3, 4}, {5, 6, 7, 8}});
    QMA::VisibilitySet hat("nohat");
    hat.setVisibility("hat", false);
    hat.setVisibility("scarf", true);
    dao.addVisibilitySet(hat);

    const float identity[6] = {1, 0, 0, 1, 0, 0};
    QMA::FrameBuilder frame;
    // The numbers given to matrix, color, polygon and texture are zero-based positions in the
    // order added above, so color(1) is the one with alpha 128.
    frame.layer().render(QMA::RenderCode(100).matrix(0).color(1).polygon(0)).close();
    frame.namedLayer("hat").render(QMA::RenderCode(90).texture(0, identity).polygonAtDepth(0, 3)).close();
    dao.addFrame(frame.build());
    frame.maskedLayer()
        .render(QMA::RenderCode(80).color(0).polygon(0))
        .render(QMA::RenderCode(70).tintedTexture(0, 1, identity).depthStep().polygon(0))
        .close();
    dao.addFrame(frame.build());
    dao.save();
}

} // namespace qmatest
