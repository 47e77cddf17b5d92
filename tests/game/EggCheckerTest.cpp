/*
 * Checks the verdict on a painted egg and the advice on when the cloth is needed. The verdict
 * compares the new colours of the painted egg with the tints on a small sample under a level
 * description; the advice asks whether a part's colour lies on a shortest mixing path to its
 * target. Whole levels are played by playLevel: it finds a point on each part, takes the paints
 * from a search over Util::getMixedColor, strokes them on and asks for a verdict after each
 * stroke. The last tests do this for the packaged levels.
 */
#include "game/EggChecker.h"

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "support/Paths.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/Egg.h"
#include "game/Egg1.h"
#include "game/Egg3.h"
#include "game/EggCreator.h"
#include "game/LevelDesc.h"
#include "game/LevelDescManager.h"
#include "game/Paint.h"
#include "game/Util.h"
#include "support/GameStage.h"

namespace {

using engine::Color3B;
using engine::Vec2;
namespace C = GameColors;

constexpr Vec2 kEggAt{683.f, 409.f};

// The shortest run of paints that mixes `target` from white, if any.
std::optional<std::vector<Color3B>> paintsFor(const Color3B& target) {
    // Besides holding the way back, this map marks the colours already reached.
    std::map<int, std::pair<Color3B, Color3B>> cameFrom;  // colour key -> (previous, paint)
    std::deque<Color3B> open{C::white};
    // White is its own predecessor, which marks it as reached and gives the search its starting
    // point.
    cameFrom[Color3BComparator::key(C::white)] = {C::white, C::white};
    while (!open.empty()) {
        // Colours leave the queue in the order of how many paints they took, so the first time the
        // target comes up its path is a shortest one.
        const Color3B c = open.front();
        open.pop_front();
        if (c == target) {
            std::vector<Color3B> paints;
            // Walks back from the target to white, putting each paint in front. Orange is reached
            // from yellow, and yellow from white, so the result is yellow, red. For a white target
            // the loop does not run and the list is empty.
            for (Color3B at = c; at != C::white;) {
                const auto& [previous, paint] = cameFrom[Color3BComparator::key(at)];
                paints.insert(paints.begin(), paint);
                at = previous;
            }
            return paints;
        }
        for (const Color3B paint : {C::yellow, C::red, C::blue}) {
            const Color3B m = Util::getMixedColor(c, paint);
            // emplace refuses a colour already reached, so a colour is queued once and the search
            // ends when no new mixtures appear.
            if (cameFrom.emplace(Color3BComparator::key(m), std::make_pair(c, paint)).second) open.push_back(m);
        }
    }
    // No mixture gives the target. This differs from the empty list, which means that no paint is
    // needed.
    return std::nullopt;
}

// Parts left out get white. That does no harm for shapes with fewer parts, because playLevel reads
// no more targets than the egg has parts.
LevelDesc* level(int type, Color3B c1, Color3B c2 = C::white, Color3B c3 = C::white) {
    LevelDesc* l = LevelDesc::create();
    l->type = type;
    l->color1 = c1;
    l->color2 = c2;
    l->color3 = c3;
    return l;
}

class Checker : public support::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        // Until the game's pictures are part of the package.
        if (!std::filesystem::exists(support::assetDir() / "SD" / Egg::kEggImage)) GTEST_SKIP() << "no egg pictures";
        // A bare node with a colour stands in for a pot, or for the cloth when it is white. The
        // nodes have no parent, so the map has to hold them for the length of the test.
        for (const Color3B c : {C::white, C::red, C::blue, C::yellow}) {
            engine::Node* tool = engine::Node::create();
            tool->setColor(c);
            tools[Color3BComparator::key(c)].reset(tool);
        }
    }
    // collize receives the tool but no point; the point travels through the static
    // Paint::clickPosition, which therefore has to be set first.
    void stroke(Egg* egg, const Color3B& paint, const Vec2& at) {
        Paint::clickPosition = at;
        egg->collize(tools[Color3BComparator::key(paint)].get());
    }
    // A world point on which the egg finds part k (its position, else the first of a grid over its box).
    static std::optional<Vec2> pointOn(Egg* egg, int part) {
        auto* shaped = dynamic_cast<ShapedEgg*>(egg);
        // An egg that is not a ShapedEgg has a single part, so its own position will do.
        if (!shaped) return egg->getPosition();
        engine::Sprite* sprite = shaped->getPartSprite(part);
        if (!sprite) return std::nullopt;
        const Vec2 at = egg->convertToWorldSpace(sprite->getPosition());
        // The sprite's position may lie in a place where findPart answers with another part or
        // none, so it is confirmed before use.
        if (egg->findPart(at) == part) return at;
        const engine::Rect box = egg->getNodeToWorldAffineTransform().apply(sprite->getBoundingBox());
        // The fallback samples the part's box in steps of 4 points, so a part that shows less than
        // that could be missed.
        for (float y = box.getMinY(); y <= box.getMaxY(); y += 4.f)
            for (float x = box.getMinX(); x <= box.getMaxX(); x += 4.f)
                if (egg->findPart(Vec2{x, y}) == part) return Vec2{x, y};
        return std::nullopt;
    }
    // Paints every part of a big egg for the level and checks after each stroke:
    // solved exactly once the last part has its target.
    void playLevel(const LevelDesc* l, const char* what) {
        // The failing ASSERT checks below leave this function only. A caller looping over levels
        // goes on to its next level, which is why the messages carry `what`.
        Egg* sample = EggCreator::shared()->createSmallEgg(l);
        Egg* egg = EggCreator::shared()->createEgg(l);
        ASSERT_NE(sample, nullptr) << what;
        ASSERT_NE(egg, nullptr) << what;
        egg->setPosition(kEggAt);
        scene()->addChild(egg);
        const Color3B targets[] = {l->color1, l->color2, l->color3};
        std::vector<std::pair<Vec2, Color3B>> strokes;
        for (int k = 1; k <= egg->getParts(); ++k) {
            const auto at = pointOn(egg, k);
            ASSERT_TRUE(at) << what << ": no point on part " << k;
            // Parts count from 1 and the targets from 0. The array has three entries, so an egg
            // may not have more than three parts.
            const auto paints = paintsFor(targets[k - 1]);
            ASSERT_TRUE(paints) << what << ": part " << k << " cannot be mixed";
            for (const Color3B& p : *paints) strokes.emplace_back(*at, p);
        }
        // An unpainted egg must not pass; this relies on the level having at least one target that
        // is not white.
        EXPECT_FALSE(EggChecker::shared()->checkEgg(egg, sample, l)) << what;
        for (size_t i = 0; i < strokes.size(); ++i) {
            stroke(egg, strokes[i].second, strokes[i].first);
            // With the targets red and purple the strokes are red, then red and blue, so the
            // answers are false, false, true.
            const bool last = i + 1 == strokes.size();
            EXPECT_EQ(EggChecker::shared()->checkEgg(egg, sample, l), last) << what << " after stroke " << i + 1;
        }
        EXPECT_TRUE(egg->filling) << what;  // solved while the last spot still grows
        egg->removeFromParent();
    }

    std::map<int, Retained<engine::Node>> tools;
};

using ClothHint = Checker;
using PackagedLevels = Checker;

TEST_F(Checker, NormalisationAppliesToBothSidesAndOnlyToOneColour) {
    // Exactly {65, 255, 0} is turned into {0, 255, 0}. Blue at 1 instead of 0 is enough to leave a
    // colour as it is.
    EXPECT_EQ(EggChecker::normalizeColor(Color3B{65, 255, 0}), (Color3B{0, 255, 0}));
    EXPECT_EQ(EggChecker::normalizeColor(Color3B{65, 255, 1}), (Color3B{65, 255, 1}));
    EXPECT_EQ(EggChecker::normalizeColor(C::green), C::green);
    EXPECT_TRUE(EggChecker::compareColors(Color3B{0, 255, 0}, Color3B{65, 255, 0}));
    EXPECT_TRUE(EggChecker::compareColors(Color3B{65, 255, 0}, Color3B{0, 255, 0}));
    EXPECT_TRUE(EggChecker::compareColors(Color3B{65, 255, 1}, Color3B{65, 255, 1}));
    EXPECT_FALSE(EggChecker::compareColors(Color3B{65, 255, 1}, Color3B{0, 255, 0}));
    // The right side becomes {0, 255, 0} while the left side stays, so two colours one step apart
    // end up 65 apart in red.
    EXPECT_FALSE(EggChecker::compareColors(Color3B{65, 255, 1}, Color3B{65, 255, 0}));
    EXPECT_FALSE(EggChecker::compareColors(C::red, Color3B{254, 0, 0}));

    // The sample's side is normalised too.
    LevelDesc* l = level(0, Color3B{65, 255, 0});
    Egg* sample = EggCreator::shared()->createSmallEgg(l);
    Egg* egg = Egg::create(0);
    // Writing newColors directly stands for finished strokes, because the verdict reads this array
    // for the painted egg.
    egg->newColors[0] = Color3B{0, 255, 0};
    EXPECT_TRUE(EggChecker::shared()->checkEgg(egg, sample, l));
    EXPECT_TRUE(log->contains("egg cases 0, 0"));
}

TEST_F(Checker, TheLevelTypeNamesTheClassThePaintedEggMustBe) {
    LevelDesc* l = level(3, C::red, C::purple);
    Egg* sample = EggCreator::shared()->createSmallEgg(l);
    Egg* egg = Egg::create(3);
    egg->newColors[0] = C::red;
    egg->newColors[1] = C::purple;
    EXPECT_TRUE(EggChecker::shared()->checkEgg(egg, sample, l));
    // Nothing but the level's type changes here, so the refusal comes from the egg's class and not
    // from its colours.
    l->type = 1;  // the same two eggs under a type-1 level: the painted egg is no Egg1
    EXPECT_FALSE(EggChecker::shared()->checkEgg(egg, sample, l));
    // No shape belongs to type 12, so the answer is false rather than a fallback to the plain egg.
    l->type = 12;
    EXPECT_FALSE(EggChecker::shared()->checkEgg(egg, sample, l));
    l->type = 3;
    egg->newColors[1] = C::pink;
    EXPECT_FALSE(EggChecker::shared()->checkEgg(egg, sample, l));
    // Different shapes never match.
    Egg* other = Egg::create(5);
    EXPECT_FALSE(EggChecker::shared()->checkEgg(other, sample, l));
    // Clearing the log first ties the line found below to this one call.
    log->clear();
    EXPECT_FALSE(EggChecker::shared()->checkEgg(other, sample, l));
    EXPECT_TRUE(log->contains("egg cases 5, 3"));
    EXPECT_FALSE(EggChecker::shared()->checkEgg(nullptr, sample, l));
}

TEST_F(Checker, ThePlainSampleIsRecolouredToTheLevelFirst) {
    LevelDesc* l = level(0, C::gold);
    Egg* sample = EggCreator::shared()->createSmallEgg(l);
    // The sample is given a wrong tint by hand; the check puts the level's gold back on before it
    // compares.
    sample->eggSprite->setColor(C::blue);
    Egg* egg = Egg::create(0);
    egg->newColors[0] = C::gold;
    EXPECT_TRUE(EggChecker::shared()->checkEgg(egg, sample, l));
    EXPECT_EQ(sample->eggSprite->getColor(), C::gold);
    // Blue matches the tint set by hand above but not the level, so it must fail.
    egg->newColors[0] = C::blue;
    EXPECT_FALSE(EggChecker::shared()->checkEgg(egg, sample, l));
}

TEST_F(Checker, AMatchLandsWithTheStrokeWhileItsSpotStillGrows) {
    LevelDesc* l = level(1, C::red, C::purple);
    Egg* sample = EggCreator::shared()->createSmallEgg(l);
    Egg* egg = EggCreator::shared()->createEgg(l);
    egg->setPosition(kEggAt);
    scene()->addChild(egg);
    const auto part1 = pointOn(egg, 1), part2 = pointOn(egg, 2);
    ASSERT_TRUE(part1 && part2);
    stroke(egg, C::red, *part1);
    // Part 2 needs two strokes: red first, which is not yet the target, and then blue, which makes
    // purple.
    stroke(egg, C::red, *part2);
    EXPECT_FALSE(EggChecker::shared()->checkEgg(egg, sample, l));
    stroke(egg, C::blue, *part2);
    EXPECT_TRUE(egg->filling);
    // The blue stroke cut the red spot short and put red on the sprite. Purple reaches the picture
    // when the blue spot is done, yet the verdict is already true.
    EXPECT_EQ(egg->getColorByPart(2), C::red);  // the picture has not caught up
    EXPECT_TRUE(EggChecker::shared()->checkEgg(egg, sample, l));
}

TEST_F(Checker, EveryShapeIsSolvedExactlyWhenEveryPartHasItsTarget) {
    const Color3B targets[] = {C::gold, C::turquoise, C::pink, C::indigo, C::lightGreen, C::darkOrange};
    for (int type = 0; type <= 11; ++type) {
        // The targets shift with the type and so differ between the parts of one egg: type 4 gets
        // light green, dark orange and gold.
        const LevelDesc* l = level(type, targets[type % 6], targets[(type + 1) % 6], targets[(type + 2) % 6]);
        playLevel(l, ("type " + std::to_string(type)).c_str());
    }
}

TEST_F(ClothHint, TheClothIsNeededOffEveryShortestPath) {
    // The cloth is not needed while the current colour is on some shortest path. Yellow and blue
    // both lead to green, so neither needs it, while orange does. A white target answers true from
    // any of the colours tried, even from white.
    const struct {
        Color3B target, current;
        bool needed;
    } cases[] = {
        {C::green, C::white, false},      {C::green, C::yellow, false}, {C::green, C::blue, false},
        {C::green, C::green, false},      {C::green, C::orange, true},  {C::green, C::red, true},
        {C::green, C::brown, true},       {C::darkOrange, C::gold, true}, {C::darkOrange, C::red, false},
        {C::darkOrange, C::yellow, false}, {C::darkOrange, C::orange, false},
        {C::white, C::white, true},       {C::white, C::red, true},      {C::white, C::brown, true},
        {Color3B{0, 255, 0}, C::white, true},  // never mixed: every part needs the cloth
        {C::indigo, C::purple, false},    {C::indigo, C::pink, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EggChecker::shared()->isGoodForDuster(c.target, c.current), c.needed)
            << Util::getNameForColor(c.target) << " from " << Util::getNameForColor(c.current);
}

TEST_F(ClothHint, ThePartComparesTheSampleWithThePaintedEggsNewColour) {
    LevelDesc* l = level(2, C::green, C::orange, C::red);
    Egg* sample = EggCreator::shared()->createSmallEgg(l);
    Egg* egg = Egg::create(2);
    egg->newColors[0] = C::orange;  // off the way to green
    egg->newColors[1] = C::yellow;  // on the way to orange
    egg->newColors[2] = C::blue;    // blue mixes away from red for good
    // The part number counts from 1, so part 1 reads newColors[0]. The target comes from the
    // sample's tint, not from the level.
    EXPECT_TRUE(EggChecker::shared()->shouldDusterMove(egg, 1, sample));
    EXPECT_FALSE(EggChecker::shared()->shouldDusterMove(egg, 2, sample));
    EXPECT_TRUE(EggChecker::shared()->shouldDusterMove(egg, 3, sample));
    // Part numbers outside 1 to 3 answer false and do not read past the colours.
    EXPECT_FALSE(EggChecker::shared()->shouldDusterMove(egg, 0, sample));
    EXPECT_FALSE(EggChecker::shared()->shouldDusterMove(egg, 4, sample));
}

TEST_F(ClothHint, OneSearchStepExtendsThePathOrFindsTheTarget) {
    std::vector<EggChecker::Path> solutions, next;
    std::vector<Color3B> visited{C::yellow}, newly;
    const EggChecker::Path path{C::white};
    EggChecker* checker = EggChecker::shared();
    // The second argument is the colour this step arrives at. One seen in an earlier pass is
    // dropped, because a shorter path to it already exists.
    checker->checkSolution(C::orange, C::yellow, path, visited, solutions, next, newly);  // visited: dropped
    checker->checkSolution(C::orange, C::red, path, visited, solutions, next, newly);
    // The repeat is kept: red has gone into `newly`, not `visited`, so two equally short paths to
    // one colour in the same pass both survive.
    checker->checkSolution(C::orange, C::red, path, visited, solutions, next, newly);  // twice in one pass
    // Arriving at the target adds to the solutions and leaves the next pass and the new colours
    // untouched.
    checker->checkSolution(C::orange, C::orange, path, visited, solutions, next, newly);
    EXPECT_EQ(solutions, (std::vector<EggChecker::Path>{{C::white, C::orange}}));
    EXPECT_EQ(next, (std::vector<EggChecker::Path>{{C::white, C::red}, {C::white, C::red}}));
    EXPECT_EQ(newly, (std::vector<Color3B>{C::red, C::red}));
}

TEST_F(PackagedLevels, EveryTargetCanBeMixedAndNoneIsWhite) {
    const auto levels = LevelDescManager::shared()->getData();
    ASSERT_EQ(levels.size(), 60u) << "the packaged level list";
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelDesc* l = levels.at(i);
        ASSERT_GE(l->type, 0);
        ASSERT_LE(l->type, 11);
        // The number of parts by type: 0 has one, odd types have two except 11, and the rest have
        // three. So 3 gives 2, while 4 and 11 give 3.
        const int parts = l->type == 0 ? 1 : (l->type % 2 == 1 && l->type != 11 ? 2 : 3);
        const Color3B targets[] = {l->color1, l->color2, l->color3};
        for (int k = 0; k < parts; ++k) {
            EXPECT_NE(targets[k], C::white) << "level " << i << " part " << k + 1;
            // White lies on every shortest path to a target the table can mix.
            EXPECT_FALSE(EggChecker::shared()->isGoodForDuster(targets[k], C::white))
                << "level " << i << " part " << k + 1 << " cannot be mixed";
        }
    }
}

TEST_F(PackagedLevels, EveryLevelIsPlayedToItsSolution) {
    const auto levels = LevelDescManager::shared()->getData();
    ASSERT_EQ(levels.size(), 60u);
    // The temporary string lives until the call returns, so the pointer passed as `what` stays
    // valid throughout playLevel.
    for (size_t i = 0; i < levels.size(); ++i) playLevel(levels.at(i), ("level " + std::to_string(i)).c_str());
}

} // namespace
