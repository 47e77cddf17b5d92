#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;

// The containers of a property list.  Key order of a map carries no meaning.
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// A dynamic value as property lists hold them.  Reading a value as another
// scalar type converts it: text to numbers by atoi/atof rules, numbers to
// text in decimal, bools as "true"/"false"; text reads as true unless it is
// empty, "0" or "false".  Containers read as scalars give 0, false or "".
class Value {
public:
    enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

    static const Value Null;

    Value() = default;
    explicit Value(int v);
    explicit Value(unsigned v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Value& operator=(int v) { return *this = Value(v); }
    Value& operator=(float v) { return *this = Value(v); }
    Value& operator=(double v) { return *this = Value(v); }
    Value& operator=(bool v) { return *this = Value(v); }
    Value& operator=(const char* v) { return *this = Value(v); }
    Value& operator=(std::string v) { return *this = Value(std::move(v)); }
    Value& operator=(ValueVector v) { return *this = Value(std::move(v)); }
    Value& operator=(ValueMap v) { return *this = Value(std::move(v)); }

    [[nodiscard]] Type getType() const { return type_; }
    [[nodiscard]] bool isNull() const { return type_ == Type::NONE; }

    [[nodiscard]] int asInt() const;
    [[nodiscard]] float asFloat() const;
    [[nodiscard]] double asDouble() const;
    [[nodiscard]] bool asBool() const;
    [[nodiscard]] std::string asString() const;

    // A value that is not of the asked container type reads as an empty one.
    // The non-const forms turn such a value into an empty container first,
    // so what is added through the reference is kept.
    [[nodiscard]] const ValueVector& asValueVector() const;
    [[nodiscard]] const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Same type and same contents; numbers of different types never match.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    void clear();

private:
    Type type_ = Type::NONE;
    union Scalar {
        int i;
        float f;
        double d;
        bool b;
    } scalar_{};
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

} // namespace engine
