#pragma once

#include <utility>

// Holds one engine reference to an object (or none) for as long as it lives.
template <class T>
class Retained {
public:
    Retained() = default;
    explicit Retained(T* object) { reset(object); }
    Retained(const Retained& other) { reset(other.object_); }
    Retained& operator=(const Retained& other) {
        reset(other.object_);
        return *this;
    }
    ~Retained() { reset(); }

    // Takes a reference to `object` first, so resetting to the held object is safe.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }
    [[nodiscard]] T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};
