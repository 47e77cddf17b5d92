#include "game/EggCreator.h"

#include "engine/Sprite.h"
#include "game/Egg.h"
#include "game/LevelDesc.h"
#include "game/ShapedEgg.h"

EggCreator* EggCreator::shared() {
    static EggCreator instance;
    return &instance;
}

Egg* EggCreator::createEgg(const LevelDesc* level, float scale) {
    if (!level) return nullptr;
    Egg* egg = Egg::create(level->type, scale < 1.0f);
    if (!egg) return nullptr;
    const int type = level->type;
    if (type == 0) {
        if (egg->eggSprite) egg->eggSprite->setColor(level->color1);
    } else if (type >= 1 && type <= 11) {
        // The parts are tinted directly, the first shape's too: a white
        // sample part could never be matched.
        if (auto* shaped = dynamic_cast<ShapedEgg*>(egg)) {
            shaped->tintPart(1, level->color1);
            shaped->tintPart(2, level->color2);
            if (shaped->getParts() == 3) shaped->tintPart(3, level->color3);
        }
    }
    return egg;
}
