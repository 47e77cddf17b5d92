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

// Every value kind needs pointer alignment only; keeping to it wastes no padding.
constexpr std::size_t kAlign = alignof(void*);
constexpr std::size_t kFirstChunk = 1024;
constexpr std::size_t kLargestChunk = std::size_t{1} << 20;

static_assert(alignof(Array) <= kAlign && alignof(Struct) <= kAlign && alignof(String) <= kAlign &&
              alignof(Int) <= kAlign && alignof(Double) <= kAlign && alignof(Null) <= kAlign);

constexpr std::size_t roundUp(std::size_t size) { return (size + kAlign - 1) & ~(kAlign - 1); }

} // namespace

Pool::Pool() = default;

Pool::~Pool() {
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) (*it)->~Value();
}

void* Pool::allocate(std::size_t size) {
    size = roundUp(size);
    if (static_cast<std::size_t>(end_ - next_) < size) return grow(size);
    void* place = next_;
    next_ += size;
    return place;
}

void* Pool::grow(std::size_t size) {
    std::size_t chunk = chunks_.empty() ? kFirstChunk : std::min(chunks_.back().size * 2, kLargestChunk);
    chunk = std::max(chunk, size);
    chunks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[chunk]), chunk});
    next_ = chunks_.back().memory.get() + size;
    end_ = chunks_.back().memory.get() + chunk;
    return chunks_.back().memory.get();
}

bool Pool::owns(const void* address) const {
    const auto* at = static_cast<const std::byte*>(address);
    std::less<const std::byte*> before;
    for (const Chunk& chunk : chunks_) {
        const std::byte* start = chunk.memory.get();
        if (!before(at, start) && before(at, start + chunk.size)) return true;
    }
    return false;
}

Bool& Pool::Bool(bool value) { return make<json::Bool>(value); }
Int& Pool::Int(std::int64_t value) { return make<json::Int>(value); }
Double& Pool::Double(double value) { return make<json::Double>(value); }
String& Pool::String(const char* text) { return make<json::String>(text, std::strlen(text)); }
String& Pool::String(const char* data, unsigned length) { return make<json::String>(data, length); }
String& Pool::String(std::string text) { return make<json::String>(std::move(text)); }
Array& Pool::Array() { return make<json::Array>(this); }
Struct& Pool::Struct() { return make<json::Struct>(this); }
const Null& Pool::Null() const { return Null::instance(); }

void Pool::free(const Value& value) {
    if (!owns(&value)) return;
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
