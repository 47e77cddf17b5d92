/*
 * Encodes drawing ops as bytes and assembles them into the block tree of one animation frame.
 * RenderCode appends an op byte and its operands per call; FrameBuilder::render copies the
 * finished bytes into a data block under the innermost open layer. open_ is the path from the
 * frame root to that layer, so its first entry is the root and it is never empty between calls.
 */
#include "QMAPlayer/QMAFrameBuilder.h"

#include <cstring>

namespace QMA {

RenderCode::RenderCode(std::uint16_t baseDepth) { u16(baseDepth); }

// Low byte first: 258 is stored as 2, 1.
void RenderCode::u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v & 0xff));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void RenderCode::f32(float v) {
    unsigned char raw[4];
    std::memcpy(raw, &v, 4);
    bytes_.insert(bytes_.end(), raw, raw + 4);
}

RenderCode& RenderCode::matrix(std::uint16_t index) {
    u8(RENDER_OP_MATRIX);
    u16(index);
    return *this;
}

RenderCode& RenderCode::color(std::uint16_t index) {
    u8(RENDER_OP_COLOR);
    u16(index);
    return *this;
}

RenderCode& RenderCode::texture(std::uint16_t bitmap, const float textureMatrix[6]) {
    u8(RENDER_OP_TEXTURE);
    u16(bitmap);
    for (int i = 0; i < 6; ++i) f32(textureMatrix[i]);
    return *this;
}

RenderCode& RenderCode::polygon(std::uint16_t index) {
    u8(RENDER_OP_POLYGON);
    u16(index);
    return *this;
}

RenderCode& RenderCode::polygonAtDepth(std::uint16_t index, std::uint16_t depth) {
    u8(RENDER_OP_POLYGON_AT_DEPTH);
    u16(index);
    u16(depth);
    return *this;
}

RenderCode& RenderCode::depthStep() {
    u8(RENDER_OP_DEPTH_STEP);
    return *this;
}

RenderCode& RenderCode::tintedTexture(std::uint16_t bitmap, std::uint16_t color, const float textureMatrix[6]) {
    u8(RENDER_OP_TINTED_TEXTURE);
    u16(bitmap);
    u16(color);
    for (int i = 0; i < 6; ++i) f32(textureMatrix[i]);
    return *this;
}

RenderCode& RenderCode::end() {
    u8(RENDER_OP_END);
    ended_ = true;
    return *this;
}

// Works on a copy, so the code can still be extended afterwards. RenderCode(258).polygon(3) yields
// 2, 1, 4, 3, 0, 0, the last byte being the added end op.
std::vector<unsigned char> RenderCode::bytes() const {
    std::vector<unsigned char> out = bytes_;
    if (!ended_) out.push_back(RENDER_OP_END);
    return out;
}

FrameBuilder::FrameBuilder() : frame_(std::make_unique<KRT::BlockGroup>()) { open_.push_back(frame_.get()); }

// The parent takes ownership; open_ keeps only a plain pointer, usable as long as the tree lives.
FrameBuilder& FrameBuilder::open(std::unique_ptr<KRT::BlockGroup> group, std::uint8_t id) {
    group->getHead().id = id;
    auto* raw = static_cast<KRT::BlockGroup*>(open_.back()->addBlock(std::move(group)));
    open_.push_back(raw);
    return *this;
}

FrameBuilder& FrameBuilder::layer() { return open(std::make_unique<KRT::BlockGroup>(), ITEM_LAYER); }

FrameBuilder& FrameBuilder::namedLayer(const std::string& name) {
    auto group = std::make_unique<KRT::BlockNamedGroup>();
    group->setName(name);
    return open(std::move(group), ITEM_NAMED_LAYER);
}

FrameBuilder& FrameBuilder::maskedLayer() { return open(std::make_unique<KRT::BlockGroup>(), ITEM_MASKED_LAYER); }

FrameBuilder& FrameBuilder::close() {
    // The root stays open, so surplus close() calls do nothing.
    if (open_.size() > 1) open_.pop_back();
    return *this;
}

FrameBuilder& FrameBuilder::render(const RenderCode& code) {
    auto block = std::make_unique<KRT::BlockData>();
    block->getHead().id = ITEM_RENDER_BLOCK;
    const auto bytes = code.bytes();
    // Never an empty copy: base depth and end op make at least three bytes.
    std::memcpy(block->addData(static_cast<std::uint32_t>(bytes.size())), bytes.data(), bytes.size());
    open_.back()->addBlock(std::move(block));
    return *this;
}

std::unique_ptr<KRT::BlockGroup> FrameBuilder::build() {
    // These pointers lead into the tree about to be handed out, so they are dropped first; a fresh
    // root then makes the builder ready for another frame.
    open_.clear();
    auto frame = std::move(frame_);
    frame_ = std::make_unique<KRT::BlockGroup>();
    open_.push_back(frame_.get());
    return frame;
}

} // namespace QMA
