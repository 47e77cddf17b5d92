#pragma once

namespace zl {

class StandardDialog;

// The parents' settings behind the menu's settings button.  This build
// answers a plain one-button dialog with the settings' title; the full
// settings (volumes, language, progress reset, play-time limit) replace it.
class Settings {
public:
    // Built, autoreleased and not yet open; the caller opens it.
    [[nodiscard]] static StandardDialog* create();
};

} // namespace zl
