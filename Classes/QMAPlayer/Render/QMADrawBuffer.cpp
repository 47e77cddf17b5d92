/*
 * Collects polygons into one triangle strip whose vertices carry an index into a small matrix
 * palette. When either store runs short the flush callback draws the batch, and it must call
 * reset, which empties the strip but carries the latest transform over.
 */
#include "QMAPlayer/Render/QMADrawBuffer.h"

#include "QMAPlayer/QMAException.h"
#include "engine/GL.h"

namespace QMA {

// Two palette entries are the minimum: after reset one slot holds the carried matrix and the new
// one needs another.
DrawBuffer::DrawBuffer(std::function<void()> flush, std::uint32_t vertexCapacity, std::uint32_t matrixCapacity)
    : flush_(std::move(flush)), vertices_(vertexCapacity), matrices_(matrixCapacity < 2 ? 2 : matrixCapacity) {}

void DrawBuffer::pushMatrix(const mat4& matrix) {
    if (matrixCount_ + 1 >= matrices_.size()) {
        if (!isEmpty()) render();
        // Matrix ops with no polygon between them leave nothing to draw, so
        // the flush above did not make room.
        if (matrixCount_ + 1 >= matrices_.size()) reset();
    }
    matrices_[matrixCount_++] = matrix;
}

void DrawBuffer::pushVertexData(const sVec2* points, const RGBA& colour, std::uint32_t count, std::uint16_t depth) {
    const bool running = depth == DEPTH_RUNNING;
    const std::uint16_t z = running ? depth_ : depth;
    // The running depth drops even for an empty polygon, so later polygons keep their depths.
    if (running) --depth_;
    if (count == 0) return;
    const auto capacity = static_cast<std::uint64_t>(vertices_.size());
    // Summed in 64 bits so that a huge count cannot wrap. The 2 covers the joining vertices.
    if (std::uint64_t(count) + 2 > capacity) throw Exception(Exception::CODE_FORMAT);
    if (std::uint64_t(vertexCount_) + count + 2 >= capacity) render();
    // A polygon before any transform draws untransformed.
    if (matrixCount_ == 0) matrices_[matrixCount_++] = mat4();
    // Taken after the possible flush, because reset moves the current matrix to entry 0.
    const auto index = static_cast<std::int16_t>(matrixCount_ - 1);
    auto vertex = [&](const sVec2& p) {
        return Vertex{p.x, p.y, static_cast<std::int16_t>(z), index, colour.r, colour.g, colour.b, colour.a};
    };
    // Repeating the last vertex and the new first one gives zero-area triangles between polygons:
    // two of 4 points take 4 + 2 + 4 = 10 vertices.
    if (vertexCount_ > 0) {
        vertices_[vertexCount_] = vertices_[vertexCount_ - 1];
        ++vertexCount_;
        vertices_[vertexCount_++] = vertex(points[0]);
    }
    for (std::uint32_t i = 0; i < count; ++i) vertices_[vertexCount_++] = vertex(points[i]);
}

void DrawBuffer::reset() {
    vertexCount_ = 0;
    if (matrixCount_ > 0) {
        matrices_[0] = matrices_[matrixCount_ - 1];
        matrixCount_ = 1;
    }
}

void DrawBuffer::bindVertexData(bool withColours) {
    const auto* base = reinterpret_cast<const char*>(vertices_.data());
    glVertexAttribPointer(0, 4, GL_SHORT, GL_FALSE, sizeof(Vertex), base);
    // The four shorts fill bytes 0 to 7, so the colour starts at 8.
    if (withColours) glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), base + 8);
}

} // namespace QMA
