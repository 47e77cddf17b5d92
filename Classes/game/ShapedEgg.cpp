/*
 * Runs an egg made of separate part sprites, with layout and hit test taken from an EggShape
 * table. Part numbers start at 1 while the arrays start at 0; getPartSprite converts, and answers
 * null for bad numbers or absent images, which its callers check. A fill goes from strokePoint
 * through getPart to fillOut, which raises the other parts and starts the spot; destroyMyself then
 * settles the colour and levels the z-orders. shape_ is a reference, so the EggShape must outlive
 * the egg.
 */
#include "game/ShapedEgg.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "game/PaintSprite.h"
#include "game/Util.h"

bool ShapedEgg::initEgg() {
    if (!initBase()) return false;
    for (int k = 0; k < shape_.parts; ++k) {
        engine::Sprite* part = makePart(shape_.images[k]);
        if (!part) {
            engine::log("Egg%d: %s is missing", shape_.type, shape_.images[k].c_str());
            // The slot stays null and later parts keep their numbers, so one absent image doesn't
            // make the init fail.
            continue;
        }
        parts_[k].reset(part);
        addChild(part, shape_.z[k]);
        part->setColor(engine::Color3B::WHITE);
        if (small) part->setScale(kSmallPartScale);
    }
    placeParts();
    addMask();
    return true;
}

engine::Sprite* ShapedEgg::makePart(const std::string& file) {
    return engine::Sprite::create(file);
}

void ShapedEgg::placeParts() {
    if (!shape_.place) return;
    for (int k = 0; k < shape_.parts; ++k) {
        engine::Sprite* part = parts_[k].get();
        if (!part) continue;
        const engine::Size size = part->getContentSize();
        part->setPosition(shape_.place(k, size.width, size.height, small));
    }
}

engine::Sprite* ShapedEgg::getPartSprite(int part) const {
    return part >= 1 && part <= shape_.parts ? parts_[part - 1].get() : nullptr;
}

void ShapedEgg::tintPart(int part, const engine::Color3B& color) {
    if (engine::Sprite* sprite = getPartSprite(part)) sprite->setColor(color);
}

// Tests parts in ascending order, so the lowest number wins where they overlap. With no hit the
// rectangle test returns 0; the polygon test returns the last answer of isPointInsidePolygon, or
// -1 if no part could be tested.
int ShapedEgg::getPart(const engine::Vec2& worldPoint) {
    const engine::AffineTransform toWorld = getNodeToWorldAffineTransform();
    int answer = shape_.polygonTest ? -1 : 0;
    for (int k = 1; k <= shape_.parts; ++k) {
        engine::Sprite* part = getPartSprite(k);
        if (!part) continue;
        if (shape_.polygonTest) {
            const std::vector<engine::Vec2>& outline = shape_.polygons[k - 1];
            // The outline is relative to the part's position, so that position is taken to world
            // space to match worldPoint.
            const engine::Vec2 origin = toWorld.apply(part->getPosition());
            answer = Util::isPointInsidePolygon(worldPoint, origin, outline.data(), static_cast<int>(outline.size()));
            if (answer == 1) return k;
        } else if (toWorld.apply(part->getBoundingBox()).containsPoint(worldPoint)) {
            return k;
        }
    }
    return answer;
}

bool ShapedEgg::fillOut() {
    const int k = getPart(strokePoint);
    engine::Sprite* part = getPartSprite(k);
    if (!part) return false;
    fillSprite = part;
    for (int other = 1; other <= shape_.parts; ++other)
        if (other != k)
            if (engine::Sprite* sprite = getPartSprite(other)) sprite->setLocalZOrder(kOtherPartsZ);
    // Recorded before the spot starts, because destroyMyself uses lastPart and fillSprite to apply
    // the final colour.
    lastPart = k;
    runFillOut(this, [this](engine::Node* s) { destroyMyself(s); }, part->getContentSize(), part, k);
    return true;
}

void ShapedEgg::reorder(int part) {
    if (part < 1 || part > shape_.parts) return;
    for (int k = 1; k <= shape_.parts; ++k)
        if (engine::Sprite* sprite = getPartSprite(k)) sprite->setLocalZOrder(k == part ? kPaintedZ : kOtherPartsZ);
}

void ShapedEgg::destroyMyself(engine::Node* spotNode) {
    Egg::destroyMyself(spotNode);
    // lastPart counts from 1, so part 2 takes currentColors[1].
    if (fillSprite && lastPart >= 1 && lastPart <= 3) fillSprite->setColor(currentColors[lastPart - 1]);
    for (int k = 1; k <= shape_.parts; ++k)
        if (engine::Sprite* sprite = getPartSprite(k)) sprite->setLocalZOrder(kPaintedZ);
}

void ShapedEgg::fadeOutEgg(engine::FiniteTimeAction* callback) {
    // fadeCarrier counts from 0: a value of 1 means part 2. The callback goes into a single
    // sequence, so it isn't repeated for each fading part.
    engine::Sprite* carrier = getPartSprite(shape_.fadeCarrier + 1);
    for (int k = 1; k <= shape_.parts; ++k) {
        engine::Sprite* sprite = getPartSprite(k);
        if (!sprite) continue;
        if (sprite == carrier && callback)
            sprite->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOut), callback));
        else
            sprite->runAction(engine::FadeOut::create(kFadeOut));
    }
    // Without the part that carries it the callback still follows, so a hatch goes on.
    if (!carrier && callback) runAction(engine::Sequence::create(engine::DelayTime::create(kFadeOut), callback));
}

engine::Color3B ShapedEgg::getColorByPart(int part) {
    engine::Sprite* sprite = getPartSprite(part);
    return sprite ? sprite->getColor() : engine::Color3B::WHITE;
}

void ShapedEgg::eraseWholeEgg() {
    if (spot) spot->setSpotColor(engine::Color3B::WHITE);
    for (int k = 1; k <= shape_.parts; ++k) tintPart(k, engine::Color3B::WHITE);
}

int ShapedEgg::fillPartPositions() {
    // Cleared so that repeated calls don't pile up points. Absent parts get a point too, which
    // keeps index k tied to part k + 1.
    focusPoints.clear();
    for (int k = 0; k < shape_.parts; ++k) focusPoints.push_back(position + shape_.focus[k]);
    return static_cast<int>(focusPoints.size());
}
