/*
 * Follows pixels from PNG files and raw buffers through Image into Texture2D, and reads textures
 * back to see what reached GL. Images keep their colours as stored, and alpha is multiplied in
 * only when a texture is made from an image. The other tests cover damaged input, buffer lengths,
 * upload alignment and who deletes a texture name.
 */
#include "engine/GLStateCache.h"
#include "engine/Image.h"
#include "engine/PNGCodec.h"
#include "engine/Texture2D.h"
#include "support/GLContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using engine::Image;
using engine::Texture2D;

namespace {

// A new fixture is built for each test, so no test sees files another one wrote.
class ImageTextureTest : public support::GLTest {
protected:
    support::TempDir dir;
};

} // namespace

TEST_F(ImageTextureTest, PngRoundTripKeepsPixelsAndAlpha) {
    // The third pixel is blue with alpha 0; its colour survives only if nothing on the way
    // multiplies by alpha.
    const uint8_t rgba[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};
    const std::string path = (dir.path() / "pic.png").string();
    ASSERT_TRUE(engine::png::writeFile(path, rgba, 2, 2, 4));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_TRUE(image.hasAlpha());
    // Must hold before the memcmp, which reads this many bytes from the image.
    ASSERT_EQ(image.getDataLen(), sizeof rgba);
    EXPECT_EQ(0, std::memcmp(image.getData(), rgba, sizeof rgba));

    const std::string rgbPath = (dir.path() / "rgb.png").string();
    // Passing true here writes the picture without its alpha channel, so it loads again with 3
    // bytes per pixel.
    ASSERT_TRUE(image.saveToFile(rgbPath, true));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile(rgbPath));
    EXPECT_FALSE(rgb.hasAlpha());
    EXPECT_EQ(rgb.getBytesPerPixel(), 3);
    // Byte 3 * 3 + 2 is the blue of the fourth pixel, 30 in the source.
    EXPECT_EQ(rgb.getData()[3 * 3 + 2], 30);
}

TEST_F(ImageTextureTest, UnreadableFilesFailCleanly) {
    const std::string junk = (dir.path() / "junk.png").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(junk) << "not a png at all";
    Image image;
    EXPECT_FALSE(image.initWithImageFile(junk));
    EXPECT_FALSE(image.initWithImageFile((dir.path() / "missing.png").string()));
    EXPECT_EQ(image.getData(), nullptr);
    // A truncated PNG.
    const uint8_t px[3] = {1, 2, 3};
    const std::string good = (dir.path() / "good.png").string();
    ASSERT_TRUE(engine::png::writeFile(good, px, 1, 1, 3));
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Half of a valid file keeps the signature but not the whole picture.
    EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() / 2));
}

TEST_F(ImageTextureTest, TexturesFromImagesArePremultipliedRawDataIsNot) {
    const uint8_t rgba[4] = {200, 100, 50, 128};
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba, 4, 1, 1, true));
    auto* fromImage = new Texture2D();
    ASSERT_TRUE(fromImage->initWithImage(&image));
    EXPECT_TRUE(fromImage->hasPremultipliedAlpha());
    EXPECT_EQ(fromImage->getContentSize(), engine::Size(1, 1));
    auto* raw = new Texture2D();
    ASSERT_TRUE(raw->initWithData(rgba, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, engine::Size(1, 1)));
    EXPECT_FALSE(raw->hasPremultipliedAlpha());

    // Colour is scaled by alpha: 200 * 128 / 255 is about 100, and 100 and 50 become 50 and 25 in
    // the same way.
    EXPECT_TRUE(support::pixelIs(support::readTexture(fromImage->getName(), 1, 1), 0, 0, {100, 50, 25, 128}));
    EXPECT_TRUE(support::pixelIs(support::readTexture(raw->getName(), 1, 1), 0, 0, {200, 100, 50, 128}));
    fromImage->release();
    raw->release();
    // Runs after both textures are gone, so a binding left over from a deleted name would show up.
    EXPECT_TRUE(support::cacheMatchesGL());
}

TEST_F(ImageTextureTest, RawDataChecksItsLengthAndTakesOddWidthRgb) {
    // A row takes 9 bytes, not a multiple of 4, so the upload can't use GL's default unpack
    // alignment; the value 4 checked below shows that the default is in force again afterwards.
    const uint8_t rgb[3 * 3 * 2] = {};
    Texture2D t;
    EXPECT_FALSE(t.initWithData(rgb, sizeof rgb - 1, Texture2D::PixelFormat::RGB888, 3, 2, engine::Size(3, 2)));
    ASSERT_TRUE(t.initWithData(rgb, sizeof rgb, Texture2D::PixelFormat::RGB888, 3, 2, engine::Size(3, 2)));
    EXPECT_EQ(t.getPixelsWide(), 3);
    EXPECT_EQ(t.getPixelFormat(), Texture2D::PixelFormat::RGB888);
    t.setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    GLint wrap = 0;
    // GL answers for the texture bound to the active unit, so t must still be bound here.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    GLint align = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
    EXPECT_EQ(align, 4);
    EXPECT_TRUE(support::noGLError());
}

namespace {

// Wraps a texture it does not own, as a foreign renderer's target is shown.
class BorrowedTexture : public Texture2D {
public:
    // Fills the inherited fields directly instead of calling an init method. With ownsName_ false
    // the destructor leaves the GL name alone.
    explicit BorrowedTexture(GLuint name) {
        name_ = name;
        ownsName_ = false;
        pixelsWide_ = pixelsHigh_ = 4;
        contentSize_ = engine::Size(4, 4);
    }
};

} // namespace

TEST_F(ImageTextureTest, ATextureThatDoesNotOwnItsNameLeavesItAlive) {
    GLuint name = 0;
    glGenTextures(1, &name);
    // glIsTexture is true only for a name that has been bound once, so the name is bound and then
    // released before the test proper.
    glBindTexture(GL_TEXTURE_2D, name);
    glBindTexture(GL_TEXTURE_2D, 0);
    { BorrowedTexture borrowed(name); EXPECT_EQ(borrowed.getName(), name); }
    EXPECT_TRUE(glIsTexture(name));
    glDeleteTextures(1, &name);
}
