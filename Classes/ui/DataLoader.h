#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace json {
class Struct;
}

namespace ObjectsData {

struct AnimatedObject {
    std::string name;
    float x = 0.f, y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    float delay = 0.f;
    float delayDelta = 0.f;
    int type = 0;  // 0 idle, 1 idle+touch, 2 idle+delay+touch, 3 delay+touch
};

struct StaticObject {
    std::string path;
    float x = 0.f, y = 0.f;
    float anchorX = 0.f, anchorY = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    float rotation = 0.f;
    engine::Color3B color{255, 255, 255};
    int userData = 5;
    bool flipX = false;
};

} // namespace ObjectsData

// The objects of an editor scene, sorted by how they react to touch.
struct DataResult {
    std::vector<ObjectsData::AnimatedObject> idleObjects;
    std::vector<ObjectsData::AnimatedObject> idleTouchObjects;
    std::vector<ObjectsData::AnimatedObject> idleDelayTouchObjects;
    std::vector<ObjectsData::AnimatedObject> delayTouchObjects;
    std::vector<ObjectsData::StaticObject> staticObjects;
};

// Reads scenes saved by the scene editor in JSON.  Missing required keys and
// values of the wrong kind raise the JSON library's errors to the caller.
class DataLoader {
public:
    [[nodiscard]] static DataResult parseJsonFile(const std::string& fileName);
    static void parseData(const json::Struct& root, DataResult& result);
    static void parseAnimation(const json::Struct& child, DataResult& result);
    static void parseUserData(const std::string& text, ObjectsData::AnimatedObject& object);
    static void parseValue(const std::string& key, const std::string& value, ObjectsData::AnimatedObject& object);
    [[nodiscard]] static engine::Color3B parseColor(const json::Struct& color);
    [[nodiscard]] static int getType(const std::string& text);
    [[nodiscard]] static engine::Vec2 parseInterval(const std::string& text);
    [[nodiscard]] static std::vector<engine::Vec2> parseIntervals(const std::string& text);
};
