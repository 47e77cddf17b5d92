/*
 * Builds the full-screen dialog by putting a centred title in the header and a LanguagePicker in
 * the body; the picker handles the taps.
 */
#include "parents/LanguageDialogMobile.h"

#include "parents/LanguagePicker.h"
#include "text/Translator.h"
#include "ui/Label.h"

namespace zl {

LanguageDialogMobile* LanguageDialogMobile::create() {
    return engine::createAutoreleasedWith<LanguageDialogMobile>([](LanguageDialogMobile* dialog) {
        // The base init has to come first, since initContent fills the header and body.
        return dialog->StandardDialogLarge::init(DialogSystem::Back) && dialog->initContent();
    });
}

bool LanguageDialogMobile::initContent() {
    engine::Node* header = getHeader();
    engine::Node* body = getBody();
    if (Label* title = Label::create(tr["LABEL_SETTINGS_LANGUAGES_OPTIONS"], getFont("zlfonts/DAVirIror-Bold.ttf"), 50)) {
        title->setColor(engine::Color3B::WHITE);
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition({header->getContentSize().width / 2, header->getContentSize().height / 2});
        header->addChild(title);
    }
    picker_ = LanguagePicker::create();
    // A missing title is tolerated, but without a picker the whole dialog fails.
    if (!picker_) return false;
    picker_->setPosition({body->getContentSize().width / 2, body->getContentSize().height / 2});
    body->addChild(picker_);
    return true;
}

} // namespace zl
