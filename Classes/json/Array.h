#pragma once

#include "json/Value.h"

#include <boost/type_traits/integral_constant.hpp>

#include <vector>

namespace json {

class Pool;

// Elements in document order; they belong to the pool, not to the array.
class Array final : public Value, public std::vector<const Value*> {
public:
    explicit Array(Pool* pool) : pool_(pool) {}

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
