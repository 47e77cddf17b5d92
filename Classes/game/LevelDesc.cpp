/*
 * Creates level records through the engine's autorelease factory, with default fields.
 */
#include "game/LevelDesc.h"

LevelDesc* LevelDesc::create() {
    return engine::createAutoreleased<LevelDesc>();
}
