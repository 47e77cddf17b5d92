/*
 * Holds small helpers that wire up a painting scene: the pots report to the egg, the cloth follows
 * the checker's verdict, and a finished egg's colours pass through coloursOfParts to the chick
 * from makeChick. The helpers keep no state of their own.
 */
#include "game/EggSceneSteps.h"

#include <utility>

#include "game/ChameleonBird.h"
#include "game/Duster.h"
#include "game/Egg.h"
#include "game/EggChecker.h"
#include "game/Paint.h"
#include "game/Util.h"

namespace eggscene {

void addPots(engine::Node* scene, Egg* egg, int z, Paint*& yellow, Paint*& blue, Paint*& red) {
    struct PotPlace {
        Paint** pot;
        engine::Color3B colour;
        engine::Vec2 at;
    };
    const PotPlace pots[] = {{&yellow, GameColors::yellow, {495.f, 218.f}},
                             {&blue, GameColors::blue, {695.f, 160.f}},
                             {&red, GameColors::red, {888.f, 219.f}}};
    for (const PotPlace& place : pots) {
        // The caller's pointer is written before the null check, so a failed pot leaves null there
        // and not an old value, and the other pots are still made.
        Paint* pot = Paint::create(place.colour);
        *place.pot = pot;
        if (!pot) continue;
        pot->setPosition(place.at);
        pot->setColor(place.colour);
        pot->addListener(egg, &Egg::collize);
        scene->addChild(pot, z);
    }
}

void hintTheCloth(Duster* duster, Egg* painted, Egg* sample) {
    if (!duster || !painted || !sample) return;
    const int part = painted->lastPart;
    // A lastPart outside 1 to 3 makes the checker answer false, so the cloth is told to stop.
    if (EggChecker::shared()->shouldDusterMove(painted, part, sample))
        duster->animateForWhile(part);
    else
        duster->stopAnimateForWhile(part);
}

BirdColor coloursOfParts(Egg* egg) {
    BirdColor colours{engine::Color3B::WHITE, engine::Color3B::WHITE, engine::Color3B::WHITE};
    if (!egg) return colours;
    const int parts = egg->getParts();
    colours.color1 = egg->getColorByPart(1);
    colours.color2 = parts >= 2 ? egg->getColorByPart(2) : colours.color1;
    colours.color3 = parts >= 3 ? egg->getColorByPart(3) : colours.color1;
    return colours;
}

ChameleonBird* makeChick(const char* file, const BirdColor& colours, std::function<void()> onTap) {
    ChameleonBird* chick = ChameleonBird::create(file);
    if (!chick) return nullptr;
    const engine::Size size = chick->getContentSize();
    // For a 200 by 100 chick the rectangle has origin (100, 50) and size 100 by 50.
    chick->setTouchableRect(engine::Rect(size.width / 2.f, size.height / 2.f, size.width / 2.f, size.height / 2.f));
    chick->setEventName("Small bird click");
    // The lambda owns onTap, so the caller's function may go away. Calling an empty std::function
    // would throw, hence the test.
    chick->setCallback([onTap = std::move(onTap)](engine::Ref*) {
        if (onTap) onTap();
    });
    chick->setColors(colours);
    return chick;
}

} // namespace eggscene
