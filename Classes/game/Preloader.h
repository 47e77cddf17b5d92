#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Value.h"
#include "engine/Vec2.h"
#include "engine/Vector.h"

namespace engine {
class Action;
class Node;
class Scheduler;
} // namespace engine

namespace QMA {
class Player;
}

class ChameleonBird;
struct BirdColor;

// Prepares, one frame after it is asked, the frame animations the game plays
// many times (the cracking egg, the pots' stains, the cloth's moves) and the
// five flight paths of the bonus show, and keeps them as ready actions.
// Users run clones of them (one action instance must not drive two nodes).
// A slot is empty (null) when its files were missing or broken.
//
// It also stages the reward scene's bonus show: five recoloured chicks fly
// the paths while the mother's animation plays; its end calls back.  The
// show calls back into the preloader, so a preloader outlives its show.
class Preloader : public engine::Ref {
public:
    // A member function of the requester, called without arguments.
    using Selector = void (engine::Ref::*)();

    static constexpr int kShowBirds = 5;
    static constexpr float kFlightSeconds = 8.f;
    static constexpr int kShowBirdZ = 1001;
    static constexpr int kMotherZ = 999;
    static constexpr int kMotherTag = -77;
    static constexpr std::size_t kPathCapacity = 140;
    static constexpr const char* kShowBirdFile = "animations/raward-mlade-recolor.qma";
    static constexpr const char* kMotherFile = "animations/matka-bonus.qma";

    // Positions in the stain list.
    enum Stain { STAIN_BLUE = 0, STAIN_RED, STAIN_YELLOW, DUSTER_UP, DUSTER_DOWN, DUSTER_MOVE, STAIN_COUNT };

    // The game's one preloader; created on first use, never destroyed.
    static Preloader* shared();
    // A preloader of its own (autoreleased), for a host that wants one apart.
    [[nodiscard]] static Preloader* create();
    ~Preloader() override;

    // When the crack action is ready, calls back at once; otherwise the pair
    // replaces any remembered one and the step runs on the next frame.
    void preloadBirdie(engine::Ref* target, Selector callback);
    void preloadStain(engine::Ref* target, Selector callback);
    void preloadPaths();

    // The ready actions by position; null when not (yet) there.
    [[nodiscard]] engine::Action* getStainAction(int index) const;
    [[nodiscard]] engine::Action* getCrackAction(int index) const;
    [[nodiscard]] engine::Action* getPathAction(int index) const;
    [[nodiscard]] bool isBirdieLoaded() const { return birdieLoaded_; }
    [[nodiscard]] bool isStainLoaded() const { return stainLoaded_; }
    [[nodiscard]] bool isPathsLoaded() const { return pathsLoaded_; }

    // Prepares the show on `target` for up to five chicks (padded to five
    // with random palette colours); nothing without a target.
    void preload(engine::Node* target, Selector callback, std::vector<BirdColor> birds);
    void runBonus();
    // The end of the mother's clip: removes the show birds, then calls back.
    void onBonusFinished();
    void setMotherVisible(bool visible);
    void setVisible(bool visible);
    [[nodiscard]] float getBirdYPosition() const;
    void stopActionsOnMother();
    void stopBonus() {}
    static void callBack(engine::Ref* target, Selector callback);

    [[nodiscard]] QMA::Player* getMother() const { return mother_; }
    // Bird i of the show; null for a chick whose animation was missing.
    [[nodiscard]] const engine::Vector<ChameleonBird*>& getShowBirds() const { return showBirds_; }

    // The points of a path file, in order; none when it has no list "0".
    [[nodiscard]] static std::optional<std::vector<engine::Vec2>> readPath(const engine::ValueMap& file);
    static const char* const kPathFiles[kShowBirds];
    static const engine::Vec2 kStartPositions[kShowBirds];

private:
    struct Request {
        engine::Ref* target = nullptr;  // retained while remembered
        Selector callback = nullptr;
    };

    Preloader() = default;
    void request(Request& pending, bool loaded, const char* key, engine::Ref* target, Selector callback);
    void schedule(const char* key);
    void runStep(const std::string& key);
    void birdieStep();
    void stainStep();
    void pathStep();
    static void remember(Request& pending, engine::Ref* target, Selector callback);
    static void answer(Request& pending);

    engine::Vector<engine::Action*> stainActions_;
    engine::Vector<engine::Action*> crackActions_;
    engine::Vector<engine::Action*> pathActions_;
    Request birdieRequest_;
    Request stainRequest_;
    engine::Node* showTarget_ = nullptr;  // not retained: the show lives on it
    Selector showCallback_ = nullptr;
    bool birdieLoaded_ = false;
    bool stainLoaded_ = false;
    bool pathsLoaded_ = false;
    QMA::Player* mother_ = nullptr;  // retained
    engine::Vector<ChameleonBird*> showBirds_;
    std::vector<engine::Scheduler*> schedulers_;  // retained while a step waits on them
};
