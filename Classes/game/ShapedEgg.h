#pragma once

#include <string>
#include <vector>

#include "engine/Vec2.h"
#include "game/Egg.h"
#include "game/Retained.h"

// What tells one egg shape from another: its part images, their z-orders and
// placement, the hit test, the key-navigation points.
struct EggShape {
    int type = 0;
    int parts = 2;
    std::string images[3];
    int z[3] = {1, 1, 1};
    // Rectangle test (the part's box) or polygon test (the fixed outlines).
    bool polygonTest = false;
    // Vertices relative to the part's position, in unscaled egg points.
    std::vector<engine::Vec2> polygons[3];
    engine::Vec2 focus[3];
    // Index of the part whose fade carries the callback.
    int fadeCarrier = 1;
    // Position of part `index` (0-based) from its image's own size.
    engine::Vec2 (*place)(int index, float w, float h, bool small) = nullptr;
};

// The shared body of Egg1 ... Egg11: two or three separately tinted parts.
class ShapedEgg : public Egg {
public:
    static constexpr float kSmallPartScale = 0.32f;
    static constexpr int kPaintedZ = 1;
    static constexpr int kOtherPartsZ = 5;

    explicit ShapedEgg(const EggShape& shape) : shape_(shape) {}

    bool initEgg() override;
    int getPart(const engine::Vec2& worldPoint) override;
    bool fillOut() override;
    void reorder(int part) override;
    void destroyMyself(engine::Node* spot) override;
    void fadeOutEgg(engine::FiniteTimeAction* callback) override;
    engine::Color3B getColorByPart(int part) override;
    void eraseWholeEgg() override;
    int getParts() override { return shape_.parts; }
    int fillPartPositions() override;

    // Part k's sprite (1 to the number of parts), null when missing.
    [[nodiscard]] engine::Sprite* getPartSprite(int part) const;
    // Tints part k's sprite; other numbers and missing sprites change nothing.
    void tintPart(int part, const engine::Color3B& color);

    [[nodiscard]] const EggShape& shape() const { return shape_; }

protected:
    // Every shape but the first offers this; it tints part k.
    virtual void setColorByPart(int part, const engine::Color3B& color) { tintPart(part, color); }
    // The part sprite for an image (null when it cannot be loaded).
    virtual engine::Sprite* makePart(const std::string& file);
    // Puts every part where the shape's table says.
    virtual void placeParts();

private:
    const EggShape& shape_;
    Retained<engine::Sprite> parts_[3];
};
