/*
 * Reads and writes tagged shader files. Opening a file finds its packaged name, loads all its
 * bytes and parses them through Input, whose first failed read makes all later ones fail too.
 * serialize writes the same sections in the order parse expects, so a change to the layout has to
 * be made in both. The texts are shifted unless the plain flag is set; record names are stored as
 * they are.
 */
#include "ui/GLPDo.h"

#include <cstdio>

#include "engine/FileUtils.h"

namespace {

// Bounds-checked little-endian reads over a file's bytes.
class Input {
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit Input(const std::string& bytes) : bytes_(bytes) {}
    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] std::size_t left() const { return bytes_.size() - at_; }
    std::uint8_t u8() {
        // A failed read returns 0 and sets a flag that is not cleared again, so callers can make
        // several reads and test ok() once.
        if (!ok_ || left() < 1) return fail(), 0;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        // The lowest byte comes first: 01 02 00 00 reads as 513.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(u8()) << (8 * i);
        return v;
    }
    std::string text() {
        const std::uint32_t length = u32();
        // A length of 0 gives an empty string without failing, so ok() is what tells an empty text
        // from a bad one.
        if (!ok_ || length > left()) return fail(), std::string();
        std::string s = bytes_.substr(at_, length);
        at_ += length;
        return s;
    }

private:
    void fail() { ok_ = false; }
    const std::string& bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void unshift(std::string& text) {
    // The cast back to a byte wraps: 5 becomes 219, and adding 42 in serialize brings 219 back to
    // 5.
    for (char& c : text) c = static_cast<char>(static_cast<std::uint8_t>(c) - GLPDo::kTextShift);
}

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

} // namespace

// Tries the normal lookup first and strips the package prefix from a hit. Failing that, it tries
// the relative search folders in order and then the bare name, so folder "shaders" and name
// "a.glp" give "shaders/a.glp".
std::string GLPDo::packagedName(const std::string& name) {
    auto* files = engine::FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(name);
    const std::string_view prefix = engine::FileUtils::kPackagePrefix;
    if (full.compare(0, prefix.size(), prefix) == 0) return full.substr(prefix.size());
    // Another hit (a downloaded copy in the writable directory) is not taken:
    // shader text is only compiled from the package.
    if (engine::FileUtils::isAbsolutePath(name)) return {};
    for (const std::string& folder : files->getSearchPaths()) {
        // An absolute folder lies outside the package, so joining it to the prefix would name
        // nothing there.
        if (engine::FileUtils::isAbsolutePath(folder)) continue;
        std::string candidate = folder;
        if (!candidate.empty() && candidate.back() != '/') candidate += '/';
        candidate += name;
        if (files->isFileExist(std::string(prefix) + candidate)) return candidate;
    }
    if (files->isFileExist(std::string(prefix) + name)) return name;
    return {};
}

bool GLPDo::open(const std::string& name) {
    const std::string packaged = packagedName(name);
    // A name without a packaged copy fails silently; the printed line below is for a file that
    // opened but could not be read or parsed.
    if (packaged.empty() || !file_.open(packaged)) return false;
    const bool ok = read();
    file_.close();
    if (!ok) std::printf("GLP error: failed to open file\n");
    return ok;
}

bool GLPDo::read() {
    file_.seekToEnd();
    const std::int64_t length = file_.tellg();
    file_.seekg(0, 0);
    if (length < 0) return false;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (length > 0 && file_.read(bytes.data(), bytes.size()) != bytes.size()) return false;
    return parse(bytes);
}

bool GLPContents::parse(const std::string& bytes) {
    uniforms_.clear();
    attributes_.clear();
    vertex_.clear();
    fragment_.clear();
    definitions_.clear();
    directX_.clear();
    Input in(bytes);

    // Past the end u8 returns 0, which is also TAG_HEADER, so it takes the ok() test to reject an
    // empty file.
    if (in.u8() != TAG_HEADER || !in.ok()) return false;
    headerValue_ = in.u32();
    // The state is kept as the file gives it; only setState derives it from the texts.
    state_ = in.u8();
    plain_ = in.u8();
    std::uint8_t tag = in.u8();
    if (!in.ok()) return false;

    if (tag == TAG_TABLES) {
        // Reads one table. When tables are present both must be there, attributes first, though
        // either may hold no records. The smallest record is 4 bytes of name length, 1 of kind and
        // 12 of values, so a count of 3 needs at least 51 bytes left.
        const auto table = [&](std::uint8_t expectedTag, std::uint8_t keptKind, std::map<std::string, Record>& into) {
            if (in.u8() != expectedTag || !in.ok()) return false;
            const std::uint32_t count = in.u32();
            // A record takes at least 17 bytes: a count past that is a lie.
            if (!in.ok() || std::uint64_t(count) * 17 > in.left()) return false;
            for (std::uint32_t i = 0; i < count; ++i) {
                Record record;
                record.name = in.text();
                const std::uint8_t kind = in.u8();
                record.a = in.u32();
                record.b = in.u32();
                record.c = in.u32();
                if (!in.ok()) return false;
                // A record of the other kind is read past but dropped, and of two with the same
                // name the first is kept.
                if (kind == keptKind) into.emplace(record.name, record);
            }
            return true;
        };
        if (!table(TAG_ATTRIBUTES, KIND_ATTRIBUTE, attributes_)) return false;
        if (!table(TAG_UNIFORMS, KIND_UNIFORM, uniforms_)) return false;
        tag = in.u8();
        if (!in.ok()) return false;
    }
    // Without tables, this is still the tag read right after the header.
    if (tag != TAG_SOURCES) return false;

    vertex_ = in.text();
    fragment_ = in.text();
    definitions_ = in.text();
    if (!in.ok()) return false;
    const bool shifted = plain_ == 0;
    if (shifted) {
        unshift(vertex_);
        unshift(fragment_);
        unshift(definitions_);
    }
    // The DirectX part is optional: running out of bytes or meeting another tag here still counts
    // as success. Once its tag is found, though, its text must be complete.
    if (in.left() < 1 || in.u8() != TAG_DIRECTX) {
        std::printf("GLP warning: File doesnt have directX source\n");
        return true;
    }
    directX_ = in.text();
    if (!in.ok()) return false;
    if (shifted) unshift(directX_);
    return true;
}

// The pointer leads into the map. It survives added records but not the next parse, which clears
// the map.
const GLPContents::Record* GLPContents::getUniform(const std::string& name) const {
    const auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

const GLPContents::Record* GLPContents::getAttribute(const std::string& name) const {
    const auto it = attributes_.find(name);
    return it == attributes_.end() ? nullptr : &it->second;
}

void GLPContents::setState() {
    // Both GL texts are needed: a DirectX text or definitions alone still count as no source.
    if (vertex_.empty() || fragment_.empty())
        state_ = STATE_NO_SOURCE;
    else
        state_ = directX_.empty() ? STATE_SOURCES : STATE_WITH_DIRECTX;
}

std::string GLPDo::serialize() {
    // Refreshes the state first, so the byte written below matches the texts as they are now.
    setState();
    std::string out;
    out.push_back(static_cast<char>(TAG_HEADER));
    putU32(out, headerValue_);
    out.push_back(static_cast<char>(state_));
    out.push_back(static_cast<char>(plain_));
    const auto text = [&](const std::string& s) {
        putU32(out, static_cast<std::uint32_t>(s.size()));
        for (char c : s) out.push_back(plain_ != 0 ? c : static_cast<char>(static_cast<std::uint8_t>(c) + kTextShift));
    };
    // One record in either map writes both tables, since parse expects the pair; the other may
    // have a count of 0.
    if (!attributes_.empty() || !uniforms_.empty()) {
        out.push_back(static_cast<char>(TAG_TABLES));
        const auto table = [&](std::uint8_t tag, std::uint8_t kind, const std::map<std::string, Record>& records) {
            out.push_back(static_cast<char>(tag));
            putU32(out, static_cast<std::uint32_t>(records.size()));
            for (const auto& [name, r] : records) {
                putU32(out, static_cast<std::uint32_t>(name.size()));
                out += name;
                out.push_back(static_cast<char>(kind));
                putU32(out, r.a);
                putU32(out, r.b);
                putU32(out, r.c);
            }
        };
        table(TAG_ATTRIBUTES, KIND_ATTRIBUTE, attributes_);
        table(TAG_UNIFORMS, KIND_UNIFORM, uniforms_);
    }
    out.push_back(static_cast<char>(TAG_SOURCES));
    text(vertex_);
    text(fragment_);
    text(definitions_);
    // Leaving out an empty text also leaves out its tag, which parse accepts with a warning.
    if (!directX_.empty()) {
        out.push_back(static_cast<char>(TAG_DIRECTX));
        text(directX_);
    }
    return out;
}

bool GLPDo::save(const std::string& path) { return engine::FileUtils::writeFileAtomically(path, serialize()); }
