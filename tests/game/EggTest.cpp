/*
 * Puts eggs of all shapes on a stage and follows a stroke from the lifted finger to the finished
 * picture. A stroke stores its point in Paint::clickPosition and hands collize a coloured node;
 * the egg looks up the part, tells its listeners and mixes the paint into newColors at once. The
 * current colour follows within a frame, and the sprite when the growing spot ends after about
 * three seconds, so tests must choose which of the three they read. Further tests cover small
 * samples, fading, erasing, the own photo, missing pictures and the texture cache.
 */
#include "game/Egg.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Paths.h"

#include "engine/Actions.h"
#include "engine/Boxed.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/PointArray.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "game/Egg3.h"
#include "game/Egg4.h"
#include "game/Egg7.h"
#include "game/EggCreator.h"
#include "game/LevelDesc.h"
#include "game/Paint.h"
#include "game/PaintSprite.h"
#include "game/SpotSprite.h"
#include "game/Util.h"
#include "support/GameStage.h"
#include "support/TempDir.h"

namespace {

using engine::Color3B;
using engine::Vec2;
namespace C = GameColors;

// The scenes place the egg here, in a layer at the origin.
constexpr Vec2 kEggAt{683.f, 409.f};

class EggFixture : public support::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        // Until the game's pictures are part of the package.
        if (!std::filesystem::exists(support::assetDir() / "SD" / Egg::kEggImage)) GTEST_SKIP() << "no egg pictures";
        // These nodes have no parent to keep them alive, so each is retained here and released in
        // TearDown.
        for (const Color3B c : {C::white, C::red, C::blue, C::yellow}) {
            engine::Node* tool = engine::Node::create();
            tool->setColor(c);
            tool->retain();
            tools.push_back(tool);
        }
    }
    void TearDown() override {
        // The release comes before the base class takes the stage down. After a skipped set-up the
        // list is empty and there is nothing to do.
        for (engine::Node* tool : tools) tool->release();
        GameStageTest::TearDown();
    }
    // A tool whose node colour is `c` (white: the cloth).
    engine::Node* tool(const Color3B& c) {
        // The colour has to match exactly; any colour besides the four made in SetUp gives null.
        for (engine::Node* t : tools)
            if (t->getColor() == c) return t;
        return nullptr;
    }
    Egg* place(Egg* egg) {
        EXPECT_NE(egg, nullptr);
        egg->setPosition(kEggAt);
        scene()->addChild(egg);
        return egg;
    }
    // A stroke released at a world point.
    void stroke(Egg* egg, const Color3B& paint, const Vec2& at) {
        // The egg reads the point from this static and not from an argument, so it must be set
        // before collize is called.
        Paint::clickPosition = at;
        egg->collize(tool(paint));
    }
    // The world position of part k of a shaped egg.
    static Vec2 partAt(Egg* egg, int part) {
        // Needs a shaped egg whose pictures have loaded: a plain egg fails the cast, and a missing
        // picture leaves no part sprite. Part positions are in the egg's own space, hence the
        // conversion.
        auto* shaped = dynamic_cast<ShapedEgg*>(egg);
        return egg->convertToWorldSpace(shaped->getPartSprite(part)->getPosition());
    }

    std::vector<engine::Node*> tools;
};

using EggStroke = EggFixture;
using EggShapes = EggFixture;
using EggExtras = EggFixture;

TEST_F(EggStroke, ARedStrokeFollowsTheListenerTimeline) {
    Egg* egg = place(Egg::create(0));
    ASSERT_NE(egg->eggSprite, nullptr);
    std::vector<std::string> calls;
    // Recording the colour inside the listener shows the order: the listener runs before newColors
    // is written, so it still sees white.
    egg->addListener(scene(), [&] {
        calls.push_back("paint new=" + std::string(egg->newColors[0] == C::white ? "white" : "changed"));
    });
    // The part number arrives boxed; -1 would mean that the argument was of another type.
    egg->paintStartCallback = [&](engine::Ref* boxed) {
        auto* part = dynamic_cast<engine::BoxedInteger*>(boxed);
        calls.push_back("start part=" + std::to_string(part ? part->getValue() : -1) +
                        (egg->currentColors[0] == C::red ? " current=red" : " current=other"));
    };

    stroke(egg, C::red, kEggAt);
    EXPECT_EQ(calls, (std::vector<std::string>{"paint new=white"}));
    // Directly after the stroke the new colour is red while the current one is still white. The
    // part is reported counting from 1, though the arrays count from 0.
    EXPECT_EQ(egg->newColors[0], C::red);
    EXPECT_EQ(egg->currentColors[0], C::white);
    EXPECT_EQ(egg->lastPart, 1);
    EXPECT_TRUE(egg->filling);
    ASSERT_NE(egg->spot, nullptr);
    EXPECT_EQ(egg->spot->getLocalZOrder(), 4);
    EXPECT_EQ(egg->spot->getColor(), C::red);
    EXPECT_FLOAT_EQ(egg->spot->getScale(), 0.1f);
    // The spot sits where the finger was lifted: the egg's layer is at the origin.
    EXPECT_EQ(egg->getParent()->convertToWorldSpace(Vec2{}), Vec2{});
    EXPECT_EQ(egg->spot->getPosition(), Vec2{});
    EXPECT_EQ(egg->convertToWorldSpace(egg->spot->getPosition()), kEggAt);
    EXPECT_EQ(sound.effects, (std::vector<std::string>{Egg::kStrokeSound}));

    // The start callback waits for the first frame. By then the current colour is red, but the
    // sprite stays white until the spot is done.
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"paint new=white", "start part=1 current=red"}));
    EXPECT_EQ(egg->eggSprite->getColor(), C::white);

    // The spot ends somewhere between 2.8 and 3.05 s after that frame, and the sprite changes
    // colour in one go at the end.
    run(2.8f);
    EXPECT_EQ(egg->eggSprite->getColor(), C::white);
    EXPECT_TRUE(egg->filling);
    run(0.25f);
    EXPECT_EQ(egg->eggSprite->getColor(), C::red);
    EXPECT_FALSE(egg->filling);
    EXPECT_EQ(egg->spot, nullptr);
    EXPECT_EQ(calls.size(), 2u);  // the end makes no listener call
}

TEST_F(EggStroke, ASecondStrokeCutsTheGrowingSpotShortAndMixesOnTheNewColour) {
    Egg* egg = place(Egg::create(3));
    const Vec2 part1 = partAt(egg, 1);
    auto* shaped = dynamic_cast<ShapedEgg*>(egg);
    stroke(egg, C::red, part1);
    PaintSprite* first = egg->spot;
    ASSERT_NE(first, nullptr);
    // The egg drops this spot when the next stroke comes; the extra reference keeps it valid for
    // the parent check below.
    first->retain();
    run(1.f);
    EXPECT_EQ(shaped->getPartSprite(1)->getColor(), C::white);
    // The second point is moved by 5 points and still hits part 1, so it mixes with the first
    // stroke instead of painting another part.
    stroke(egg, C::blue, part1 + Vec2{5.f, 5.f});
    EXPECT_EQ(shaped->getPartSprite(1)->getColor(), C::red);  // the cut-short spot's colour, at once
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    EXPECT_EQ(egg->newColors[0], C::purple);
    ASSERT_NE(egg->spot, nullptr);
    // The spot shows the paint itself, blue, not the mixture; purple appears on the sprite when
    // the spot is done.
    EXPECT_EQ(egg->spot->getColor(), C::blue);
    run(3.1f);
    EXPECT_EQ(shaped->getPartSprite(1)->getColor(), C::purple);
    EXPECT_EQ(egg->currentColors[0], C::purple);
}

TEST_F(EggStroke, TheClothWhitensAtOnceAndADisabledEggIgnoresStrokes) {
    Egg* egg = place(Egg::create(0));
    stroke(egg, C::yellow, kEggAt);
    // No time passes between the two strokes, and yet they give orange: mixing builds on newColors
    // and does not wait for the picture.
    stroke(egg, C::red, kEggAt);
    ASSERT_EQ(egg->newColors[0], C::orange);
    // White replaces the colour instead of mixing with it. The new colour changes at once, but the
    // wipe on the picture still grows like any spot.
    stroke(egg, C::white, kEggAt);
    EXPECT_EQ(egg->newColors[0], C::white);
    ASSERT_NE(egg->spot, nullptr);
    EXPECT_EQ(egg->spot->getColor(), C::white);
    EXPECT_EQ(egg->toolColor, C::white);
    run(3.1f);
    EXPECT_EQ(egg->eggSprite->getColor(), C::white);

    egg->enabled = false;
    // The three earlier strokes made sounds, so the list is emptied to show that the disabled egg
    // adds none.
    sound.effects.clear();
    int calls = 0;
    egg->addListener(scene(), [&] { ++calls; });
    stroke(egg, C::red, kEggAt);
    egg->collize(nullptr);
    EXPECT_EQ(egg->newColors[0], C::white);
    EXPECT_EQ(egg->spot, nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sound.effects.empty());
}

TEST_F(EggStroke, OnlyThePlainEggPlaysTheStrokeSound) {
    Egg* plain = place(Egg::create(0));
    // Part 2 does not exist on the plain egg, and asking for it gives white instead of failing.
    EXPECT_EQ(plain->getColorByPart(2), C::white);
    EXPECT_EQ(plain->getParts(), 1);
    // A stroke away from the egg's position still hits the plain egg, and each of the two strokes
    // plays the sound once.
    stroke(plain, C::red, kEggAt + Vec2{40.f, 40.f});
    stroke(plain, C::blue, kEggAt);
    EXPECT_EQ(sound.effects, (std::vector<std::string>{Egg::kStrokeSound, Egg::kStrokeSound}));
    sound.effects.clear();
    Egg* shaped = Egg::create(4);
    place(shaped);
    stroke(shaped, C::red, partAt(shaped, 2));
    EXPECT_EQ(shaped->newColors[1], C::red);
    EXPECT_TRUE(sound.effects.empty());
}

TEST_F(EggStroke, AStrokeOutsideEveryPartChangesNothing) {
    Egg* egg = place(Egg::create(7));
    stroke(egg, C::red, partAt(egg, 1));
    // The first spot is allowed to finish, so a spot seen after the missed stroke could only come
    // from that stroke.
    run(3.1f);
    engine::Sprite* fill = egg->fillSprite;
    int calls = 0;
    egg->addListener(scene(), [&] { ++calls; });
    // More than 200 points right of both parts' positions.
    stroke(egg, C::blue, Vec2{std::max(partAt(egg, 1).x, partAt(egg, 2).x) + 201.f, kEggAt.y});
    // The missed stroke makes no listener call and does not store its tool colour: toolColor is
    // still the red of the stroke before.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(egg->toolColor, C::red);
    EXPECT_EQ(egg->fillSprite, fill);
    EXPECT_EQ(egg->newColors[0], C::red);
    EXPECT_EQ(egg->newColors[1], C::white);
    EXPECT_EQ(egg->spot, nullptr);
}

TEST_F(EggShapes, OnSharedRectangleBordersTheLowerPartWins) {
    for (int type : {1, 2, 3, 4}) {
        Egg* egg = place(Egg::create(type));
        auto* shaped = dynamic_cast<ShapedEgg*>(egg);
        for (int k = 1; k < egg->getParts(); ++k) {
            const engine::AffineTransform toWorld = egg->getNodeToWorldAffineTransform();
            // Lower and upper refer to part numbers, not to places on the screen. Both rectangles
            // are taken in world space, where findPart expects its point.
            const engine::Rect lower = toWorld.apply(shaped->getPartSprite(k)->getBoundingBox());
            const engine::Rect upper = toWorld.apply(shaped->getPartSprite(k + 1)->getBoundingBox());
            ASSERT_TRUE(lower.intersectsRect(upper)) << "type " << type << " parts " << k << ", " << k + 1;
            // A point on the lower part's border that the next part also holds.
            const bool sideBySide = type == 3 || type == 4;
            // The middle of the stretch shared by both rectangles keeps the point clear of the
            // corners.
            const float midY = (std::max(lower.getMinY(), upper.getMinY()) + std::min(lower.getMaxY(), upper.getMaxY())) / 2.f;
            const float midX = (std::max(lower.getMinX(), upper.getMinX()) + std::min(lower.getMaxX(), upper.getMaxX())) / 2.f;
            // Types 3 and 4 have their parts side by side, so the shared border is the right edge
            // of part k. Types 1 and 2 stack them with part 1 on top, so it is the bottom edge.
            const Vec2 border = sideBySide ? Vec2{lower.getMaxX(), midY} : Vec2{midX, lower.getMinY()};
            ASSERT_TRUE(upper.containsPoint(border)) << "type " << type;
            EXPECT_EQ(egg->findPart(border), k) << "type " << type;
            // Half a point further on, part k no longer holds the point and the next part should
            // win. The check below is conditional because the overlap may be thinner than that.
            const Vec2 beyond = sideBySide ? border + Vec2{0.5f, 0.f} : border - Vec2{0.f, 0.5f};
            if (upper.containsPoint(beyond)) {
                EXPECT_EQ(egg->findPart(beyond), k + 1) << "type " << type;
            }
            Color3B before[3] = {egg->newColors[0], egg->newColors[1], egg->newColors[2]};
            stroke(egg, C::blue, border);
            // Part k has not been painted in an earlier round, so blue is bound to change it from
            // white.
            EXPECT_NE(egg->newColors[k - 1], before[k - 1]) << "type " << type;
            EXPECT_EQ(egg->newColors[k], before[k]) << "type " << type;
        }
        egg->removeFromParent();
    }
}

TEST_F(EggShapes, EveryOutlineHoldsItsPartPositionAndThePolygonTestFindsIt) {
    // From type 5 on, parts are found by their outlines instead of their rectangles.
    for (int type = 5; type <= 11; ++type) {
        Egg* egg = place(Egg::create(type));
        auto* shaped = dynamic_cast<ShapedEgg*>(egg);
        ASSERT_TRUE(shaped->shape().polygonTest);
        for (int k = 1; k <= egg->getParts(); ++k) {
            const auto& outline = shaped->shape().polygons[k - 1];
            // Outline points are relative to the part's position, so the position itself is (0, 0)
            // here. A result of 1 means inside.
            EXPECT_EQ(Util::isPointInsidePolygon(Vec2{}, Vec2{}, outline.data(), static_cast<int>(outline.size())), 1)
                << "type " << type << " part " << k;
        }
        EXPECT_EQ(egg->findPart(partAt(egg, 1)), 1) << "type " << type;
        // A miss is any value of 0 or less, so callers should not test for one particular number.
        EXPECT_LE(egg->findPart(kEggAt + Vec2{400.f, 0.f}), 0) << "type " << type;
        egg->removeFromParent();
    }
    Egg* egg7 = place(Egg::create(7));
    stroke(egg7, C::yellow, partAt(egg7, 1));
    EXPECT_EQ(egg7->newColors[0], C::yellow);
    EXPECT_EQ(egg7->lastPart, 1);
}

TEST_F(EggShapes, ZOrdersWhileASpotGrowsAndAfter) {
    Egg* egg = place(Egg::create(4));
    auto* shaped = dynamic_cast<ShapedEgg*>(egg);
    const auto z = [&](int k) { return shaped->getPartSprite(k)->getLocalZOrder(); };
    // At rest the parts are stacked by number: 2, 3 and 4.
    EXPECT_EQ(z(1), 2);
    EXPECT_EQ(z(2), 3);
    EXPECT_EQ(z(3), 4);
    stroke(egg, C::red, partAt(egg, 2));
    ASSERT_EQ(egg->lastPart, 2);
    // The painted part drops to 1 and the others rise to 5, with the spot at 4 between them. The
    // spot thus covers its own part and is hidden by its neighbours.
    EXPECT_EQ(z(1), 5);
    EXPECT_EQ(z(2), 1);
    EXPECT_EQ(z(3), 5);
    EXPECT_EQ(egg->spot->getLocalZOrder(), 4);
    EXPECT_EQ(egg->fillSprite, shaped->getPartSprite(2));
    // The mask must stay above all of this; it is found here as the highest order among the
    // children.
    int maskZ = -1;
    for (engine::Node* child : egg->getChildren()) maskZ = std::max(maskZ, child->getLocalZOrder());
    EXPECT_EQ(maskZ, 10);
    run(1.5f);
    EXPECT_EQ(z(2), 1);
    EXPECT_EQ(z(1), 5);
    run(1.6f);
    // When the spot is done, all three parts go to 1, not back to the 2, 3 and 4 they started
    // with.
    EXPECT_EQ(z(1), 1);
    EXPECT_EQ(z(2), 1);
    EXPECT_EQ(z(3), 1);
    EXPECT_EQ(shaped->getPartSprite(2)->getColor(), C::red);
}

TEST_F(EggShapes, TheSmallSampleShowsTheLevelColoursWhileItsOwnColoursStayWhite) {
    LevelDesc* level = LevelDesc::create();
    level->type = 4;
    level->color1 = C::red;
    level->color2 = C::blue;
    level->color3 = C::yellow;
    Egg* sample = EggCreator::shared()->createSmallEgg(level);
    ASSERT_NE(dynamic_cast<Egg4*>(sample), nullptr);
    EXPECT_TRUE(sample->small);
    auto* shaped = dynamic_cast<ShapedEgg*>(sample);
    const Color3B expected[] = {C::red, C::blue, C::yellow};
    for (int k = 1; k <= 3; ++k) {
        // getColorByPart reads the tint on the picture, while newColors records strokes. A sample
        // gets tints and no strokes, so the two differ.
        EXPECT_EQ(sample->getColorByPart(k), expected[k - 1]);
        EXPECT_FLOAT_EQ(shaped->getPartSprite(k)->getScale(), 0.32f);
        EXPECT_EQ(sample->newColors[k - 1], C::white);
        EXPECT_EQ(sample->currentColors[k - 1], C::white);
    }
    // The cache hands back the texture already loaded for this name, so comparing pointers picks
    // out the mask sprites among the children.
    engine::Texture2D* top = engine::TextureCache::getInstance()->addImage(Egg::kSmallMaskImage);
    engine::Texture2D* bottom = engine::TextureCache::getInstance()->addImage(Egg::kSmallMaskBottomImage);
    ASSERT_NE(top, nullptr);
    bool topFound = false, bottomFound = false;
    for (engine::Node* child : sample->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // The flag is set only if the sprite is found and has the right order: 10 puts the mask
        // above the parts, and 0 puts the bottom one below them.
        if (sprite && sprite->getTexture() == top) topFound = child->getLocalZOrder() == 10;
        if (sprite && sprite->getTexture() == bottom) bottomFound = child->getLocalZOrder() == 0;
    }
    EXPECT_TRUE(topFound);
    EXPECT_TRUE(bottomFound);

    // The first shape is coloured too, or a type-1 level could never be won.
    level->type = 1;
    Egg* first = EggCreator::shared()->createSmallEgg(level);
    EXPECT_EQ(first->getColorByPart(1), C::red);
    EXPECT_EQ(first->getColorByPart(2), C::blue);
    // The plain egg's sprite takes color1, at 0.33; a big egg keeps scale 1.
    level->type = 0;
    Egg* plain = EggCreator::shared()->createSmallEgg(level);
    EXPECT_EQ(plain->getColorByPart(1), C::red);
    EXPECT_FLOAT_EQ(plain->eggSprite->getScale(), 0.33f);
    Egg* big = EggCreator::shared()->createEgg(level);
    EXPECT_FALSE(big->small);
    EXPECT_FLOAT_EQ(big->getScale(), 1.f);
    EXPECT_FLOAT_EQ(big->eggSprite->getScale(), 1.f);
    // A type outside 0 to 11: the plain egg, untinted.
    level->type = 12;
    Egg* other = EggCreator::shared()->createEgg(level);
    EXPECT_EQ(other->getEggCase(), 0);
    EXPECT_EQ(other->getColorByPart(1), C::white);
}

TEST_F(EggShapes, FadingOutRunsTheCallbackAfterOneSecondOnEveryShape) {
    for (int type = 0; type <= 11; ++type) {
        Egg* egg = place(Egg::create(type));
        if (type == 0) stroke(egg, C::red, kEggAt);  // the plain egg fades its painted sprite
        int called = 0;
        egg->fadeOutEgg(engine::CallFunc::create([&] { ++called; }));
        // The callback is still outstanding at 0.9 s and has run exactly once by 1.1 s. Code that
        // hatches the egg relies on it for every shape.
        run(0.9f);
        EXPECT_EQ(called, 0) << "type " << type;
        run(0.2f);
        EXPECT_EQ(called, 1) << "type " << type;
        if (auto* shaped = dynamic_cast<ShapedEgg*>(egg)) {
            for (int k = 1; k <= egg->getParts(); ++k) EXPECT_EQ(shaped->getPartSprite(k)->getOpacity(), 0);
        }
        egg->removeFromParent();
    }
}

TEST_F(EggShapes, ErasingWhitensEveryPartAndTheSpot) {
    Egg* egg = place(Egg::create(6));
    auto* shaped = dynamic_cast<ShapedEgg*>(egg);
    // Parts 1 and 3 are tinted directly while part 2 is under a growing spot, so erasing has to
    // deal with both situations.
    shaped->tintPart(1, C::green);
    shaped->tintPart(3, C::gold);
    stroke(egg, C::red, partAt(egg, 2));
    egg->eraseWholeEgg();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(egg->getColorByPart(k), C::white);
    // The spot has to be whitened too: when it ends it hands its colour to the part, and a red one
    // would undo the erasing.
    EXPECT_EQ(egg->spot->getSpotColor(), C::white);
    // The plain egg logs this line when erased and the shaped one does not, which the two log
    // checks tell apart.
    EXPECT_FALSE(log->contains("white\n"));

    Egg* plain = place(Egg::create(0));
    stroke(plain, C::red, kEggAt);
    plain->eraseWholeEgg();
    EXPECT_EQ(plain->spot->getSpotColor(), C::white);
    EXPECT_TRUE(log->contains("white\n"));
    // Ending the spot early puts its colour on the sprite. That is now white, although the stroke
    // was red.
    plain->stopFilling();
    EXPECT_EQ(plain->eggSprite->getColor(), C::white);
}

TEST_F(EggShapes, FocusPointsAreOffsetsOfTheSharedOrigin) {
    const struct {
        int type;
        std::vector<Vec2> points;
    } cases[] = {
        {0, {{0, 0}}},
        {3, {{-60, 0}, {60, 0}}},
        {7, {{-80, 0}, {80, 0}}},
        {11, {{30, -100}, {-50, 0}, {30, 100}}},
    };
    for (const auto& c : cases) {
        Egg* egg = Egg::create(c.type);
        // fillPartPositions returns how many points there are. The points are read with an index
        // from 0, unlike part numbers, which start at 1.
        ASSERT_EQ(egg->fillPartPositions(), static_cast<int>(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i) EXPECT_EQ(egg->getPartPosition(static_cast<int>(i)), c.points[i]);
    }
    EXPECT_EQ(Egg::position, Vec2{});
}

TEST_F(EggShapes, EachShapeReportsItsCaseAndParts) {
    for (int type = 0; type <= 11; ++type) {
        Egg* egg = Egg::create(type);
        ASSERT_NE(egg, nullptr);
        EXPECT_EQ(egg->getEggCase(), type);
        // The number of parts follows the type: 0 has one, odd types have two except 11, and the
        // others have three.
        EXPECT_EQ(egg->getParts(), type == 0 ? 1 : (type % 2 == 1 && type != 11 ? 2 : 3));
        EXPECT_EQ(egg->getContentSize(), egg->eggSprite->getContentSize());
    }
    // A type below the range falls back to the plain egg instead of giving null.
    EXPECT_EQ(Egg::create(-1)->getEggCase(), 0);
}

TEST_F(EggExtras, MissingPicturesLeaveAnEggThatStillWorks) {
    support::TempDir empty;
    // An empty directory as the sole search path means that no picture can be found, so the eggs
    // below are built without part sprites.
    engine::FileUtils::getInstance()->setSearchPaths({empty.withSlash()});
    Egg* shaped = place(Egg::create(4));
    ASSERT_NE(shaped, nullptr);
    EXPECT_EQ(shaped->getColorByPart(2), C::white);
    // Reordering and tinting have no sprites to act on and must simply do nothing.
    shaped->reorder(2);
    dynamic_cast<ShapedEgg*>(shaped)->tintPart(1, C::red);
    stroke(shaped, C::red, kEggAt);  // no part to hit
    EXPECT_EQ(shaped->newColors[0], C::white);
    int called = 0;
    shaped->fadeOutEgg(engine::CallFunc::create([&] { ++called; }));
    run(1.1f);
    EXPECT_EQ(called, 1);  // so a hatch goes on

    Egg* plain = place(Egg::create(0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->eggSprite, nullptr);
    EXPECT_EQ(plain->getColorByPart(1), C::white);
    // The fade-out and the stroke run side by side. `called` goes on from the 1 above, so 2 means
    // that this callback ran once as well.
    plain->fadeOutEgg(engine::CallFunc::create([&] { ++called; }));
    stroke(plain, C::red, kEggAt);
    EXPECT_EQ(plain->newColors[0], C::red);  // the spot is an empty sprite, the timeline runs
    run(3.1f);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(plain->currentColors[0], C::red);
    EXPECT_FALSE(plain->filling);
}

TEST_F(EggExtras, OwnPhotoIsTintedFromTheUntouchedSource) {
    Egg* egg = place(Egg::create(0));
    // A picture of 4 by 4 pixels with four bytes each makes 64 bytes. The record merely points at
    // this memory, so the vector must live until the egg has taken its copy.
    std::vector<unsigned char> pixels(4 * 4 * 4, 200);
    zl::CameraManager::Photo photoRecord;
    photoRecord.data = pixels.data();
    photoRecord.width = 4;
    photoRecord.height = 4;
    egg->setSourceData(photoRecord);
    ASSERT_FALSE(egg->ownPhotoSource.empty());
    // The egg keeps its own copy; the record's pixels may go.
    EXPECT_NE(egg->ownPhotoSource.pixels.data(), pixels.data());
    // Tinting twice shows that blue starts from the stored source and not from the red result; the
    // source bytes are compared below.
    egg->changeColorOfPicture(C::red);
    egg->changeColorOfPicture(C::blue);
    auto* photo = dynamic_cast<engine::Sprite*>(egg->getChildByTag(Egg::kOwnPhotoTag));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getLocalZOrder(), 3);
    EXPECT_EQ(photo->getPosition(), Vec2{});
    ASSERT_NE(egg->getChildByTag(Egg::kOwnPhotoMaskTag), nullptr);
    EXPECT_EQ(egg->getChildByTag(Egg::kOwnPhotoMaskTag)->getPosition(), (Vec2{0.f, 5.f}));
    EXPECT_EQ(photo->getTexture()->getPixelsWide(), 4);
    // With a count of 1 no cache shares the texture, so it goes away together with the sprite.
    EXPECT_EQ(photo->getTexture()->getReferenceCount(), 1u);  // only the sprite holds it
    EXPECT_EQ(egg->ownPhotoSource.pixels, pixels);
    int photos = 0;
    // The comparison adds 1 for each child with the photo's tag. A total of 1 shows that the
    // second tint left no older photo behind.
    for (engine::Node* child : egg->getChildren()) photos += child->getTag() == Egg::kOwnPhotoTag;
    EXPECT_EQ(photos, 1);

    egg->reorder(1);
    EXPECT_EQ(photo->getLocalZOrder(), 1);

    // A painted stroke recolours the photo when its spot ends; the cloth removes it.
    stroke(egg, C::yellow, kEggAt);
    run(3.1f);
    // The photo is looked up by its tag again because recolouring may replace the sprite, after
    // which the old pointer could not be used.
    ASSERT_NE(egg->getChildByTag(Egg::kOwnPhotoTag), nullptr);
    stroke(egg, C::white, kEggAt);
    run(3.1f);
    EXPECT_EQ(egg->getChildByTag(Egg::kOwnPhotoTag), nullptr);
    EXPECT_EQ(egg->getChildByTag(Egg::kOwnPhotoMaskTag), nullptr);
    // The wipe also drops the stored pixels, so a later stroke has no photo left to tint.
    EXPECT_TRUE(egg->ownPhotoSource.empty());

    // A photo can also be handed over as a finished sprite, without any source pixels, and
    // deleteOwnPhoto removes it at once.
    egg->setOwnPhoto(engine::Sprite::create(), true);
    EXPECT_NE(egg->getChildByTag(Egg::kOwnPhotoTag), nullptr);
    egg->deleteOwnPhoto();
    EXPECT_EQ(egg->getChildByTag(Egg::kOwnPhotoTag), nullptr);
}

TEST_F(EggExtras, DormantHelpersDoWhatTheySay) {
    Egg* egg = place(Egg::create(0));
    const engine::Size size = egg->eggSprite->getContentSize();
    engine::PointArray* points = engine::PointArray::create(144);
    egg->getControlPoints(points);
    ASSERT_EQ(points->count(), 144u);
    // From point 0 to point 36, x advances by 36, from 32 to 68 points off the left edge, while y
    // rises from the middle to 32 points below the top.
    EXPECT_FLOAT_EQ(points->getControlPointAtIndex(0).x, -size.width / 2.f + 32.f);
    EXPECT_FLOAT_EQ(points->getControlPointAtIndex(0).y, 0.f);
    EXPECT_FLOAT_EQ(points->getControlPointAtIndex(36).x, -size.width / 2.f + 68.f);
    EXPECT_NEAR(points->getControlPointAtIndex(36).y, size.height / 2.f - 32.f, 1e-3);

    egg->eggSprite->setColor(C::gold);
    egg->reset();
    EXPECT_EQ(egg->eggSprite->getColor(), C::white);

    SpotSprite* probe = SpotSprite::create("egg5/05-vejce-01.png");
    ASSERT_NE(probe, nullptr);
    // Reading a pixel of this picture near its corner gives white.
    EXPECT_EQ(probe->getPixelAt(Vec2{1.f, 1.f}), C::white);
    EXPECT_NE(dynamic_cast<SpotSprite*>(dynamic_cast<ShapedEgg*>(Egg::create(5))->getPartSprite(1)), nullptr);
}

TEST_F(EggExtras, LeavingTheScreenEmptiesTheTextureCache) {
    Egg* egg = place(Egg::create(2));
    engine::Sprite* other = engine::Sprite::create("egg.png");
    ASSERT_NE(other, nullptr);
    // The extra reference keeps this sprite, and with it its texture, alive; it was never added to
    // the scene.
    other->retain();
    EXPECT_GT(engine::TextureCache::getInstance()->getTextureCount(), 0u);
    // Leaving the stage empties the whole cache, not just the egg's own pictures: the entry for
    // "egg.png" goes as well, so a later load of any picture starts afresh.
    egg->removeFromParent();
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_NE(other->getTexture(), nullptr);  // a texture still in use lives on
    EXPECT_GT(other->getTexture()->getPixelsWide(), 0);
    other->release();
}

} // namespace
