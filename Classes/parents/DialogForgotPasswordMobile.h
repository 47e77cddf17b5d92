#pragma once

#include "parents/DialogForgotPassword.h"
#include "ui/StandardDialog.h"

namespace zl {

// The password reset on a phone: the whole visible area.
class DialogForgotPasswordMobile : public StandardDialogLarge, public DialogForgotPassword {
public:
    [[nodiscard]] static DialogForgotPasswordMobile* create();
    ~DialogForgotPasswordMobile() override;

    void initEmail() override;
    void initAfterResponse() override;
    void onExit() override;

private:
    DialogForgotPasswordMobile() = default;
};

} // namespace zl
