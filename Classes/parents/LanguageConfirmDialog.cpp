/*
 * Builds the yes/no question from the shared alert content, in a small dialog on phones or a 550
 * by 400 one elsewhere, with the flag above the text. A flag image that cannot be loaded is left
 * out and the dialog still works.
 */
#include "parents/LanguageConfirmDialog.h"

#include "engine/Sprite.h"
#include "platform/NativeManager.h"
#include "ui/Label.h"

namespace zl {

LanguageConfirmDialog* LanguageConfirmDialog::create(const Callback& answer, const std::string& code) {
    return engine::createAutoreleasedWith<LanguageConfirmDialog>(
        [&](LanguageConfirmDialog* dialog) { return dialog->init(answer, code); });
}

bool LanguageConfirmDialog::init(const Callback& answer, const std::string& code) {
    const bool phone = NativeManager::shared()->isPhone();
    const bool built = phone ? StandardDialogSmall::init(DialogSystem::Close)
                             : StandardDialog::init(engine::Size(550, 400), DialogSystem::Close, -1);
    if (!built || !initContent(answer, tr["CHECK_SURE"], tr["CHANGE_LANGUAGE"])) return false;

    const float middle = getBody()->getContentSize().width / 2;
    if (Label* text = getTextLabel()) text->setPosition({middle, phone ? 180.f : 160.f});
    flag_ = engine::Sprite::create("images/flags/phone/" + code + ".png");
    if (flag_) {
        flag_->setPosition({middle, phone ? 260.f : 240.f});
        getBody()->addChild(flag_);
    }
    // A close without a button must answer as well, or LanguagePicker, which ignores taps until it
    // hears back, would stay locked.
    setCloseCallback([answer] {
        if (answer) answer(false);
    });
    return true;
}

} // namespace zl
