#pragma once

#include "parents/ShareDialog.h"
#include "ui/StandardDialog.h"

namespace zl {

// The share dialog on a phone.
class ShareDialogMobile : public StandardDialogMedium, public ShareDialog {
public:
    [[nodiscard]] static ShareDialogMobile* create(MessageType type, Callback callback, const Translator::Result& text);
    ~ShareDialogMobile() override;
    using StandardDialogMedium::close;
};

} // namespace zl
