#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <functional>
#include <string>

namespace engine {

class Image;
class Sprite;

// An offscreen target: between begin() and end() the commands queued (by
// visiting nodes with an identity parent transform, in the target's own
// pixel coordinates) draw into its texture, with its own viewport and
// projection, when the renderer reaches them.  Its sprite shows the result
// the right way up (the sprite is flipped: a framebuffer's first row is its
// bottom); a sprite made from the bare texture must be flipped the same way.
class RenderTexture : public Node {
public:
    [[nodiscard]] static RenderTexture* create(int width, int height,
                                               Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888);
    bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    void end();
    // Queues a clear of the colour only (between begin and end).
    void clear(float r, float g, float b, float a);

    [[nodiscard]] Sprite* getSprite() const { return sprite_; }
    [[nodiscard]] Texture2D* getTexture() const { return texture_; }
    [[nodiscard]] int getPixelsWide() const { return width_; }
    [[nodiscard]] int getPixelsHigh() const { return height_; }

    // Reads the target now (after the frame that drew it); top row first.
    // Null when GL is not ready.  The caller owns the image (one reference).
    [[nodiscard]] Image* newImage() const;
    // Queues a PNG write of the target after the commands queued so far (a
    // name without a leading "/" goes to the writable directory); the
    // callback gets the full path on the main thread once it is written.
    bool saveToFile(const std::string& fileName, bool isRGBA = true,
                    std::function<void(RenderTexture*, const std::string&)> callback = nullptr);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void onBegin();
    void onEnd();
    void onClear(bool color, bool depthStencil);
    void onSave();

    int width_ = 0;
    int height_ = 0;
    Texture2D* texture_ = nullptr;  // retained
    Sprite* sprite_ = nullptr;      // retained
    GLuint fbo_ = 0;
    GLuint depthStencil_ = 0;
    GLuint depthFallback_ = 0;
    GLint previousFbo_ = 0;
    GLint previousViewport_[4] = {};
    float clearColor_[4] = {};
    float clearDepth_ = 1.f;
    int clearStencil_ = 0;
    CustomCommand beginCommand_;
    CustomCommand clearCommand_;
    CustomCommand endCommand_;
    CustomCommand saveCommand_;
    std::string savePath_;
    bool saveRGBA_ = true;
    std::function<void(RenderTexture*, const std::string&)> saveCallback_;
};

} // namespace engine
