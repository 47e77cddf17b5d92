#pragma once

#include "ui/StandardDialog.h"

namespace zl {

class LanguagePickerTv;

// The languages dialog for TV remotes: the whole screen with a back glyph,
// the title and the ten-column flag grid.
class LanguageDialogTv : public StandardDialogLarge {
public:
    // Built and autoreleased, not yet open; null when it cannot be built.
    [[nodiscard]] static LanguageDialogTv* create();

    void onEnter() override;

    [[nodiscard]] LanguagePickerTv* getPicker() const { return picker_; }

protected:
    bool initContent();

private:
    LanguagePickerTv* picker_ = nullptr;
};

} // namespace zl
