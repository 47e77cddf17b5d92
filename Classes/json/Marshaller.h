#pragma once

#include <iosfwd>

namespace json {

class Value;

// Writes a value tree as compact, pure-ASCII JSON: struct members in
// ascending byte order of their keys, doubles as "%.17g" (nan and inf as
// words), every byte outside 0x20..0x7F escaped and UTF-8 text decoded to
// \u escapes.
//
// A character above U+FFFF is written as a UTF-16 surrogate pair, as JSON
// defines it; a code point beyond U+10FFFF, which no JSON text can hold, is
// written as U+FFFD.  Text that ends inside a UTF-8 sequence fails with
// json::error "Invalid UTF-8 data", the output before it written.
class Marshaller {
public:
    explicit Marshaller(std::ostream& out);
    virtual ~Marshaller();
    Marshaller(const Marshaller&) = delete;
    Marshaller& operator=(const Marshaller&) = delete;

    virtual void marshall(const Value& value);

private:
    std::ostream& out_;
};

} // namespace json
