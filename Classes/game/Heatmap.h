#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Value.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// A named screen region of a scene: its lower-left corner relative to the
// centre of the visible area, and its size.
struct HeatObject {
    std::string name;
    std::string eventName;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// An invisible node that reports taps on its scene's named regions as
// analytics events. The regions come from "heatmap.plist" (read once, by the
// first heat map) or are added from nodes while the game runs.
class Heatmap : public engine::Node {
public:
    static constexpr const char* kFileName = "heatmap.plist";

    [[nodiscard]] static Heatmap* create(const std::string& sceneName, int unused);
    // Reads the list into the region table; a missing or malformed file
    // leaves it empty or with the regions that could be read.
    static void loadData();
    // Adds the regions of a list already read.
    static void readRegions(const engine::ValueMap& file);

    // A region over the node's content box; consecutive regions of one name
    // keep only the first.
    void addToHeatmap(engine::Node* node, const std::string& name, const std::string& eventName);
    // Reports the tap (design coordinates) to every region holding it.
    void log(engine::Vec2 point);

    void onEnter() override;
    void onExit() override;

    [[nodiscard]] const std::string& getSceneName() const { return sceneName; }
    [[nodiscard]] static std::map<std::string, std::vector<HeatObject>>& regions();
    // Tests: forget the table and read the file again at the next creation.
    static void reset();

private:
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    std::string sceneName;
    int unused = 0;
    static bool loaded;
};
