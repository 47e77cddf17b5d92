#pragma once

#include "ui/StandardDialog.h"

namespace zl {

class LanguagePicker;

// The phone's languages dialog: the whole screen with a back glyph, the
// title and the flag grid.
class LanguageDialogMobile : public StandardDialogLarge {
public:
    // Built and autoreleased, not yet open; null when it cannot be built.
    [[nodiscard]] static LanguageDialogMobile* create();

    [[nodiscard]] LanguagePicker* getPicker() const { return picker_; }

protected:
    bool initContent();

private:
    LanguagePicker* picker_ = nullptr;
};

} // namespace zl
