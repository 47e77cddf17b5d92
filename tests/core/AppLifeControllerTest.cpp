/*
 * Checks how AppLifeController passes app events on to its listeners. A Named listener adds its
 * name and a letter, b or f, to one shared journal string, so a single comparison shows who was
 * called, how often and in what order. Creating a listener registers it and destroying it removes
 * it, so scope decides who is on the list.
 */
#include "core/AppLifeController.h"
#include "core/AppLifeListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

std::string journal;

struct Named : zl::AppLifeListener {
    explicit Named(std::string n) : name(std::move(n)) {}
    void enteredBackground() override {
        journal += name + "b ";
        // Must stay the last step, because the callback may destroy this very object and no member
        // may be touched after that.
        if (onBackground) onBackground();
    }
    void willEnterForeground() override { journal += name + "f "; }
    std::string name;
    std::function<void()> onBackground;
};

class AppLifeControllerTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(AppLifeControllerTest, CallsListenersInRegistrationOrder) {
    Named a("A"), b("B"), c("C");
    zl::AppLifeController::enteredBackground();
    zl::AppLifeController::willEnterForeground();
    EXPECT_EQ(journal, "Ab Bb Cb Af Bf Cf ");
}

TEST_F(AppLifeControllerTest, ADestroyedListenerHearsNothingMore) {
    Named a("A");
    { Named gone("G"); }
    zl::AppLifeController::enteredBackground();
    EXPECT_EQ(journal, "Ab ");
}

TEST_F(AppLifeControllerTest, AListenerAddedTwiceIsCalledTwiceAndRemovedAtOnce) {
    Named a("A");
    zl::AppLifeController::get()->addListener(&a);
    zl::AppLifeController::enteredBackground();
    EXPECT_EQ(journal, "Ab Ab ");
    journal.clear();
    // One removal takes out both registrations.
    zl::AppLifeController::get()->removeListener(&a);
    zl::AppLifeController::enteredBackground();
    EXPECT_EQ(journal, "");
    zl::AppLifeController::get()->addListener(&a);  // balance the destructor's removal
}

TEST_F(AppLifeControllerTest, RemovalDuringTheFanOutSkipsTheRemoved) {
    Named a("A");
    auto b = std::make_unique<Named>("B");
    auto c = std::make_unique<Named>("C");
    b->onBackground = [&] {
        // C is registered after B and has not been called yet, so dropping it here must take it
        // out of the round already under way.
        c.reset();  // another listener goes away...
        b.reset();  // ...and so does the one being called
    };
    zl::AppLifeController::enteredBackground();
    EXPECT_EQ(journal, "Ab Bb ");
    journal.clear();
    zl::AppLifeController::enteredBackground();
    EXPECT_EQ(journal, "Ab ");
}

TEST_F(AppLifeControllerTest, AListenerAddedDuringTheFanOutWaitsForTheNextEvent) {
    std::unique_ptr<Named> late;
    Named a("A");
    a.onBackground = [&] {
        // The check keeps this to one new listener. L registers while the first event is being
        // passed on and is called from the second event onwards.
        if (!late) late = std::make_unique<Named>("L");
    };
    zl::AppLifeController::enteredBackground();
    EXPECT_EQ(journal, "Ab ");
    zl::AppLifeController::enteredBackground();
    EXPECT_EQ(journal, "Ab Ab Lb ");
}

TEST_F(AppLifeControllerTest, WithNoListenersNothingHappens) {
    zl::AppLifeController::launchFinished();
    zl::AppLifeController::clearGLResource();
    zl::AppLifeController::reinitGLResource();
    EXPECT_EQ(journal, "");
}

} // namespace
