#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "text/Translator.h"
#include "ui/StandardDialog.h"

namespace engine {
class Node;
class Ref;
} // namespace engine

namespace zl {

class UpdaterProgressBar;

// What an updater dialog shows.
enum MessageType {
    UPDATE_FINISHED = 0,   // check mark, the completion line
    ASK_DOWNLOAD = 1,      // download arrow, the download button
    DOWNLOADING = 2,       // download arrow, the progress bar
    SERVER_FAILURE = 3,    // server
    IN_PREPARATION = 4,    // clock
    NO_CONNECTION = 5,     // the no-connection picture, no glyph
    WORKING = 6,           // a turning sun, no title
};

// The updater's one dialog, in a phone and a tablet layout: a title, the
// driver's message, a glyph and, by type, a download button, the progress
// bar, a completion line or a no-connection picture.  The driver makes a new
// dialog for every step and opens and closes it through the dialog system.
class UpdaterDialog {
public:
    using Callback = std::function<void(bool)>;

    // The layout for this device, not yet open.
    [[nodiscard]] static StandardDialog* create(MessageType type, Callback callback, const Translator::Result& text,
                                                bool dlcMode);
    virtual ~UpdaterDialog();

    void setProgress(float progress);
    // Keeps `object` alive (one counted reference) as long as the dialog.
    void hold(engine::Ref* object);
    // Stops the progress bar only: the dialog stays open (the driver closes
    // it through the dialog system).
    void close();
    // Remote-control focus helpers; nothing creates the focus marker, and
    // without one they do nothing.
    void setFocus(int index);
    void simulatePressButton(int index);

    [[nodiscard]] MessageType getType() const { return type_; }
    [[nodiscard]] UpdaterProgressBar* getProgressBar() const { return progressBar_; }
    [[nodiscard]] const std::vector<engine::Node*>& getFocusables() const { return focusables_; }

protected:
    struct Layout {
        float titleSize, messageSize, messageWidth, messageTop, iconSize, iconRaise;
        const char* buttonImage;
        float insets, buttonLabelSize, marginX, marginY, buttonHeight, completionSize;
        const char* noConnectionPicture;
    };
    UpdaterDialog();
    template <class Dialog, class SizeClass>
    static Dialog* build(MessageType type, Callback callback, const Translator::Result& text, const Layout& layout);
    void initContent(StandardDialog& dialog, const Layout& layout, const Translator::Result& text);
    void generateFooter(StandardDialog& dialog, const Layout& layout);

    engine::Ref* held_ = nullptr;
    MessageType type_ = ASK_DOWNLOAD;
    Callback callback_;
    std::map<MessageType, std::pair<std::string, engine::Color4B>> icons_;
    UpdaterProgressBar* progressBar_ = nullptr;
    std::vector<engine::Node*> focusables_;
    engine::Node* focus_ = nullptr;
};

class UpdaterDialogMobile : public StandardDialogMedium, public UpdaterDialog {
public:
    [[nodiscard]] static UpdaterDialogMobile* create(MessageType type, Callback callback,
                                                     const Translator::Result& text);
    ~UpdaterDialogMobile() override;
    bool keyPressed(engine::KeyCode keyCode) override;
    using StandardDialogMedium::close;
};

class UpdaterDialogTablet : public StandardDialogSmall, public UpdaterDialog {
public:
    [[nodiscard]] static UpdaterDialogTablet* create(MessageType type, Callback callback,
                                                     const Translator::Result& text);
    ~UpdaterDialogTablet() override;
    bool keyPressed(engine::KeyCode keyCode) override;
    using StandardDialogSmall::close;
};

} // namespace zl
