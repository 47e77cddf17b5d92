#pragma once

#include <cstddef>
#include <iosfwd>

namespace json {

class Pool;
class Struct;

// Reads one JSON document, which must be an object, into a pool.
//
// The language: blanks are space, tab, CR and LF only; integers must fit in
// 32 bits; real numbers may also be nan, inf or infinity; a backslash pair
// other than the standard ones is dropped.  Syntax errors are json::error
// "Invalid JSON data at line L column C".
//
// Choices of our own, as careful readers make them: nesting is limited to
// kMaxDepth containers (the root included), so a hostile document cannot
// exhaust the stack; a \u escape of a high surrogate directly followed by one
// of a low surrogate is joined into one 4-byte UTF-8 character, while a lone
// surrogate keeps its 3-byte form.
class Unmarshaller {
public:
    static constexpr std::size_t kMaxDepth = 512;

    // Reads through the stream's buffer; the stream's own flags stay as they are.
    explicit Unmarshaller(std::istream& in);
    virtual ~Unmarshaller();
    Unmarshaller(const Unmarshaller&) = delete;
    Unmarshaller& operator=(const Unmarshaller&) = delete;

    // Adds the document's members to target, their values made in pool.  On
    // failure the values read so far stay in the pool and in target.
    virtual Struct& unmarshall(Pool& pool, Struct& target);
    // The same into a new struct of the pool.
    virtual Struct& unmarshall(Pool& pool);

private:
    friend class Pool;
    static void read(const char* text, std::size_t size, Pool& pool, Struct& target);

    std::streambuf* buffer_;
};

} // namespace json
