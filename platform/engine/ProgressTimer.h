#pragma once

#include "engine/Node.h"
#include "engine/Progressable.h"
#include "engine/Quad.h"
#include "engine/QuadCommand.h"

#include <vector>

namespace engine {

class GLProgramState;
class Sprite;

// Shows part of a sprite by a percentage: RADIAL sweeps clockwise from
// twelve o'clock around the midpoint; BAR grows from the midpoint along the
// axes whose bar change rate is 1 (midpoint (0, y) with rate (1, 0) fills
// from the left).  Midpoint and rates are fractions of the sprite's size.
// Children are drawn as usual.
class ProgressTimer : public Node, public Progressable {
public:
    enum class Type { RADIAL, BAR };

    [[nodiscard]] static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type);
    [[nodiscard]] Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint);
    [[nodiscard]] const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    [[nodiscard]] const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Counter-clockwise instead.
    void setReverseDirection(bool reverse);
    [[nodiscard]] bool isReverseDirection() const { return reverse_; }
    void setSprite(Sprite* sprite);
    [[nodiscard]] Sprite* getSprite() const { return sprite_; }

    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    [[nodiscard]] float getPercentage() const override { return percentage_; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void rebuild();
    V2F_C4B_T2F vertexAt(float u, float v) const;

    Sprite* sprite_ = nullptr;  // retained
    Type type_ = Type::RADIAL;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    bool reverse_ = false;
    float percentage_ = 0.f;
    std::vector<V2F_C4B_T2F> vertices_;
    TrianglesCommand command_;
};

} // namespace engine
