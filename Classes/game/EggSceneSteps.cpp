#include "game/EggSceneSteps.h"

#include <utility>

#include "game/ChameleonBird.h"
#include "game/Duster.h"
#include "game/Egg.h"
#include "game/EggChecker.h"

namespace eggscene {

void hintTheCloth(Duster* duster, Egg* painted, Egg* sample) {
    if (!duster || !painted || !sample) return;
    const int part = painted->lastPart;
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
    chick->setTouchableRect(engine::Rect(size.width / 2.f, size.height / 2.f, size.width / 2.f, size.height / 2.f));
    chick->setEventName("Small bird click");
    chick->setCallback([onTap = std::move(onTap)](engine::Ref*) {
        if (onTap) onTap();
    });
    chick->setColors(colours);
    return chick;
}

} // namespace eggscene
