#pragma once

#include <functional>
#include <string>

#include "core/AppLifeListener.h"
#include "ui/StandardDialog.h"

namespace zl {

// Shown when the day's play time is used up: holds the game's main
// scheduler while up; only an adult (through the gate) can grant 15 more
// minutes, closing leaves by the checkpoint's close action.
class TimerRunoutDialog : public StandardDialogLarge, public AppLifeListener {
public:
    static constexpr const char* kDisplayCountKey = "TimerDisplayCount";

    [[nodiscard]] static TimerRunoutDialog* create(const std::string& where, std::function<void()> onClose,
                                                   std::function<void()> onPostpone);
    ~TimerRunoutDialog() override;

    void onEnter() override;
    void onExit() override;
    void enteredBackground() override;

    // The button: opens the gate.
    void postpone(engine::Ref* sender = nullptr);
    void postponeParentalLock(bool passed);

    [[nodiscard]] const std::string& getHow() const { return how_; }

protected:
    bool init(const std::string& where, std::function<void()> onClose, std::function<void()> onPostpone);
    void report(const std::string& how);
    void generateDialogMobile();
    void generateDialogTablet();
    void addPostponeButton(const std::string& image, const engine::Rect& insets, float fontSize,
                           const engine::Size& margin, float glyphSize, const engine::Vec2& position);

    std::function<void()> onPostpone_;
    std::string where_;
    std::string how_;
};

} // namespace zl
