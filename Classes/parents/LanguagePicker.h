#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Menu;
class Ref;
class Sprite;
} // namespace engine

namespace zl {

class Label;
class ZeltoListView;

// The flag grid of the languages this app ships, in the order of
// "zllists/Languages.plist": a framed, scrolling grid inside the tablet's
// settings dialog, or the body of the phone's languages dialog.  A tap asks
// for confirmation; a yes switches the language 0.1 s later and returns to
// the main menu.  English is never offered.
class LanguagePicker : public engine::Node {
public:
    // The phone or the tablet layout by device class; null when it fails.
    [[nodiscard]] static LanguagePicker* create();

    // The tablet layout.
    bool init() override;
    bool initPhone();

    void loadLanguages();
    void languageButtonCallback(engine::Ref* sender);
    void setLanguage(const std::string& code);

    // Codes become parts of file paths and the stored choice, and the lists
    // they come from may be downloaded copies: anything but 1 to 16 letters,
    // digits, "_" or "-" is refused.
    [[nodiscard]] static bool isValidCode(const std::string& code);
    // The languages to offer: the app's codes ("languages" of
    // "ZeltoInfo.plist") less `dropped`, in the order of the language list
    // (every listed entry with debug flag 8).  Entries without a code or a
    // name, and invalid codes, are skipped.
    static void readLanguages(const std::vector<std::string>& dropped, std::vector<std::string>& codes,
                              std::vector<std::string>& names);
    // Switches the translator (to English when it refuses the code), stores
    // the choice and returns to the menu.
    static void applyLanguage(const std::string& code);

    [[nodiscard]] const std::vector<std::string>& getCodes() const { return codes; }
    [[nodiscard]] const std::vector<std::string>& getNames() const { return names; }
    [[nodiscard]] bool isEnabled() const { return enabled; }
    // The tablet's frame; null in the phone layout.
    [[nodiscard]] engine::Sprite* getBackground() const { return background; }
    [[nodiscard]] ZeltoListView* getListView() const { return listView_; }
    [[nodiscard]] engine::Menu* getMenu() const { return menu_; }
    // The grid's height (the list's content).
    [[nodiscard]] float getGridHeight() const { return gridHeight_; }

    // The name under a flag (the TV grid's too).
    [[nodiscard]] static Label* nameLabel(const std::string& text, const std::string& code,
                                          const std::string& current, float size, const engine::Size& box);

protected:
    std::vector<std::string> codes;
    std::vector<std::string> names;
    bool enabled = false;
    engine::Sprite* background = nullptr;

private:
    ZeltoListView* listView_ = nullptr;
    engine::Menu* menu_ = nullptr;
    float gridHeight_ = 0.f;
};

} // namespace zl
