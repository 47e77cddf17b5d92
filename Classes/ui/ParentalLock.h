#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "text/Translator.h"
#include "ui/StandardDialog.h"

namespace engine {
class Action;
class ProgressTimer;
class Sprite;
} // namespace engine

namespace zl {

// The adult gate: names an animal in writing and shows three pictures; it
// is passed only by holding the named one until its ring fills (1.1 s).
class ParentalLock : public StandardDialogLarge {
public:
    using Section = int;
    using Callback = std::function<void(bool)>;

    [[nodiscard]] static ParentalLock* create(Callback callback, Section section);
    ~ParentalLock() override;

    void onEnter() override;
    bool backPressed() override;
    virtual void initPictures(const std::string& target);
    virtual void initVectors();

    void initContent();
    [[nodiscard]] std::string getRandomAnimal();
    [[nodiscard]] engine::Vec2 getRandomPosition();
    [[nodiscard]] static Translator::Result getTranslateFor(const std::string& animal);
    [[nodiscard]] static engine::Sprite* createSpriteSquare(int side, const engine::Color4B& color);

    void beginCallback(int picture);
    void endCallback(int picture);
    void timerFinished(int picture);
    void callbackFunc(bool passed);
    void closeButtonCallback();

    // The instruction with the first "{animal}", then the first "{section}", filled.
    [[nodiscard]] static std::string fillInstruction(std::string instruction, const std::string& animal,
                                                     const std::string& section);
    [[nodiscard]] static std::string sectionTextKey(Section section);

    [[nodiscard]] const std::string& getTarget() const { return target_; }
    [[nodiscard]] const std::string& getInstruction() const { return instruction_; }
    [[nodiscard]] const std::vector<engine::ProgressTimer*>& getRings() const { return rings_; }
    [[nodiscard]] const std::vector<std::string>& getPictureNames() const { return pictureNames_; }
    [[nodiscard]] int getHeldPicture() const { return held_; }

    // Where the draws take their seed; unreadable means a time-and-counter seed.
    static std::string randomSource;

private:
    // A ring's running fill or drain and its backdrop's fade. Each ring keeps
    // its own, so a hold elsewhere never freezes a ring that is still draining.
    struct RingActions {
        engine::Action* fill = nullptr;  // retained while stored
        engine::Action* fade = nullptr;
    };

    void seed();
    void stopRingActions(int picture);
    void runRingActions(engine::Action* fill, engine::Action* fade, int picture);

    std::vector<std::string> animals_;
    std::vector<engine::Vec2> freeSlots_;
    std::vector<engine::Vec2> slots_;
    std::vector<engine::ProgressTimer*> rings_;
    std::vector<engine::Sprite*> ringFaces_;
    std::vector<engine::Sprite*> backdrops_;
    std::array<RingActions, 3> ringActions_;
    int held_ = 0;
    Callback callback_;
    Section section_ = 0;
    std::string target_;
    std::string instruction_;
    std::vector<std::string> pictureNames_;
};

} // namespace zl
