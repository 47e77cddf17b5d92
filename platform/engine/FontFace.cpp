/*
 * Turns font files into shared FreeType faces, reads metrics and 8-bit glyph bitmaps from them,
 * and decodes UTF-8 into the code points those lookups take. A face is found or built by get() and
 * stays in a process-wide map until purgeUnused() drops it. The pixel size belongs to the shared
 * face, so a setPixelSize() by one holder changes what the others measure and rasterise. Glyph
 * loads also share the face's single glyph slot, which the next load overwrites.
 */
#include "engine/FontFace.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <map>

namespace engine {
namespace {

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) log("FontFace: FreeType failed to start");
        return l;
    }();
    return lib;
}

std::map<std::string, std::shared_ptr<FontFace>>& faces() {
    static std::map<std::string, std::shared_ptr<FontFace>> all;
    return all;
}

float from26_6(FT_Pos v) { return static_cast<float>(v) / 64.f; }

void copyBitmap(const FT_Bitmap& bitmap, FontFace::Glyph& g) {
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        // Source rows step by pitch, which padding can make larger than the width: with width 5
        // and pitch 8, row 2 is read from byte 16 and lands at index 10 of the packed coverage.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < g.width; ++x) g.coverage[static_cast<size_t>(y) * g.width + x] = row[x];
    }
}

} // namespace

std::shared_ptr<FontFace> FontFace::get(const std::string& fontFile) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (full.empty()) {
        log("FontFace: font \"%s\" not found", fontFile.c_str());
        return nullptr;
    }
    auto& all = faces();
    // The key is the resolved path, so two names for one file share a face, and file() reports the
    // name that first loaded it.
    if (auto it = all.find(full); it != all.end()) return it->second;
    if (!library()) return nullptr;
    std::shared_ptr<FontFace> face(new FontFace);
    face->file_ = fontFile;
    face->bytes_ = FileUtils::getInstance()->getDataFromFile(full);
    FT_Face ft = nullptr;
    if (face->bytes_.empty() ||
        FT_New_Memory_Face(library(), face->bytes_.data(), static_cast<FT_Long>(face->bytes_.size()), 0, &ft) != 0) {
        log("FontFace: \"%s\" is not a usable font", fontFile.c_str());
        return nullptr;
    }
    face->face_ = ft;
    FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
    face->setPixelSize(12);
    all[full] = face;
    return face;
}

void FontFace::purgeUnused() {
    auto& all = faces();
    for (auto it = all.begin(); it != all.end();) {
        // A count of 1 means the map holds the last reference.
        if (it->second.use_count() == 1) {
            it = all.erase(it);
        } else {
            ++it;
        }
    }
}

FontFace::~FontFace() {
    // The destructor body runs before bytes_ is destroyed. FreeType does not copy the font data,
    // so the data has to outlive the open face.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

void FontFace::setPixelSize(float size) {
    if (size <= 0.f || size == size_) return;
    size_ = size;
    // At 72 dpi one point is one pixel, and a width of 0 means the same as the height. A size of
    // 12.5 is passed as 800.
    FT_Set_Char_Size(static_cast<FT_Face>(face_), 0, static_cast<FT_F26Dot6>(std::lround(size * 64.f)), 72, 72);
}

float FontFace::ascender() const { return from26_6(static_cast<FT_Face>(face_)->size->metrics.ascender); }
float FontFace::descender() const { return from26_6(static_cast<FT_Face>(face_)->size->metrics.descender); }
float FontFace::lineHeight() const { return from26_6(static_cast<FT_Face>(face_)->size->metrics.height); }

bool FontFace::hasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(static_cast<FT_Face>(face_), codepoint) != 0;
}

float FontFace::advance(char32_t codepoint) const {
    auto* face = static_cast<FT_Face>(face_);
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return 0.f;
    return from26_6(face->glyph->advance.x);
}

float FontFace::kerning(char32_t left, char32_t right) const {
    auto* face = static_cast<FT_Face>(face_);
    if (!FT_HAS_KERNING(face)) return 0.f;
    FT_Vector delta{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta);
    return from26_6(delta.x);
}

FontFace::Glyph FontFace::rasterize(char32_t codepoint, float outlineWidth) const {
    Glyph g;
    auto* face = static_cast<FT_Face>(face_);
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    g.found = index != 0;
    // Embedded bitmaps are refused because the stroker needs an outline. A failed load can still
    // return found as true, with no coverage.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
    g.advance = from26_6(face->glyph->advance.x);
    if (outlineWidth <= 0.f) {
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
        copyBitmap(face->glyph->bitmap, g);
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        return g;
    }
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return g;
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library(), &stroker) == 0) {
        // The stroker takes a radius in 1/64 pixel: a width of 2 becomes 128, which puts the outer
        // border 2 pixels outside the glyph's edge. The advance stays that of the plain glyph.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outlineWidth * 64.f), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // With a last argument of 1, each call frees the glyph it replaces on success and keeps it
        // on failure, so the one FT_Done_Glyph below fits every path.
        if (FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 &&
            FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
            copyBitmap(bitmapGlyph->bitmap, g);
            g.left = bitmapGlyph->left;
            g.top = bitmapGlyph->top;
        }
        FT_Stroker_Done(stroker);
    }
    FT_Done_Glyph(glyph);
    return g;
}

std::u32string utf8ToUtf32(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // C3 A9, for example, starts with cp 3 and becomes (3 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skipping just the lead byte lets the bytes after it be examined afresh, so a
            // trailing E2 82 yields two U+FFFD.
            ++i;
            continue;
        }
        // Smallest value allowed per count of extra bytes, to catch overlong forms: C0 AF decodes
        // to 0x2F, below 0x80, and becomes one U+FFFD.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

} // namespace engine
