/*
 * Builds a dialog that names one animal in writing, shows three pictures and reports through a
 * callback whether the named one was held until its ring filled. Creation draws the target, writes
 * the instruction, then places rings, backdrops and pictures. A press runs beginCallback, whose
 * fill ends in timerFinished and callbackFunc; an earlier release runs endCallback, which drains
 * the ring. Pictures are numbered from 1, with 0 in held_ meaning none, and picture 1 is the
 * target, so only its place on screen is random. rings_, ringFaces_ and ringActions_ are indexed
 * by picture number less one, but backdrops_ by slot.
 */
#include "ui/ParentalLock.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "ui/CallFunc.h"
#include "ui/Label.h"
#include "ui/TouchableSpriteWithCallbacks.h"

namespace zl {

std::string ParentalLock::randomSource = "/dev/urandom";

namespace {
// Each name is also the image's file name and, in capitals, the end of its translation key, so a
// changed spelling must be changed in those places too. Only the letters a to z work, because
// getTranslateFor shifts character codes.
const char* const kAnimals[] = {"bear", "bird", "cat", "dog", "dolphine", "elephant", "frog", "horse"};
// Offsets from the middle of the dialog body, left to right. The order must match slotTag, since
// backdrops are built in this order and looked up by that tag.
const engine::Vec2 kSlots[] = {{-340, -130}, {0, -130}, {340, -130}};
// Seconds for a whole fill. The 0.011 below is this value divided by 100 percent, so the two must
// change together.
constexpr float kFullHold = 1.1f;

// Keeps the fill speed the same wherever it starts: a ring at 40 percent needs 1.1 - 0.44 = 0.66 s
// to fill, and drainSeconds gives it 0.44 s to empty.
float holdSeconds(float percent) { return percent == 0 ? kFullHold : kFullHold - 0.011f * percent; }
float drainSeconds(float percent) { return percent == 0 ? kFullHold : 0.011f * percent; }

// Turns the sign of x into the index within kSlots: -340 gives 0, 0 gives 1, 340 gives 2.
int slotTag(const engine::Vec2& offset) { return offset.x < 0 ? 0 : (offset.x > 0 ? 2 : 1); }

void replaceFirst(std::string& text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}
} // namespace

ParentalLock* ParentalLock::create(Callback callback, Section section) {
    auto* gate = new ParentalLock();
    if (!gate->StandardDialogLarge::init(DialogSystem::Close)) {
        delete gate;
        return nullptr;
    }
    // The section must be stored before initContent, which picks the wording from it.
    gate->section_ = section;
    gate->callback_ = std::move(callback);
    gate->initContent();
    // The caller gets an autoreleased dialog and must attach or retain it to keep it.
    gate->autorelease();
    gate->setCloseButtonCallback([gate] { gate->closeButtonCallback(); });
    return gate;
}

// Gives back the references taken in runRingActions for actions that were still stored.
ParentalLock::~ParentalLock() {
    for (RingActions& actions : ringActions_) {
        if (actions.fill) actions.fill->release();
        if (actions.fade) actions.fade->release();
    }
}

void ParentalLock::onEnter() { StandardDialogLarge::onEnter(); }

void ParentalLock::seed() {
    uint32_t value = 0;
    std::ifstream in(randomSource, std::ios::binary);
    if (!(in && in.read(reinterpret_cast<char*>(&value), sizeof value))) {
        // Without the device the seed must still differ from draw to draw.
        static std::atomic<uint32_t> counter{0};
        // The counter makes two draws within the same second differ; the multiplier spreads its
        // small steps over all 32 bits.
        value = static_cast<uint32_t>(std::time(nullptr)) ^ (++counter * 2654435761u) ^
                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this));
    }
    // srand48 sets state shared by the whole process, so each draw seeds again right before it
    // calls lrand48.
    srand48(static_cast<long>(value));
}

std::string ParentalLock::getRandomAnimal() {
    if (animals_.empty()) return {};
    seed();
    const std::string chosen = animals_[static_cast<size_t>(lrand48()) % animals_.size()];
    // A drawn name leaves the pool, so the target cannot turn up again as one of the other two
    // pictures.
    std::erase(animals_, chosen);
    return chosen;
}

// Draws without putting back, like getRandomAnimal: three rings take three different slots. Once
// the slots are used up it returns a default Vec2.
engine::Vec2 ParentalLock::getRandomPosition() {
    if (freeSlots_.empty()) return {};
    seed();
    const size_t index = static_cast<size_t>(lrand48()) % freeSlots_.size();
    const engine::Vec2 chosen = freeSlots_[index];
    freeSlots_.erase(freeSlots_.begin() + static_cast<long>(index));
    return chosen;
}

void ParentalLock::initVectors() {
    animals_.assign(std::begin(kAnimals), std::end(kAnimals));
    slots_.assign(std::begin(kSlots), std::end(kSlots));
    // Draws use up freeSlots_, while slots_ stays whole for placing the backdrops.
    freeSlots_ = slots_;
    rings_.clear();
}

Translator::Result ParentalLock::getTranslateFor(const std::string& animal) {
    for (const char* name : kAnimals) {
        if (animal != name) continue;
        std::string key = "LABEL_PARENTAL_LOCK_ANIMAL_";
        // Capitals by character arithmetic: 'c' is 99 - 97 + 65 = 67, 'C', so "cat" ends the key
        // with "CAT". A name outside the table gets the empty result.
        for (const char* c = name; *c; ++c) key += static_cast<char>(*c - 'a' + 'A');
        return tr[key];
    }
    return Translator::emptyResult;
}

// An empty key means that the section has no name of its own, which makes initContent fall back to
// the generic instruction.
std::string ParentalLock::sectionTextKey(Section section) {
    switch (section) {
    case 1:
    case 8: return "PARENTALLOCK_SECTION_GATEWAY";
    case 2: return "PARENTALLOCK_SECTION_GOOGLEPLAY";
    case 5: return "PARENTALLOCK_SECTION_SETTINGS";
    case 6: return "PARENTALLOCK_SECTION_SHARE";
    case 7: return "PARENTALLOCK_SECTION_FORPARENTS";
    default: return {};
    }
}

std::string ParentalLock::fillInstruction(std::string instruction, const std::string& animal,
                                          const std::string& section) {
    replaceFirst(instruction, "{animal}", animal);
    replaceFirst(instruction, "{section}", section);
    return instruction;
}

void ParentalLock::initContent() {
    engine::Node* header = getHeader();
    engine::Node* body = getBody();
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();

    if (auto* title = Label::create(tr["LABEL_PARENTAL_LOCK_TITLE"], getFont("zlfonts/DAVirIror-Bold.ttf"), 45,
                                    engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                    engine::TextVAlignment::BOTTOM)) {
        title->setColor(engine::Color3B::WHITE);
        title->setPosition(engine::Vec2(header->getContentSize().width / 2, header->getContentSize().height / 2));
        header->addChild(title);
    }

    held_ = 0;
    // Must come before the first draw, as getRandomAnimal returns an empty name while the pool is
    // empty.
    initVectors();
    const std::string key = sectionTextKey(section_);
    target_ = getRandomAnimal();
    const std::string animalText = getTranslateFor(target_).text;
    const std::string sectionText = key.empty() ? std::string() : tr[key].text;
    // Section 3, for example, has no key, so its text is empty and the generic sentence is used; a
    // key whose translation is empty ends the same way.
    const std::string instruction = section_ == 0 || sectionText.empty() ? tr["PARENTALLOCK_INSTRUCTION_GENERIC"].text
                                                                         : tr["PARENTALLOCK_INSTRUCTION"].text;
    instruction_ = fillInstruction(instruction, animalText, sectionText);

    const std::string regular = getFont("zlfonts/DAVirIror-Regular.ttf");
    if (auto* label = Label::create(instruction_, regular, 56, engine::Size(800, 0), engine::TextHAlignment::CENTER,
                                    engine::TextVAlignment::TOP)) {
        label->setLineHeight(56 * 1.3f);
        label->setColor(engine::Color3B(166, 166, 166));
        label->setPosition(engine::Vec2(header->getContentSize().width / 2, visible.getMaxY() - 235));
        body->addChild(label);
    }
    // Either flag puts the untranslated target name near the bottom of the visible area.
    if (Debugger::flag5 || Debugger::flag8) {
        if (auto* debug = engine::Label::createWithTTF("[flag5 debug: " + target_ + "]", regular, 24,
                                                       engine::Size(800, 0), engine::TextHAlignment::CENTER)) {
            debug->setColor(engine::Color3B(166, 166, 166));
            debug->setPosition(engine::Vec2(header->getContentSize().width / 2, visible.getMinY() + 30));
            body->addChild(debug);
        }
    }
    // Comes last because it draws the two other animals from what the target's draw left in the
    // pool.
    initPictures(target_);
}

// Paints a square of one colour into a buffer of four bytes per pixel, so a side of 10 takes 400
// bytes. A side of zero or less, or a texture that fails, gives an empty sprite instead of null.
engine::Sprite* ParentalLock::createSpriteSquare(int side, const engine::Color4B& color) {
    if (side <= 0) return engine::Sprite::create();
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    auto* texture = new engine::Texture2D();
    engine::Sprite* sprite = nullptr;
    if (texture->initWithData(pixels.data(), pixels.size(), engine::Texture2D::PixelFormat::RGBA8888, side, side,
                              engine::Size(static_cast<float>(side), static_cast<float>(side))))
        sprite = engine::Sprite::createWithTexture(texture);
    // Drops the reference that came with new; if no sprite took the texture, this frees it.
    texture->release();
    if (!sprite) sprite = engine::Sprite::create();
    sprite->setScale(Shared::isRetina() ? 2.f : 1.f);
    return sprite;
}

void ParentalLock::initPictures(const std::string& target) {
    engine::Node* body = getBody();
    const engine::Vec2 centre(body->getContentSize().width / 2, body->getContentSize().height / 2);

    ringFaces_.clear();
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* face = engine::Sprite::create("images/parental_lock/circleForeground.png");
        if (!face) face = engine::Sprite::create();
        face->setAnchorPoint(engine::Vec2(0, 0));
        face->setPosition(engine::Vec2(0, 0));
        ringFaces_.push_back(face);
    }
    // The faces are made before the rings because the width of the first one sizes the backdrops
    // and centres the pictures.
    const int side = static_cast<int>(ringFaces_[0]->getContentSize().width);

    for (int i = 0; i < 3; ++i) {
        engine::Sprite* background = engine::Sprite::create("images/parental_lock/circleBackground.png");
        if (!background) background = engine::Sprite::create();
        engine::ProgressTimer* ring = engine::ProgressTimer::create(background);
        ring->setType(engine::ProgressTimer::Type::RADIAL);
        ring->setMidpoint(engine::Vec2(0.5f, 0.5f));
        ring->setPercentage(0);
        body->addChild(ring, 2);
        const engine::Vec2 offset = getRandomPosition();
        // The tag remembers the slot. If picture 1 lands at x = 340 its ring gets tag 2, and its
        // backdrop is backdrops_[2], not backdrops_[0].
        ring->setTag(slotTag(offset));
        ring->setPosition(centre + offset);
        rings_.push_back(ring);
        ring->addChild(ringFaces_[static_cast<size_t>(i)]);
    }

    backdrops_.clear();
    // Backdrops lie one level below the rings and start invisible; they fade in along with the
    // fill.
    for (const engine::Vec2& offset : slots_) {
        engine::Sprite* backdrop = createSpriteSquare(side, engine::Color4B(208, 215, 229, 255));
        backdrop->setPosition(centre + offset);
        body->addChild(backdrop, 1);
        backdrop->setOpacity(0);
        backdrops_.push_back(backdrop);
    }

    // The target has to be first, since timerFinished takes picture 1 as the right answer. Braced
    // lists are evaluated left to right, after the target has left the pool.
    pictureNames_ = {target, getRandomAnimal(), getRandomAnimal()};
    for (int i = 1; i <= 3; ++i) {
        const std::string file = "images/parental_lock/animals/" + pictureNames_[static_cast<size_t>(i - 1)] + ".png";
        auto* picture = TouchableSpriteWithCallbacks::create(
            file, [this, i](engine::Ref*) { beginCallback(i); }, [this, i](engine::Ref*) { endCallback(i); });
        // A picture that cannot be created leaves its ring untouchable, but the others keep their
        // numbers.
        if (!picture) continue;
        // A cancelled touch (system gesture, app switch) lets go like a release:
        // the ring must never go on filling without a finger on it.
        picture->setCancelCallback([this, i](engine::Ref*) { endCallback(i); });
        picture->setPosition(engine::Vec2(static_cast<float>(side) / 2, static_cast<float>(side) / 2));
        ringFaces_[static_cast<size_t>(i - 1)]->addChild(picture);
    }
}

void ParentalLock::stopRingActions(int picture) {
    RingActions& actions = ringActions_[static_cast<size_t>(picture - 1)];
    for (engine::Action** action : {&actions.fill, &actions.fade}) {
        if (!*action) continue;
        // An action without a target is no longer running and only needs its reference dropped.
        // Clearing the pointers afterwards makes a second call harmless.
        if ((*action)->getTarget()) (*action)->getTarget()->stopAction(*action);
        (*action)->release();
        *action = nullptr;
    }
}

// Overwrites the stored pointers without releasing them, so stopRingActions must have run for this
// picture first, as both callers see to.
void ParentalLock::runRingActions(engine::Action* fill, engine::Action* fade, int picture) {
    engine::ProgressTimer* ring = rings_[static_cast<size_t>(picture - 1)];
    engine::Sprite* backdrop = backdrops_[static_cast<size_t>(ring->getTag())];
    RingActions& actions = ringActions_[static_cast<size_t>(picture - 1)];
    actions.fill = fill;
    actions.fade = fade;
    fill->retain();
    fade->retain();
    backdrop->runAction(fade);
    ring->runAction(fill);
}

void ParentalLock::beginCallback(int picture) {
    // One picture at a time: a second finger is ignored while the first holds.
    if (held_ != 0 || picture < 1 || picture > static_cast<int>(rings_.size())) return;
    // This ring may still be draining from an earlier release; other rings
    // go on draining while it fills.
    stopRingActions(picture);
    held_ = picture;
    // Filling resumes from where the drain had got to, so a quick second press does not start from
    // zero.
    const float p = rings_[static_cast<size_t>(picture - 1)]->getPercentage();
    const float t = holdSeconds(p);
    runRingActions(engine::Sequence::create(engine::ProgressFromTo::create(t, p, 100),
                                            CallFunc::create([this, picture] { timerFinished(picture); })),
                   engine::FadeTo::create(t, 255), picture);
}

void ParentalLock::endCallback(int picture) {
    // Lets go only for the picture being held, so lifting a finger whose press was ignored changes
    // nothing.
    if (picture != held_ || held_ == 0) return;
    stopRingActions(picture);
    held_ = 0;
    // Read after the actions are stopped, so the drain starts exactly where the fill ended. A full
    // ring has already reported its result and stays full.
    const float p = rings_[static_cast<size_t>(picture - 1)]->getPercentage();
    if (p >= 100) return;
    const float t = drainSeconds(p);
    runRingActions(engine::ProgressFromTo::create(t, p, 0), engine::FadeTo::create(t, 0), picture);
}

// Runs as the last step of the fill sequence. held_ stays set, so no other picture can start until
// this one is let go.
void ParentalLock::timerFinished(int picture) {
    stopRingActions(picture);
    callbackFunc(picture == 1);
}

void ParentalLock::callbackFunc(bool passed) {
    if (!callback_) return;
    retain();  // the ring's action that got here is still running
    callback_(passed);
    close();
    // Balances the retain above, but later than release would, so the object outlives the calls
    // still on the stack.
    autorelease();
}

void ParentalLock::closeButtonCallback() {
    if (callback_) callback_(false);
}

bool ParentalLock::backPressed() {
    // The callback hears false before the base class handles the back press.
    closeButtonCallback();
    return StandardDialogLarge::backPressed();
}

} // namespace zl
