/*
 * Parses JSON text into a struct whose values are made by a pool. The stream form first collects
 * all bytes in a string, then both forms run a Reader over one contiguous range. The Reader is a
 * loop with an explicit stack, not recursion: scanned values go through add, which places them in
 * the innermost open container. Array elements gather in one shared list until their array closes.
 * Errors are thrown as exceptions, and what was read before one stays in the target.
 */
#include "json/Unmarshaller.h"

#include "json/Cast.h"
#include "json/Errors.h"
#include "json/Pool.h"

#include <array>
#include <bit>
#include <cfloat>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace json {

namespace {

inline bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
// Characters below '0' wrap to large unsigned values, so one comparison checks both ends: '/'
// gives 255.
inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
// Sets bit 0x20, which lowercases ASCII letters but changes other bytes too ('[' becomes '{'), so
// use it only to compare against a letter.
inline char lower(char c) { return static_cast<char>(c | 0x20); }

int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    const char l = lower(c);
    if (l >= 'a' && l <= 'f') return l - 'a' + 10;
    return -1;
}

// Reads exactly four hex digits, either case, so "00e9" gives 233. On failure out is left
// untouched.
bool hex4(const char* p, const char* last, unsigned& out) {
    if (last - p < 4) return false;
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(p[i]);
        if (digit < 0) return false;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    out = value;
    return true;
}

// The lead byte carries the top bits and each following byte six more: U+00E9 becomes C3 A9, since
// 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the raw text of a string or key.  Backslashes always come in whole
// pairs here: the scan that delimited the text made sure of it.
void decode(const char* p, const char* last, std::string& out) {
    // Also brings a buffer that was moved from back to a known state; parse reuses text_ that way.
    out.clear();
    while (p != last) {
        const auto* slash = static_cast<const char*>(std::memchr(p, '\\', static_cast<std::size_t>(last - p)));
        if (!slash) {
            out.append(p, last);
            return;
        }
        out.append(p, slash);
        const char escape = slash[1];
        p = slash + 2;
        switch (escape) {
        case '"': out += '"'; break;
        case '/': out += '/'; break;
        case '\\': out += '\\'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            unsigned cp = 0;
            if (!hex4(p, last, cp)) throw error("Invalid JSON string");
            p += 4;
            unsigned low = 0;
            // A high half is joined only with a low half that directly follows. If the next escape
            // is something else, p stays in front of it and the loop decodes it by itself.
            if (cp >= 0xD800 && cp < 0xDC00 && last - p >= 6 && p[0] == '\\' && p[1] == 'u' &&
                hex4(p + 2, last, low) && low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                p += 6;
            }
            appendUtf8(out, cp);
            break;
        }
        default: break; // unknown pairs vanish
        }
    }
}

// 10^0 to 10^22. These are exact as doubles, because 5^22 still fits in 53 bits; 10^23 would
// already be rounded.
constexpr std::array<double, 23> kPowersOf10 = [] {
    std::array<double, 23> table{};
    double power = 1;
    for (double& entry : table) {
        entry = power;
        power *= 10;
    }
    return table;
}();

// 5^0 to 5^27, the last power of five that fits in 64 bits. The final multiplication wraps, but
// its result is not stored.
constexpr std::array<std::uint64_t, 28> kPowersOf5 = [] {
    std::array<std::uint64_t, 28> table{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : table) {
        entry = power;
        power *= 5;
    }
    return table;
}();

// The nearest double to digits / 10^scale, for the numbers of everyday
// documents; false sends the caller to the general conversion.
bool exactDecimal(std::uint64_t digits, int scale, double& out) {
    // Zero has no leading bit to normalise on, so it is settled first, whatever the scale.
    if (digits == 0) {
        out = 0.0;
        return true;
    }
    // Where intermediate results are kept wider than double, the product or quotient would be
    // rounded twice, so the shortcuts are left out.
    if constexpr (FLT_EVAL_METHOD != 0) return false;
    constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
    // Both operands exact, so the one rounding of the operation is the only one.
    if (scale <= 0) {
        // The text 1.5e3 arrives as digits 15 with scale -2 and gives 15 * 100 = 1500.
        if (scale < -22 || digits > kExact) return false;
        out = static_cast<double>(digits) * kPowersOf10[static_cast<std::size_t>(-scale)];
        return true;
    }
    if (scale <= 22 && digits <= kExact) {
        out = static_cast<double>(digits) / kPowersOf10[static_cast<std::size_t>(scale)];
        return true;
    }
#ifdef __SIZEOF_INT128__
    if (scale >= static_cast<int>(kPowersOf5.size())) return false;
    // digits / 10^scale = (digits * 2^shift / 5^scale) * 2^-(shift + scale): one
    // exact division gives a quotient of 63 or 64 bits and a remainder, which
    // is all that rounding to 53 bits needs.
    const std::uint64_t five = kPowersOf5[static_cast<std::size_t>(scale)];
    // Gives the numerator 63 more bits than the divisor, at most 126 in total. For digits 1 and
    // scale 23, 5^23 has 54 bits, so shift is 63 + 54 - 1 = 116 and the quotient has 63 bits.
    const int shift = 63 + std::bit_width(five) - std::bit_width(digits);
    const unsigned __int128 numerator = static_cast<unsigned __int128>(digits) << shift;
    const auto quotient = static_cast<std::uint64_t>(numerator / five);
    const bool inexact = numerator != static_cast<unsigned __int128>(quotient) * five;
    // Either 10 or 11, so a rounding bit always exists below the mantissa.
    const int drop = std::bit_width(quotient) - 53;
    std::uint64_t mantissa = quotient >> drop;
    const std::uint64_t rest = quotient & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    // Rounds half to even. A rest of exactly half is a true tie only if the division left no
    // remainder; otherwise the value lies above the middle and must go up.
    if (rest > half || (rest == half && (inexact || (mantissa & 1)))) ++mantissa;
    // Undoes the scaling: with digits 1 and scale 23 this is 10 - 116 - 23 = -129.
    int power = drop - shift - scale;
    // Rounding up can carry into a 54th bit; halving is exact here, because the mantissa is then a
    // power of two.
    if (mantissa == kExact) {
        mantissa >>= 1;
        ++power;
    }
    // Assembles the IEEE 754 fields. The mask removes the leading mantissa bit, which the format
    // implies. A power of -129 gives the biased exponent 946. The scales allowed here stay far
    // from subnormals and infinity.
    const std::uint64_t bits = static_cast<std::uint64_t>(power + 52 + 1023) << 52 | (mantissa & (kExact / 2 - 1));
    std::memcpy(&out, &bits, sizeof out);
    return true;
#else
    return false;
#endif
}

class Reader {
public:
    Reader(const char* text, std::size_t size, Pool& pool) : begin_(text), end_(text + size), pool_(pool) {}

    void run(Struct& root);

private:
    void parse(Struct& root);
    void close();

    // An open array's elements wait in pending_ from index start on and move
    // into the array, sized once, when it closes (or when reading fails).
    struct Frame {
        // Points to a Struct or an Array, as the flag below says. add and close downcast on that
        // flag alone, so the two must agree.
        Value* container;
        bool array;
        std::size_t start;
    };

    const char* skip(const char* p) const {
        while (p != end_ && isBlank(*p)) ++p;
        return p;
    }
    // Returns end_ when c does not occur, so callers compare with end_ and not with null.
    const char* find(const char* p, char c) const {
        const void* at = std::memchr(p, c, static_cast<std::size_t>(end_ - p));
        return at ? static_cast<const char*>(at) : end_;
    }
    // The length test comes first so that memcmp cannot read past the end of the text.
    bool matches(const char* p, const char* word, std::size_t length) const {
        return static_cast<std::size_t>(end_ - p) >= length && std::memcmp(p, word, length) == 0;
    }

    [[noreturn]] void syntaxError(const char* at) const;
    const char* scanString(const char* open, bool& escaped) const;
    const char* readNumber(const char* p);
    const char* readWord(const char* p, const char* word, bool negative);
    void add(const Value& value);
    void open(Value& container, bool array, const char* at);

    const char* const begin_;
    const char* const end_;
    Pool& pool_;
    std::vector<Frame> stack_;
    std::vector<const Value*> pending_;
    // One key is enough for any depth: open adds a container to its parent under this key before
    // the container's own members overwrite it.
    std::string key_;
    std::string text_;
};

// Rescans from the start, which costs nothing until an error occurs. Columns count bytes, so a
// two-byte character advances by two. The position must lie between begin_ and end_.
void Reader::syntaxError(const char* at) const {
    std::size_t line = 1;
    std::size_t column = 1;
    for (const char* p = begin_; p != at; ++p) {
        switch (*p) {
        case '\n':
            ++line;
            column = 1;
            break;
        case '\r':
            if (p + 1 != end_ && p[1] == '\n') break; // CR LF ends one line, at the LF
            ++line;
            column = 1;
            break;
        // Moves to the next tab stop at 1, 5, 9 and so on: a tab in column 3 leads to column 5.
        case '\t': column = (column - 1) / 4 * 4 + 5; break;
        default: ++column;
        }
    }
    throw error("Invalid JSON data at line " + std::to_string(line) + " column " + std::to_string(column));
}

// Returns the closing quote.  The raw text is any bytes but a quote, with a
// backslash always taking the byte after it, whatever that byte is.
const char* Reader::scanString(const char* open, bool& escaped) const {
    const char* p = open + 1;
    const char* quote = find(p, '"');
    for (;;) {
        // Only the stretch before the candidate quote is searched; without a backslash there, that
        // quote really closes the string.
        const auto* slash = static_cast<const char*>(std::memchr(p, '\\', static_cast<std::size_t>(quote - p)));
        if (!slash) {
            if (quote == end_) syntaxError(end_);
            return quote;
        }
        // Only ever set to true, so the caller must pass it in as false.
        escaped = true;
        if (slash + 1 == end_) syntaxError(slash);
        p = slash + 2;
        // In "a\"b" the first quote found belongs to the pair, so p lands behind it and the search
        // resumes from there.
        if (p > quote) quote = find(p, '"'); // the pair took the quote we had found
    }
}

// Attaches a finished value, or a container just opened, to the innermost frame. The stack is
// empty only when the document does not start with a brace, so a lone number or array ends here. A
// repeated key throws and the first value stays.
void Reader::add(const Value& value) {
    if (stack_.empty()) throw error("Topmost JSON data must be struct");
    const Frame& top = stack_.back();
    if (top.array) {
        pending_.push_back(&value);
    } else if (!static_cast<Struct*>(top.container)->try_emplace(key_, &value).second) {
        throw key_error("Key already exists");
    }
}

void Reader::open(Value& container, bool array, const char* at) {
    // The root occupies a frame too, so it counts towards the depth limit.
    if (stack_.size() >= Unmarshaller::kMaxDepth) syntaxError(at);
    add(container);
    // Pushed after add, so that the container's own entry in the parent's list lies before start.
    // Reading [1,[2,3]] as a member's value leaves 1 and the inner array pending, and the inner
    // frame starts at 2.
    stack_.push_back({&container, array, pending_.size()});
}

// Frames must close innermost first: an array's elements are the tail of pending_, and cutting
// back to start leaves the parent's elements at the end. An array in a struct with no elements
// simply gets an empty range.
void Reader::close() {
    const Frame& top = stack_.back();
    if (top.array) {
        auto& array = *static_cast<Array*>(top.container);
        array.assign(pending_.begin() + static_cast<std::ptrdiff_t>(top.start), pending_.end());
        pending_.resize(top.start);
    }
    stack_.pop_back();
}

void Reader::run(Struct& root) {
    try {
        parse(root);
    } catch (...) {
        // What was read stays in the tree, as if each element had gone
        // straight into its array.
        while (!stack_.empty()) close();
        throw;
    }
}

// Accepts nan, nan(...), inf and infinity in any letter case. word points past the sign, while p
// is where the number began and where errors are reported.
const char* Reader::readWord(const char* p, const char* word, bool negative) {
    const std::size_t left = static_cast<std::size_t>(end_ - word);
    if (left >= 3 && lower(word[0]) == 'n' && lower(word[1]) == 'a' && lower(word[2]) == 'n') {
        const char* after = word + 3;
        if (after != end_ && *after == '(') {
            const char* close = find(after, ')');
            if (close == end_) syntaxError(p);
            after = close + 1;
        }
        // copysign sets the sign bit explicitly, so -nan keeps its sign.
        add(pool_.Double(std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0)));
        return after;
    }
    if (left >= 3 && lower(word[0]) == 'i' && lower(word[1]) == 'n' && lower(word[2]) == 'f') {
        const char* after = word + 3;
        if (end_ - after >= 5 && lower(after[0]) == 'i' && lower(after[1]) == 'n' && lower(after[2]) == 'i' &&
            lower(after[3]) == 't' && lower(after[4]) == 'y')
            after += 5;
        const double inf = std::numeric_limits<double>::infinity();
        add(pool_.Double(negative ? -inf : inf));
        return after;
    }
    syntaxError(p);
}

// A real number when it has a point or an exponent, else a 32-bit integer;
// an integer beyond 32 bits matches neither and fails where it starts.
const char* Reader::readNumber(const char* p) {
    // The caller guarantees that p is before end_, so the first byte can be read unchecked.
    const char* q = p;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = *q++ == '-';
    if (q != end_ && (lower(*q) == 'n' || lower(*q) == 'i')) return readWord(p, q, negative);

    // The significant digits are gathered as they are passed; past 19 of them
    // the sum wraps and is not used.
    const char* const digits = q;
    while (q != end_ && *q == '0') ++q;
    // Leading zeros are accepted but not counted as significant, so 007 is the integer 7.
    const char* first = q;
    std::uint64_t significand = 0;
    for (; q != end_ && isDigit(*q); ++q) significand = significand * 10 + static_cast<unsigned>(*q - '0');
    std::ptrdiff_t significant = q - first;
    int fraction = 0;
    bool real = false;
    if (q != end_ && *q == '.') {
        const char* const point = q;
        const char* f = q + 1;
        if (significant == 0)
            while (f != end_ && *f == '0') ++f;
        first = f;
        for (; f != end_ && isDigit(*f); ++f) significand = significand * 10 + static_cast<unsigned>(*f - '0');
        significant += f - first;
        // Both 5. and .5 are reals, but a lone point has no digits on either side; q then stays at
        // digits and the check below rejects it.
        if (f != point + 1 || point != digits) {
            real = true;
            fraction = static_cast<int>(std::min<std::ptrdiff_t>(f - point - 1, 100000));
            q = f;
        }
    }
    if (q == digits) syntaxError(p);
    int exponent = 0;
    if (q != end_ && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        bool negativeExponent = false;
        if (e != end_ && (*e == '+' || *e == '-')) negativeExponent = *e++ == '-';
        // An e without digits is not consumed: in 5e the integer 5 is added and the leftover
        // letter then fails as a syntax error.
        if (e != end_ && isDigit(*e)) {
            for (; e != end_ && isDigit(*e); ++e)
                if (exponent < 100000) exponent = exponent * 10 + (*e - '0');
            if (negativeExponent) exponent = -exponent;
            real = true;
            q = e;
        }
    }

    if (real) {
        double value = 0;
        // For 12.50 the digits are 1250 and the scale is 2. Up to 19 digits always fit in 64 bits;
        // longer numbers must use the text, since their sum may have wrapped.
        if (significant <= 19 && exactDecimal(significand, fraction - exponent, value)) {
            if (negative) value = -value;
        } else {
            // from_chars takes a leading minus but not a plus.
            const char* from = *p == '+' ? p + 1 : p;
            const auto [end, ec] = std::from_chars(from, q, value);
            if (ec == std::errc::result_out_of_range) {
                // Beyond the range of a double: the nearest is an infinity or zero.
                (void)detail::parseDecimal(from, q, value, nullptr);
            } else if (ec != std::errc() || end != q) {
                syntaxError(p);
            }
        }
        add(pool_.Double(value));
        return q;
    }
    // The digit count is tested as well as the sum, because a wrapped sum could look small. The
    // range is -2147483648 to 2147483647.
    if (significant > 10 || significand > (negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1))
        syntaxError(p);
    add(pool_.Int(negative ? -static_cast<std::int64_t>(significand) : static_cast<std::int64_t>(significand)));
    return q;
}

// A state machine whose labels are the grammar's positions; p is the next unread byte throughout.
// Every path ends by closing the root and finding only blanks after it, or by throwing.
void Reader::parse(Struct& root) {
    stack_.reserve(32);
    pending_.reserve(256);
    const char* p = skip(begin_);
    const char* const document = p;
    if (p != end_ && *p == '{') {
        // The root has no parent to be added to, so its frame is pushed directly and not through
        // open.
        stack_.push_back({&root, false, 0});
        ++p;
        goto objectStart;
    }
    goto value;

objectStart:
    p = skip(p);
    // An empty struct is recognised only here, right after the opening brace, so a comma cannot be
    // followed by a closing one.
    if (p != end_ && *p == '}') {
        ++p;
        close();
        goto afterValue;
    }
member:
    if (p == end_ || *p != '"') syntaxError(p);
    {
        // These locals need their own block: C++ does not let the gotos to later labels jump past
        // an initialisation into its scope.
        bool escaped = false;
        const char* close = scanString(p, escaped);
        if (escaped)
            decode(p + 1, close, key_);
        else
            key_.assign(p + 1, close);
        p = skip(close + 1);
    }
    if (p == end_ || *p != ':') syntaxError(p);
    p = skip(p + 1);
    goto value;

arrayStart:
    p = skip(p);
    if (p != end_ && *p == ']') {
        ++p;
        close();
        goto afterValue;
    }

value:
    if (p == end_) syntaxError(p);
    switch (*p) {
    case '{':
        open(pool_.Struct(), false, p);
        ++p;
        goto objectStart;
    case '[':
        open(pool_.Array(), true, p);
        ++p;
        goto arrayStart;
    case '"': {
        bool escaped = false;
        const char* close = scanString(p, escaped);
        if (escaped) {
            decode(p + 1, close, text_);
            add(pool_.String(std::move(text_)));
        } else {
            add(pool_.String(std::string(p + 1, close)));
        }
        p = close + 1;
        break;
    }
    case 't':
        // What follows the word is not examined here; in truex the x fails at the next separator
        // check.
        if (!matches(p, "true", 4)) syntaxError(p);
        add(pool_.Bool(true));
        p += 4;
        break;
    case 'f':
        if (!matches(p, "false", 5)) syntaxError(p);
        add(pool_.Bool(false));
        p += 5;
        break;
    case 'n':
        // null must be tried before nan, which also starts with n. Unlike nan, it matches in lower
        // case only.
        if (matches(p, "null", 4)) {
            add(pool_.Null());
            p += 4;
            break;
        }
        p = readNumber(p);
        break;
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
    case '-': case '+': case '.': case 'N': case 'i': case 'I':
        p = readNumber(p);
        break;
    default: syntaxError(p);
    }

afterValue:
    if (stack_.empty()) {
        // Anything but blanks after the root is reported at the start of the document, not at the
        // stray byte.
        if (skip(p) != end_) syntaxError(document);
        return;
    }
    p = skip(p);
    if (stack_.back().array) {
        if (p != end_ && *p == ',') {
            p = skip(p + 1);
            // Goes to value and not to arrayStart, so [1,] fails at the bracket.
            goto value;
        }
        if (p != end_ && *p == ']') {
            ++p;
            close();
            goto afterValue;
        }
        syntaxError(p);
    }
    if (p != end_ && *p == ',') {
        // A member missing after a comma is reported right after the comma.
        const char* next = skip(p + 1);
        if (next == end_ || *next != '"') syntaxError(p + 1);
        p = next;
        goto member;
    }
    if (p != end_ && *p == '}') {
        ++p;
        close();
        goto afterValue;
    }
    syntaxError(p);
}

} // namespace

// Keeps only the stream's buffer, which must stay alive until unmarshall has run; the stream's own
// state flags are not updated by the reading.
Unmarshaller::Unmarshaller(std::istream& in) : buffer_(in.rdbuf()) {}

Unmarshaller::~Unmarshaller() = default;

Struct& Unmarshaller::unmarshall(Pool& pool, Struct& target) {
    std::string text;
    if (buffer_) {
        std::size_t size = 0;
        // in_avail may return -1, hence the lower bound of zero. It is only a first guess, and the
        // loop doubles the string whenever it is full.
        text.resize(std::max<std::streamsize>(buffer_->in_avail(), 0) + 4096);
        for (;;) {
            const std::streamsize got =
                buffer_->sgetn(text.data() + size, static_cast<std::streamsize>(text.size() - size));
            if (got <= 0) break;
            size += static_cast<std::size_t>(got);
            if (size == text.size()) text.resize(size * 2);
        }
        // Drops the unused tail, whose NUL bytes would otherwise be parsed as text after the
        // document.
        text.resize(size);
    }
    read(text.data(), text.size(), pool, target);
    return target;
}

Struct& Unmarshaller::unmarshall(Pool& pool) { return unmarshall(pool, pool.Struct()); }

// The text is needed only during the call, as keys and strings are copied. Members already in
// target stay, and reading one of their keys again throws.
void Unmarshaller::read(const char* text, std::size_t size, Pool& pool, Struct& target) {
    Reader(text, size, pool).run(target);
}

} // namespace json
