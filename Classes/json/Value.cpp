/*
 * Names the kind codes and answers a value's typed reads by handing them to json::cast, so what
 * converts to what is decided there. Index and key lookups first see the value as an Array or a
 * Struct and then ask that container.
 */
#include "json/Value.h"

#include "json/Array.h"
#include "json/Cast.h"
#include "json/Errors.h"
#include "json/Struct.h"

namespace json {

const char* typeName(int type) {
    switch (type) {
    case ArrayType: return "Array";
    case BoolType: return "Bool";
    case DoubleType: return "Double";
    case IntType: return "Int";
    case NullType: return "Null";
    case StringType: return "String";
    case StructType: return "Struct";
    default: return "Value";
    }
}

bool Value::isNull() const { return false; }

std::string Value::typeName() const { return json::typeName(type()); }

Value::operator bool() const { return cast::Bool(*this); }
Value::operator int() const { return static_cast<int>(cast::Int(*this)); }
// A negative number wraps round to the unsigned range: -1 reads as 4294967295.
Value::operator unsigned int() const { return static_cast<unsigned int>(cast::Int(*this)); }
Value::operator long long() const { return static_cast<long long>(cast::Int(*this)); }
Value::operator unsigned long long() const { return static_cast<unsigned long long>(cast::Int(*this)); }
Value::operator double() const { return cast::Double(*this); }
Value::operator const std::string&() const { return cast::String(*this); }

// The static_cast checks nothing itself, so the kind is compared first; indexing a Struct throws
// "Invalid cast from Struct to Array".
const Value& Value::get_(unsigned index) const {
    if (type() != ArrayType) throw bad_cast("Invalid cast from " + typeName() + " to Array");
    return static_cast<const Array&>(*this)[index];
}

const Value& Value::get_(const std::string& key) const { return cast::Struct(*this)[key]; }

const Value* Value::get(const std::string& key) const { return cast::Struct(*this).get(key); }

} // namespace json
