#pragma once

#include "engine/GL.h"
#include "engine/Ref.h"
#include "engine/Size.h"

#include <cstddef>

namespace engine {

class GLProgram;
class Image;

// A GL 2D texture.  Pictures with alpha are premultiplied on upload (their
// sprites blend with ONE, ONE_MINUS_SRC_ALPHA); raw data is uploaded as given.
// Subclasses may wrap a GL name they do not own: set the fields below and
// clear ownsName_ so the destructor leaves the name alone.
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, RGB888 };
    struct TexParams {
        GLuint minFilter = GL_LINEAR;
        GLuint magFilter = GL_LINEAR;
        GLuint wrapS = GL_CLAMP_TO_EDGE;
        GLuint wrapT = GL_CLAMP_TO_EDGE;
    };

    Texture2D();
    ~Texture2D() override;

    // data holds width x height pixels of the format, first row first; the
    // first row is texture coordinate t = 0, which sprites show at the top.
    // Null data leaves the texture's contents undefined (render targets).
    bool initWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    bool initWithImage(Image* image);

    void setTexParameters(const TexParams& params);
    void setAntiAliasTexParameters();  // linear
    void setAliasTexParameters();      // nearest

    [[nodiscard]] GLuint getName() const { return name_; }
    [[nodiscard]] int getPixelsWide() const { return pixelsWide_; }
    [[nodiscard]] int getPixelsHigh() const { return pixelsHigh_; }
    [[nodiscard]] const Size& getContentSize() const { return contentSize_; }
    [[nodiscard]] Size getContentSizeInPixels() const { return contentSize_; }
    [[nodiscard]] PixelFormat getPixelFormat() const { return pixelFormat_; }
    [[nodiscard]] float getMaxS() const { return maxS_; }
    [[nodiscard]] float getMaxT() const { return maxT_; }
    [[nodiscard]] bool hasPremultipliedAlpha() const { return hasPremultipliedAlpha_; }
    // For data that was premultiplied before it was handed over.
    void setPremultipliedAlpha(bool premultiplied) { hasPremultipliedAlpha_ = premultiplied; }
    [[nodiscard]] bool hasMipmaps() const { return hasMipmaps_; }
    [[nodiscard]] GLProgram* getGLProgram() const { return shaderProgram_; }
    void setGLProgram(GLProgram* program);
    [[nodiscard]] bool ownsName() const { return ownsName_; }

protected:
    GLuint name_ = 0;
    Size contentSize_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    PixelFormat pixelFormat_ = PixelFormat::RGBA8888;
    float maxS_ = 1.f;
    float maxT_ = 1.f;
    bool hasPremultipliedAlpha_ = false;
    bool hasMipmaps_ = false;
    GLProgram* shaderProgram_ = nullptr;  // retained
    bool ownsName_ = true;

private:
    void releaseName();
};

} // namespace engine
