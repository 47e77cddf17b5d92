/*
 * Builds the grid of language flags and carries a tap through to a changed language. Both layouts
 * load codes and names as parallel lists and give each flag its list index as tag, so the callback
 * can find the code again. An accepted tap switches `enabled` off and opens a confirmation; a yes
 * queues the change, a no switches `enabled` back on. The change sets the translator, stores the
 * code and calls the go-to-menu callback last. Flags and names share one scrolled layout, so they
 * move together.
 */
#include "parents/LanguagePicker.h"

#include <algorithm>

#include "audio/SoundsController.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/UIWidget.h"
#include "engine/UserDefault.h"
#include "parents/LanguageConfirmDialog.h"
#include "parents/SettingsAnalyticsController.h"
#include "parents/ZeltoAccountController.h"
#include "parents/ZeltoListView.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/BlendMode.h"
#include "ui/DialogTools.h"
#include "ui/Label.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSpriteBlended.h"

namespace zl {
namespace {

constexpr const char* kNameFont = "zlfonts/NotoSans-Regular.ttf";
const engine::Color3B kNameGrey(130, 130, 130);
const engine::Color3B kNameBlue(66, 174, 231);
const engine::Color3B kTeal(0, 167, 181);
const engine::Color3B kGrey(153, 153, 153);

// A plist value as text, or "" when it is not a string.
std::string stringOf(const engine::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end() || it->second.getType() != engine::Value::Type::STRING) return {};
    return it->second.asString();
}

} // namespace

// A language's name under its flag, blue for the current language.  The box
// hangs upwards from its place, so the name sits right below its own flag
// rather than across the next row; each name is set in the font of its own
// language, so names in other scripts do not come out as empty boxes.
Label* LanguagePicker::nameLabel(const std::string& text, const std::string& code, const std::string& current,
                                 float size, const engine::Size& box) {
    const std::string font = getFont(kNameFont, code);
    Label* name = Label::create(text, font, size, box, engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    if (!name) return nullptr;
    name->setAnchorPoint({0.5f, 0.f});
    if (code == current) {
        name->setColor(kNameBlue);
        name->setTTFFont(font);
    } else {
        name->setColor(kNameGrey);
    }
    return name;
}

namespace {

engine::ui::ListView::Gravity centreVertical() { return engine::ui::ListView::Gravity::CENTER_VERTICAL; }

} // namespace

// A picker gets one of the two layouts. The phone path leaves `background` null, and
// languageButtonCallback relies on that to tell them apart.
LanguagePicker* LanguagePicker::create() {
    if (NativeManager::shared()->isPhone())
        return engine::createAutoreleasedWith<LanguagePicker>([](LanguagePicker* p) { return p->initPhone(); });
    return engine::createAutoreleased<LanguagePicker>();
}

bool LanguagePicker::isValidCode(const std::string& code) {
    if (code.empty() || code.size() > 16) return false;
    // Spelled-out ASCII ranges do not depend on the locale and cope with negative char values.
    // "pt_BR" passes, while "a/b" and "a.b" fail on the slash and the dot.
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void LanguagePicker::readLanguages(const std::vector<std::string>& dropped, std::vector<std::string>& codes,
                                   std::vector<std::string>& names) {
    codes.clear();
    names.clear();
    auto* files = engine::FileUtils::getInstance();

    std::vector<std::string> appCodes;
    const engine::ValueMap info = files->getValueMapFromFile("ZeltoInfo.plist");
    const auto languages = info.find("languages");
    // Without the array appCodes stays empty, and the second pass then offers nothing unless debug
    // flag 8 is set.
    if (languages == info.end() || languages->second.getType() != engine::Value::Type::VECTOR) {
        engine::log("LanguagePicker: ZeltoInfo.plist has no \"languages\" array");
    } else {
        for (const engine::Value& value : languages->second.asValueVector()) {
            if (value.getType() != engine::Value::Type::STRING) continue;
            const std::string code = value.asString();
            if (!isValidCode(code)) {
                engine::log("LanguagePicker: ignoring the app language code \"%s\"", code.c_str());
                continue;
            }
            if (std::find(dropped.begin(), dropped.end(), code) == dropped.end()) appCodes.push_back(code);
        }
    }

    // This file sets the order and the names; the app's codes only filter it. With "en" dropped,
    // app codes en, de, fr and a list of fr, en, de give fr, de. An app code that is not listed is
    // not offered, and one listed twice appears twice.
    for (const engine::Value& entry : files->getValueVectorFromFile("zllists/Languages.plist")) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const std::string code = stringOf(entry.asValueMap(), "code");
        const std::string name = stringOf(entry.asValueMap(), "name");
        if (code.empty() || name.empty()) {
            engine::log("LanguagePicker: skipping a language entry without a code or a name");
            continue;
        }
        if (!isValidCode(code)) {
            engine::log("LanguagePicker: ignoring the listed language code \"%s\"", code.c_str());
            continue;
        }
        // `dropped` was applied to appCodes alone, so debug flag 8, which skips this test, lets
        // dropped codes through too.
        if (!Debugger::flag8 && std::find(appCodes.begin(), appCodes.end(), code) == appCodes.end()) continue;
        // Both lists must grow together, because index i has to mean the same language in each.
        codes.push_back(code);
        names.push_back(name);
    }
}

void LanguagePicker::loadLanguages() { readLanguages({"en", "en_XX"}, codes, names); }

bool LanguagePicker::init() {
    if (!engine::Node::init()) return false;
    loadLanguages();
    enabled = true;
    const bool rtl = Shared::rtlActive;

    background = engine::Sprite::create("images/settings/background_flags_tablet.png");
    if (!background) return false;
    background->setAnchorPoint({0, 0});
    background->setPosition({0, 0});
    if (rtl) background->setFlippedX(true);
    addChild(background, 4);
    const engine::Size frame = background->getContentSize();
    setContentSize(frame);
    setAnchorPoint({0.5f, 0.5f});

    listView_ = ZeltoListView::create();
    auto* layout = engine::ui::Layout::create();
    auto* menu = MMenu::create();
    if (!listView_ || !layout || !menu) return false;
    menu->setPosition(rtl ? engine::Vec2(25, 0) : engine::Vec2(0, 0));
    // The list beneath must see the drag that starts on a flag.
    menu->setSwallowTouches(false);
    layout->addChild(menu);
    menu_ = menu;

    const int n = static_cast<int>(codes.size());
    // Ten languages give 10 * 20 + 42 = 242, seven give 140 + 124 = 264. The height is settled
    // before the loop because each row's y is counted down from it.
    const float c = static_cast<float>(n) * 0.25f * 80.f + (n % 5 == 0 ? 42.f : 124.f);
    // Five columns have four gaps, hence the quarter; the cast drops the fraction. A frame 750
    // wide gives (750 - 150) / 4 = 150, so the columns stand at 60, 210, 360, 510 and 660.
    const float e = static_cast<float>(static_cast<int>((frame.width - 120.f - 30.f) * 0.25f));
    gridHeight_ = c;
    const std::string& current = tr.getLanguage();
    for (int i = 0; i < n; ++i) {
        auto* item = MenuItemSpriteBlended::create(
            engine::Sprite::create("images/flags/" + codes[i] + ".png"),
            [this](engine::Ref* sender) { languageButtonCallback(sender); },
            BlendMultiply(engine::Color4F(0.6f, 0.6f, 0.6f, 1.f)), BlendDesaturate(0.8f));
        if (!item) {
            engine::log("LanguagePicker: no flag for \"%s\"", codes[i].c_str());
            continue;
        }
        // Cells follow i, so a flag that could not be made leaves a gap and later ones keep their
        // places. With n = 7 and e = 150, i = 6 is column 1 of row 1: x = 210, y = 264 - 90 - 35 =
        // 139.
        const float x = e * static_cast<float>(i % 5) + 60.f;
        const float y = c - static_cast<float>(i / 5) * 90.f - 35.f;
        item->setTag(i);
        item->setPosition({x, y});
        menu->addChild(item);

        // Names hang in the layout, not in the menu, so the menu's right-to-left shift of 25 is
        // added here again. The 50-high box stands on y - 88, which starts the text at y - 38.
        if (Label* name = nameLabel(names[i], codes[i], current, 15, {110, 50})) {
            name->setPosition(rtl ? engine::Vec2(x + 25.f, y - 88.f) : engine::Vec2(x, y - 88.f));
            layout->addChild(name);
        }
    }

    // The size must be set before the list takes its width from the layout below.
    layout->setContentSize({frame.width, c});
    listView_->setBounceEnabled(false);
    listView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    listView_->setGravity(centreVertical());
    listView_->setContentSize({layout->getContentSize().width, frame.height});
    listView_->pushBackCustomItem(layout);
    listView_->setScrollBarPositionFromCorner(rtl ? engine::Vec2(frame.width - 15.f, 5) : engine::Vec2(15, 5));
    listView_->setScrollBarAutoHideEnabled(false);
    background->addChild(listView_);
    return true;
}

bool LanguagePicker::initPhone() {
    if (!engine::Node::init()) return false;
    loadLanguages();
    enabled = true;
    background = nullptr;
    const bool rtl = Shared::rtlActive;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float width = visible.width;
    const float height = visible.height - 90.f;
    setContentSize({width, height});
    setAnchorPoint({0.5f, 0.5f});

    listView_ = ZeltoListView::create();
    auto* layout = engine::ui::Layout::create();
    auto* menu = engine::Menu::create();
    if (!listView_ || !layout || !menu) return false;
    menu->setPosition(rtl ? engine::Vec2(80, 0) : engine::Vec2(0, 0));
    layout->addChild(menu);
    menu_ = menu;

    const int n = static_cast<int>(codes.size());
    // Twelve languages give 2 * 185 + 280 = 650, ten give 370 + 95 = 465. This height does not
    // depend on the column width, so whether the grid scrolls is known before the columns are
    // spaced.
    const float f = static_cast<float>(n / 5) * 185.f + (n % 5 == 0 ? 95.f : 280.f);
    const bool scrolls = height < f;
    // A scrolling grid gives up 88 of its width to the track. At width 1136 that leaves (1136 -
    // 240 - 88) / 4 = 202 between columns, which run from 120 to 928.
    const float h = static_cast<float>(static_cast<int>((width - 240.f - (scrolls ? 88.f : 0.f)) * 0.25f));
    gridHeight_ = f;
    const std::string& current = tr.getLanguage();
    for (int i = 0; i < n; ++i) {
        auto* item = MenuItemSpriteBlended::create(
            engine::Sprite::create("images/flags/phone/" + codes[i] + ".png"),
            [this](engine::Ref* sender) { languageButtonCallback(sender); },
            BlendMultiply(engine::Color4F(0.6f, 0.6f, 0.6f, 1.f)), BlendDesaturate(0.8f));
        if (!item) {
            engine::log("LanguagePicker: no flag for \"%s\"", codes[i].c_str());
            continue;
        }
        const float x = h * static_cast<float>(i % 5) + 120.f;
        const float y = f - static_cast<float>(i / 5) * 200.f - 90.f;
        item->setTag(i);
        item->setPosition({x, y});
        menu->addChild(item);

        // The shift of 80 repeats the menu's own, as the names are not its children.
        if (Label* name = nameLabel(names[i], codes[i], current, 30, {230, 80})) {
            name->setPosition(rtl ? engine::Vec2(x + 80.f, y - 195.f) : engine::Vec2(x, y - 195.f));
            layout->addChild(name);
        }
    }

    layout->setContentSize({width, f});
    listView_->setBounceEnabled(false);
    listView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    listView_->setGravity(centreVertical());
    listView_->setContentSize({layout->getContentSize().width, height});
    listView_->pushBackCustomItem(layout);
    layout->setLocalZOrder(4);
    if (!scrolls) {
        listView_->setScrollBarEnabled(false);
    } else {
        // A protected child stays put while the content scrolls. The bar's offset of 44 is half
        // the track's 88, so it runs down the middle; right-to-left moves both to the left edge.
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
    return true;
}

void LanguagePicker::languageButtonCallback(engine::Ref* sender) {
    auto* flag = dynamic_cast<engine::Node*>(sender);
    if (!flag) return;
    if (background) {
        // A flag scrolled out of the frame is still under the touch menu.
        float y = 0;
        // Adding up the positions from the flag to the picker gives its y in the picker's space,
        // scrolling included. Scale and rotation are not counted, so a scaled or rotated node in
        // between would falsify the result.
        for (engine::Node* node = flag; node && node != this; node = node->getParent()) y += node->getPositionY();
        const float bottom = background->getPositionY();
        if (y < bottom || y > bottom + background->getContentSize().height) return;
    }
    if (!enabled) return;
    const int index = flag->getTag();
    if (index < 0 || index >= static_cast<int>(codes.size())) return;
    const std::string code = codes[index];
    // Tapping the current language ends here, before the sound and before `enabled` changes.
    if (code == tr.getLanguage()) return;

    // Taps are ignored until an answer arrives, so a second one cannot open another dialog. A path
    // that ends without a change has to switch this on again, as the no answer and the failed
    // create below do.
    enabled = false;
    SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false);
    // The answer may come after the dialog holding this picker has gone.
    retain();
    // The answer callback may be copied, yet the retain above needs exactly one release. The
    // shared pointer gives it when the last copy of the callback is destroyed, also when no dialog
    // was built.
    auto release = std::shared_ptr<LanguagePicker>(this, [](LanguagePicker* p) { p->release(); });
    LanguageConfirmDialog* confirm = LanguageConfirmDialog::create(
        [release, code](bool yes) {
            LanguagePicker* picker = release.get();
            // Closing the dialog answers no after a yes as well; that switches the flags back on
            // but leaves the queued change alone.
            if (!yes) {
                picker->enabled = true;
                return;
            }
            picker->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.1f), engine::CallFunc::create([picker, code] { picker->setLanguage(code); })));
        },
        code);
    if (!confirm) {
        enabled = true;
        return;
    }
    confirm->showPositiveButton(kTeal);
    confirm->showNegativeButton(kGrey);
    confirm->show(false);
}

void LanguagePicker::setLanguage(const std::string& code) { applyLanguage(code); }

void LanguagePicker::applyLanguage(const std::string& code) {
    // Checked again because this is a public entry point that the TV picker uses too, and the code
    // is about to be stored.
    if (!isValidCode(code)) {
        engine::log("LanguagePicker: refusing the language code \"%s\"", code.c_str());
        return;
    }
    SettingsAnalyticsController::getInstance()->setClosedFrom("language");
    // Shared's language string follows what the translator accepted: the code itself, else "en".
    // If both are refused it is left untouched, but the code is still stored and the menu still
    // opens.
    if (tr.setLanguage(code)) {
        Shared::setLangString(code);
    } else if (tr.setLanguage("en")) {
        engine::log("LanguagePicker: no texts for \"%s\", English instead", code.c_str());
        Shared::setLangString("en");
    } else {
        engine::log("LanguagePicker: no texts for \"%s\" nor English, the language stays", code.c_str());
    }
    // The start-up choice tries the stored code first, whatever happened now.
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey("set-0", code);
    // Flushed before the menu callback, so the choice is written out before control leaves this
    // function.
    store->flush();
    if (const ZeltoAccountController::Callback goToMenu = ZeltoAccountController::getGotoMenuCallback()) goToMenu();
}

} // namespace zl
