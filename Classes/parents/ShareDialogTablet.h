#pragma once

#include "parents/ShareDialog.h"
#include "ui/StandardDialog.h"

namespace zl {

// The share dialog on a tablet.
class ShareDialogTablet : public StandardDialogSmall, public ShareDialog {
public:
    [[nodiscard]] static ShareDialogTablet* create(MessageType type, Callback callback, const Translator::Result& text);
    ~ShareDialogTablet() override;
    using StandardDialogSmall::close;
};

} // namespace zl
