#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/Color.h"
#include "net/UpdaterDialog.h"
#include "text/Translator.h"

namespace zl {

class StandardDialog;
class UpdaterProgressBar;

// The share flow's dialog, in a phone and a tablet layout: a message, by
// type a glyph, and a footer (the agree button, the completion line or the
// no-connection picture).  Its kinds share the updater's MessageType numbers
// with meanings of their own.
class ShareDialog {
public:
    using Callback = std::function<void(bool)>;

    static constexpr MessageType kCompleted = MessageType(0);      // check mark, the completion line
    static constexpr MessageType kFailed = MessageType(1);         // server glyph
    static constexpr MessageType kWaiting = MessageType(2);        // clock
    static constexpr MessageType kConfirm = MessageType(3);        // the agree button
    static constexpr MessageType kInProgress = MessageType(4);     // the message alone
    static constexpr MessageType kNoConnection = MessageType(5);   // the no-connection picture

    // The layout for this device at the visible centre, not yet open; null
    // when the dialog cannot be built.
    [[nodiscard]] static StandardDialog* create(MessageType type, Callback callback, const Translator::Result& text);
    virtual ~ShareDialog();

    // 0 to 1, to the progress bar when there is one (nothing sets one).
    void setProgress(float progress);

    [[nodiscard]] MessageType getType() const { return type_; }
    [[nodiscard]] const Callback& getCallback() const { return callback_; }

protected:
    struct Layout {
        float messageSize, messageTop, iconSize, iconRaise;
        const char* buttonImage;
        float insets, buttonLabelSize, marginX, marginY, buttonHeight, completionSize;
        const char* noConnectionPicture;
    };
    ShareDialog();
    // Everything after the size class's own initialisation.
    void setUp(StandardDialog& dialog, MessageType type, Callback callback, const Translator::Result& text,
               const Layout& layout);
    void initContent(StandardDialog& dialog, const Layout& layout, const Translator::Result& text);
    void generateFooter(StandardDialog& dialog, const Layout& layout);

    MessageType type_ = kInProgress;
    Callback callback_;
    std::map<MessageType, std::pair<std::string, engine::Color3B>> icons_;
    UpdaterProgressBar* progressBar_ = nullptr;

private:
    StandardDialog* dialog_ = nullptr;  // the dialog this is part of
};

} // namespace zl
