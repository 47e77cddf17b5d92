/*
 * Checks how game animations and flight paths are loaded a frame after they are requested, and how
 * the bonus show built on them starts, runs and ends. A test writes small files into its own
 * folder, asks the preloader for them, lets a frame pass and then fetches actions by index. The
 * show comes later in the order: paths must be loaded, preload puts five chicks and the mother on
 * a host layer, and runBonus sets them moving. Requesters and hosts count their callbacks, which
 * proves that an answer comes once and at the right moment.
 */
#include "game/Preloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "QMAPlayer/QMACore.h"
#include "TestAnimations.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/PointArray.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/BirdColor.h"
#include "game/ChameleonBird.h"
#include "game/Util.h"
#include "support/Paths.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using gametest::AnimationRecipe;

// Counts the calls it gets, as a scene's member function would.
class Requester : public engine::Ref {
public:
    // Raises the count before calling onReady, so the hook already sees the current call included.
    void ready() {
        ++calls;
        if (onReady) onReady();
    }
    int calls = 0;
    std::function<void()> onReady;
};

// A pointer to a derived class's member does not convert to the base's type by itself, so the cast
// is needed. It is valid only when paired with a target that really is a Requester.
const auto kReady = static_cast<Preloader::Selector>(&Requester::ready);

class PreloaderStage : public gametest::OwnFilesStage {
protected:
    void SetUp() override {
        OwnFilesStage::SetUp();
        preloader = Preloader::create();
        // The test's own reference keeps the preloader alive over the frames it runs; TearDown
        // gives it back before the base stage is taken down.
        preloader->retain();
    }
    void TearDown() override {
        preloader->release();
        OwnFilesStage::TearDown();
    }
    void writeStains() {
        gametest::writeFrameAnimations(file("animations/animation-stain-duster.plist"),
                                       file("animations/animation-stain-duster-anim.plist"),
                                       {{"stain-blue"}, {"stain-red"}, {"stain-yellow"}, {"duster-up"},
                                        {"duster-down"}, {"duster-move"}});
    }
    void writeCrack() {
        // Three frames of 0.2 s make the 0.6 s duration that the crack action is later checked
        // for.
        gametest::writeFrameAnimations(file("animations/birdie-crack.plist"), file("animations/birdie-crack-anim.plist"),
                                       {{"birdie-crack", 3, 0.2f}});
    }
    void writePath(const std::string& name, const ValueMap& contents) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(contents, file(name).string()));
    }
    // Builds the layout readPath expects: a list of "x,y" strings under the key "0". No points
    // give an empty list, which the loader treats as no path.
    static ValueMap path(std::initializer_list<const char*> points) {
        ValueVector list;
        for (const char* p : points) list.push_back(Value(p));
        return {{"0", Value(std::move(list))}};
    }
    void writePaths() {
        std::filesystem::create_directories(file("paths"));
        for (const char* name : Preloader::kPathFiles) writePath(name, path({"254,310", "600,500", "1400,700"}));
    }
    // The chick's three marker colours are what the preloader recolours, in the order green, red,
    // blue. Its clip has only 10 frames against the mother's 240, so it has to repeat to last
    // through the show. Without the mother's file the show must find its end by the flight alone.
    void writeShow(bool withMother) {
        AnimationRecipe chick;
        chick.colours = {{0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}};
        chick.frames = 10;
        writeAnimation(Preloader::kShowBirdFile, chick);
        if (withMother) {
            AnimationRecipe mother;
            mother.frames = 240;  // 8 s at 30 frames per second
            writeAnimation(Preloader::kMotherFile, mother);
        }
    }
    static BirdColor bird(engine::Color3B a, engine::Color3B b, engine::Color3B c) { return {a, b, c}; }

    Preloader* preloader = nullptr;
};

TEST_F(PreloaderStage, EachStepRunsOneFrameAfterItsRequest) {
    writeStains();
    writeCrack();
    writePaths();
    auto* requester = new Requester();
    preloader->preloadBirdie(requester, kReady);
    preloader->preloadStain(requester, kReady);
    preloader->preloadPaths();
    // Nothing may be answered inside the request itself while loading is pending, and a slot asked
    // for too early is null.
    EXPECT_EQ(requester->calls, 0);
    EXPECT_FALSE(preloader->isBirdieLoaded());
    EXPECT_EQ(preloader->getCrackAction(0), nullptr);
    frames(1);
    // Two calls, not three: the path request takes no requester.
    EXPECT_EQ(requester->calls, 2);
    EXPECT_TRUE(preloader->isBirdieLoaded());
    EXPECT_TRUE(preloader->isStainLoaded());
    EXPECT_TRUE(preloader->isPathsLoaded());

    auto* crack = dynamic_cast<engine::Animate*>(preloader->getCrackAction(0));
    ASSERT_NE(crack, nullptr);
    EXPECT_FLOAT_EQ(crack->getDuration(), 0.6f);
    // The stains and the moving duster loop for ever, while the duster's up and down play once, so
    // a caller can put something after them in a sequence.
    for (int i : {Preloader::STAIN_BLUE, Preloader::STAIN_RED, Preloader::STAIN_YELLOW, Preloader::DUSTER_MOVE})
        EXPECT_NE(dynamic_cast<engine::RepeatForever*>(preloader->getStainAction(i)), nullptr) << i;
    for (int i : {Preloader::DUSTER_UP, Preloader::DUSTER_DOWN})
        EXPECT_NE(dynamic_cast<engine::Animate*>(preloader->getStainAction(i)), nullptr) << i;
    EXPECT_EQ(preloader->getStainAction(6), nullptr);
    for (int i = 0; i < 5; ++i) {
        auto* flight = dynamic_cast<engine::CatmullRomTo*>(preloader->getPathAction(i));
        ASSERT_NE(flight, nullptr) << i;
        EXPECT_FLOAT_EQ(flight->getDuration(), 8.f);
        EXPECT_EQ(flight->getPoints()->count(), 3u);
    }

    // Later frames run nothing again; a request now answers before it returns.
    frames(3);
    EXPECT_EQ(requester->calls, 2);
    // With the files already loaded the callback runs inside the request. Callers must be ready
    // for both the immediate and the delayed answer.
    preloader->preloadBirdie(requester, kReady);
    EXPECT_EQ(requester->calls, 3);
    // A missing target or a missing selector means no call, and the count stays at 3.
    preloader->preloadStain(nullptr, kReady);
    preloader->preloadBirdie(requester, nullptr);
    EXPECT_EQ(requester->calls, 3);
    requester->release();
}

TEST_F(PreloaderStage, ALaterRequestReplacesTheRememberedOneAndKeepsItAlive) {
    writeCrack();
    auto* first = new Requester();
    auto* second = new Requester();
    preloader->preloadBirdie(first, kReady);
    preloader->preloadBirdie(second, kReady);
    // From here the preloader holds the only reference to the second requester.
    second->release();  // the preloader keeps the requester until it answers
    int secondCalls = 0;
    // The requester may be freed once it has answered, so its count is copied out during the call;
    // reading second->calls after the frame could touch freed memory.
    second->onReady = [&] { secondCalls = second->calls; };
    frames(1);
    EXPECT_EQ(first->calls, 0);
    EXPECT_EQ(secondCalls, 1);
    frames(2);
    EXPECT_EQ(first->calls, 0);
    first->release();
}

TEST_F(PreloaderStage, MissingFilesLeaveEmptySlots) {
    writeStains();
    // "duster-down" is not in this list.
    gametest::writeFrameAnimations(file("animations/animation-stain-duster.plist"),
                                   file("animations/animation-stain-duster-anim.plist"),
                                   {{"stain-blue"}, {"stain-red"}, {"stain-yellow"}, {"duster-up"}, {"duster-move"}});
    std::filesystem::create_directories(file("paths"));
    writePath(Preloader::kPathFiles[0], {{"1", Value(ValueVector{Value("1,2")})}});  // no "0"
    writePath(Preloader::kPathFiles[1], {{"0", Value("1,2")}});                        // not a list
    writePath(Preloader::kPathFiles[2], path({}));                                     // no points
    writePath(Preloader::kPathFiles[3], path({"5,6"}));
    // Keeps the packaged files out of the search, or they would fill the gaps this test depends
    // on.
    searchOnlyOurFiles();
    preloader->preloadBirdie(nullptr, nullptr);
    preloader->preloadStain(nullptr, nullptr);
    preloader->preloadPaths();
    frames(1);
    // Loaded means that the step has run, not that it found anything. Callers still have to check
    // each action for null.
    EXPECT_TRUE(preloader->isBirdieLoaded());
    EXPECT_EQ(preloader->getCrackAction(0), nullptr);
    EXPECT_NE(preloader->getStainAction(Preloader::DUSTER_UP), nullptr);
    EXPECT_EQ(preloader->getStainAction(Preloader::DUSTER_DOWN), nullptr);
    EXPECT_NE(preloader->getStainAction(Preloader::DUSTER_MOVE), nullptr);
    // Files 0 to 2 are malformed or empty and file 4 was never written. File 3 shows that a single
    // point is enough for a path.
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(preloader->getPathAction(i), nullptr) << i;
    EXPECT_NE(preloader->getPathAction(3), nullptr);
    EXPECT_TRUE(log->contains("paths/birdie-bonus-blue.plist holds no flight path")) << log->text();
    EXPECT_TRUE(log->contains("no animation birdie-crack")) << log->text();
}

TEST(PathFile, PointsAreReadInOrderAsDecimalPairs) {
    // Entries that are no decimal pair become (0, 0) and keep their place, so later points do not
    // shift. 1e39 is too large for a float and nan is no decimal number, so both read as 0; in
    // "3,4,5" the third number is ignored.
    ValueVector list = {Value("254,310"), Value(" 10.5 , -3.25"), Value("7"), Value("x,y"), Value(12),
                        Value(ValueMap{}), Value("1e39,nan"), Value("3,4,5")};
    for (int i = 0; i < 140; ++i) list.push_back(Value("1,1"));
    const auto points = Preloader::readPath({{"0", Value(list)}});
    ASSERT_TRUE(points.has_value());
    // 8 hand-written entries and 140 added ones make 148.
    ASSERT_EQ(points->size(), 148u);  // longer than the list's room: it grows
    const std::vector<engine::Vec2> expected = {{254, 310}, {10.5f, -3.25f}, {0, 0}, {0, 0},
                                                {0, 0},     {0, 0},          {0, 0}, {3, 4}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ((*points)[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ((*points)[i].y, expected[i].y) << i;
    }
    // No "0" key, or a value there that is no list, gives no result at all, which differs from a
    // list with bad entries.
    EXPECT_FALSE(Preloader::readPath({}).has_value());
    EXPECT_FALSE(Preloader::readPath({{"0", Value(3)}}).has_value());
}

// ---------------------------------------------------------------- the show

class BonusShow : public PreloaderStage {
protected:
    void SetUp() override {
        PreloaderStage::SetUp();
        writePaths();
        preloader->preloadPaths();
        // The path step runs on the next frame; without it the birds would have no flights when
        // the show starts.
        frames(1);
    }
};

// A layer that counts the show's end, as the reward scene does.
class ShowHost : public engine::Layer {
public:
    static ShowHost* create() { return engine::createAutoreleased<ShowHost>(); }
    void finished() {
        ++calls;
        // Counts the children at the moment of the call, so the tests can tell that the birds were
        // removed before the callback and not after it. It stays -1 until then.
        childrenAtEnd = static_cast<int>(getChildrenCount());
    }
    int calls = 0;
    int childrenAtEnd = -1;
};
const auto kFinished = static_cast<Preloader::Selector>(&ShowHost::finished);

TEST_F(BonusShow, AnEmptyListShowsFiveRandomBirdsAndTheMother) {
    writeShow(true);
    auto* host = ShowHost::create();
    scene()->addChild(host);
    preloader->preload(host, kFinished, {});
    const auto& birds = preloader->getShowBirds();
    ASSERT_EQ(birds.size(), 5u);
    // The set needs the comparator to order its colours. Random birds may differ from run to run,
    // so the test asks only that each colour belongs to the game's palette.
    const std::set<engine::Color3B, Color3BComparator> palette(GamePalette.begin(), GamePalette.end());
    for (size_t i = 0; i < 5; ++i) {
        ChameleonBird* chick = birds.at(i);
        ASSERT_NE(chick, nullptr);
        EXPECT_EQ(chick->getParent(), host);
        // The chicks at 1001 are drawn in front of the mother at 999.
        EXPECT_EQ(chick->getLocalZOrder(), 1001);
        EXPECT_EQ(chick->getPosition(), Preloader::kStartPositions[i]);
        EXPECT_EQ(chick->isFlippedX(), i % 2 == 1);
        // Markers 0, 1, 2 are green, red and blue: color1, color2, color3.
        for (int m = 0; m < 3; ++m) {
            const QMA::RGBA c = chick->getPalette()[static_cast<size_t>(m)];
            EXPECT_EQ(palette.count(engine::Color3B{c.r, c.g, c.b}), 1u) << i << "/" << m;
        }
    }
    QMA::Player* mother = preloader->getMother();
    ASSERT_NE(mother, nullptr);
    EXPECT_EQ(host->getChildByTag(-77), mother);
    EXPECT_EQ(mother->getLocalZOrder(), 999);
    EXPECT_EQ(mother->getPosition(), engine::Vec2(683, 384));
    EXPECT_EQ(preloader->getBirdYPosition(), 384.f);
}

TEST_F(BonusShow, GivenBirdsComeFirstThenRandomOnes) {
    writeShow(true);
    auto* host = ShowHost::create();
    scene()->addChild(host);
    const std::vector<BirdColor> given = {bird(GameColors::orange, GameColors::purple, GameColors::pink),
                                          bird(GameColors::gold, GameColors::gold, GameColors::gold),
                                          bird(GameColors::indigo, GameColors::green, GameColors::turquoise)};
    preloader->preload(host, kFinished, given);
    const auto& birds = preloader->getShowBirds();
    // Three given birds are filled up to five. Only the first three have known colours, so the
    // loop stops at given.size().
    ASSERT_EQ(birds.size(), 5u);
    for (size_t i = 0; i < given.size(); ++i) {
        const auto& p = birds.at(i)->getPalette();
        EXPECT_EQ(p[0], (QMA::RGBA{given[i].color1.r, given[i].color1.g, given[i].color1.b, 255})) << i;
        EXPECT_EQ(p[1], (QMA::RGBA{given[i].color2.r, given[i].color2.g, given[i].color2.b, 255})) << i;
        EXPECT_EQ(p[2], (QMA::RGBA{given[i].color3.r, given[i].color3.g, given[i].color3.b, 255})) << i;
    }
}

TEST_F(BonusShow, TheShowCallsBackOnceAfterTheMothersClipWithTheBirdsGone) {
    writeShow(true);
    auto* host = ShowHost::create();
    scene()->addChild(host);
    preloader->preload(host, kFinished, {});
    ChameleonBird* first = preloader->getShowBirds().at(0);
    // The show removes its birds at the end; this reference lets the test examine the first one
    // afterwards.
    first->retain();
    preloader->runBonus();
    EXPECT_TRUE(preloader->getMother()->isPlaying());
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->getRepeat());
    run(4.f);
    EXPECT_EQ(host->calls, 0);
    // Flying its path: away from the start.
    EXPECT_NE(first->getPosition(), Preloader::kStartPositions[0]);
    // 4 s and 4.5 s pass the 8 s of the mother's clip, so the end has come by now, while at 4 s it
    // had not.
    run(4.5f);
    EXPECT_EQ(host->calls, 1);
    EXPECT_EQ(host->childrenAtEnd, 1);  // only the mother is left
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(preloader->getShowBirds().empty());
    // More time must not bring a second callback, and the mother remains available for hiding.
    run(3.f);
    EXPECT_EQ(host->calls, 1);
    preloader->setMotherVisible(false);
    EXPECT_FALSE(preloader->getMother()->isVisible());
    first->release();
}

TEST_F(BonusShow, ThePackagedShowCallsBackOnceWhenTheMothersClipEnds) {
    // The packaged clips may be absent from a checkout, so the test is skipped then instead of
    // failing.
    if (!std::filesystem::exists(support::assetDir() / "SD" / Preloader::kMotherFile)) GTEST_SKIP() << "no show";
    writePaths();
    preloader->preloadPaths();
    frames(1);
    auto* host = ShowHost::create();
    scene()->addChild(host);
    preloader->preload(host, kFinished, {bird(GameColors::red, GameColors::blue, GameColors::yellow)});
    ASSERT_NE(preloader->getMother(), nullptr);
    for (ChameleonBird* chick : preloader->getShowBirds()) ASSERT_NE(chick, nullptr);
    preloader->runBonus();
    run(7.8f);  // the flight
    EXPECT_EQ(host->calls, 0);
    // The real clip's length is not assumed. Frames pass until the callback comes, with 600 as a
    // limit so that a show that never ends fails the next check instead of hanging.
    for (int n = 0; n < 600 && host->calls == 0; ++n) frames(1);
    EXPECT_EQ(host->calls, 1);
    EXPECT_FALSE(preloader->getMother()->isPlaying());
    EXPECT_EQ(host->childrenAtEnd, 1);
    run(1.f);
    EXPECT_EQ(host->calls, 1);
}

TEST_F(BonusShow, WithoutTheMothersFileTheShowStillEndsAfterTheFlight) {
    writeShow(false);
    searchOnlyOurFiles();
    auto* host = ShowHost::create();
    scene()->addChild(host);
    preloader->preload(host, kFinished, {});
    EXPECT_EQ(preloader->getMother(), nullptr);
    EXPECT_EQ(preloader->getShowBirds().size(), 5u);
    preloader->setMotherVisible(false);  // nothing to hide
    // The birds' height is taken from the mother, 384 when she is there, and falls back to 0
    // without her.
    EXPECT_EQ(preloader->getBirdYPosition(), 0.f);
    preloader->runBonus();
    // The flight lasts 8 s: at 7.9 s no call may have come, at 8.1 s exactly one.
    run(7.9f);
    EXPECT_EQ(host->calls, 0);
    run(0.2f);
    EXPECT_EQ(host->calls, 1);
    EXPECT_EQ(host->childrenAtEnd, 0);
    run(9.f);
    EXPECT_EQ(host->calls, 1);
}

TEST_F(BonusShow, MissingChicksAreSkipped) {
    searchOnlyOurFiles();
    auto* host = ShowHost::create();
    scene()->addChild(host);
    preloader->preload(host, kFinished, {});
    // The list keeps five entries even when no chick could be loaded, each of them null, so code
    // that walks it must test every pointer.
    ASSERT_EQ(preloader->getShowBirds().size(), 5u);
    for (ChameleonBird* chick : preloader->getShowBirds()) EXPECT_EQ(chick, nullptr);
    EXPECT_EQ(host->getChildrenCount(), 0u);
    preloader->runBonus();
    run(8.1f);
    EXPECT_EQ(host->calls, 1);
    preloader->preload(nullptr, kFinished, {});  // no target: nothing
    EXPECT_EQ(host->getChildrenCount(), 0u);
}

TEST_F(BonusShow, HidingAndStoppingReachEveryShowNode) {
    writeShow(true);
    auto* host = ShowHost::create();
    scene()->addChild(host);
    preloader->preload(host, kFinished, {});
    preloader->runBonus();
    run(1.f);
    preloader->setVisible(false);
    for (ChameleonBird* chick : preloader->getShowBirds()) EXPECT_FALSE(chick->isVisible());
    EXPECT_FALSE(preloader->getMother()->isVisible());
    // Everything is shown again first, so that the hidden mother below is the work of
    // stopActionsOnMother, which also stops her clip and rewinds it to frame 0.
    preloader->setVisible(true);
    preloader->stopActionsOnMother();
    EXPECT_FALSE(preloader->getMother()->isVisible());
    EXPECT_FALSE(preloader->getMother()->isPlaying());
    EXPECT_EQ(preloader->getMother()->getCurrentFrame(), 0u);
    preloader->stopBonus();
    // stopBonus leaves the chick's own clip playing; it is no substitute for hiding or removing
    // the birds.
    EXPECT_TRUE(preloader->getShowBirds().at(0)->isPlaying());
}

} // namespace
