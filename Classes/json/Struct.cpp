/*
 * Implements lookup and insertion on top of the map, storing addresses of values and not copies,
 * so each value must outlive its use through the struct.
 */
#include "json/Struct.h"

#include "json/Errors.h"
#include "json/Pool.h"

namespace json {

Struct::Struct(Pool* pool)
    : std::pmr::map<std::string, const Value*>(pool ? pool->memory() : std::pmr::get_default_resource()),
      pool_(pool) {}

const Value& Struct::operator[](const std::string& key) const {
    auto it = find(key);
    if (it == end()) throw key_error("Key doesn't exist");
    return *it->second;
}

const Value& Struct::operator[](const char* key) const { return (*this)[std::string(key)]; }

const Value* Struct::get(const std::string& key) const {
    auto it = find(key);
    return it == end() ? nullptr : it->second;
}

bool Struct::hasKey(const std::string& key) const { return find(key) != end(); }

void Struct::append_(const std::string& key, const Value& value, boost::true_type) {
    // try_emplace keeps an existing entry, and its flag reports the clash.
    if (!try_emplace(key, &value).second) throw key_error("Key already exists");
}

Struct& Struct::operator+=(const Struct& other) {
    // Range insert skips taken keys, but its iterators must not come from the same map.
    if (&other != this) insert(other.begin(), other.end());
    return *this;
}

} // namespace json
