#pragma once

#include "parents/DialogLogin.h"
#include "ui/StandardDialog.h"

namespace zl {

// The sign-in dialog on a phone: the whole visible area.
class DialogLoginMobile : public StandardDialogLarge, public DialogLogin {
public:
    [[nodiscard]] static DialogLoginMobile* create(int closeButtonType);
    ~DialogLoginMobile() override;

    void initEmail() override;
    void initPassword() override;
    void onExit() override;

private:
    DialogLoginMobile() = default;
};

} // namespace zl
