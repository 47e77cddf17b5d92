/*
 * Reference-counted boxes for single values, and a string-keyed map that holds one reference to
 * each stored object. Inserting retains the object; replacing, removing, clearing or destroying
 * the map gives that reference back. The map is changed before the release, so a destructor that
 * runs then finds the entry already updated.
 */
#include "engine/Boxed.h"

#include <cstdlib>

namespace engine {

BoxedString* BoxedString::create(const std::string& text) {
    return createAutoreleased<BoxedString>(text);
}

// Parses leading digits only: "12ab" gives 12, and text that starts with no number gives 0.
int BoxedString::intValue() const {
    return std::atoi(text_.c_str());
}

BoxedInteger* BoxedInteger::create(int value) {
    return createAutoreleased<BoxedInteger>(value);
}

BoxedDictionary* BoxedDictionary::create() {
    return createAutoreleased<BoxedDictionary>();
}

BoxedDictionary::~BoxedDictionary() {
    removeAllObjects();
}

void BoxedDictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old value is released, so setting the same object under its own key
    // again cannot destroy it.
    object->retain();
    auto [it, inserted] = items_.try_emplace(key, object);
    if (!inserted) {
        Ref* old = it->second;
        it->second = object;
        old->release();
    }
}

Ref* BoxedDictionary::objectForKey(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

void BoxedDictionary::removeObjectForKey(const std::string& key) {
    auto it = items_.find(key);
    if (it == items_.end()) return;
    Ref* old = it->second;
    items_.erase(it);
    old->release();
}

void BoxedDictionary::removeAllObjects() {
    // Emptied by the swap first, so releases that reach back into this dictionary do not disturb
    // the loop.
    std::map<std::string, Ref*> old;
    old.swap(items_);
    for (auto& [key, object] : old) object->release();
}

std::vector<std::string> BoxedDictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(items_.size());
    for (const auto& [key, object] : items_) keys.push_back(key);
    return keys;
}

} // namespace engine
