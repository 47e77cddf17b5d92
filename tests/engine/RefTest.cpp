/*
 * Checks reference counting and the containers built on it: the autorelease pool, Vector and
 * BoxedDictionary. Probe objects add to a counter when destroyed, so a test can tell exactly when
 * the last reference went. Nothing autoreleased dies until a test drains the current pool with
 * clear().
 */
#include <gtest/gtest.h>

#include "engine/Boxed.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

namespace {

// Counts destructions through a pointer to the test's local variable, which must outlive the
// probe.
struct Probe : engine::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

} // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    // The pool drops one reference per object: "kept" goes from 2 to 1 and lives, "dropped" goes
    // from 1 to 0.
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectAutoreleasedDuringDrainWaitsForTheNextDrain) {
    int deaths = 0;
    struct Chain : Probe {
        using Probe::Probe;
        // Adds an object to the pool while that pool is being drained. The new entry must neither
        // be lost nor be released in the same pass, so the deaths come one per clear().
        ~Chain() override { if (next) next->autorelease(); }
        engine::Ref* next = nullptr;
    };
    auto* first = new Chain(&deaths);
    first->next = new Probe(&deaths);
    first->autorelease();
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(deaths, 1);
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(deaths, 2);
}

TEST(Vector, HoldsOneReferencePerEntryAndCopiesShare) {
    int deaths = 0;
    auto* a = new Probe(&deaths);
    {
        engine::Vector<Probe*> v;
        v.pushBack(a);
        v.pushBack(a);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        engine::Vector<Probe*> copy = v;
        // The creator's reference plus two entries makes 3, and the copy adds one for each of its
        // entries, making 5.
        EXPECT_EQ(a->getReferenceCount(), 5u);
        copy.eraseObject(a);
        EXPECT_EQ(a->getReferenceCount(), 4u);
        // With true the call removes the remaining matches as well, while the original vector
        // keeps its own two entries.
        copy.eraseObject(a, true);
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(v.getIndex(a), 0);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Vector, SortKeepsReferences) {
    engine::Vector<engine::BoxedInteger*> v;
    for (int n : {3, 1, 2}) v.pushBack(engine::BoxedInteger::create(n));
    v.sort([](auto* x, auto* y) { return x->getValue() < y->getValue(); });
    // Draining removes the references left by create(), so the values read below are alive only
    // through the vector. A sort that lost or doubled a reference while moving entries would show
    // up here.
    engine::AutoreleasePool::current().clear();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v.at(0)->getValue(), 1);
    EXPECT_EQ(v.at(2)->getValue(), 3);
    EXPECT_EQ(v.at(7), nullptr);
}

TEST(BoxedDictionary, ReplacingAKeyReleasesTheOldValue) {
    int deaths = 0;
    auto* dict = engine::BoxedDictionary::create();
    // The dictionary is autoreleased as well and has to survive the clear() below.
    dict->retain();
    dict->setObject(new Probe(&deaths), "a");  // the dictionary's reference plus the creator's
    auto* first = dict->objectForKey("a");
    first->release();  // drop the creator's
    dict->setObject(engine::BoxedString::create("text"), "a");
    // The old value dies at the moment of replacement, with no drain needed, because the
    // dictionary held its last reference.
    EXPECT_EQ(deaths, 1);
    dict->setObject(engine::BoxedInteger::create(42), "n");
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(static_cast<engine::BoxedString*>(dict->objectForKey("a"))->getString(), "text");
    EXPECT_EQ(static_cast<engine::BoxedInteger*>(dict->objectForKey("n"))->getValue(), 42);
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"a", "n"}));
    EXPECT_EQ(dict->objectForKey("missing"), nullptr);
    dict->release();
}
