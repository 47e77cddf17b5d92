#include "json/Array.h"

#include "json/Errors.h"

namespace json {

const Value& Array::operator[](unsigned index) const {
    if (index >= size()) throw index_error("Index out of range");
    return *std::vector<const Value*>::operator[](index);
}

void Array::push_back_(const Value& value, boost::true_type) { push_back(&value); }

} // namespace json
