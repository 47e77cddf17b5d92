/*
 * Holds one value of a changing type: type_ tells which of the scalar, the string, the vector or
 * the map counts. The as methods convert between the scalar types and text, and give 0, false or
 * empty where no conversion exists. Vectors and maps are owned through pointers that are non-null
 * whenever type_ names them; the accessors dereference them on that rule, so copying, moving and
 * clearing all have to keep it.
 */
#include "engine/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Shortest text that reads back to the same number.
template <typename T>
std::string numberText(T v) {
    // The two texts are chosen here so that the digits code below sees finite numbers only.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buffer[64];
    // Works in the type given, so the float 0.1 becomes "0.1"; widened to double first it would
    // become 0.10000000149011612. to_chars adds no terminator, hence the end pointer in the next
    // step.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// Text other than these three is true, even "no" or "0.0".
bool textAsBool(const std::string& s) { return !(s.empty() || s == "0" || s == "false"); }

// atoi's own result is undefined out of range; clamp instead.
int textAsInt(const std::string& s) {
    // Reads leading digits and ignores the rest: "12px" gives 12 and "px" gives 0. "3000000000"
    // fits in a long long and is then clamped to 2147483647.
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

// Converting a NaN or an out of range double to int is undefined, so these are settled before the
// cast. The cast drops the fraction: -3.9 becomes -3.
int doubleAsInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int>(d);
}

// A static inside the function is built on first use, so the reference is valid even during the
// start-up of other globals.
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

} // namespace

const Value Value::Null;

Value::Value(int v) : type_(Type::INTEGER) { scalar_.i = v; }
Value::Value(unsigned v) : type_(Type::INTEGER) { scalar_.i = static_cast<int>(v); }
Value::Value(float v) : type_(Type::FLOAT) { scalar_.f = v; }
Value::Value(double v) : type_(Type::DOUBLE) { scalar_.d = v; }
Value::Value(bool v) : type_(Type::BOOLEAN) { scalar_.b = v; }
// A null pointer becomes an empty string, as std::string must not be built from null.
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}

// A deep copy: the vector or map is duplicated with all it holds, so changing one value leaves the
// other alone.
Value::Value(const Value& other)
    : type_(other.type_), scalar_(other.scalar_), string_(other.string_),
      vector_(other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr),
      map_(other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr) {}

Value::Value(Value&& other) noexcept
    : type_(other.type_), scalar_(other.scalar_), string_(std::move(other.string_)),
      vector_(std::move(other.vector_)), map_(std::move(other.map_)) {
    // Moving empties the pointers but not type_, so without this the source would still claim a
    // vector or map it no longer has.
    other.clear();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before anything here changes, so a failed allocation leaves this
        // value intact, and other may even be an element inside it.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        scalar_ = other.scalar_;
        string_ = std::move(other.string_);
        vector_ = std::move(other.vector_);
        map_ = std::move(other.map_);
        other.clear();
    }
    return *this;
}

Value::~Value() = default;

void Value::clear() {
    type_ = Type::NONE;
    scalar_ = {};
    string_.clear();
    vector_.reset();
    map_.reset();
}

int Value::asInt() const {
    switch (type_) {
    case Type::INTEGER: return scalar_.i;
    case Type::FLOAT: return doubleAsInt(scalar_.f);
    case Type::DOUBLE: return doubleAsInt(scalar_.d);
    case Type::BOOLEAN: return scalar_.b ? 1 : 0;
    case Type::STRING: return textAsInt(string_);
    default: return 0;
    }
}

// A stored float is returned as it is; the other types go through asDouble and are narrowed.
float Value::asFloat() const { return static_cast<float>(type_ == Type::FLOAT ? scalar_.f : asDouble()); }

double Value::asDouble() const {
    switch (type_) {
    case Type::INTEGER: return scalar_.i;
    case Type::FLOAT: return scalar_.f;
    case Type::DOUBLE: return scalar_.d;
    case Type::BOOLEAN: return scalar_.b ? 1.0 : 0.0;
    case Type::STRING: return std::atof(string_.c_str());
    default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
    case Type::INTEGER: return scalar_.i != 0;
    case Type::FLOAT: return scalar_.f != 0.0f;
    case Type::DOUBLE: return scalar_.d != 0.0;
    case Type::BOOLEAN: return scalar_.b;
    case Type::STRING: return textAsBool(string_);
    default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
    case Type::INTEGER: return std::to_string(scalar_.i);
    case Type::FLOAT: return numberText(scalar_.f);
    case Type::DOUBLE: return numberText(scalar_.d);
    case Type::BOOLEAN: return scalar_.b ? "true" : "false";
    case Type::STRING: return string_;
    default: return {};
    }
}

// Reading through a const value never changes it: a wrong type yields the shared empty vector.
const ValueVector& Value::asValueVector() const { return type_ == Type::VECTOR ? *vector_ : emptyVector(); }

const ValueMap& Value::asValueMap() const { return type_ == Type::MAP ? *map_ : emptyMap(); }

// The non-const form is for building: a value of another type is replaced by an empty vector and
// its old content is lost. Use a const reference to look without that effect.
ValueVector& Value::asValueVector() {
    if (type_ != Type::VECTOR) *this = Value(ValueVector{});
    return *vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) *this = Value(ValueMap{});
    return *map_;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place, so the integer 1 and the double 1.0 differ, though both read as 1
    // through asInt.
    if (type_ != other.type_) return false;
    switch (type_) {
    case Type::NONE: return true;
    case Type::INTEGER: return scalar_.i == other.scalar_.i;
    case Type::FLOAT: return scalar_.f == other.scalar_.f;
    case Type::DOUBLE: return scalar_.d == other.scalar_.d;
    case Type::BOOLEAN: return scalar_.b == other.scalar_.b;
    case Type::STRING: return string_ == other.string_;
    // Compares the contents, element by element and through nested values, not the pointers.
    case Type::VECTOR: return *vector_ == *other.vector_;
    case Type::MAP: return *map_ == *other.map_;
    }
    return false;
}

} // namespace engine
