#include "parents/Settings.h"

#include "engine/Color.h"
#include "text/Translator.h"
#include "ui/Label.h"
#include "ui/StandardDialog.h"

namespace zl {

StandardDialog* Settings::create() {
    StandardDialog* dialog = StandardDialogSmall::create(DialogSystem::Close);
    if (!dialog) return nullptr;
    engine::Node* header = dialog->getHeader();
    if (Label* title = Label::create(tr["LABEL_SETTINGS_TITLE"], getFont("zlfonts/NotoSans-Bold.ttf"), 40)) {
        title->setColor(engine::Color3B::WHITE);
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(header->getContentSize().width / 2, header->getContentSize().height / 2);
        header->addChild(title);
    }
    return dialog;
}

} // namespace zl
