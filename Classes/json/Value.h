#pragma once

#include <cstdint>
#include <string>

namespace json {

// Kind codes returned by Value::type().
enum Type : int {
    ArrayType = 0,
    BoolType = 1,
    DoubleType = 2,
    IntType = 3,
    NullType = 4,
    StringType = 5,
    StructType = 6,
};

// Base of every node of a document tree.  Values are created and owned by a
// json::Pool; containers point at their elements without owning them.
class Value {
public:
    virtual ~Value() = default;

    [[nodiscard]] virtual int type() const = 0;
    [[nodiscard]] virtual bool isNull() const;
    // "Array" ... "Struct" by kind code, "Value" for any other code.
    [[nodiscard]] std::string typeName() const;

    // Typed reads through json::cast; the integer forms cut to their width.
    operator bool() const;
    operator int() const;
    operator unsigned int() const;
    operator long long() const;
    operator unsigned long long() const;
    operator double() const;
    operator const std::string&() const;

    // The element of an Array; any other kind is a bad cast to "Array".
    [[nodiscard]] const Value& get_(unsigned index) const;
    // The member of a Struct: absent keys throw key_error ...
    [[nodiscard]] const Value& get_(const std::string& key) const;
    // ... or give nullptr here.
    [[nodiscard]] const Value* get(const std::string& key) const;

protected:
    Value() = default;
    Value(const Value&) = default;
    Value& operator=(const Value&) = default;
};

// The name of a kind code, as typeName() reports it.
[[nodiscard]] const char* typeName(int type);

} // namespace json
