#pragma once

#include <string>
#include <vector>

#include "core/BackKeyDelegate.h"
#include "core/KeyDelegate.h"
#include "engine/Node.h"

namespace engine {
class Menu;
class Ref;
class Sprite;
} // namespace engine

namespace zl {

class StandardDialog;
class ZeltoListView;

// The flag grid for TV remotes: ten columns, a focus marker that the host
// moves between the dialog's close button and the flags, and a language
// change at once, without confirmation.  The back key returns to the menu.
class LanguagePickerTv : public engine::Node, public KeyDelegate, public BackKeyDelegate {
public:
    // `dialog` hosts the picker: its close button is the first focusable
    // item and it carries the focus marker.
    [[nodiscard]] static LanguagePickerTv* create(StandardDialog* dialog);
    bool init(StandardDialog* dialog);

    void loadLanguages();
    void languageButtonCallback(engine::Ref* sender);
    void setLanguage(const std::string& code);
    // Moves the marker to focusable item i in 0.1 s; nothing when there is none.
    void setFocus(int index);
    // Activates focusable item i when it is a menu item.
    void simulatePressButton(int index);

    void onEnter() override;
    void onExit() override;
    bool keyPressed(engine::KeyCode keyCode) override;
    bool backPressed() override;
    // Registers the back-key receiver just above the host dialog.  The host
    // takes its priority only after its children have entered, so it calls
    // this again once it has.
    void attachBackKey();

    [[nodiscard]] const std::vector<std::string>& getCodes() const { return codes; }
    [[nodiscard]] const std::vector<std::string>& getNames() const { return names; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] int getFocusIndex() const { return focusIndex; }
    [[nodiscard]] const std::vector<engine::Node*>& getFocusableItems() const { return focusable; }
    [[nodiscard]] engine::Sprite* getFocus() const { return focus; }
    [[nodiscard]] engine::Menu* getMenu() const { return menu; }
    [[nodiscard]] ZeltoListView* getListView() const { return listView_; }
    [[nodiscard]] float getGridHeight() const { return gridHeight_; }

protected:
    std::vector<std::string> codes;
    std::vector<std::string> names;
    bool enabled_ = false;
    int focusIndex = 0;
    // Entry 0 is the host's close button, then one per flag; all are owned
    // by the host dialog's tree.
    std::vector<engine::Node*> focusable;
    engine::Sprite* focus = nullptr;  // a child of the host dialog
    engine::Menu* menu = nullptr;

private:
    StandardDialog* dialog_ = nullptr;  // an ancestor: it outlives the picker
    ZeltoListView* listView_ = nullptr;
    float gridHeight_ = 0.f;
};

} // namespace zl
