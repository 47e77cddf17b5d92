/*
 * Loads a triangle mesh with an outline from a binary file, draws it with a gradient or texture
 * shader, and answers hit tests against the outline. init() gets the shared programs, then load()
 * reads the file, parse() fills mesh_ and adds a thin strip along the outline, and the vertices go
 * into one GL buffer. updateShader() copies colours and textures into the program state, which
 * customDraw() applies. The file's y axis points down and the node's points up, so the hit tests
 * flip y on the way in and out.
 */
#include "ui/TriSprite.h"

#include "core/FileReader.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramState.h"
#include "engine/GLStateCache.h"
#include "engine/Texture2D.h"
#include "ui/GLPFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

// Both programs are shared by all sprites and built by the first init(). One that failed to build
// stays null, and the next init() tries again.
engine::GLProgram* TriSprite::m_customProgram = nullptr;
engine::GLProgram* TriSprite::m_customProgram_simplyfied = nullptr;

namespace {

// Slot of the four style floats; positions use slot 0. buildProgram() and customDraw() must agree
// on both.
constexpr GLuint kStyleAttribute = 6;

// Reads little-endian fields and refuses anything past the end.
class Bytes {
public:
    // Keeps a pointer and no copy, so the buffer must outlive the reader. pos_ never passes size_,
    // which keeps the subtraction in remaining() from wrapping.
    Bytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] std::size_t remaining() const { return size_ - pos_; }
    bool u32(std::uint32_t& v) {
        if (remaining() < 4) return false;
        // Put together by shifts, so the host's byte order does not matter: bytes 01 02 00 00 give
        // 513.
        v = std::uint32_t{data_[pos_]} | std::uint32_t{data_[pos_ + 1]} << 8 | std::uint32_t{data_[pos_ + 2]} << 16 |
            std::uint32_t{data_[pos_ + 3]} << 24;
        pos_ += 4;
        return true;
    }
    bool f32(float& v) {
        std::uint32_t bits = 0;
        if (!u32(bits)) return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }
    bool floats(float* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (!f32(out[i])) return false;
        return true;
    }
    bool copy(std::vector<unsigned char>& out, std::size_t count) {
        if (remaining() < count) return false;
        out.assign(data_ + pos_, data_ + pos_ + count);
        pos_ += count;
        return true;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

bool readPoints(Bytes& in, std::uint32_t bytes, std::vector<engine::Vec2>& out) {
    // The length is in bytes, 8 to a point: 24 gives three points and 20 is refused. Checking it
    // against the remaining bytes first keeps a corrupt length from causing a huge allocation.
    if (bytes % 8 != 0 || bytes > in.remaining()) return false;
    out.resize(bytes / 8);
    for (auto& p : out)
        if (!in.f32(p.x) || !in.f32(p.y)) return false;
    return true;
}

bool readTexture(Bytes& in, TriSprite::Texture& texture) {
    std::uint32_t width = 0, height = 0, bpp = 0, rawSize = 0;
    if (!in.u32(width) || !in.u32(height) || !in.u32(bpp) || !in.u32(rawSize)) return false;
    const auto dataSize = static_cast<std::int32_t>(rawSize);
    texture = {};
    // A size of zero or less means that there is no texture. This is a success, and parsing goes
    // on right after the four header words.
    if (dataSize <= 0) return true;
    // Rows carry no padding, so a 2 x 2 image needs exactly 16 bytes with bpp 4, or 12 with any
    // other bpp. The limits on width and height also matter for this product: within them it stays
    // below 2^64 and cannot have wrapped.
    const std::uint64_t expected = std::uint64_t{width} * height * (bpp == 4 ? 4u : 3u);
    if (expected != static_cast<std::uint64_t>(dataSize) || width > static_cast<std::uint32_t>(INT32_MAX) ||
        height > static_cast<std::uint32_t>(INT32_MAX))
        return false;
    texture.width = width;
    texture.height = height;
    texture.rgba = bpp == 4;
    return in.copy(texture.pixels, static_cast<std::size_t>(dataSize));
}

// Packs the vertex's texture u and v, its gradient position and the edge flag. With textureX 10
// and textureWidth 20, p.x = 20 gives u = 0.5. At angle 0 the gradient depends on x alone: offset
// 0, scale 100 and p.x = 50 give 0.5.
std::array<float, 4> style(const TriSprite::Mesh& m, engine::Vec2 p, float edge) {
    const double gradient = (static_cast<double>(m.gradientOffset) + p.x * std::cos(static_cast<double>(m.angle)) +
                             p.y * std::sin(static_cast<double>(m.angle))) /
                            m.gradientScale;
    return {static_cast<float>((static_cast<double>(p.x) - m.textureX) / m.textureWidth),
            static_cast<float>((-static_cast<double>(m.textureY) - p.y) / m.textureHeight),
            static_cast<float>(gradient), edge};
}

// Orientation of three points: 0 collinear, 1 clockwise, 2 counter-clockwise.
int orientation(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    const float v = (b.y - a.y) * (c.x - b.x) - (b.x - a.x) * (c.y - b.y);
    // Converting a float beyond int's range is undefined, so such values are judged by sign alone.
    // NaN fails both comparisons and counts as collinear.
    if (!(std::fabs(v) < 2147483647.f)) return v > 0 ? 1 : (v < 0 ? 2 : 0);  // huge or NaN
    // Truncation gives a tolerance: a cross product between -1 and 1, such as 0.9, counts as
    // collinear.
    const int t = static_cast<int>(v);
    return t == 0 ? 0 : (t > 0 ? 1 : 2);
}

// Only a bounding box test, so it answers the question just for a q already known to be collinear
// with p and r.
bool onSegment(engine::Vec2 p, engine::Vec2 q, engine::Vec2 r) {
    return std::min(p.x, r.x) <= q.x && q.x <= std::max(p.x, r.x) && std::min(p.y, r.y) <= q.y &&
           q.y <= std::max(p.y, r.y);
}

bool intersects(engine::Vec2 p1, engine::Vec2 q1, engine::Vec2 p2, engine::Vec2 q2) {
    const int o1 = orientation(p1, q1, p2), o2 = orientation(p1, q1, q2);
    const int o3 = orientation(p2, q2, p1), o4 = orientation(p2, q2, q1);
    // The segments cross when each one separates the other's end points. The return below covers
    // an end point that lies on the other segment.
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && onSegment(p1, p2, q1)) || (o2 == 0 && onSegment(p1, q2, q1)) ||
           (o3 == 0 && onSegment(p2, p1, q2)) || (o4 == 0 && onSegment(p2, q1, q2));
}

engine::GLProgram* buildProgram(const char* path) {
    engine::GLProgram* program = GLPFactory::createGLPCCProgram(path);
    if (!program) return nullptr;
    // Locations are fixed at link time, so both must be bound before link().
    program->bindAttribLocation("a_position", 0);
    program->bindAttribLocation("a_style", kStyleAttribute);
    if (!program->link()) return nullptr;
    program->updateUniforms();
    program->retain();
    return program;
}

} // namespace

// The file holds three blocks, each led by its byte length: outline, vertex positions and vertex
// styles. Seven floats follow, then colour 1, texture 1, colour 2 and texture 2. On false the mesh
// may be partly filled and must not be used. Bytes after the last texture are ignored.
bool TriSprite::parse(const unsigned char* data, std::size_t size, float scale, Mesh& mesh) {
    mesh = {};
    Bytes in(data, size);
    std::uint32_t n1 = 0, n2 = 0, n3 = 0;
    if (!in.u32(n1) || !readPoints(in, n1, mesh.outline)) return false;
    if (!in.u32(n2) || !readPoints(in, n2, mesh.positions)) return false;
    // A style takes 16 bytes and a position 8, so three vertices need lengths 24 and 48. The
    // comparison is done in 64 bits so that doubling cannot wrap.
    if (!in.u32(n3) || std::uint64_t{n3} != 2 * std::uint64_t{n2} || n3 > in.remaining()) return false;
    // Marks where the file's own triangles end; the vertices appended below belong to the outline
    // strip.
    mesh.fileVertices = mesh.positions.size();
    mesh.styles.resize(mesh.fileVertices);
    for (auto& s : mesh.styles)
        if (!in.floats(s.data(), 4)) return false;

    float header[7];
    if (!in.floats(header, 7)) return false;
    mesh.angle = header[0];
    mesh.gradientOffset = header[1];
    mesh.gradientScale = header[2];
    mesh.textureX = header[3];
    mesh.textureY = header[4];
    mesh.textureWidth = header[5];
    mesh.textureHeight = header[6];

    const std::size_t outline = mesh.outline.size();
    // One quad, or six vertices, for each pair of neighbouring outline points: 4 points give 18.
    // No quad joins the last point to the first.
    const std::size_t strip = outline > 1 ? 6 * (outline - 1) : 0;
    mesh.positions.reserve(mesh.fileVertices + strip);
    mesh.styles.reserve(mesh.fileVertices + strip);
    for (std::size_t i = 0; i < outline; ++i) {
        const engine::Vec2 p = mesh.outline[i];
        if (i == 0) {
            mesh.minX = mesh.maxX = p.x;
            mesh.minY = mesh.maxY = p.y;
            continue;
        }
        mesh.minX = std::min(mesh.minX, p.x);
        mesh.maxX = std::max(mesh.maxX, p.x);
        mesh.minY = std::min(mesh.minY, p.y);
        mesh.maxY = std::max(mesh.maxY, p.y);
        const engine::Vec2 q = mesh.outline[i - 1];
        // Perpendicular to the edge from q to p. The length 2 / scale cancels the node's scale, so
        // the strip is 2 units wide on screen terms of the parent. For q (0, 0), p (10, 0) and
        // scale 2, n is (0, 1), and pn and qn lie at y = -1.
        engine::Vec2 n(q.y - p.y, p.x - q.x);
        MathOperations::Vector::normalize(n);
        n = MathOperations::Vector::multiply(n, 2.f / scale);
        const engine::Vec2 pn(p.x - n.x, p.y - n.y), qn(q.x - n.x, q.y - n.y);
        const engine::Vec2 strip6[6] = {p, pn, q, pn, q, qn};
        for (int k = 0; k < 6; ++k) {
            mesh.positions.push_back(strip6[k]);
            // Odd entries of strip6 are the offset points, so the edge value is 0 on the outline
            // and 1 on the strip's far side. Reordering strip6 would break this. style() also
            // needs the seven header floats, which is why they are read first.
            mesh.styles.push_back(style(mesh, strip6[k], static_cast<float>(k & 1)));
        }
    }

    if (!in.floats(mesh.color1.data(), 4) || !readTexture(in, mesh.texture1)) return false;
    if (!in.floats(mesh.color2.data(), 4) || !readTexture(in, mesh.texture2)) return false;
    return true;
}

TriSprite* TriSprite::create(const std::string& path, float scale) {
    auto* sprite = new TriSprite();
    if (!sprite->init(path, scale)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool TriSprite::init(const std::string& path, float scale) {
    if (!engine::Node::init()) return false;
    setScale(scale);
    // Must be set before load(), which hands it to parse() for the strip width. The programs come
    // before load() too, since load() chooses between them.
    scale_ = scale;
    if (!m_customProgram) m_customProgram = buildProgram("zlGLP/TriFull.glp");
    if (!m_customProgram_simplyfied) m_customProgram_simplyfied = buildProgram("zlGLP/TriSimply.glp");
    if (!load(path)) return false;

    const std::size_t count = mesh_.positions.size();
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // 24 bytes a vertex, stored as two blocks and not interleaved: first all positions at 8 bytes
    // each, then all styles at 16. Three vertices put positions at 0 to 23 and styles at 24 to 71.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * 24), nullptr, GL_STATIC_DRAW);
    if (count > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * 8), mesh_.positions.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(count * 8), static_cast<GLsizeiptr>(count * 16),
                        mesh_.styles.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

bool TriSprite::load(const std::string& path) {
    // Only a packaged name carries the package prefix; anything else is kept whole.
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
    if (full.rfind(engine::FileUtils::kPackagePrefix, 0) == 0) full.erase(0, engine::FileUtils::kPackagePrefix.size());
    zl::FileReader reader;
    if (!reader.open(full)) {
        std::printf("cannot open file %s!\n", full.c_str());
        return false;
    }
    reader.seekToEnd();
    const std::int64_t length = reader.tellg();
    reader.seekg(0, 0);
    if (length < 0 || static_cast<std::uint64_t>(length) > std::numeric_limits<std::size_t>::max() / 2) return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    // An empty file skips the read and is then refused by parse() at its first length field.
    if (!bytes.empty() && reader.read(bytes.data(), bytes.size()) != bytes.size()) return false;
    reader.close();
    if (!parse(bytes.data(), bytes.size(), scale_, mesh_)) {
        std::printf("cannot read file %s!\n", full.c_str());
        return false;
    }

    // With a gradient angle of exactly 0 the simpler program is enough. If the chosen program is
    // null, loading still succeeds: state_ stays null and nothing is drawn, but the outline tests
    // work.
    engine::GLProgram* program = mesh_.angle == 0.f ? m_customProgram_simplyfied : m_customProgram;
    if (program) {
        state_ = engine::GLProgramState::create(program);
        state_->retain();
    }
    // Returns a texture whose one reference belongs to the sprite and is released in the
    // destructor, or null when the file had no pixels or the upload failed.
    auto makeTexture = [](const Texture& t) -> engine::Texture2D* {
        if (t.pixels.empty()) return nullptr;
        auto* texture = new engine::Texture2D();
        const auto w = static_cast<int>(t.width), h = static_cast<int>(t.height);
        if (!texture->initWithData(t.pixels.data(), t.pixels.size(),
                                   t.rgba ? engine::Texture2D::PixelFormat::RGBA8888
                                          : engine::Texture2D::PixelFormat::RGB888,
                                   w, h, engine::Size(static_cast<float>(w), static_cast<float>(h)))) {
            texture->release();
            return nullptr;
        }
        texture->setTexParameters({});
        return texture;
    };
    texture1_ = makeTexture(mesh_.texture1);
    texture2_ = makeTexture(mesh_.texture2);
    // The pixels are dropped once the textures exist. Positions and outline stay, because drawing
    // and hit tests still read them.
    mesh_.texture1.pixels = {};
    mesh_.texture2.pixels = {};
    updateShader();
    return true;
}

// Releases what this sprite owns; the shared programs are left for other sprites.
TriSprite::~TriSprite() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (texture1_) texture1_->release();
    if (texture2_) texture2_->release();
    if (state_) state_->release();
}

engine::GLProgram* TriSprite::getProgram() const {
    return state_ ? state_->getGLProgram() : nullptr;
}

void TriSprite::updateShader() {
    if (!state_) return;
    const float t1 = texture1_ ? 1.f : 0.f, t2 = texture2_ ? 1.f : 0.f;
    if (state_->getGLProgram() == m_customProgram) {
        const auto& c1 = mesh_.color1;
        const auto& c2 = mesh_.color2;
        state_->setUniformVec4("u_gradiColor1", c1[0], c1[1], c1[2], c1[3]);
        state_->setUniformVec4("u_gradiColor2", c2[0], c2[1], c2[2], c2[3]);
        if (texture1_) state_->setUniformTexture("u_texture1", texture1_);
        if (texture2_) state_->setUniformTexture("u_texture2", texture2_);
        // Pairs of weights, texture then plain colour, for each of the two layers: with only
        // texture 1 present this is (1, 0, 0, 1).
        state_->setUniformVec4("u_useTex", t1, 1.f - t1, t2, 1.f - t2);
    } else if (state_->getGLProgram() == m_customProgram_simplyfied) {
        const auto& c2 = mesh_.color2;
        // Opacity is folded into alpha, and the colour is multiplied by the result to suit the
        // blend function in customDraw(). Colour (1, 0.5, 0, 1) at opacity 51 gives k = 0.2 and
        // the uniform (0.2, 0.1, 0, 0.2).
        const float k = c2[3] * static_cast<float>(getOpacity()) / 255.f;
        state_->setUniformVec4("u_gradiColor", k * c2[0], k * c2[1], k * c2[2], k);
        if (texture2_) state_->setUniformTexture("u_texture", texture2_);
        state_->setUniformVec2("u_useTex", engine::Vec2(t2, 1.f - t2));
    }
}

void TriSprite::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    updateShader();
}

void TriSprite::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    zl::CustomDrawInterface::draw(renderer, transform, flags);
}

void TriSprite::customDraw(const engine::Mat4& transform) {
    if (!state_ || mesh_.positions.empty()) return;
    state_->apply(transform);
    engine::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    engine::GLStateCache::enableVertexAttribs(1u << 0);
    // Switched on directly and not through the state cache, so it has to be switched off again at
    // the end of this method.
    glEnableVertexAttribArray(kStyleAttribute);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t count = mesh_.positions.size();
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // With a buffer bound, the last argument is a byte offset: the styles start after count
    // positions of 8 bytes, at 144 for 18 vertices.
    glVertexAttribPointer(kStyleAttribute, 4, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(count * 8)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableVertexAttribArray(kStyleAttribute);
}

// Takes a point in the node's own unscaled space. A ray runs from it towards +x, and an odd number
// of crossed edges means inside. For a square from (0, 0) to (10, 10) in file space, the point (5,
// -5) becomes (5, 5) and crosses only the right edge.
bool TriSprite::isInside(engine::Vec2 point) const {
    const engine::Vec2 p(point.x, -point.y);
    const auto& outline = mesh_.outline;
    // An empty outline has no box, so nothing is inside.
    if (outline.size() < 3) return false;
    if (p.x < mesh_.minX || p.x > mesh_.maxX || p.y < mesh_.minY || p.y > mesh_.maxY) return false;
    const engine::Vec2 far(3.4028235e38f, p.y);
    int count = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo closes the outline: with 4 points, the last edge runs from point 3 to point
        // 0.
        const engine::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        if (!intersects(a, b, p, far)) continue;
        // The point is in line with this edge, so counting gives way to a direct answer: on the
        // edge itself counts as inside.
        if (orientation(a, p, b) == 0) return onSegment(a, p, b);
        ++count;
    }
    return count % 2 == 1;
}

// Takes a segment relative to the sprite's position and adds an entry for each outline edge it
// meets. Both y values are flipped in place, so the caller's a and b are changed even when nothing
// is added.
void TriSprite::updateCollisionPoints(std::vector<MathOperations::Collision>& list, engine::Vec2& a, engine::Vec2& b) {
    a.y = -a.y;
    b.y = -b.y;
    const auto& outline = mesh_.outline;
    if (outline.empty()) return;
    const engine::Vec2 low(mesh_.minX * scale_, mesh_.minY * scale_), high(mesh_.maxX * scale_, mesh_.maxY * scale_);
    if (!MathOperations::isInRect(a, low, high, 0.f) && !MathOperations::isInRect(b, low, high, 0.f)) return;
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const engine::Vec2 s(outline[i].x * scale_, outline[i].y * scale_);
        const engine::Vec2 e(outline[j].x * scale_, outline[j].y * scale_);
        const engine::Vec2 at = MathOperations::getLineIntersection(a, b, s, e);
        // Both coordinates must equal the marker; a real crossing may share one of them.
        if (at.x == MathOperations::kNoIntersection && at.y == MathOperations::kNoIntersection) continue;
        const engine::Vec2 pos = getPosition();
        // Back to the space of getPosition() with y up: a crossing at (3, 4) on a sprite at (100,
        // 50) is stored as (103, 46), with the indices of the edge's two ends.
        list.push_back({at.x + pos.x, -at.y + pos.y, i, j, this});
    }
}

engine::Vec2 TriSprite::getPointWithIndexGlobal(int index) const {
    const auto& outline = mesh_.outline;
    if (outline.empty()) return getPosition();
    const int n = static_cast<int>(outline.size());
    // Wraps in both directions, since % keeps the sign of a negative index: with 4 points, -1
    // gives point 3 and 5 gives point 1.
    const engine::Vec2 p = outline[static_cast<std::size_t>(((index % n) + n) % n)];
    return {p.x + getPosition().x, -p.y + getPosition().y};
}
