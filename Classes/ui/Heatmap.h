#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Vec2.h"

namespace zl {

// A named screen region; x and y are relative to the visible area's centre.
struct HeatObject {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Named regions per scene from "heatmap.plist"; a logged touch marks the
// names of the regions it falls into.  Each name also carries a flag that
// callers may set (touch disabled).
class Heatmap {
public:
    static constexpr const char* kFileName = "heatmap.plist";

    static Heatmap* shared();

    void log(const std::string& scene, engine::Vec2 point);
    void setDisableTouch(const std::string& name, bool disabled);

    // Reads the file again (the first use reads it); a missing file or one
    // without "scenes" leaves no regions.
    void load();
    [[nodiscard]] const std::map<std::string, bool>& getFlags() const { return flags_; }
    [[nodiscard]] const std::map<std::string, std::vector<HeatObject>>& getScenes() const { return scenes_; }

private:
    Heatmap() = default;

    std::map<std::string, std::vector<HeatObject>> scenes_;
    std::map<std::string, bool> flags_;
};

} // namespace zl
