#include "game/ChameleonBird.h"

#include "QMAPlayer/QMACore.h"

#include <algorithm>
#include <utility>

#include "game/BirdColor.h"

namespace {

const QMA::RGBA kPadding{0, 0, 0, 255};

QMA::RGBA opaque(const engine::Color3B& c, double shade) {
    auto channel = [shade](std::uint8_t v) { return static_cast<std::uint8_t>(static_cast<double>(v) * shade); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

QMA::RGBA recolour(const QMA::RGBA& entry, const BirdColor& colors) {
    struct Marker {
        QMA::RGBA marker;
        const engine::Color3B* color;
        double shade;
    };
    const Marker markers[] = {
        {{0, 255, 0, 255}, &colors.color1, 1.0}, {{0, 190, 0, 255}, &colors.color1, 0.75},
        {{0, 128, 0, 255}, &colors.color1, 0.5}, {{255, 0, 0, 255}, &colors.color2, 1.0},
        {{190, 0, 0, 255}, &colors.color2, 0.75}, {{128, 0, 0, 255}, &colors.color2, 0.5},
        {{0, 0, 255, 255}, &colors.color3, 1.0}, {{0, 0, 190, 255}, &colors.color3, 0.75},
        {{0, 0, 128, 255}, &colors.color3, 0.5},
    };
    for (const Marker& m : markers)
        if (entry == m.marker) return opaque(*m.color, m.shade);
    return {entry.r, entry.g, entry.b, 255};
}

} // namespace

ChameleonBird* ChameleonBird::create(const std::string& file) { return createAs<ChameleonBird>(file); }

void ChameleonBird::setColors(const BirdColor& colors) {
    // The player reads up to its colour count from the array; frames index
    // the main table, which may be larger.  Size for both and copy only what
    // the main table holds.
    const std::uint32_t count = getColorsCount();
    const std::uint32_t main = getMainColorsCount();
    const QMA::RGBA* defaults = getColorPaletteByName("");
    std::vector<QMA::RGBA> next(std::max(count, main), kPadding);
    if (defaults != nullptr)
        for (std::uint32_t i = 0; i < main; ++i) next[i] = recolour(defaults[i], colors);
    if (next.empty()) return;
    setColorPalette(next.data());
    // The player now holds the new buffer; swapping keeps its address.
    palette_.swap(next);
}
