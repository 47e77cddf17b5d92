#pragma once

#include "json/Value.h"

#include <boost/type_traits/integral_constant.hpp>

#include <memory_resource>
#include <vector>

namespace json {

class Pool;

// Elements in document order; they belong to the pool, not to the array.
// The element storage itself comes from the pool's memory too (the heap
// for an array made without a pool), which spares the allocator a call per
// array of a large document.
class Array final : public Value, public std::pmr::vector<const Value*> {
public:
    explicit Array(Pool* pool);

    [[nodiscard]] int type() const override { return ArrayType; }

    // Throws index_error "Index out of range" past the last element.
    [[nodiscard]] const Value& operator[](unsigned index) const;

    // The tag marks a value that already lives in a pool.
    void push_back_(const Value& value, boost::true_type);

    [[nodiscard]] Pool& pool() const { return *pool_; }

private:
    Pool* pool_;
};

} // namespace json
