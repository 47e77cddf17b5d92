/*
 * Lays out ten flags per row for a remote control and applies a pick at once, without asking
 * first. `focusable` holds the dialog's close button at index 0 and the flags after it; a marker
 * node shows which one is meant. The marker belongs to the dialog rather than the picker, so it
 * can reach the close button as well. Key and back handlers are registered on entering and removed
 * on leaving.
 */
#include "parents/LanguagePickerTv.h"

#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/KeyController.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/UIWidget.h"
#include "parents/LanguagePicker.h"
#include "parents/ZeltoAccountController.h"
#include "parents/ZeltoListView.h"
#include "text/Translator.h"
#include "ui/BlendMode.h"
#include "ui/DialogTools.h"
#include "ui/Label.h"
#include "ui/MenuItemSpriteBlended.h"
#include "ui/MenuItemText.h"
#include "ui/StandardDialog.h"

namespace zl {
namespace {

// The back key is answered here before the host dialog, which would close.
constexpr int kBackAboveHost = 10;

} // namespace

LanguagePickerTv* LanguagePickerTv::create(StandardDialog* dialog) {
    return engine::createAutoreleased<LanguagePickerTv>(dialog);
}

// Only "en" is dropped here; "en_XX" stays in the lists and is passed over when the grid is built.
void LanguagePickerTv::loadLanguages() { LanguagePicker::readLanguages({"en"}, codes, names); }

bool LanguagePickerTv::init(StandardDialog* dialog) {
    if (!dialog || !engine::Node::init()) return false;
    dialog_ = dialog;
    loadLanguages();
    enabled_ = true;
    const bool rtl = Shared::rtlActive;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float width = visible.width;
    const float height = visible.height - 90.f;
    setContentSize({width, height});
    setAnchorPoint({0.5f, 0.5f});

    listView_ = ZeltoListView::create();
    auto* layout = engine::ui::Layout::create();
    menu = engine::Menu::create();
    if (!listView_ || !layout || !menu) return false;
    menu->setPosition(rtl ? engine::Vec2(80, 0) : engine::Vec2(0, 0));
    layout->addChild(menu);
    focusable.clear();
    focusable.push_back(dialog->getCloseButton());

    const int n = static_cast<int>(codes.size());
    // With 23 languages this is 2 * 165 + 260 = 590. n counts a skipped "en_XX" too.
    const float f = static_cast<float>(n / 10) * 165.f + (n % 10 == 0 ? 95.f : 260.f);
    const bool scrolls = f > height;
    // Ten columns have nine gaps. A width of 1920 gives 1800 / 9 = 200, or 1712 / 9 cut to 190
    // when the track is needed.
    const float h = static_cast<float>(static_cast<int>((width - 120.f - (scrolls ? 88.f : 0.f)) / 9.f));
    gridHeight_ = f;
    const std::string& current = tr.getLanguage();
    // Counts the flags really placed, so skipped or missing ones leave no gap in the grid.
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (codes[i] == "en_XX") continue;
        auto* item = MenuItemSpriteBlended::create(
            engine::Sprite::create("images/flags/" + codes[i] + ".png"),
            [this](engine::Ref* sender) { languageButtonCallback(sender); },
            BlendMultiply(engine::Color4F(0.6f, 0.6f, 0.6f, 1.f)), BlendDesaturate(0.8f));
        if (!item) {
            engine::log("LanguagePickerTv: no flag for \"%s\"", codes[i].c_str());
            continue;
        }
        const float x = h * static_cast<float>(k % 10) + 60.f;
        const float y = f - static_cast<float>(k / 10) * 110.f - 60.f;
        ++k;
        // The tag is the index into `codes`, not the cell: with "en_XX" at index 2, codes[3] takes
        // cell 2 but keeps tag 3.
        item->setTag(i);
        item->setPosition({x, y});
        menu->addChild(item);
        focusable.push_back(item);

        // The names are outside the menu, so its right-to-left shift of 80 is repeated.
        if (Label* name = LanguagePicker::nameLabel(names[i], codes[i], current, 15, {90, 80})) {
            name->setPosition(rtl ? engine::Vec2(x + 80.f, y - 130.f) : engine::Vec2(x, y - 130.f));
            layout->addChild(name);
        }
    }

    layout->setContentSize({width, f});
    listView_->setBounceEnabled(false);
    listView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    listView_->setGravity(engine::ui::ListView::Gravity::CENTER_VERTICAL);
    listView_->setContentSize({width, height});
    listView_->pushBackCustomItem(layout);
    if (!scrolls) {
        listView_->setScrollBarEnabled(false);
    } else {
        auto* track = DialogTools::ColoredRect::create({88, height}, engine::Color4F(0.773f, 0.792f, 0.796f, 1), true);
        if (track) {
            track->setAnchorPoint(rtl ? engine::Vec2(0, 0) : engine::Vec2(1, 0));
            track->setPosition(rtl ? engine::Vec2(0, 0) : engine::Vec2(width, 0));
            listView_->addProtectedChild(track);
        }
        listView_->setScrollBarPositionFromCorner(rtl ? engine::Vec2(width - 44.f, 5) : engine::Vec2(44, 5));
        listView_->setScrollBarAutoHideEnabled(false);
    }
    addChild(listView_);

    if (!focus) {
        focus = KeyController::createFocus();
        if (focus) dialog->addChild(focus, 10000000);
        // Index 1 is the first flag, as 0 is the close button.
        focusIndex = 1;
        setFocus(1);
    }
    return true;
}

void LanguagePickerTv::setFocus(int index) {
    // Covers an empty grid, where index 1 does not exist, and a dialog without a close button; the
    // marker then stays where it is.
    if (!focus || index < 0 || index >= static_cast<int>(focusable.size()) || !focusable[index]) return;
    engine::Node* item = focusable[index];
    // Where the item is on screen, in the dialog's space that holds the marker.
    engine::Vec2 at = item->getPosition();
    // The close button and the flags have different parents, so the position goes through world
    // space to become comparable.
    if (engine::Node* parent = item->getParent()) at = dialog_->convertToNodeSpace(parent->convertToWorldSpace(at));
    // Ends a move still under way, which would otherwise pull the marker towards the previous
    // item.
    focus->stopAllActions();
    focus->runAction(engine::MoveTo::create(0.1f, at));
}

void LanguagePickerTv::simulatePressButton(int index) {
    if (index < 0 || index >= static_cast<int>(focusable.size())) return;
    // Activating the item runs its own callback, so index 0 presses the close button and higher
    // ones pick a language.
    if (auto* item = dynamic_cast<engine::MenuItem*>(focusable[index])) item->activate();
}

void LanguagePickerTv::languageButtonCallback(engine::Ref* sender) {
    auto* flag = dynamic_cast<engine::Node*>(sender);
    if (!flag || !enabled_) return;
    const int index = flag->getTag();
    if (index < 0 || index >= static_cast<int>(codes.size())) return;
    const std::string code = codes[index];
    if (code == tr.getLanguage()) return;
    // Not switched on again here, so repeated presses cannot apply a second language while the
    // menu is being opened.
    enabled_ = false;
    SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
    setLanguage(code);
}

void LanguagePickerTv::setLanguage(const std::string& code) { LanguagePicker::applyLanguage(code); }

bool LanguagePickerTv::keyPressed(engine::KeyCode) { return false; }

bool LanguagePickerTv::backPressed() {
    // Back leads to the same menu as a pick, but leaves the language as it is. The key counts as
    // handled even when no callback is set.
    if (const ZeltoAccountController::Callback goToMenu = ZeltoAccountController::getGotoMenuCallback()) goToMenu();
    return true;
}

void LanguagePickerTv::attachBackKey() {
    BackKeyController* keys = BackKeyController::shared();
    // Removing first keeps a single registration when this is called again, and picks up the
    // dialog's current priority: 5 would give 15.
    keys->removeDelegate(this);
    keys->addDelegate(this, dialog_->dialogPriority() + kBackAboveHost);
}

void LanguagePickerTv::onEnter() {
    engine::Node::onEnter();
    KeyController::shared()->addDelegate(this, 1);
    attachBackKey();
    // Placed in the dialog only now, so the marker can find the flag.
    setFocus(focusIndex);
}

void LanguagePickerTv::onExit() {
    engine::Node::onExit();
    // Undoes both registrations from onEnter, so neither controller goes on calling a picker that
    // has left the scene.
    KeyController::shared()->removeDelegate(this);
    BackKeyController::shared()->removeDelegate(this);
}

} // namespace zl
