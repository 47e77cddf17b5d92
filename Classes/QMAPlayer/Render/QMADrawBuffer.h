#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "QMAPlayer/QMAMath.h"

namespace QMA {

// One vertex of the player: 12 bytes.
struct Vertex {
    std::int16_t x, y;  // twentieths of a stage pixel
    std::int16_t depth;
    std::int16_t matrix;  // index into the batch's matrix palette
    std::uint8_t r, g, b, a;  // premultiplied
};
static_assert(sizeof(Vertex) == 12);

// Polygons batched as one degenerate-joined triangle strip with a small
// palette of transforms.  The flush function draws and resets the batch.
class DrawBuffer {
public:
    static constexpr std::uint16_t DEPTH_RUNNING = 0xFFFF;

    DrawBuffer(std::function<void()> flush, std::uint32_t vertexCapacity, std::uint32_t matrixCapacity);

    // A full palette flushes the batch first; with nothing batched it is
    // compacted to its last matrix instead.
    void pushMatrix(const mat4& matrix);
    // QMA::Exception 0x4100 for a polygon that cannot fit in one batch; an
    // empty polygon draws nothing.
    void pushVertexData(const sVec2* points, const RGBA& colour, std::uint32_t count, std::uint16_t depth);

    void setDepth(std::uint16_t depth) { depth_ = depth; }
    [[nodiscard]] std::uint16_t getDepth() const { return depth_; }
    void incrementDepth() { --depth_; }
    void newFrame() { depth_ = 0; }

    // No vertices; the palette keeps only its last matrix, as entry 0.
    void reset();
    void bindVertexData(bool withColours);
    void render() {
        if (flush_) flush_();
    }

    [[nodiscard]] bool isEmpty() const { return vertexCount_ == 0; }
    [[nodiscard]] std::uint32_t getVertexCount() const { return vertexCount_; }
    [[nodiscard]] const Vertex* getVertices() const { return vertices_.data(); }
    [[nodiscard]] const float* getMatrixData() const { return &matrices_[0]; }
    [[nodiscard]] std::uint32_t getMatrixCount() const { return matrixCount_; }
    [[nodiscard]] std::uint32_t getMatrixBufferSize() const { return static_cast<std::uint32_t>(matrices_.size()); }
    [[nodiscard]] std::uint32_t getVertexCapacity() const { return static_cast<std::uint32_t>(vertices_.size()); }

private:
    std::function<void()> flush_;
    std::vector<Vertex> vertices_;
    std::uint32_t vertexCount_ = 0;
    std::vector<mat4> matrices_;
    std::uint32_t matrixCount_ = 0;
    std::uint16_t depth_ = 0;
};

} // namespace QMA
