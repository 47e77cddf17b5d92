/*
 * Indexed reads are range-checked, while appending stores only the value's address, so the value
 * must outlive its use through the array.
 */
#include "json/Array.h"

#include "json/Errors.h"
#include "json/Pool.h"

namespace json {

Array::Array(Pool* pool)
    : std::pmr::vector<const Value*>(pool ? pool->memory() : std::pmr::get_default_resource()), pool_(pool) {}

const Value& Array::operator[](unsigned index) const {
    if (index >= size()) throw index_error("Index out of range");
    // The qualified name reaches the base vector; a plain subscript would call this operator
    // again.
    return *std::pmr::vector<const Value*>::operator[](index);
}

void Array::push_back_(const Value& value, boost::true_type) { push_back(&value); }

} // namespace json
