/*
 * Keeps reference counts in step with a list of pointers: what enters is retained, what leaves is
 * released. Null pointers may be stored, and the counting skips them. Removals take the pointer
 * out of the list before releasing it, because a release may destroy the object and run code that
 * looks at this vector again. Copies retain every element anew, while moves and swaps hand
 * existing references over without touching a count.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// A vector of Ref pointers that holds one reference to every element it
// contains (an element listed twice is retained twice).
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T> items) {
        for (T item : items) pushBack(item);
    }
    Vector(const Vector& other) : data_(other.data_) { retainAll(); }
    // The references travel with the pointers. The source's raw storage is emptied without
    // releasing, so its destructor has nothing left to give back.
    Vector(Vector&& other) noexcept : data_(std::move(other.data_)) { other.data_.clear(); }
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The copy retains the new elements before its destructor releases the old ones, so an
            // object present in both lists never drops to zero in between.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            data_ = std::move(other.data_);
            other.data_.clear();
        }
        return *this;
    }
    ~Vector() { clear(); }

    void swap(Vector& other) noexcept { data_.swap(other.data_); }

    void pushBack(T object) {
        if (object) object->retain();
        data_.push_back(object);
    }
    void pushBack(const Vector& other) {
        for (T item : other.data_) pushBack(item);
    }
    // An index past the end appends: inserting at 9 into three elements puts the object at index
    // 3.
    void insert(size_t index, T object) {
        if (object) object->retain();
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(std::min(index, data_.size())), object);
    }
    void popBack() {
        if (data_.empty()) return;
        T last = data_.back();
        data_.pop_back();
        if (last) last->release();
    }
    // Removes the first occurrence (or all of them).
    void eraseObject(T object, bool removeAll = false) {
        for (auto it = data_.begin(); it != data_.end();) {
            if (*it == object) {
                // The iterator returned by erase already points at the following element, so only
                // the other branch advances.
                it = data_.erase(it);
                if (object) object->release();
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    // The position must refer to an element, not end(), since it is read before the removal.
    iterator erase(iterator position) {
        T object = *position;
        auto next = data_.erase(position);
        if (object) object->release();
        return next;
    }
    void erase(size_t index) {
        if (index < data_.size()) erase(data_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Retaining first matters when an element is replaced by itself: releasing the last reference
    // first would destroy it. An index out of range changes nothing.
    void replace(size_t index, T object) {
        if (index >= data_.size()) return;
        if (object) object->retain();
        T old = data_[index];
        data_[index] = object;
        if (old) old->release();
    }
    void clear() {
        // The list is already empty when the first release runs, so a destructor that comes back
        // here cannot meet a half-released list.
        std::vector<T> old;
        old.swap(data_);
        for (T item : old)
            if (item) item->release();
    }

    // Null can mean an index out of range or a stored null pointer.
    [[nodiscard]] T at(size_t index) const { return index < data_.size() ? data_[index] : nullptr; }
    [[nodiscard]] T front() const { return data_.empty() ? nullptr : data_.front(); }
    [[nodiscard]] T back() const { return data_.empty() ? nullptr : data_.back(); }
    [[nodiscard]] size_t size() const { return data_.size(); }
    [[nodiscard]] bool empty() const { return data_.empty(); }
    [[nodiscard]] bool contains(T object) const {
        return std::find(data_.begin(), data_.end(), object) != data_.end();
    }
    // Index of the first occurrence, or -1.
    [[nodiscard]] long getIndex(T object) const {
        auto it = std::find(data_.begin(), data_.end(), object);
        return it == data_.end() ? -1 : static_cast<long>(it - data_.begin());
    }
    void reserve(size_t n) { data_.reserve(n); }

    // Reordering keeps every reference, so plain iterators may be used with
    // std::sort; assigning through them would not retain.
    iterator begin() { return data_.begin(); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }
    template <class Compare>
    void sort(Compare compare) { std::stable_sort(data_.begin(), data_.end(), compare); }

    [[nodiscard]] const std::vector<T>& raw() const { return data_; }

private:
    void retainAll() {
        for (T item : data_)
            if (item) item->retain();
    }

    std::vector<T> data_;
};

} // namespace engine
