#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QMAPlayer/KRT/KRTBlock.h"
#include "QMAPlayer/QMAMath.h"

namespace KRT {
class BlockHeaderGroupIterator;
}

namespace QMA {

class Core;
class Dao;
class Renderer;
class TextureCache;

// The frame interpreter: walks one frame's layers straight from the file and
// hands its drawing ops to the renderer.  The current colour and the
// renderer's fill carry over between render blocks and frames.
class Processor {
public:
    // Layers and masks nest at most this deep (the stencil holds 8 bits).
    static constexpr int kMaxNesting = 255;

    Processor(Core& core, Dao& file, Renderer& renderer, const RGBA& colour);
    ~Processor();

    // Draws the frame whose header the file's reader stands at.  Malformed
    // items and ops raise QMA::Exception 0x4100.
    void processFrame();
    void clearGLResources();
    void initializeGLResources();
    [[nodiscard]] TextureCache* getTextureCache() { return textures_.get(); }

private:
    void drawItem(const KRT::Header& item, int depth);
    void drawChildren(KRT::BlockHeaderGroupIterator& it, int depth);
    void renderBlock(const KRT::Header& item);

    Core& core_;
    Dao& file_;
    Renderer& renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::uint8_t op_ = 0;
    RGBA colour_;
    KRT::Header frame_;
    KRT::FileReader* reader_;
    std::vector<unsigned char> code_;
};

} // namespace QMA
