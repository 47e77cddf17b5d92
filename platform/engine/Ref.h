#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Intrusive reference count.  Objects start with one reference owned by their
// creator; `create` factories hand that reference to the autorelease pool so
// callers that keep an object must retain it.  Only the main thread touches
// reference counts.
class Ref {
public:
    void retain();
    void release();
    // Hands one reference to the current pool; it is released when the pool
    // drains at the end of the frame.
    Ref* autorelease();
    [[nodiscard]] uint32_t getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    Ref(const Ref&) : refCount_(1) {}
    Ref& operator=(const Ref&) { return *this; }

public:
    virtual ~Ref();

private:
    uint32_t refCount_ = 1;
};

// The release pool.  The director drains the current pool once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased while draining
    // wait for the next drain.
    void clear();
    [[nodiscard]] bool contains(const Ref* object) const;
    [[nodiscard]] size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Retains a Ref for the lifetime of a scope (keeps `this` alive across
// callbacks that may drop the last outside reference).
class RefGuard {
public:
    explicit RefGuard(Ref* r) : ref_(r) { if (ref_) ref_->retain(); }
    ~RefGuard() { if (ref_) ref_->release(); }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* ref_;
};

// Builds T and runs `initialise(object)`; returns the object autoreleased, or
// null when the initialiser fails.
template <class T, class F>
T* createAutoreleasedWith(F&& initialise) {
    T* object = new T();
    if (initialise(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same with `init(args...)`.  Every engine `create` goes through here.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith<T>([&](T* object) { return object->init(static_cast<Args&&>(args)...); });
}

} // namespace engine
