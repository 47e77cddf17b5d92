/*
 * Checks how released keys travel from the engine's event dispatcher through the two shared
 * controllers to their delegates, and how the back key is kept apart from the others. Recording
 * delegates push their name into a vector that the tests compare as a whole. The controllers are
 * singletons while the delegates are locals, so a test must remove what it added before it
 * returns.
 */
#include "core/BackKeyController.h"
#include "core/KeyController.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::KeyCode;

struct Key : zl::KeyDelegate {
    Key(std::vector<std::string>& log, std::string name, bool consume = false)
        : log(log), name(std::move(name)), consume(consume) {}
    bool keyPressed(KeyCode code) override {
        log.push_back(name + ":" + std::to_string(static_cast<int>(code)));
        // The entry is logged first, so a hook that removes this delegate can't lose its record.
        if (onKey) onKey();
        return consume;
    }
    std::vector<std::string>& log;
    std::string name;
    bool consume;
    std::function<void()> onKey;
};

struct Back : zl::BackKeyDelegate {
    Back(std::vector<std::string>& log, std::string name, bool consume = false)
        : log(log), name(std::move(name)), consume(consume) {}
    bool backPressed() override {
        log.push_back(name + ":back");
        if (onBack) onBack();
        return consume;
    }
    std::vector<std::string>& log;
    std::string name;
    bool consume;
    std::function<void()> onBack;
};

// Releases a key the way the engine delivers it; true when some listener
// behind the dispatchers still saw it.
bool release(KeyCode code) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    bool reachedBehind = false;
    auto* behind = engine::EventListenerKeyboard::create();
    behind->onKeyReleased = [&](KeyCode, engine::Event*) { reachedBehind = true; };
    // Priority 2 places this listener after the controllers, so it is reached only when neither
    // has stopped the event.
    dispatcher->addEventListenerWithFixedPriority(behind, 2);
    engine::EventKeyboard event(code, false);
    dispatcher->dispatchEvent(&event);
    // The lambda holds a reference to a local; left registered, it would write to a dead variable
    // on the next key.
    dispatcher->removeEventListener(behind);
    engine::AutoreleasePool::current().clear();  // no main loop drains it here
    return reachedBehind;
}

TEST(KeyController, EnterArrivesAsTheDpadCentreAndEveryKeyIsConsumed) {
    std::vector<std::string> log;
    Key a(log, "A");
    zl::KeyController::shared()->addDelegate(&a, 0);
    // A answers false from keyPressed, yet nothing behind sees the key: the controller stops the
    // event whatever its delegates say.
    EXPECT_FALSE(release(KeyCode::KEY_ENTER));
    EXPECT_FALSE(release(KeyCode::KEY_LEFT_ARROW));
    EXPECT_EQ(log, (std::vector<std::string>{"A:163", "A:159"}));
    zl::KeyController::shared()->removeDelegate(&a);
}

TEST(KeyController, BackNeverReachesKeyDelegatesAndOtherKeysPassTheBackDispatcher) {
    std::vector<std::string> log;
    Key key(log, "K");
    Back back(log, "B");
    zl::BackKeyController::shared()->addDelegate(&back, 1);
    zl::KeyController::shared()->addDelegate(&key, 1);
    // Both delegates leave consume at false, so B's answer is not what keeps the back key from K.
    EXPECT_FALSE(release(KeyCode::KEY_BACK));
    EXPECT_FALSE(release(KeyCode::KEY_MENU));
    EXPECT_EQ(log, (std::vector<std::string>{"B:back", "K:18"}));
    zl::BackKeyController::shared()->removeDelegate(&back);
    zl::KeyController::shared()->removeDelegate(&key);
}

// A dialog closing on the back key removes its own delegate, and often the
// one below it, while the dispatcher is walking the list.
TEST(BackKeyController, ADelegateRemovingItselfAndTheNextDuringDispatchIsSafe) {
    std::vector<std::string> log;
    Back top(log, "top"), next(log, "next"), bottom(log, "bottom", true);
    auto* controller = zl::BackKeyController::shared();
    controller->addDelegate(&bottom, 1);
    controller->addDelegate(&next, 5);
    controller->addDelegate(&top, 9);
    // Both pointers are dropped while top's own callback is running: next (priority 5) must not be
    // called any more, and bottom (priority 1) must still get its turn.
    top.onBack = [&] {
        controller->removeDelegate(&top);
        controller->removeDelegate(&next);
    };
    // Starts the walk directly, with no engine event involved.
    controller->gotoBack();
    EXPECT_EQ(log, (std::vector<std::string>{"top:back", "bottom:back"}));
    log.clear();
    // The second walk shows that the removals last beyond the dispatch in which they were made.
    controller->gotoBack();
    EXPECT_EQ(log, (std::vector<std::string>{"bottom:back"}));
    controller->removeDelegate(&bottom);
}

TEST(BackKeyController, PriorityThenRegistrationOrderAndDisabledSkipped) {
    std::vector<std::string> log;
    Back a(log, "A"), b(log, "B"), high(log, "H"), off(log, "off");
    auto* controller = zl::BackKeyController::shared();
    controller->addDelegate(&a, 5);
    controller->addDelegate(&b, 5);
    controller->addDelegate(&off, 7);
    controller->addDelegate(&high, 10);
    // Disabled after it was added: the flag is looked at during dispatch, and the entry keeps its
    // place in the list.
    off.enabled = false;
    controller->gotoBack();
    EXPECT_EQ(log, (std::vector<std::string>{"H:back", "A:back", "B:back"}));
    // Disabled delegates stay registered, so off has to be removed like the rest.
    for (Back* d : {&a, &b, &off, &high}) controller->removeDelegate(d);
}

} // namespace
