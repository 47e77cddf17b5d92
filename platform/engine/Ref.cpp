/*
 * Counts references, deletes an object when its last one goes, and keeps handed-over references in
 * one shared pool until that is cleared.
 */
#include "engine/Ref.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(refCount_ > 0 && "retain of a released object");
    ++refCount_;
}

void Ref::release() {
    if (refCount_ == 0) {
        // A double release is a memory fault waiting to happen; fail loudly.
        log("engine: release of an object with no references");
        std::abort();
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    // An object added twice is released twice, so each entry needs a reference of its own.
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    // Releasing can run destructors that autorelease more objects; swapping first keeps the loop's
    // vector unchanged.
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
