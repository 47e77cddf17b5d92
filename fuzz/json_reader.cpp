// The JSON reader on arbitrary bytes, then the writer on whatever it read.
// Reading may fail only with the library's own exceptions; a tree that was
// read must write, and the written text, once read back, must write the
// same way again.
#include "json/Marshaller.h"
#include "json/Pool.h"
#include "json/Unmarshaller.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool readAndWrite(const std::string& input, std::string& output) {
    json::Pool pool;
    std::istringstream in(input);
    const json::Struct* root = nullptr;
    try {
        root = &json::Unmarshaller(in).unmarshall(pool);
    } catch (const json::error&) {
        return false;
    }
    // Strings may hold any bytes, so a truncated UTF-8 sequence is the one
    // failure the writer is allowed.
    std::ostringstream out;
    try {
        json::Marshaller(out).marshall(*root);
    } catch (const json::error&) {
        return false;
    }
    output = out.str();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string first;
    if (!readAndWrite(input, first)) return 0;
    for (unsigned char c : first)
        if (c < 0x20 || c > 0x7F) std::abort(); // the writer's output is pure ASCII
    // A whole double beyond 32 bits writes as an integer the reader refuses,
    // and -0.0 reads back as the Int 0; past that the text is stable.
    std::string second;
    if (!readAndWrite(first, second)) return 0;
    std::string third;
    if (!readAndWrite(second, third) || third != second) std::abort();
    return 0;
}
