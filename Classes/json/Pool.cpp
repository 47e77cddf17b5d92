#include "json/Pool.h"

#include "json/Marshaller.h"
#include "json/Unmarshaller.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>

namespace json {

namespace {

constexpr std::size_t kFirstChunk = 1024;
constexpr std::size_t kLargestChunk = std::size_t{1} << 16;

} // namespace

Pool::Pool() = default;

Pool::~Pool() {
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) (*it)->~Value();
}

void* Pool::Arena::grow(std::size_t size, std::size_t alignment) {
    // Fresh chunks come from operator new[], aligned for any fundamental type.
    if (alignment > alignof(std::max_align_t)) throw std::bad_alloc();
    if (size > kLargestChunk / 4) {
        // A large block (the storage of a long array) gets a chunk of its own
        // and leaves the current chunk in use.
        chunks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[size]), size});
        return chunks_.back().memory.get();
    }
    const std::size_t chunk = chunks_.empty() ? kFirstChunk : std::min(current_ * 2, kLargestChunk);
    chunks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[chunk]), chunk});
    current_ = chunk;
    next_ = chunks_.back().memory.get() + size;
    end_ = chunks_.back().memory.get() + chunk;
    return chunks_.back().memory.get();
}

bool Pool::Arena::owns(const void* address) const {
    const auto* at = static_cast<const std::byte*>(address);
    std::less<const std::byte*> before;
    for (const Chunk& chunk : chunks_) {
        const std::byte* start = chunk.memory.get();
        if (!before(at, start) && before(at, start + chunk.size)) return true;
    }
    return false;
}

const Null& Pool::Null() const { return Null::instance(); }

void Pool::free(const Value& value) {
    if (!arena_.owns(&value)) return;
    auto* place = const_cast<Value*>(&value);
    place->~Value();
    // A trivially destructible null keeps the slot valid for anything that
    // still points here, and for the destructor's pass over owned_.
    new (place) json::Null();
}

const Struct& Pool::unmarshall(std::istream& in) { return Unmarshaller(in).unmarshall(*this); }

const Struct& Pool::unmarshall(const std::string& text) {
    json::Struct& root = Struct();
    Unmarshaller::read(text.data(), text.size(), *this, root);
    return root;
}

void Pool::marshall(std::ostream& out, const json::Struct& value) const { Marshaller(out).marshall(value); }

std::string Pool::marshall(const json::Struct& value) const {
    std::ostringstream out;
    marshall(out, value);
    return std::move(out).str();
}

} // namespace json
