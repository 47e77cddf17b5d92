#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/BackKeyDelegate.h"
#include "engine/Layer.h"
#include "engine/Value.h"

namespace engine {
class EventListenerTouchOneByOne;
class MenuItem;
class Scene;
class Sprite;
} // namespace engine

namespace zl {

class StandardButtons;

// The certificate a child can be shown at the end of a game: the diploma in
// the profile's colour, the game and its skill, the child's picture, name
// and age, a cross-promotion button behind the adult gate and a photo button.
class DiplomaScene : public engine::LayerColor, public BackKeyDelegate {
public:
    using Callback = std::function<void(engine::Ref*)>;

    struct Settings {
        // Where the cross-promotion button leads when the list names no game.
        std::string makerSite = "https://www.zelto.com";
    };
    static Settings& settings();

    static constexpr const char* kGameList = "zllists/DiplomaData.plist";
    static constexpr int kGateSection = 2;

    static engine::Scene* scene(Callback nextGame);
    static DiplomaScene* create();
    ~DiplomaScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool backPressed() override;

    void menuHandler(engine::Ref* sender);
    void takePhoto();
    void afterCapture(bool succeeded, const std::string& file);
    void afterSavingScreenShoot(bool succeeded);
    void afterScreenshotCallback();
    void onNextGameCallback();
    void goToStoreCallbackParentalLock(bool passed);

    [[nodiscard]] std::string getGameIconLabel() const;
    [[nodiscard]] std::string getSkillIconLabel() const;
    [[nodiscard]] std::string getNameAndAgeLabel() const;

    // "year-month-day" (each part digits, a real month and day), optionally
    // followed by a time after "T" or a blank; nothing else is a birthday.
    [[nodiscard]] static bool parseBirthday(const std::string& text, int& year, int& month, int& day);
    // Whole years on the given day, or none when the birthday cannot be read
    // or lies in the same year.
    [[nodiscard]] static std::optional<int> ageOn(const std::string& birthday, int year, int month, int day);
    // "name" or "name, <age> <years>" for that day.
    [[nodiscard]] static std::string nameAndAge(const std::string& name, const std::string& birthday, int year,
                                                int month, int day);

    void setNextGameCallback(Callback callback) { nextGame_ = std::move(callback); }
    [[nodiscard]] const std::string& getLink() const { return link_; }
    [[nodiscard]] bool isNextGameInstalled() const { return installed_; }
    [[nodiscard]] const std::string& getNextGameName() const { return nextGameName_; }
    [[nodiscard]] bool isCapturing() const { return capturing_; }
    [[nodiscard]] StandardButtons* getButtons() const { return buttons_; }
    [[nodiscard]] engine::MenuItem* getPlayNextButton() const { return playNext_; }
    [[nodiscard]] engine::Sprite* getSkillSprite() const { return skill_; }
    [[nodiscard]] engine::Sprite* getGameButtonSprite() const { return buttonGame_; }

private:
    void buildNextGame(const engine::ValueMap& list);
    void buildElements();

    Callback nextGame_;
    engine::Color3B colour_;
    engine::ValueMap entry_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    StandardButtons* buttons_ = nullptr;
    engine::MenuItem* playNext_ = nullptr;
    bool capturing_ = false;
    std::string nextGameName_;
    std::string link_;
    bool installed_ = false;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* medal_ = nullptr;
    engine::Sprite* buttonGame_ = nullptr;
    engine::Sprite* profile_ = nullptr;
    engine::Sprite* skill_ = nullptr;
};

} // namespace zl
