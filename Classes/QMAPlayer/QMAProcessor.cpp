/*
 * Interprets one frame at a time: it reads the frame's header, walks the nested layers and turns
 * each render block's byte code into draw buffer and renderer calls. processFrame starts the
 * recursion, drawChildren steps through siblings, and drawItem either opens a group or passes a
 * block to renderBlock. All of them read through the one shared reader_, so items must be consumed
 * or skipped in file order. Structural errors end in a format exception.
 */
#include "QMAPlayer/QMAProcessor.h"

#include <cstring>

#include "QMAPlayer/KRT/KRTBlockHeaderGroupIterator.h"
#include "QMAPlayer/QMACore.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/QMAFrameBuilder.h"
#include "QMAPlayer/Render/QMARenderer.h"
#include "QMAPlayer/Render/QMATextureCache.h"

namespace QMA {

namespace {

[[noreturn]] void malformed() { throw Exception(Exception::CODE_FORMAT); }

bool isGroup(std::uint8_t type) {
    return type == KRT::BLOCK_TYPE_GROUP || type == KRT::BLOCK_TYPE_MAPPED_GROUP ||
           type == KRT::BLOCK_TYPE_NAMED_GROUP || type == KRT::BLOCK_TYPE_HASHED_MAPPED_GROUP;
}

// Operands of one render block, never read past its end.
class Code {
public:
    // The size is passed separately because the vector may still be longer from an earlier block.
    // The bytes are borrowed, so the vector must not be resized while a Code is in use.
    Code(const std::vector<unsigned char>& bytes, std::size_t size) : bytes_(bytes.data()), size_(size) {}
    template <typename T>
    T get() {
        // Compares what is left, which cannot wrap because at_ never passes size_. With 3 bytes
        // and a 16-bit value already read, 1 is left and a second 16-bit read throws.
        if (size_ - at_ < sizeof(T)) malformed();
        T v;
        // Copied because operands follow one-byte ops and may be unaligned for T.
        std::memcpy(&v, bytes_ + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    void floats(float* out, int count) {
        if (size_ - at_ < sizeof(float) * count) malformed();
        std::memcpy(out, bytes_ + at_, sizeof(float) * count);
        at_ += sizeof(float) * count;
    }

private:
    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

Processor::Processor(Core& core, Dao& file, Renderer& renderer, const RGBA& colour)
    : core_(core),
      file_(file),
      renderer_(renderer),
      textures_(std::make_unique<TextureCache>(file)),
      colour_(colour),
      reader_(&file.getIStream()) {}

Processor::~Processor() = default;

// Leaves textures_ null, so initializeGLResources must run before a frame with texture ops is
// drawn.
void Processor::clearGLResources() { textures_.reset(); }

void Processor::initializeGLResources() { textures_ = std::make_unique<TextureCache>(file_); }

void Processor::processFrame() {
    renderer_.begin();
    KRT::DataProvider::readHeader(*reader_, frame_);
    if (!isGroup(frame_.type)) malformed();
    KRT::BlockHeaderGroupIterator it(*reader_, frame_);
    drawChildren(it, 0);
    renderer_.end();
}

// The iterator comes by reference and may already be advanced, which lets a masked layer draw just
// the children after its mask.
void Processor::drawChildren(KRT::BlockHeaderGroupIterator& it, int depth) {
    for (; !it.eob(); ++it) drawItem(*it, depth);
}

void Processor::drawItem(const KRT::Header& item, int depth) {
    if (item.id == ITEM_RENDER_BLOCK) {
        if (item.type != KRT::BLOCK_TYPE_DATA) malformed();
        renderBlock(item);
        return;
    }
    // The frame's own children have depth 0, so groups are accepted at depths 0 to 254, which
    // makes 255 levels. Render blocks return above and are not limited.
    if (!isGroup(item.type) || depth >= kMaxNesting) malformed();
    switch (item.id) {
    case ITEM_LAYER: {
        KRT::BlockHeaderGroupIterator it(*reader_, item);
        drawChildren(it, depth + 1);
        break;
    }
    case ITEM_NAMED_LAYER: {
        KRT::BlockHeaderGroupIterator it(*reader_, item);
        const VisibilitySet* set = core_.getVisibilitySet();
        // Without a set every named layer is drawn. A hidden layer is still skipped through its
        // iterator, so that the walk can go on with the next sibling.
        if (set == nullptr || set->getVisibility(it.getName()))
            drawChildren(it, depth + 1);
        else
            it.skip();
        break;
    }
    case ITEM_MASKED_LAYER: {
        KRT::BlockHeaderGroupIterator it(*reader_, item);
        if (it.eob()) malformed();  // a mask layer needs its mask
        renderer_.maskBegin();
        renderer_.setAttachment(Renderer::ATTACHMENT_STENCIL);
        // The first child alone forms the mask. It goes through drawItem, so it may be a render
        // block or a whole group; the remaining children are drawn as content.
        drawItem(*it, depth + 1);
        ++it;
        renderer_.setAttachment(Renderer::ATTACHMENT_CONTENT);
        drawChildren(it, depth + 1);
        renderer_.maskEnd();
        break;
    }
    default: malformed();
    }
}

void Processor::renderBlock(const KRT::Header& item) {
    // The scratch buffer only grows, so later blocks of the same size or smaller need no
    // allocation.
    if (code_.size() < item.size) code_.resize(item.size);
    if (item.size > 0) KRT::DataProvider::readBytes(*reader_, code_.data(), item.size);
    Code in(code_, item.size);
    DrawBuffer& buffer = renderer_.getBuffer();
    // An empty block already fails here, as the depth is mandatory. base stays fixed for the block
    // while the buffer's running depth moves on.
    const auto base = in.get<std::uint16_t>();
    buffer.setDepth(base);
    for (;;) {
        op_ = in.get<std::uint8_t>();  // running out before an end op is malformed
        switch (op_) {
        case RENDER_OP_END: return;
        case RENDER_OP_MATRIX: buffer.pushMatrix(file_.getMatrixByIndex(in.get<std::uint16_t>())); break;
        case RENDER_OP_COLOR:
            colour_ = core_.getColorByIndex(in.get<std::uint16_t>());
            renderer_.setColor();
            break;
        case RENDER_OP_TEXTURE: {
            const auto bitmap = in.get<std::uint16_t>();
            // Full white becomes 1.0 in each channel once normalised; the tinted op below takes a
            // palette colour instead.
            colour_ = RGBA(255, 255, 255, 255);
            renderer_.setTexture(textures_->getTextureFromDao(bitmap));
            in.floats(renderer_.getTexturePartMatrix(), 6);
            break;
        }
        case RENDER_OP_POLYGON: {
            const Polygon& p = file_.getPolygonByIndex(in.get<std::uint16_t>());
            buffer.pushVertexData(p.points.data(), colour_, p.count, DrawBuffer::DEPTH_RUNNING);
            break;
        }
        case RENDER_OP_POLYGON_AT_DEPTH: {
            const Polygon& p = file_.getPolygonByIndex(in.get<std::uint16_t>());
            const auto d = in.get<std::uint16_t>();
            // The operand counts down from the block's base: base 100 and d 3 give depth 97, and
            // the running depth is not used up.
            buffer.pushVertexData(p.points.data(), colour_, p.count, static_cast<std::uint16_t>(base - d));
            break;
        }
        case RENDER_OP_DEPTH_STEP: buffer.incrementDepth(); break;
        case RENDER_OP_TINTED_TEXTURE: {
            const auto bitmap = in.get<std::uint16_t>();
            colour_ = core_.getColorByIndex(in.get<std::uint16_t>());
            renderer_.setTexture(textures_->getTextureFromDao(bitmap));
            in.floats(renderer_.getTexturePartMatrix(), 6);
            break;
        }
        default: malformed();
        }
    }
}

} // namespace QMA
