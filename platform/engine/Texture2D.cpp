/*
 * Creates a GL texture from raw pixels or a decoded image and keeps the size, format and alpha
 * facts that go with it. initWithImage() prepares the pixels and passes them to initWithData(),
 * which does the checks and the upload. Binding and deleting go through GLStateCache, and the
 * parameter setters do nothing until a name exists.
 */
#include "engine/Texture2D.h"

#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/GLStateCache.h"
#include "engine/Image.h"
#include "engine/Log.h"

#include <vector>

namespace engine {

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    releaseName();
    if (shaderProgram_) shaderProgram_->release();
}

// A name the object does not own is only forgotten, not deleted. Zeroing name_ makes a second call
// harmless.
void Texture2D::releaseName() {
    if (name_ && ownsName_) GLStateCache::deleteTexture(name_);
    name_ = 0;
}

bool Texture2D::initWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                             const Size& contentSize) {
    const size_t bpp = format == PixelFormat::RGBA8888 ? 4 : 3;
    // Must come before the size check below, which casts the dimensions to size_t: a negative one
    // would turn into a huge number.
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    if (data && dataLen < bpp * static_cast<size_t>(pixelsWide) * pixelsHigh) {
        log("Texture2D: %zu bytes do not hold %dx%d pixels", dataLen, pixelsWide, pixelsHigh);
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (pixelsWide > maxSize || pixelsHigh > maxSize) {
        log("Texture2D: %dx%d exceeds the maximum texture size %d", pixelsWide, pixelsHigh, maxSize);
        return false;
    }
    // All checks come first, so a rejected call leaves the previous texture usable. The old name
    // has to go before ownsName_ is set, since releaseName() reads that flag to decide whether to
    // delete.
    releaseName();
    ownsName_ = true;
    glGenTextures(1, &name_);
    GLStateCache::bindTexture2DN(0, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL expects rows to start on 4-byte boundaries by default. An RGB row of 5 pixels is 15
    // bytes, and GL would step 16 and skew the picture, so alignment drops to 1 for this upload
    // and is put back to 4 afterwards.
    const bool tight = (static_cast<size_t>(pixelsWide) * bpp) % 4 != 0;
    if (tight) glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum glFormat = format == PixelFormat::RGBA8888 ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), pixelsWide, pixelsHigh, 0, glFormat,
                 GL_UNSIGNED_BYTE, data);
    if (tight) glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    contentSize_ = contentSize;
    pixelFormat_ = format;
    // The share of the texture the content covers: content 96 wide in 128 pixels gives 0.75.
    maxS_ = pixelsWide > 0 ? contentSize.width / static_cast<float>(pixelsWide) : 1.f;
    maxT_ = pixelsHigh > 0 ? contentSize.height / static_cast<float>(pixelsHigh) : 1.f;
    hasPremultipliedAlpha_ = false;
    hasMipmaps_ = false;
    setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR));
    return true;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || !image->getData()) return false;
    const int w = image->getWidth();
    const int h = image->getHeight();
    const Size size(static_cast<float>(w), static_cast<float>(h));
    if (!image->hasAlpha()) {
        return initWithData(image->getData(), image->getDataLen(), PixelFormat::RGB888, w, h, size);
    }
    // Premultiplies a copy, leaving the caller's image unchanged.
    std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLen());
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        // Adding 127 rounds to nearest: colour 200 at alpha 128 is (25600 + 127) / 255 = 100.
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
    if (!initWithData(pixels.data(), pixels.size(), PixelFormat::RGBA8888, w, h, size)) return false;
    // Set only now because initWithData() resets the flag to false.
    hasPremultipliedAlpha_ = true;
    return true;
}

void Texture2D::setTexParameters(const TexParams& p) {
    if (!name_) return;
    GLStateCache::bindTexture2DN(0, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(p.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(p.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(p.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(p.wrapT));
}

void Texture2D::setAntiAliasTexParameters() {
    if (!name_) return;
    GLStateCache::bindTexture2DN(0, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture2D::setAliasTexParameters() {
    if (!name_) return;
    GLStateCache::bindTexture2DN(0, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Texture2D::setGLProgram(GLProgram* program) {
    if (program == shaderProgram_) return;
    // Retained before the old program is released, so the object holds a valid program throughout.
    if (program) program->retain();
    if (shaderProgram_) shaderProgram_->release();
    shaderProgram_ = program;
}

} // namespace engine
