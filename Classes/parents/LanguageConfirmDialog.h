#pragma once

#include <string>

#include "ui/AlertDialog2.h"

namespace engine {
class Sprite;
}

namespace zl {

// "Change the language?" with the language's flag, before a picker applies
// a tapped language.  Any close, after a yes too, answers no.
class LanguageConfirmDialog : public AlertDialog2 {
public:
    // Built and autoreleased, not yet shown (the caller picks the buttons
    // and shows it without the adult gate); null when the dialog cannot be
    // built.
    [[nodiscard]] static LanguageConfirmDialog* create(const Callback& answer, const std::string& code);

    [[nodiscard]] engine::Sprite* getFlag() const { return flag_; }

protected:
    bool init(const Callback& answer, const std::string& code);

    engine::Sprite* flag_ = nullptr;
};

} // namespace zl
