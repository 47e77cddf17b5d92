#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace zl {

// The level-select screen described by a property list: "background"
// pictures side by side, one button per "buttons" entry, plain "other"
// sprites and the "ArrowPath" image.  Both level-select frameworks read it.
class LevelScreenConfig {
public:
    struct Target {
        engine::Node* content = nullptr;
        engine::Node* levelMenu = nullptr;
        unsigned currentIndex = 0;
        bool allDone = false;
        std::string imageExtension = ".png";
        // Run by a button with its "callback" name and its level.
        std::function<void(const std::string&, int)> onButton;
    };
    struct Result {
        uint16_t contentWidth = 0;  // the backgrounds' whole-point sum
        std::optional<std::string> arrowPath;
    };

    // A missing or unreadable file builds nothing.
    static Result apply(const std::string& path, const Target& target);
};

} // namespace zl
