/*
 * Turns a tool's stroke into a growing paint spot and finally into a coloured egg. collize takes
 * the tool's colour and click point, fillOut picks the part, and runFillOut tells the listener,
 * ends any earlier spot, updates newColors and starts the new spot. When that spot has grown,
 * destroyMyself colours the sprite; a stroke landing sooner settles the old spot through
 * stopFilling. newColors therefore runs ahead of the picture. A photo kept in ownPhotoSource is
 * retinted or dropped at either of these two endings.
 */
#include "game/Egg.h"

#include <cmath>
#include <numbers>

#include "audio/SoundsController.h"
#include "core/TextureUtils.h"
#include "engine/Actions.h"
#include "engine/Boxed.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/PointArray.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "game/Egg1.h"
#include "game/Egg10.h"
#include "game/Egg11.h"
#include "game/Egg2.h"
#include "game/Egg3.h"
#include "game/Egg4.h"
#include "game/Egg5.h"
#include "game/Egg6.h"
#include "game/Egg7.h"
#include "game/Egg8.h"
#include "game/Egg9.h"
#include "game/Paint.h"
#include "game/PaintSprite.h"
#include "game/Util.h"

int Egg::eggCase = 0;
// Shared by all eggs and used as the plain egg's only focus point. Inside the members the bare
// name means this static, while getPosition() gives the node's own place.
engine::Vec2 Egg::position{0.f, 0.f};

namespace {

template <class T>
Egg* build(bool small) {
    return engine::createAutoreleasedWith<T>([small](T* egg) {
        // Must be set before initEgg, because initBase reads it for the scale and addMask for the
        // choice of masks.
        egg->small = small;
        return egg->initEgg();
    });
}

} // namespace

Egg* Egg::create(int type, bool small) {
    switch (type) {
        case 1: return build<Egg1>(small);
        case 2: return build<Egg2>(small);
        case 3: return build<Egg3>(small);
        case 4: return build<Egg4>(small);
        case 5: return build<Egg5>(small);
        case 6: return build<Egg6>(small);
        case 7: return build<Egg7>(small);
        case 8: return build<Egg8>(small);
        case 9: return build<Egg9>(small);
        case 10: return build<Egg10>(small);
        case 11: return build<Egg11>(small);
        default: return build<Egg>(small);
    }
}

Egg::~Egg() {
    // A spot still growing must not call back into a gone egg.
    if (spot) {
        spot->stopAllActions();
        spot->release();
    }
    if (spotAction) spotAction->release();
}

bool Egg::initBase() {
    if (!engine::Node::init()) return false;
    eggSpriteHolder_.reset(engine::Sprite::create(kEggImage));
    eggSprite = eggSpriteHolder_.get();
    if (!eggSprite) {
        engine::log("Egg: %s is missing", kEggImage);
        // A missing picture is not a failure: the egg lives on with a null eggSprite, which is why
        // the other methods test it before use.
        return true;
    }
    // The size is that of the unscaled picture, so a small egg reports the full size although its
    // sprite is drawn at 0.33.
    setContentSize(eggSprite->getContentSize());
    eggSprite->setPosition(0.f, 5.f);
    eggSprite->setColor(engine::Color3B::WHITE);
    if (small) eggSprite->setScale(0.33f);
    return true;
}

bool Egg::initEgg() {
    if (!initBase()) return false;
    if (eggSprite) addChild(eggSprite, 1);
    addMask();
    return true;
}

void Egg::addMask() {
    const auto add = [this](const char* file, int z) {
        if (engine::Sprite* mask = engine::Sprite::create(file)) {
            mask->setPosition(0.f, 5.f);
            addChild(mask, z);
        }
    };
    if (small) {
        // The small egg is framed from both sides, one mask behind the parts at z 0 and one in
        // front at z 10.
        add(kSmallMaskBottomImage, 0);
        add(kSmallMaskImage, 10);
    } else {
        add(kMaskImage, 10);
    }
}

void Egg::addListener(engine::Ref* target, PaintCallback callback) {
    listenerTarget = target;
    paintCallback = std::move(callback);
}

// Ignored while the egg is disabled. A stroke that hits no part must leave no trace in toolColor
// and fillSprite, since an earlier spot may still be growing and destroyMyself will read both when
// it ends.
void Egg::collize(engine::Node* tool) {
    if (!enabled || !tool) return;
    const engine::Color3B savedTool = toolColor;
    engine::Sprite* savedFill = fillSprite;
    toolColor = tool->getColor();
    strokePoint = Paint::clickPosition;
    fillSprite = nullptr;
    if (!fillOut()) {
        toolColor = savedTool;
        fillSprite = savedFill;
    }
}

bool Egg::fillOut() {
    (void)zl::SoundsController::shared()->playEffect(kStrokeSound, {}, 128, false);
    fillSprite = eggSprite;
    const engine::Size size = eggSprite ? eggSprite->getContentSize() : getContentSize();
    runFillOut(this, [this](engine::Node* s) { destroyMyself(s); }, size, eggSprite, 1);
    return true;
}

int Egg::getPart(const engine::Vec2&) {
    return 1;
}

// The spot and the colours belong to this egg, while the listener call, the reordering and the
// child node go to target, which falls back to this egg when null. Part 0 does nothing at all; a
// part outside 1 to 3 still notifies and ends the earlier spot, but its own spot is removed at
// once.
void Egg::runFillOut(Egg* target, EndCallback endCallback, const engine::Size&, engine::Sprite* partSprite,
                     int part) {
    if ((!target && !endCallback) || part == 0) return;
    if (!target) target = this;
    // The scene learns of the stroke before any colour changes.
    if (target->listenerTarget && target->paintCallback) target->paintCallback();
    // Has to precede the change of newColors: the photo step in there still needs the colour of
    // the previous stroke.
    stopFilling();
    target->reorder(part);

    const bool known = part >= 1 && part <= 3;
    if (known) {
        engine::Color3B& colour = newColors[part - 1];
        // White replaces the colour outright, so wiping never mixes; any other tool colour is
        // mixed with what the part already has. Part 2, for example, updates newColors[1].
        colour = toolColor == engine::Color3B::WHITE ? engine::Color3B::WHITE : Util::getMixedColor(colour, toolColor);
    }

    PaintSprite* created = PaintSprite::create();
    created->retain();
    spot = created;
    spot->setScale(0.1f);
    spot->setColor(toolColor);
    // The scenes add the egg to a layer at the origin, so this is the stroke
    // point in the egg's own space.
    spot->setPosition(strokePoint - getPosition());
    target->addChild(spot, 4);

    if (!known) {
        removeSpot();
        return;
    }
    const engine::Color3B result = newColors[part - 1];
    // The tint is done after 1 s but the growth takes 3 s, and the end callback waits for the
    // longer of the two.
    auto* action = engine::Sequence::create(
        engine::Spawn::create(engine::TintTo::create(kSpotTint, result),
                              engine::ScaleTo::create(kSpotGrowth, kSpotScale)),
        engine::CallFuncN::create([target, end = std::move(endCallback)](engine::Node* node) {
            if (end) end(node);
            else target->destroyMyself(node);
        }));
    // The extra reference lets stopFilling name this action later; removeSpot or the destructor
    // gives it back.
    action->retain();
    if (spotAction) spotAction->release();
    spotAction = action;
    filling = true;
    spot->runAction(action, partSprite, result, part);
    target->runAction(engine::CallFunc::create([this, part] {
        startPaintingListener(engine::BoxedInteger::create(part));
    }));
}

void Egg::startPaintingListener(engine::Ref* boxedPart) {
    // Until this copy currentColors holds the colours from before the stroke, so from here on both
    // arrays agree when the listener is called.
    for (int i = 0; i < 3; ++i) currentColors[i] = newColors[i];
    if (listenerTarget && paintStartCallback) paintStartCallback(boxedPart);
}

void Egg::removeSpot() {
    if (!spot) return;
    PaintSprite* old = spot;
    // The member is cleared before the node is detached, so nothing reached from the removal can
    // find the old spot through it.
    spot = nullptr;
    old->removeFromParent();
    old->release();
    if (spotAction) {
        spotAction->release();
        spotAction = nullptr;
    }
}

// Does nothing without a photo source. A white stroke discards the photo for good, any other one
// rebuilds it in the colour of part 1.
void Egg::finishOwnPhoto(const engine::Color3B& strokeColor) {
    if (ownPhotoSource.empty()) return;
    if (strokeColor == engine::Color3B::WHITE) {
        eraseWholeEgg();
        deleteOwnPhoto();
        ownPhotoSource = {};
    } else {
        changeColorOfPicture(newColors[0]);
    }
}

void Egg::destroyMyself(engine::Node*) {
    // Runs while the spot is still set, because eraseWholeEgg works on the spot and would do
    // nothing after removeSpot.
    finishOwnPhoto(toolColor);
    removeSpot();
    if (fillSprite) fillSprite->setColor(newColors[0]);
    filling = false;
}

void Egg::stopFilling() {
    if (!spot) return;
    // Stopping the action also keeps its end callback from firing for a stroke that is settled
    // here.
    if (spotAction) spot->stopAction(spotAction);
    if (engine::Sprite* part = spot->getPartSprite()) part->setColor(spot->getSpotColor());
    // The spot's own colour is used since toolColor may already belong to the next stroke.
    finishOwnPhoto(spot->getSpotColor());
    removeSpot();
}

engine::Color3B Egg::getColorByPart(int part) {
    if (part == 1 && eggSprite) return eggSprite->getColor();
    return engine::Color3B::WHITE;
}

// The photo and its mask are added at z 3 and drop to 1 with a stroke; a retint adds them afresh
// at 3. The plain egg ignores the part number.
void Egg::reorder(int) {
    if (engine::Node* photo = getChildByTag(kOwnPhotoTag)) photo->setLocalZOrder(1);
    if (engine::Node* mask = getChildByTag(kOwnPhotoMaskTag)) mask->setLocalZOrder(1);
}

void Egg::fadeOutEgg(engine::FiniteTimeAction* callback) {
    if (fillSprite) {
        fillSprite->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOut), callback));
    } else {
        // Nothing was painted: the callback still follows after the fade's time.
        runAction(engine::Sequence::create(engine::DelayTime::create(kFadeOut), callback));
    }
}

void Egg::eraseWholeEgg() {
    if (spot) {
        spot->setSpotColor(engine::Color3B::WHITE);
        engine::log("white");
    }
}

// Rebuilds the list and returns its length, here 1. getPartPosition indexes this list unchecked,
// so call this first.
int Egg::fillPartPositions() {
    focusPoints.clear();
    focusPoints.push_back(position);
    return static_cast<int>(focusPoints.size());
}

void Egg::reset() {
    if (eggSprite) eggSprite->setColor(engine::Color3B::WHITE);
}

void Egg::getControlPoints(engine::PointArray* points) const {
    if (!points) return;
    const engine::Size size = eggSprite ? eggSprite->getContentSize() : getContentSize();
    // x advances one unit per point whatever the width, and y swings by half the height less 32.
    // For a 300 by 400 egg, x runs from -118 to 25 and point 36, a quarter period, is (-82, 168).
    for (int i = 0; i < 144; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / 144.0;
        points->addControlPoint({-size.width / 2.f + 32.f + static_cast<float>(i),
                                 static_cast<float>((size.height / 2.f - 32.f) * std::sin(angle))});
    }
}

void Egg::setSourceData(const zl::CameraManager::Photo& photo) {
    setSourceData(photo.data, photo.width, photo.height);
}

void Egg::setSourceData(const unsigned char* rgba, unsigned width, unsigned height) {
    ownPhotoSource = {};
    if (!rgba || width == 0 || height == 0) return;
    // Four bytes per pixel, so 2 by 2 needs 16; the caller's buffer must hold that many. Widening
    // before the multiplication keeps the product from wrapping at unsigned range where size_t is
    // larger.
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    ownPhotoSource.pixels.assign(rgba, rgba + bytes);
    ownPhotoSource.width = static_cast<int>(width);
    ownPhotoSource.height = static_cast<int>(height);
}

void Egg::changeColorOfPicture(const engine::Color3B& color) {
    if (ownPhotoSource.empty()) return;
    // The tint is applied to a copy, so every colour starts from the photo itself.
    std::vector<uint8_t> pixels = ownPhotoSource.pixels;
    engine::Texture2D* texture =
        zl::getColoredTexture(pixels.data(), ownPhotoSource.width, ownPhotoSource.height, color);
    // On failure the photo already shown stays in place.
    if (!texture) return;
    engine::Sprite* photo = engine::Sprite::createWithTexture(texture);
    texture->release();
    if (photo) setOwnPhoto(photo, false);
}

void Egg::setOwnPhoto(engine::Sprite* photo, bool erase) {
    // Clears the old pair first so that each tag names one child. A null photo still gets a new
    // mask.
    deleteOwnPhoto();
    if (photo) {
        photo->setPosition(0.f, 0.f);
        addChild(photo, 3, kOwnPhotoTag);
        ownPhoto = photo;
    }
    if (engine::Sprite* mask = engine::Sprite::create(kMaskImage)) {
        mask->setPosition(0.f, 5.f);
        addChild(mask, 3, kOwnPhotoMaskTag);
        ownPhotoMask = mask;
    }
    if (erase) eraseWholeEgg();
}

void Egg::deleteOwnPhoto() {
    removeChildByTag(kOwnPhotoTag);
    removeChildByTag(kOwnPhotoMaskTag);
    // These pointers hold no reference of their own and must not outlive the children.
    ownPhoto = nullptr;
    ownPhotoMask = nullptr;
}

void Egg::onExit() {
    engine::Node::onExit();
    // eggSprite survives this because the egg holds it separately, but it is no longer a child.
    removeAllChildren();
    ownPhoto = nullptr;
    ownPhotoMask = nullptr;
    // Every texture is loaded again once an egg has left the screen.
    engine::TextureCache::getInstance()->removeAllTextures();
}
