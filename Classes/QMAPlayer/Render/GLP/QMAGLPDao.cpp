#include "QMAPlayer/Render/GLP/QMAGLPDao.h"

#include <cstdio>

#include "ui/GLPDo.h"

namespace QMA::GLP {

namespace {

// Bounds-checked little-endian reads over the file's bytes.
class Input {
public:
    explicit Input(const std::string& bytes) : bytes_(bytes) {}
    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] std::size_t left() const { return bytes_.size() - at_; }
    std::uint8_t u8() {
        if (!ok_ || left() < 1) return fail(), 0;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(u8()) << (8 * i);
        return v;
    }
    std::string text() {
        const std::uint32_t length = u32();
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
    for (char& c : text) c = static_cast<char>(static_cast<std::uint8_t>(c) - GLPDo::kTextShift);
}

} // namespace

bool Dao::open(const std::string& name) {
    // The framework's rule: a packaged hit loses its "assets/" prefix, and
    // anything outside the package is looked up in the packaged folders only.
    const std::string packaged = GLPDo::packagedName(name);
    if (packaged.empty() || !file_.open(packaged)) return false;
    std::string bytes;
    const std::uint64_t size = file_.size();
    if (size > 64u << 20) {
        file_.close();
        std::printf("GLP error: failed to open file\n");
        return false;
    }
    bytes.resize(size);
    const bool complete = size == 0 || file_.read(bytes.data(), static_cast<std::uint32_t>(size)) == size;
    file_.close();
    const bool ok = complete && read(bytes);
    if (!ok) std::printf("GLP error: failed to open file\n");
    return ok;
}

bool Dao::read(const std::string& bytes) {
    attributes_.clear();
    uniforms_.clear();
    vertex_.clear();
    fragment_.clear();
    definitions_.clear();
    directX_.clear();
    Input in(bytes);
    if (in.u8() != GLPDo::TAG_HEADER || !in.ok()) return false;
    headerValue_ = in.u32();
    state_ = in.u8();
    plain_ = in.u8();
    std::uint8_t tag = in.u8();
    if (!in.ok()) return false;
    if (tag == GLPDo::TAG_TABLES) {
        const auto table = [&](std::uint8_t expected, std::uint8_t kind,
                               std::map<std::string, ProgramDataSource>& into) {
            if (in.u8() != expected || !in.ok()) return false;
            const std::uint32_t count = in.u32();
            if (!in.ok() || std::uint64_t(count) * 17 > in.left()) return false;
            for (std::uint32_t i = 0; i < count; ++i) {
                ProgramDataSource record;
                record.name = in.text();
                const std::uint8_t recordKind = in.u8();
                record.a = in.u32();
                record.b = in.u32();
                record.c = in.u32();
                if (!in.ok()) return false;
                if (recordKind == kind) into.emplace(record.name, record);
            }
            return true;
        };
        if (!table(GLPDo::TAG_ATTRIBUTES, GLPDo::KIND_ATTRIBUTE, attributes_)) return false;
        if (!table(GLPDo::TAG_UNIFORMS, GLPDo::KIND_UNIFORM, uniforms_)) return false;
        tag = in.u8();
        if (!in.ok()) return false;
    }
    if (tag != GLPDo::TAG_SOURCES) return false;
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
    if (in.left() < 1 || in.u8() != GLPDo::TAG_DIRECTX) {
        std::printf("GLP warning: File doesnt have directX source\n");
        return true;
    }
    directX_ = in.text();
    if (!in.ok()) return false;
    if (shifted) unshift(directX_);
    return true;
}

void Dao::setState() {
    if (vertex_.empty() || fragment_.empty())
        state_ = STATE_NO_SOURCE;
    else
        state_ = directX_.empty() ? STATE_SOURCES : STATE_WITH_DIRECTX;
}

const ProgramDataSource* Dao::getUniform(const std::string& name) const {
    const auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

const ProgramDataSource* Dao::getAttribute(const std::string& name) const {
    const auto it = attributes_.find(name);
    return it == attributes_.end() ? nullptr : &it->second;
}

} // namespace QMA::GLP
