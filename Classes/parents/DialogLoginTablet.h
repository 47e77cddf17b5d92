#pragma once

#include "parents/DialogLogin.h"
#include "ui/StandardDialog.h"

namespace zl {

// The sign-in dialog on a tablet: the medium dialog with the close cross.
class DialogLoginTablet : public StandardDialogMedium, public DialogLogin {
public:
    [[nodiscard]] static DialogLoginTablet* create();
    ~DialogLoginTablet() override;

    void initEmail() override;
    void initPassword() override;
    void onExit() override;

private:
    DialogLoginTablet() = default;
};

} // namespace zl
