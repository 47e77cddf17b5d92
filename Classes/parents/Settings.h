#pragma once

#include <functional>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "text/Translator.h"

namespace engine {
class Node;
}

namespace zl {

class Button9png;

class Abstract_Dialog;
class AlertDialog2;
class StandardDialog;

// The parents' settings behind the menu's settings button: the common base
// of the phone and the tablet settings dialog, with the account and progress
// actions their buttons call and the confirmations those ask first.
class Settings {
public:
    virtual ~Settings() = default;

    // The phone or the tablet dialog, chosen by device class at every call:
    // built, autoreleased and not yet open (the caller opens it, which first
    // shows the adult gate).  Null when it cannot be built.
    [[nodiscard]] static Abstract_Dialog* create();

    virtual void loginButtonCallback();
    virtual void resetButtonCallback();
    virtual void logoutButtonCallback();

    void onResetDialogCallback(bool yes);
    void onLogoutDialogCallback(bool yes);

    // The last confirmation asked; not owned, gone once it has closed.
    [[nodiscard]] AlertDialog2* getResetDialog() const { return resetDialog_; }
    [[nodiscard]] AlertDialog2* getLogoutDialog() const { return logoutDialog_; }

protected:
    // The gated opening shared by both layouts: `dialog` stays alive while
    // the gate is up and is shown through `showDialog` only when the gate is
    // passed; otherwise its close-button callback (when set) runs.  The hold
    // ends once the gate has answered, or with the gate itself when it goes
    // without an answer.
    static void openBehindGate(StandardDialog* dialog, const std::function<void()>& closeButtonCallback,
                               std::function<void()> showDialog);

    // A settings button: the layout's nine-slice picture tinted `color`, a
    // bold translated label and the margins around it.
    [[nodiscard]] static Button9png* makeButton(const Translator::Result& text, float fontSize, float marginX, float marginY,
                                                const engine::Color3B& color, std::function<void()> action,
                                                const engine::Vec2& offset = engine::Vec2(0, 0));

    // The account row's values for one layout (left-to-right; mirrored for
    // right-to-left).
    struct AccountRow {
        float fontSize;         // the buttons' labels
        engine::Vec2 position;  // the button's corner, from the nearer edge
        float logoutMarginX;
        float loginMarginX;
        float marginY;
        float loginOffsetX;
        const char* loginPicture;
        float pictureX;
        float iconSize;
        float iconAbove;
        float emailSize;
        float emailGap;
    };
    // The sign-in or sign-out button (added to `dialog`'s menu hidden and
    // disabled, as this game lets no account action start here) and, for a
    // signed-in parent, the user icon and the e-mail in the body.
    Button9png* generateAccountRow(StandardDialog* dialog, const AccountRow& row);

private:
    // A yes/no question over the settings; its answer keeps the settings
    // dialog alive for as long as the question can still answer.
    AlertDialog2* confirmation(AlertDialog2*& slot, void (Settings::*answer)(bool), const char* textKey);

    AlertDialog2* logoutDialog_ = nullptr;
    AlertDialog2* resetDialog_ = nullptr;
};

} // namespace zl
