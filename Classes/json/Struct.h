#pragma once

#include "json/Value.h"

#include <boost/type_traits/integral_constant.hpp>

#include <map>
#include <memory_resource>
#include <string>

namespace json {

class Pool;

// Members by key in ascending byte order; values belong to the pool.  The
// map's nodes come from the pool's memory (the heap for a struct made
// without a pool): a document's members then cost no allocator calls.
class Struct final : public Value, public std::pmr::map<std::string, const Value*> {
public:
    explicit Struct(Pool* pool);

    [[nodiscard]] int type() const override { return StructType; }

    // Throw key_error "Key doesn't exist" for an absent key.
    [[nodiscard]] const Value& operator[](const std::string& key) const;
    [[nodiscard]] const Value& operator[](const char* key) const;
    // nullptr for an absent key; never throws.
    [[nodiscard]] const Value* get(const std::string& key) const;
    [[nodiscard]] bool hasKey(const std::string& key) const;

    // Throws key_error "Key already exists" and changes nothing when the key
    // is taken.  The tag marks a value that already lives in a pool; native
    // values go through json::serialize first.
    void append_(const std::string& key, const Value& value, boost::true_type);

    // Adds the members of other whose keys this struct lacks; the values are
    // shared, not copied, and this struct wins on common keys.
    Struct& operator+=(const Struct& other);

    [[nodiscard]] Pool& pool() const { return *pool_; }

private:
    Pool* pool_;
};

} // namespace json
