/*
 * Exercises a priority-ordered list of key delegates by having receivers append their name and the
 * key number to one shared string. A test registers receivers, sends a number through press() and
 * compares the whole string, so who was called and in what order is checked at once. The list is
 * given plain pointers to locals, and some receivers change it from inside their own callback to
 * pin down what a running dispatch may still reach.
 */
#include "core/DelegateList.h"
#include "core/KeyDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Receiver : zl::KeyDelegate {
    Receiver(std::string n, std::string& log, bool consume = false) : name(std::move(n)), log(log), consume(consume) {}
    bool keyPressed(engine::KeyCode code) override {
        log += name + std::to_string(static_cast<int>(code)) + " ";
        // Runs after the entry is logged and before the result goes back, so the hook changes the
        // list while dispatch is still inside this receiver.
        if (onKey) onKey();
        return consume;
    }
    std::string name;
    std::string& log;
    bool consume;
    std::function<void()> onKey;
};

void press(zl::DelegateList<zl::KeyDelegate>& list, int code) {
    list.dispatch([code](zl::KeyDelegate* d) { return d->keyPressed(static_cast<engine::KeyCode>(code)); });
}

TEST(DelegateList, HigherPriorityFirstAndEarlierFirstAmongEquals) {
    std::string log;
    zl::DelegateList<zl::KeyDelegate> list;
    Receiver a("A", log), b("B", log), high("H", log), low("L", log);
    // Added out of order on purpose: insertion order alone would give "L1 A1 B1 H1 ".
    list.add(&low, -3);
    list.add(&a, 5);
    list.add(&b, 5);
    list.add(&high, 10);
    press(list, 1);
    EXPECT_EQ(log, "H1 A1 B1 L1 ");
}

TEST(DelegateList, StopsAtTheFirstThatConsumes) {
    std::string log;
    zl::DelegateList<zl::KeyDelegate> list;
    Receiver a("A", log, true), b("B", log);
    list.add(&a, 5);
    list.add(&b, 5);
    press(list, 2);
    EXPECT_EQ(log, "A2 ");
}

TEST(DelegateList, SkipsDisabledDelegates) {
    std::string log;
    zl::DelegateList<zl::KeyDelegate> list;
    Receiver a("A", log), b("B", log);
    list.add(&a, 5);
    list.add(&b, 1);
    a.enabled = false;
    press(list, 3);
    EXPECT_EQ(log, "B3 ");
}

TEST(DelegateList, RemovalDuringDispatchSkipsTheRemoved) {
    std::string log;
    zl::DelegateList<zl::KeyDelegate> list;
    Receiver top("T", log), next("N", log), last("Z", log);
    list.add(&top, 9);
    list.add(&next, 5);
    list.add(&last, 1);
    top.onKey = [&] {
        list.remove(&top);
        // N loses its turn although dispatch had already begun, and Z behind it must not be
        // skipped by the shift.
        list.remove(&next);
    };
    press(list, 4);
    EXPECT_EQ(log, "T4 Z4 ");
    EXPECT_EQ(list.size(), 1u);
}

TEST(DelegateList, AdditionDuringDispatchWaitsForTheNextKey) {
    std::string log;
    zl::DelegateList<zl::KeyDelegate> list;
    Receiver a("A", log), added("X", log);
    a.onKey = [&] {
        // Size is 1 on key 5 and 2 on key 6, so X is added once only.
        if (list.size() == 1) list.add(&added, 100);
    };
    list.add(&a, 1);
    press(list, 5);
    EXPECT_EQ(log, "A5 ");
    press(list, 6);
    EXPECT_EQ(log, "A5 X6 A6 ");
}

TEST(DelegateList, AddingTwiceMakesTwoEntriesAndOneRemoveDropsBoth) {
    std::string log;
    zl::DelegateList<zl::KeyDelegate> list;
    Receiver a("A", log);
    list.add(&a, 1);
    list.add(&a, 1);
    EXPECT_EQ(list.size(), 2u);
    list.remove(&a);
    EXPECT_EQ(list.size(), 0u);
}

} // namespace
