#pragma once

#include <vector>

#include "QMAPlayer/QMAMath.h"
#include "game/TouchableAnimation.h"

struct BirdColor;

// A chick whose palette markers take the colours of a BirdColor: green
// markers color1, red ones color2, blue ones color3, each in three shades.
class ChameleonBird : public TouchableAnimation {
public:
    // Null when the animation cannot be loaded.
    [[nodiscard]] static ChameleonBird* create(const std::string& file);

    void setColors(const BirdColor& colors);

    // The palette the player shows; it reads it in place, so it lives here.
    [[nodiscard]] const std::vector<QMA::RGBA>& getPalette() const { return palette_; }

private:
    friend class TouchableAnimation;
    ChameleonBird() = default;

    std::vector<QMA::RGBA> palette_;
};
