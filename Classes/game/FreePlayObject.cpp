/*
 * Builds a sticker record by passing the arguments of create, except the rotation, to init, which
 * copies them into the fields.
 */
#include "game/FreePlayObject.h"

FreePlayObject* FreePlayObject::create(const std::string& name, const std::string& path, int x, int y,
                                       int /*rotation*/, int type, int index) {
    return engine::createAutoreleasedWith<FreePlayObject>(
        [&](FreePlayObject* object) { return object->init(name, path, x, y, type, index); });
}

// Leaves dragging and onEgg alone, so both start false.
bool FreePlayObject::init(const std::string& name_, const std::string& path_, int x, int y, int type_, int index_) {
    name = name_;
    path = path_;
    xPos = x;
    yPos = y;
    type = type_;
    index = index_;
    return true;
}
