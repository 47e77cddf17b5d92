#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMAPlayer/KRT/KRTBlock.h"

namespace QMA {

// Frame items and drawing ops of the animation format.
enum ItemId : std::uint8_t {
    ITEM_LAYER = 1,
    ITEM_NAMED_LAYER = 2,
    ITEM_MASKED_LAYER = 3,
    ITEM_RENDER_BLOCK = 5,
};

enum RenderOp : std::uint8_t {
    RENDER_OP_END = 0,
    RENDER_OP_MATRIX = 1,
    RENDER_OP_COLOR = 2,
    RENDER_OP_TEXTURE = 3,
    RENDER_OP_POLYGON = 4,
    RENDER_OP_POLYGON_AT_DEPTH = 5,
    RENDER_OP_DEPTH_STEP = 6,
    RENDER_OP_TINTED_TEXTURE = 8,
};

// The payload of a render block: base depth, then ops up to an end op.
class RenderCode {
public:
    explicit RenderCode(std::uint16_t baseDepth);

    RenderCode& matrix(std::uint16_t index);
    RenderCode& color(std::uint16_t index);
    RenderCode& texture(std::uint16_t bitmap, const float textureMatrix[6]);
    RenderCode& polygon(std::uint16_t index);
    RenderCode& polygonAtDepth(std::uint16_t index, std::uint16_t depth);
    RenderCode& depthStep();
    RenderCode& tintedTexture(std::uint16_t bitmap, std::uint16_t color, const float textureMatrix[6]);
    RenderCode& end();

    // The bytes, closed with an end op when none was written.
    [[nodiscard]] std::vector<unsigned char> bytes() const;

private:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v);
    void f32(float v);

    std::vector<unsigned char> bytes_;
    bool ended_ = false;
};

// Builds one frame as a tree of layer items; layers nest until closed.
class FrameBuilder {
public:
    FrameBuilder();

    FrameBuilder& layer();
    FrameBuilder& namedLayer(const std::string& name);
    FrameBuilder& maskedLayer();
    FrameBuilder& close();
    FrameBuilder& render(const RenderCode& code);

    // The frame group; every layer still open is closed.
    [[nodiscard]] std::unique_ptr<KRT::BlockGroup> build();

private:
    FrameBuilder& open(std::unique_ptr<KRT::BlockGroup> group, std::uint8_t id);

    std::unique_ptr<KRT::BlockGroup> frame_;
    std::vector<KRT::BlockGroup*> open_;
};

} // namespace QMA
