#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {
class Ref;
} // namespace engine

// Colours are ordered by r + 1000 g + 1000000 b, the order every colour-keyed
// table of the game uses.
struct Color3BComparator {
    bool operator()(const engine::Color3B& a, const engine::Color3B& b) const {
        return key(a) < key(b);
    }
    static int key(const engine::Color3B& c) { return c.r + 1000 * c.g + 1000000 * c.b; }
};

// The named colours.
namespace GameColors {
inline constexpr engine::Color3B white{255, 255, 255};
inline constexpr engine::Color3B red{255, 0, 0};
inline constexpr engine::Color3B blue{0, 0, 255};
inline constexpr engine::Color3B yellow{255, 255, 0};
inline constexpr engine::Color3B orange{255, 127, 0};
inline constexpr engine::Color3B purple{128, 0, 128};
inline constexpr engine::Color3B green{0, 128, 0};
inline constexpr engine::Color3B darkOrange{255, 69, 0};
inline constexpr engine::Color3B gold{255, 215, 0};
inline constexpr engine::Color3B pink{255, 0, 127};
inline constexpr engine::Color3B indigo{75, 0, 130};
inline constexpr engine::Color3B turquoise{64, 224, 208};
inline constexpr engine::Color3B lightGreen{127, 255, 0};
inline constexpr engine::Color3B brown{139, 69, 19};
} // namespace GameColors

using ColorNameTable = std::map<engine::Color3B, std::string, Color3BComparator>;
using ColorMixTable =
    std::map<engine::Color3B, std::map<engine::Color3B, engine::Color3B, Color3BComparator>, Color3BComparator>;

// The colours random targets are drawn from, by index.
extern const std::vector<engine::Color3B> GamePalette;
// Spoken names; a lookup of an unknown colour adds it with an empty name.
extern ColorNameTable ColorNames;
// Current colour -> paint -> result; a pair it lacks mixes to brown.
extern ColorMixTable s_ColorTransitions;

// Crossing of the probe p1-p2 with the edge p3-p4: 1 when they cross, -1
// when they miss, 0 when they are parallel or the crossing lies within eps
// of an end of the edge.  `out` (when given) receives the crossing's foot on
// the edge's line, also when the answer is 0 or -1 (not when parallel).
int intersect(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3, const engine::Vec2& p4,
              double eps, engine::Vec2* out = nullptr);

class Util {
public:
    Util() = delete;

    // (Re)builds the names and the mixing table as they stand at start-up.
    static void buildColorTables();

    [[nodiscard]] static engine::Color3B getMixedColor(const engine::Color3B& current, const engine::Color3B& paint);
    [[nodiscard]] static std::string getNameForColor(const engine::Color3B& color);
    [[nodiscard]] static std::string getFilenameForColor(const std::string& name);
    [[nodiscard]] static std::string getFilenameForColor(const engine::Color3B& color);
    static void playSoundForColor(const std::string& name);
    static void playSoundForColor(const engine::Color3B& color);

    // 1 inside, -1 outside, 0 on an edge of the closed polygon whose vertices
    // are relative to `origin`.  Draws from lrand48 only for points inside
    // the polygon's bounding box.
    [[nodiscard]] static int isPointInsidePolygon(const engine::Vec2& point, const engine::Vec2& origin,
                                                  const engine::Vec2* vertices, int count);

    // Order of egg types in the free-painting list; arguments are boxed integers.
    [[nodiscard]] static bool mordereggs(const engine::Ref* a, const engine::Ref* b);
};
