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
#include <memory_resource>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace json {

// Creates and owns every value of a document; destroying the pool frees the
// whole tree at once.
//
// Values, array storage and struct nodes are placed in chunks of memory that
// grow with the document, so each costs a pointer bump rather than a heap
// allocation.  Memory given back earlier (a freed value, an array that grew)
// is released only with the pool.  Only the kinds that own memory of their
// own are remembered for destruction.
class Pool {
public:
    Pool();
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Defined here so that the reader's calls inline.
    json::Bool& Bool(bool value) { return make<json::Bool>(value); }
    json::Int& Int(std::int64_t value) { return make<json::Int>(value); }
    json::Double& Double(double value) { return make<json::Double>(value); }
    json::String& String(const char* text) { return make<json::String>(text, std::char_traits<char>::length(text)); }
    // Exactly length bytes, NUL bytes included.
    json::String& String(const char* data, unsigned length) { return make<json::String>(data, length); }
    json::String& String(std::string text) { return make<json::String>(std::move(text)); }
    json::Array& Array() { return make<json::Array>(this); }
    json::Struct& Struct() { return make<json::Struct>(this); }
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
    friend class json::Array;
    friend class json::Struct;

    class Arena final : public std::pmr::memory_resource {
    public:
        void* allocate(std::size_t size, std::size_t alignment) {
            auto* place = reinterpret_cast<std::byte*>(
                (reinterpret_cast<std::uintptr_t>(next_) + alignment - 1) & ~(std::uintptr_t(alignment) - 1));
            if (place > end_ || static_cast<std::size_t>(end_ - place) < size) return grow(size, alignment);
            next_ = place + size;
            return place;
        }
        [[nodiscard]] bool owns(const void* address) const;

    private:
        void* grow(std::size_t size, std::size_t alignment);
        void* do_allocate(std::size_t size, std::size_t alignment) override { return allocate(size, alignment); }
        void do_deallocate(void*, std::size_t, std::size_t) override {}
        [[nodiscard]] bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
            return this == &other;
        }

        struct Chunk {
            std::unique_ptr<std::byte[]> memory;
            std::size_t size;
        };
        std::vector<Chunk> chunks_;
        std::byte* next_ = nullptr;
        std::byte* end_ = nullptr;
        std::size_t current_ = 0; // size of the chunk being filled
    };

    [[nodiscard]] std::pmr::memory_resource* memory() { return &arena_; }

    template <class T, class... Args>
    T& make(Args&&... args) {
        constexpr bool ownsMemory = !std::is_same_v<T, json::Bool> && !std::is_same_v<T, json::Int> &&
                                    !std::is_same_v<T, json::Double>;
        void* place = arena_.allocate(sizeof(T), alignof(T));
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

    // Declared first so that it outlives every value placed in it.
    Arena arena_;
    std::vector<Value*> owned_;
};

} // namespace json
