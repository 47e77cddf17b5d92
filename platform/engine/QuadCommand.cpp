/*
 * Gathers the quads of successive commands into one vertex list on the CPU and draws them with a
 * single indexed call. Executing a quad command appends its corners, already moved by the
 * model-view, and a flush hands the list to GL and empties it. The waiting vertices and the
 * texture, program state and blend function they need sit in one batch shared by all quad
 * commands. Triangle commands draw straight from the caller's memory, after flushing that batch so
 * that the drawing order holds.
 */
#include "engine/QuadCommand.h"

#include "engine/GLProgram.h"
#include "engine/GLProgramState.h"
#include "engine/GLStateCache.h"

#include <vector>

namespace engine {
namespace {

// 16-bit indices address 65536 vertices.
constexpr size_t kMaxBatchQuads = 65536 / 4;

// The texture, state and blend function describe the queued vertices and mean something only while
// there are any. The indices are kept from one flush to the next.
struct Batch {
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<GLushort> indices;
    GLuint texture = 0;
    // Not retained here, so the program state must outlive the flush that draws these quads.
    GLProgramState* state = nullptr;
    BlendFunc blend;
    unsigned drawCalls = 0;
};

// Rendering happens on the main thread only.
Batch& batch() {
    static Batch b;
    return b;
}

// A quad's indices depend only on its position in the batch, so earlier entries stay valid and
// just the missing ones are added. Quad 2 has base 8 and gets 8, 9, 10 and 11, 10, 9.
void growIndices(Batch& b, size_t quads) {
    size_t have = b.indices.size() / 6;
    if (have >= quads) return;
    b.indices.reserve(quads * 6);
    for (size_t q = have; q < quads; ++q) {
        // Quad 16383 has base 65532 and its last corner is 65535, the highest index a GLushort
        // holds.
        const auto base = static_cast<GLushort>(q * 4);
        // tl, bl, tr and br, tr, bl
        b.indices.insert(b.indices.end(), {GLushort(base), GLushort(base + 1), GLushort(base + 2),
                                           GLushort(base + 3), GLushort(base + 2), GLushort(base + 1)});
    }
}

// Client-side arrays need no buffer object bound; another renderer may
// have left one.
void unbindBuffers() {
    // With a buffer bound, GL would read the client pointers as byte offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

} // namespace

QuadCommand::QuadCommand() : RenderCommand(Type::QUAD) {}

void QuadCommand::init(float globalZOrder, GLuint textureID, GLProgramState* programState, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& modelView, uint32_t) {
    globalOrder_ = globalZOrder;
    textureID_ = textureID;
    programState_ = programState;
    blend_ = blend;
    quads_ = quads;
    quadCount_ = quadCount;
    modelView_ = modelView;
}

void QuadCommand::execute() {
    if (!quads_ || quadCount_ == 0 || !programState_) return;
    Batch& b = batch();
    const size_t queued = b.vertices.size() / 4;
    // Quads waiting under another key must be drawn before the key is overwritten below. The same
    // goes for a full batch: with 16000 quads queued, a command of 400 would make 16400, above
    // 16384, so the 16000 go first.
    if (queued > 0 && (b.texture != textureID_ || b.state != programState_ || b.blend != blend_ ||
                       queued + quadCount_ > kMaxBatchQuads)) {
        flush();
    }
    b.texture = textureID_;
    b.state = programState_;
    b.blend = blend_;
    const bool identity = modelView_.isIdentity();
    for (size_t i = 0; i < quadCount_; ++i) {
        // Steps through the four corners as an array, so it relies on the field order tl, bl, tr,
        // br, which the index pattern expects too.
        const V3F_C4B_T2F* corner = &quads_[i].tl;
        for (int c = 0; c < 4; ++c) {
            V3F_C4B_T2F v = corner[c];
            // Moving the corners here lets quads of nodes with different transforms share one draw
            // call.
            if (!identity) v.vertices = modelView_.transformPoint(v.vertices);
            b.vertices.push_back(v);
        }
    }
    if (b.vertices.size() / 4 >= kMaxBatchQuads) flush();
}

void QuadCommand::flush() {
    Batch& b = batch();
    const size_t quads = b.vertices.size() / 4;
    if (quads == 0 || !b.state) {
        b.vertices.clear();
        return;
    }
    growIndices(b, quads);
    // The vertices are already in world space; applying a model-view here would move them twice.
    b.state->apply(Mat4::IDENTITY);
    GLStateCache::bindTexture2DN(0, b.texture);
    GLStateCache::blendFunc(b.blend.src, b.blend.dst);
    GLStateCache::bindVAO(0);
    unbindBuffers();
    GLStateCache::enableVertexAttribs(GLStateCache::kPosColorTex);
    const auto* base = reinterpret_cast<const char*>(b.vertices.data());
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, vertices));
    // GL_TRUE scales the colour bytes to the range 0 to 1, so 255 reaches the program as 1.0.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(V3F_C4B_T2F, colors));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, texCoords));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, b.indices.data());
    ++b.drawCalls;
    // GL has read the client arrays by the time the draw call returns, so they can be emptied. The
    // vector keeps its capacity for the next batch.
    b.vertices.clear();
}

// Counts flushed quad batches only; triangle commands do not add to it.
unsigned QuadCommand::drawCalls() { return batch().drawCalls; }
void QuadCommand::resetDrawCalls() { batch().drawCalls = 0; }

TrianglesCommand::TrianglesCommand() : RenderCommand(Type::TRIANGLES) {}

void TrianglesCommand::init(float globalZOrder, GLuint textureID, GLProgramState* programState, const BlendFunc& blend,
                            const V2F_C4B_T2F* vertices, size_t vertexCount, GLenum mode, const Mat4& modelView) {
    globalOrder_ = globalZOrder;
    textureID_ = textureID;
    programState_ = programState;
    blend_ = blend;
    vertices_ = vertices;
    count_ = vertexCount;
    mode_ = mode;
    modelView_ = modelView;
}

void TrianglesCommand::execute() {
    // Comes before the early return, so waiting quads are drawn even if this command has nothing
    // to draw.
    QuadCommand::flush();
    if (!vertices_ || count_ == 0 || !programState_) return;
    // The vertices are sent as they are, so the program gets the node's model-view instead of the
    // identity.
    programState_->apply(modelView_);
    if (textureID_) GLStateCache::bindTexture2DN(0, textureID_);
    GLStateCache::blendFunc(blend_.src, blend_.dst);
    GLStateCache::bindVAO(0);
    unbindBuffers();
    const bool textured = textureID_ != 0;
    // Without a texture the coordinate array stays disabled, and no pointer is set for it below.
    GLStateCache::enableVertexAttribs(textured ? GLStateCache::kPosColorTex
                                               : (GLStateCache::kPosition | GLStateCache::kColor));
    const auto* base = reinterpret_cast<const char*>(vertices_);
    constexpr GLsizei stride = sizeof(V2F_C4B_T2F);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V2F_C4B_T2F, vertices));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(V2F_C4B_T2F, colors));
    if (textured) {
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(V2F_C4B_T2F, texCoords));
    }
    glDrawArrays(mode_, 0, static_cast<GLsizei>(count_));
}

} // namespace engine
