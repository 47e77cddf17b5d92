#pragma once

#include <string>

#include "engine/Ref.h"

// One sticker of the catalogue.  `name` doubles as the key of its won flag,
// so it must stay what the list says.
class FreePlayObject : public engine::Ref {
public:
    // The rotation is part of the list's record but is not kept.
    [[nodiscard]] static FreePlayObject* create(const std::string& name, const std::string& path, int x, int y,
                                                int rotation, int type, int index);

    std::string name;
    std::string path;
    int xPos = 0;
    int yPos = 0;
    int type = 0;
    int index = 0;  // 1 to 69, its place in the list
    bool dragging = false;
    bool onEgg = false;

    bool init(const std::string& name, const std::string& path, int x, int y, int type, int index);
};
