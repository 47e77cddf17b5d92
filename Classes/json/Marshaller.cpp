#include "json/Marshaller.h"

#include "json/Pool.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace json {

namespace {

// 0: the byte itself; otherwise the letter of its backslash pair, 'u' for a
// \u escape of the byte and 'U' for the lead byte of a UTF-8 sequence.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 'u';
    for (int c = 0x80; c < 0x100; ++c) table[c] = 'U';
    table['"'] = '"';
    table['/'] = '/';
    table['\\'] = '\\';
    table['\b'] = 'b';
    table['\t'] = 't';
    table['\n'] = 'n';
    table['\f'] = 'f';
    table['\r'] = 'r';
    return table;
}();

constexpr char kHex[] = "0123456789abcdef";

// Output is gathered here and handed to the stream in large pieces, which
// costs far less than a stream call per token.
class Writer {
public:
    explicit Writer(std::ostream& out) : out_(out), buffer_(new char[kSize]) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void write(const Value& value);
    void flush() {
        if (used_ == 0) return;
        out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    static constexpr std::size_t kSize = 1 << 16;

    void put(char c) {
        if (used_ == kSize) flush();
        buffer_[used_++] = c;
    }
    void put(const char* data, std::size_t size) {
        if (kSize - used_ < size) {
            flush();
            if (size > kSize) {
                out_.write(data, static_cast<std::streamsize>(size));
                return;
            }
        }
        if (size <= 16) {
            for (std::size_t i = 0; i < size; ++i) buffer_[used_ + i] = data[i];
        } else {
            std::memcpy(buffer_.get() + used_, data, size);
        }
        used_ += size;
    }
    void escape4(unsigned unit) {
        const char text[6] = {'\\', 'u', kHex[unit >> 12 & 0xF], kHex[unit >> 8 & 0xF], kHex[unit >> 4 & 0xF],
                              kHex[unit & 0xF]};
        put(text, sizeof text);
    }
    void writeDouble(double value);
    void writeText(const std::string& text);

    std::ostream& out_;
    std::size_t used_ = 0;
    std::unique_ptr<char[]> buffer_; // on the heap: writers also run on small worker stacks
};

#ifdef __SIZEOF_INT128__
// printf's "%.17g" for the doubles of everyday documents, by exact integer
// arithmetic: the value m * 2^e times 10^p is m * 5^p * 2^(e+p), which fits
// 128 bits for p up to 27.  Returns nullptr for what it does not cover (zero,
// subnormals, magnitudes outside 1e-11 .. 1e17); the caller formats those.
char* formatCommon(char* out, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return nullptr;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int e = biased - 1075;
    constexpr std::uint64_t kLow = 10000000000000000ULL; // 10^16
    constexpr std::uint64_t kHigh = 10 * kLow;
    // floor(log10 |value|), or one less: the loop settles which.
    int e10 = static_cast<int>(std::floor((e + 52) * 0.30102999566398119521));
    std::uint64_t n = 0;
    for (int attempt = 0;; ++attempt) {
        const int p = 16 - e10;
        if (p < 0 || p > 27 || attempt == 2) return nullptr;
        std::uint64_t five = 1;
        for (int i = 0; i < p; ++i) five *= 5;
        unsigned __int128 x = static_cast<unsigned __int128>(m) * five;
        const int s = -(e + p);
        if (s <= 0) {
            if (s < -10) return nullptr;
            x <<= -s;
            if (x >= kHigh) {
                ++e10;
                continue;
            }
            n = static_cast<std::uint64_t>(x);
        } else {
            if (s >= 120) return nullptr;
            const unsigned __int128 q = x >> s;
            if (q >= kHigh) {
                ++e10;
                continue;
            }
            const unsigned __int128 rest = x - (q << s);
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
            n = static_cast<std::uint64_t>(q);
            if (rest > half || (rest == half && (n & 1))) ++n; // to nearest, ties to even
        }
        if (n < kLow) return nullptr; // not expected; leave it to the general path
        if (n == kHigh) {
            n = kLow;
            ++e10;
        }
        break;
    }

    char digits[17];
    for (int i = 16; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    int last = 16; // trailing zeros go, as %g drops them
    while (last > 0 && digits[last] == '0') --last;

    if (value < 0) *out++ = '-';
    if (e10 >= -4 && e10 < 17) {
        if (e10 >= 0) {
            for (int i = 0; i <= e10; ++i) *out++ = digits[i];
            if (last > e10) {
                *out++ = '.';
                for (int i = e10 + 1; i <= last; ++i) *out++ = digits[i];
            }
        } else {
            *out++ = '0';
            *out++ = '.';
            for (int i = 0; i < -e10 - 1; ++i) *out++ = '0';
            for (int i = 0; i <= last; ++i) *out++ = digits[i];
        }
    } else {
        *out++ = digits[0];
        if (last > 0) {
            *out++ = '.';
            for (int i = 1; i <= last; ++i) *out++ = digits[i];
        }
        *out++ = 'e';
        int x = e10;
        *out++ = x < 0 ? '-' : '+';
        if (x < 0) x = -x;
        if (x >= 100) *out++ = static_cast<char>('0' + x / 100);
        *out++ = static_cast<char>('0' + x / 10 % 10);
        *out++ = static_cast<char>('0' + x % 10);
    }
    return out;
}
#else
char* formatCommon(char*, double) { return nullptr; }
#endif

void Writer::writeDouble(double value) {
    if (std::isnan(value) || std::isinf(value)) {
        if (std::signbit(value)) put('-');
        put(std::isnan(value) ? "nan" : "inf", 3);
        return;
    }
    char text[32];
    char* end = formatCommon(text, value);
    if (!end) {
        // The same text as printf's "%.17g", without the locale.
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
    }
    put(text, static_cast<std::size_t>(end - text));
}

void Writer::writeText(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    put('"');
    while (p != end) {
        const auto* run = p;
        while (p != end && kEscapes[*p] == 0) ++p;
        put(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        if (p == end) break;
        const char pair = kEscapes[*p];
        if (pair == 'u') {
            escape4(*p++);
        } else if (pair != 'U') {
            const char text2[2] = {'\\', pair};
            put(text2, 2);
            ++p;
        } else {
            // The length comes from bits 5..2 of the lead byte alone; the
            // bytes after it give their low six bits unexamined.
            const unsigned lead = *p;
            std::size_t length = 2;
            while (length < 6 && (lead & (0x20u >> (length - 2)))) ++length;
            if (static_cast<std::size_t>(end - p) < length) {
                flush();
                throw error("Invalid UTF-8 data");
            }
            unsigned cp = lead & (0x3Fu >> (length - 1));
            for (std::size_t i = 1; i < length; ++i) cp = cp << 6 | (p[i] & 0x3Fu);
            p += length;
            if (cp < 0x10000) {
                escape4(cp);
            } else if (cp < 0x110000) {
                cp -= 0x10000;
                escape4(0xD800 + (cp >> 10));
                escape4(0xDC00 + (cp & 0x3FF));
            } else {
                escape4(0xFFFD);
            }
        }
    }
    put('"');
}

void Writer::write(const Value& value) {
    switch (value.type()) {
    case ArrayType: {
        const auto& array = static_cast<const Array&>(value);
        put('[');
        bool first = true;
        for (const Value* element : array) {
            if (!first) put(',');
            first = false;
            write(*element);
        }
        put(']');
        break;
    }
    case BoolType:
        if (static_cast<const Bool&>(value))
            put("true", 4);
        else
            put("false", 5);
        break;
    case DoubleType: writeDouble(static_cast<const Double&>(value)); break;
    case IntType: {
        char text[24];
        const auto result =
            std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(static_cast<const Int&>(value)));
        put(text, static_cast<std::size_t>(result.ptr - text));
        break;
    }
    case NullType: put("null", 4); break;
    case StringType: writeText(static_cast<const String&>(value)); break;
    case StructType: {
        const auto& members = static_cast<const Struct&>(value);
        put('{');
        bool first = true;
        for (const auto& [key, member] : members) {
            if (!first) put(',');
            first = false;
            writeText(key);
            put(':');
            write(*member);
        }
        put('}');
        break;
    }
    default: break; // a kind of no one's knowing writes nothing
    }
}

} // namespace

Marshaller::Marshaller(std::ostream& out) : out_(out) {}

Marshaller::~Marshaller() = default;

void Marshaller::marshall(const Value& value) {
    Writer writer(out_);
    writer.write(value);
    writer.flush();
}

} // namespace json
