#pragma once

#include "parents/DialogForgotPassword.h"
#include "ui/StandardDialog.h"

namespace zl {

// The password reset on a tablet: the medium dialog.
class DialogForgotPasswordTablet : public StandardDialogMedium, public DialogForgotPassword {
public:
    [[nodiscard]] static DialogForgotPasswordTablet* create();
    ~DialogForgotPasswordTablet() override;

    void initEmail() override;
    void initAfterResponse() override;
    void onExit() override;

private:
    DialogForgotPasswordTablet() = default;
};

} // namespace zl
