#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "game/Retained.h"
#include "platform/CameraManager.h"

namespace engine {
class Action;
class FiniteTimeAction;
class PointArray;
} // namespace engine

class PaintSprite;

// The paintable egg.  Type 0 is this plain one-part egg; the shaped eggs
// (Egg1 ... Egg11) split the picture into two or three parts.
//
// A part's colour in the game's logic (newColors) changes the moment a
// stroke lands; the picture follows 3 s later when the paint spot has grown.
// Listener calls, in order: paintCallback (newColors still the old ones),
// then on the next tick paintStartCallback with the part number boxed.
//
// Inside the egg the painted part sits at z 1, the spot at 4, the other
// parts at 5 and the outline mask at 10.
class Egg : public engine::Node {
public:
    static constexpr const char* kEggImage = "egg.png";
    static constexpr const char* kMaskImage = "egg_mask.png";
    static constexpr const char* kSmallMaskImage = "egg-b-mask.png";
    static constexpr const char* kSmallMaskBottomImage = "egg-b-mask-bottom.png";
    static constexpr const char* kStrokeSound = "sounds/nabarveni-vajicka.mp3";
    static constexpr int kOwnPhotoTag = 2009;
    static constexpr int kOwnPhotoMaskTag = 2010;
    static constexpr float kSpotTint = 1.0f;
    static constexpr float kSpotGrowth = 3.0f;
    static constexpr float kSpotScale = 2.0f;
    static constexpr float kFadeOut = 1.0f;

    using PaintCallback = std::function<void()>;
    using PaintStartCallback = std::function<void(engine::Ref* boxedPart)>;
    using EndCallback = std::function<void(engine::Node* spot)>;

    // Raw RGBA pixels of a camera photo.
    struct PhotoSource {
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        [[nodiscard]] bool empty() const { return pixels.empty(); }
    };

    // The class for the egg type (1 to 11 shaped, anything else plain);
    // autoreleased, null when it cannot be built.
    [[nodiscard]] static Egg* create(int type, bool small = false);

    // Plain egg: eggSprite at z 1 and the mask.
    virtual bool initEgg();

    // --- strokes -----------------------------------------------------------
    void addListener(engine::Ref* target, PaintCallback paintCallback);
    // The pots and the cloth call this on release; the tool's colour is its
    // node colour (engine::Node::getColor, white for the cloth) and the point
    // is Paint::clickPosition.
    void collize(engine::Node* tool);
    // Hit-tests strokePoint and applies the stroke to the part it finds.
    virtual bool fillOut();
    [[nodiscard]] int findPart(const engine::Vec2& worldPoint) { return getPart(worldPoint); }
    // 1 to 3, or 0 or -1 for none; the plain egg always answers 1.
    [[nodiscard]] virtual int getPart(const engine::Vec2& worldPoint);
    void runFillOut(Egg* target, EndCallback endCallback, const engine::Size& partSize, engine::Sprite* partSprite,
                    int part);
    void startPaintingListener(engine::Ref* boxedPart);
    // The end of a spot; the shaped eggs extend it.
    virtual void destroyMyself(engine::Node* spot);
    // Ends a growing spot at once: its part takes the spot's colour.
    void stopFilling();

    // --- parts -------------------------------------------------------------
    // The colour part k's sprite shows; white for a missing sprite or part.
    [[nodiscard]] virtual engine::Color3B getColorByPart(int part);
    [[nodiscard]] virtual int getParts() { return 1; }
    [[nodiscard]] virtual int getEggCase() { return eggCase; }
    virtual void reorder(int part);
    // Fades the egg out over 1 s and then runs the callback action.
    virtual void fadeOutEgg(engine::FiniteTimeAction* callback);
    virtual void eraseWholeEgg();
    virtual int fillPartPositions();
    [[nodiscard]] engine::Vec2 getPartPosition(int index) const { return focusPoints[static_cast<size_t>(index)]; }
    void reset();
    // 144 points of one sine period across the egg.
    void getControlPoints(engine::PointArray* points) const;

    // --- own photo ---------------------------------------------------------
    // Keeps a copy of the photo's pixels; an empty photo clears the source.
    void setSourceData(const zl::CameraManager::Photo& photo);
    void setSourceData(const unsigned char* rgba, unsigned width, unsigned height);
    void changeColorOfPicture(const engine::Color3B& color);
    void setOwnPhoto(engine::Sprite* photo, bool erase);
    void deleteOwnPhoto();

    void onExit() override;

    // --- state the scenes read and write -------------------------------------
    engine::Color3B currentColors[3] = {engine::Color3B::WHITE, engine::Color3B::WHITE, engine::Color3B::WHITE};
    engine::Color3B newColors[3] = {engine::Color3B::WHITE, engine::Color3B::WHITE, engine::Color3B::WHITE};
    engine::Sprite* fillSprite = nullptr;  // a part (or eggSprite), held by the egg
    engine::Sprite* eggSprite = nullptr;   // held by the egg
    engine::Color3B toolColor = engine::Color3B::WHITE;
    engine::Vec2 strokePoint;
    bool filling = false;
    bool small = false;
    int lastPart = 1;
    engine::Sprite* ownPhoto = nullptr;
    engine::Sprite* ownPhotoMask = nullptr;
    PaintSprite* spot = nullptr;  // one reference held while set
    engine::Ref* listenerTarget = nullptr;
    PaintCallback paintCallback;
    PaintStartCallback paintStartCallback;
    bool enabled = true;
    engine::Action* spotAction = nullptr;
    PhotoSource ownPhotoSource;
    std::vector<engine::Vec2> focusPoints;

    static int eggCase;
    static engine::Vec2 position;

    Egg() = default;
    ~Egg() override;
    Egg(const Egg&) = delete;
    Egg& operator=(const Egg&) = delete;

protected:
    // eggSprite from "egg.png"; the egg takes its size.  Not added as a child.
    bool initBase();
    void addMask();
    // Takes the spot off the egg and drops the egg's reference.
    void removeSpot();
    // The own-photo step at the end of a spot.
    void finishOwnPhoto(const engine::Color3B& strokeColor);

private:
    Retained<engine::Sprite> eggSpriteHolder_;
};
