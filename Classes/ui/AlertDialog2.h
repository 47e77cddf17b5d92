#pragma once

#include <functional>

#include "engine/Color.h"
#include "text/Translator.h"
#include "ui/StandardDialog.h"

namespace zl {

class Button9png;
class Label;
class ParentalLock;

// The framework's question box: a title, a text and up to four buttons
// (yes, no, OK, continue) that the caller shows as needed.
class AlertDialog2 : public StandardDialogSmall {
public:
    using Callback = std::function<void(bool)>;

    [[nodiscard]] static AlertDialog2* create(engine::Node* parent, Callback callback,
                                              const Translator::Result& text, const Translator::Result& title);
    ~AlertDialog2() override;

    AlertDialog2* showPositiveButton(const engine::Color3B& color);
    AlertDialog2* showNegativeButton(const engine::Color3B& color);
    AlertDialog2* showOKButton(const engine::Color3B& color);
    AlertDialog2* showContinue(const engine::Color3B& color);
    void setOKText(const Translator::Result& text);
    void show(bool needsGate);
    virtual void callbacksWithFalse();

    void onExit() override;
    bool backPressed() override;
    bool keyPressed(engine::KeyCode keyCode) override;

    [[nodiscard]] Button9png* getYesButton() const { return yes_; }
    [[nodiscard]] Button9png* getNoButton() const { return no_; }
    [[nodiscard]] Button9png* getOKButton() const { return ok_; }
    [[nodiscard]] Button9png* getContinueButton() const { return continue_; }
    [[nodiscard]] bool isClosed() const { return closed; }

    bool closed = false;
    bool keepOpen = false;
    std::function<void(int)> choiceCallback;

protected:
    // Builds the alert's title, text and buttons on a standard dialog that
    // is already sized and initialised (a subclass of another size calls it
    // after its own init), and places it at the visible centre.
    bool initContent(const Callback& callback, const Translator::Result& text, const Translator::Result& title);
    [[nodiscard]] Label* getTextLabel() const { return textLabel_; }

private:
    bool init(const Callback& callback, const Translator::Result& text, const Translator::Result& title);
    Label* buttonLabel(const Translator::Result* text);  // null: the plain "OK"
    Button9png* makeButton(Label* label, bool yes);
    AlertDialog2* reveal(Button9png* button, const engine::Color3B& color);
    void onGate(bool passed);
    void yesHandler();
    void noHandler();

    Button9png* yes_ = nullptr;
    Button9png* no_ = nullptr;
    Button9png* ok_ = nullptr;
    Button9png* continue_ = nullptr;
    Label* okLabel_ = nullptr;
    Label* textLabel_ = nullptr;
    ParentalLock* gate_ = nullptr;
    Callback callback_;
    bool yesActive_ = true;
};

// Tells the child that the sound is off.
class NoSoundWarningDialog : public StandardDialogSmall {
public:
    [[nodiscard]] static NoSoundWarningDialog* create();

private:
    bool initContent();
};

} // namespace zl
