#pragma once

#include "json/Array.h"
#include "json/Bool.h"
#include "json/Cast.h"
#include "json/Double.h"
#include "json/Errors.h"
#include "json/Int.h"
#include "json/Null.h"
#include "json/Serialize.h"
#include "json/String.h"
#include "json/Struct.h"
#include "json/Value.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace json {

// Creates and owns every value of a document; destroying the pool frees the
// whole tree at once.
//
// Values are placed in chunks of memory that grow with the document, so a
// value costs a pointer bump rather than a heap allocation; only the kinds
// that own memory of their own (strings, arrays, structs) are remembered for
// destruction.
class Pool {
public:
    Pool();
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    json::Bool& Bool(bool value);
    json::Int& Int(std::int64_t value);
    json::Double& Double(double value);
    json::String& String(const char* text);
    // Exactly length bytes, NUL bytes included.
    json::String& String(const char* data, unsigned length);
    json::String& String(std::string text);
    json::Array& Array();
    json::Struct& Struct();
    // The process-wide null, the same object for every pool.
    [[nodiscard]] const json::Null& Null() const;

    // Destroys a value this pool made; values of other pools and the shared
    // null are left alone.  Containers that still point at a freed value are
    // not told: they see a null in its place from then on.
    void free(const Value& value);

    const json::Struct& unmarshall(std::istream& in);
    const json::Struct& unmarshall(const std::string& text);
    void marshall(std::ostream& out, const json::Struct& value) const;
    [[nodiscard]] std::string marshall(const json::Struct& value) const;

private:
    void* allocate(std::size_t size);
    void* grow(std::size_t size);
    [[nodiscard]] bool owns(const void* address) const;

    template <class T, class... Args>
    T& make(Args&&... args) {
        constexpr bool ownsMemory = !std::is_same_v<T, json::Bool> && !std::is_same_v<T, json::Int> &&
                                    !std::is_same_v<T, json::Double>;
        void* place = allocate(sizeof(T));
        if constexpr (ownsMemory) {
            owned_.push_back(nullptr);
            try {
                T* value = new (place) T(std::forward<Args>(args)...);
                owned_.back() = value;
                return *value;
            } catch (...) {
                owned_.pop_back();
                throw;
            }
        } else {
            return *new (place) T(std::forward<Args>(args)...);
        }
    }

    struct Chunk {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size;
    };
    std::vector<Chunk> chunks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::vector<Value*> owned_;
};

} // namespace json
