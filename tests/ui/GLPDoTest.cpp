/*
 * Checks the GLP shader container from both sides: files written by serialize() are read back, and
 * bytes built by hand probe the reader with layouts the writer would not produce. Each file goes
 * into a temporary package and is opened by name, with printed output captured because messages
 * are part of the expected result. A file holds a header, optional attribute and uniform tables,
 * three shader texts and an optional DirectX text, each part led by a tag byte. The last test
 * covers which copy of a file is chosen.
 */
#include "ui/GLPDo.h"

#include "engine/FileUtils.h"
#include "support/TempDir.h"
#include "support/TempPackage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Hand-shaped GLP bytes.
struct Glp {
    std::string s;
    Glp& u8(std::uint8_t v) {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    // Lowest byte first: 0x01020304 is written as 04 03 02 01.
    Glp& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    // Writes a four-byte length and then the characters. Only the characters are shifted; the
    // length stays readable either way.
    Glp& text(const std::string& t, bool shift = false) {
        u32(static_cast<std::uint32_t>(t.size()));
        for (char c : t) u8(static_cast<std::uint8_t>(shift ? c + GLPDo::kTextShift : c));
        return *this;
    }
    // The name is written without a shift whatever the header says, because names are stored in
    // the clear even in a shifted file.
    Glp& record(const std::string& name, std::uint8_t kind, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return text(name).u8(kind).u32(a).u32(b).u32(c);
    }
    static Glp header(std::uint8_t plain = 1) {
        Glp g;
        // The bytes are tag 0, the header value, a 1 and the plain flag. A flag of 0 tells the
        // reader to undo the shift on the texts.
        g.u8(0).u32(77).u8(1).u8(plain);
        return g;
    }
    // Vertex, fragment, then definitions. The tag 10 that must come before them is left to the
    // caller, so that a case can put a wrong one there.
    Glp& sources(bool shift = false) { return text("void v(){}", shift).text("void f(){}", shift).text("#define X 1", shift); }
};

class GLPFiles : public support::TempPackageTest {
protected:
    // Opens the bytes as a packaged GLP file; returns the result and what was printed.
    bool openBytes(GLPDo& glp, const std::string& bytes, std::string* printed = nullptr) {
        writeAsset("zlGLP/t.glp", bytes);
        // Capturing starts after the asset is written, so only what open() prints is compared.
        testing::internal::CaptureStdout();
        const bool ok = glp.open("zlGLP/t.glp");
        const std::string out = testing::internal::GetCapturedStdout();
        if (printed) *printed = out;
        return ok;
    }
};

TEST_F(GLPFiles, WrittenFileReadsBack) {
    for (const bool plain : {false, true}) {
        GLPDo out;
        out.setHeaderValue(0x01020304);
        out.setPlain(plain);
        out.setVertexSource("attribute vec4 a_position;\nvoid main(){gl_Position=a_position;}");
        out.setFragmentSource("void main(){gl_FragColor=vec4(1.0);}");
        out.setDefinitionsSource("precision mediump float;");
        // Includes a byte above 0x7F, which must survive the round trip unchanged.
        out.setDxBytecode("dx\xff\x01");
        out.addAttribute({"a_position", 2, 1, 0});
        out.addUniform({"u_mvp", 5, 4, 3});
        const std::string bytes = out.serialize();
        // Obfuscated texts must not appear in the clear.
        EXPECT_EQ(bytes.find("gl_FragColor") != std::string::npos, plain);

        GLPDo in;
        std::string printed;
        ASSERT_TRUE(openBytes(in, bytes, &printed)) << "plain " << plain;
        EXPECT_EQ(printed, "");
        EXPECT_EQ(in.getHeaderValue(), 0x01020304u);
        EXPECT_EQ(in.getVertexSource(), out.getVertexSource());
        EXPECT_EQ(in.getFragmentSource(), out.getFragmentSource());
        EXPECT_EQ(in.getDefinitionsSource(), "precision mediump float;");
        EXPECT_EQ(in.getDxBytecode(), "dx\xff\x01");
        EXPECT_EQ(in.getState(), GLPDo::STATE_WITH_DIRECTX);
        ASSERT_NE(in.getUniform("u_mvp"), nullptr);
        // The initialiser order is name, b, a, c: {"u_mvp", 5, 4, 3} reads back as a = 4 and c =
        // 3, and the attribute's 2 lands in b.
        EXPECT_EQ(in.getUniform("u_mvp")->c, 3u);
        EXPECT_EQ(in.getUniform("u_mvp")->a, 4u);
        EXPECT_EQ(in.getAttribute("a_position")->b, 2u);
        // The two tables are looked up separately, so a uniform's name finds no attribute.
        EXPECT_EQ(in.getAttribute("u_mvp"), nullptr);
    }
}

TEST_F(GLPFiles, FormatRulesAndMalformedFiles) {
    const std::string fail = "GLP error: failed to open file\n";
    const std::string noDx = "GLP warning: File doesnt have directX source\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::string printed;
    };
    // Tag 30 announces the tables, 31 starts the attributes and 32 the uniforms. Each table holds
    // one record of the other kind, and "mvp" appears twice with different numbers, so the lookups
    // below can tell which record was kept.
    Glp tables = Glp::header();
    tables.u8(30).u8(31).u32(2).record("pos", 0, 1, 2, 3).record("u", 1, 0, 0, 0);
    tables.u8(32).u32(3).record("x", 0, 0, 0, 0).record("mvp", 1, 1, 1, 7).record("mvp", 1, 9, 9, 9);
    tables.u8(10).sources().u8(20).text("DX");
    Glp cutRecord = Glp::header();
    // Ends after the first of the record's three numbers.
    cutRecord.u8(30).u8(31).u32(1).text("pos").u8(0).u32(1);
    Glp hugeText = Glp::header();
    // Claims 4294967280 bytes of text where only three follow.
    hugeText.u8(10).u32(0xFFFFFFF0).s += "abc";
    // A missing DirectX part only brings a warning and leaves the file usable. Once tag 20 is
    // there, its text must be complete: a length of 10 with nothing behind it fails the whole
    // file, although the three shader texts were read in full. The order of the tables is fixed
    // too, so even an empty uniform table in first place is refused.
    const Case cases[] = {
        {"texts only, no DirectX tag", Glp::header().u8(10).sources().s, true, noDx},
        {"other tag after the texts", Glp::header().u8(10).sources().u8(21).s, true, noDx},
        {"tables with kinds and duplicates", tables.s, true, ""},
        {"first tag not the header", Glp().u8(1).u32(0).u8(1).u8(1).u8(10).sources().s, false, fail},
        {"uniform table where attributes are due", Glp::header().u8(30).u8(32).u32(0).u8(31).u32(0).u8(10).sources().s,
         false, fail},
        {"section tag not 10", Glp::header().u8(11).sources().s, false, fail},
        {"missing tag after tables", Glp::header().u8(30).u8(31).u32(0).u8(32).u32(0).u8(12).sources().s, false, fail},
        {"record count 0xFFFFFFFF", Glp::header().u8(30).u8(31).u32(0xFFFFFFFF).s, false, fail},
        {"record cut", cutRecord.s, false, fail},
        {"text length past the end", hugeText.s, false, fail},
        {"name length past the end", Glp::header().u8(30).u8(31).u32(1).u32(0x7FFFFFFF).s, false, fail},
        {"DirectX text cut", Glp::header().u8(10).sources().u8(20).u32(10).s, false, fail},
        {"empty file", "", false, fail},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so nothing left by an earlier file can affect the result.
        GLPDo glp;
        std::string printed;
        EXPECT_EQ(openBytes(glp, c.bytes, &printed), c.ok) << c.name;
        EXPECT_EQ(printed, c.printed) << c.name;
    }

    GLPDo glp;
    ASSERT_TRUE(openBytes(glp, tables.s));
    EXPECT_NE(glp.getAttribute("pos"), nullptr);
    EXPECT_EQ(glp.getAttribute("u"), nullptr);  // a uniform record in the attribute table
    EXPECT_EQ(glp.getUniform("x"), nullptr);    // and the other way round
    ASSERT_NE(glp.getUniform("mvp"), nullptr);
    EXPECT_EQ(glp.getUniform("mvp")->c, 7u);  // the first of a name stays
    EXPECT_EQ(glp.getDxBytecode(), "DX");
}

TEST_F(GLPFiles, ShiftedTextsAreRestoredAndNamesNeverShifted) {
    Glp shifted = Glp::header(0);
    // The name is written in the clear while the three texts are shifted; a reader that undid the
    // shift on the name as well would not find "a_pos".
    shifted.u8(30).u8(31).u32(1).record("a_pos", 0, 0, 0, 0).u8(32).u32(0).u8(10).sources(true);
    GLPDo glp;
    ASSERT_TRUE(openBytes(glp, shifted.s));
    EXPECT_EQ(glp.getVertexSource(), "void v(){}");
    EXPECT_EQ(glp.getDefinitionsSource(), "#define X 1");
    EXPECT_NE(glp.getAttribute("a_pos"), nullptr);

    GLPDo plain;
    // The flag need not be exactly 1: with 5 the texts are taken as they stand.
    ASSERT_TRUE(openBytes(plain, Glp::header(5).u8(10).sources().s));
    EXPECT_EQ(plain.getFragmentSource(), "void f(){}");
    EXPECT_TRUE(plain.isPlain());
}

TEST_F(GLPFiles, OnlyPackagedCopiesAreRead) {
    auto* files = engine::FileUtils::getInstance();
    GLPDo source;
    source.setVertexSource("packaged v");
    source.setFragmentSource("packaged f");
    writeAsset("zlGLP/GLMAA.glp", source.serialize());
    // The leading "assets/" is dropped, so both spellings lead to the same packaged name.
    EXPECT_EQ(GLPDo::packagedName("assets/zlGLP/GLMAA.glp"), "zlGLP/GLMAA.glp");
    EXPECT_EQ(GLPDo::packagedName("zlGLP/GLMAA.glp"), "zlGLP/GLMAA.glp");

    // A downloaded copy in the writable folder wins the search but is never
    // compiled: the packaged copy found under the package's folders is read.
    support::TempDir writable;
    GLPDo downloaded;
    downloaded.setVertexSource("downloaded v");
    downloaded.setFragmentSource("downloaded f");
    writable.write("assets/all/zlGLP/Mask.glp", downloaded.serialize());
    writeAsset("zlSD/zlGLP/Mask.glp", source.serialize());
    files->setSearchPaths({writable.withSlash() + "assets/all/", "SD/", "zlSD/"});
    // Confirms that the ordinary search does pick the writable copy; without this the checks below
    // would pass even if the reader simply followed the search.
    ASSERT_EQ(files->fullPathForFilename("zlGLP/Mask.glp"), writable.withSlash() + "assets/all/zlGLP/Mask.glp");
    EXPECT_EQ(GLPDo::packagedName("zlGLP/Mask.glp"), "zlSD/zlGLP/Mask.glp");
    GLPDo glp;
    // The file has no DirectX part, so opening it prints a warning that is captured and dropped.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(glp.open("zlGLP/Mask.glp"));
    (void)testing::internal::GetCapturedStdout();
    EXPECT_EQ(glp.getVertexSource(), "packaged v");

    // Only in the writable folder: nothing is read.
    writable.write("assets/all/zlGLP/Only.glp", downloaded.serialize());
    EXPECT_EQ(GLPDo::packagedName("zlGLP/Only.glp"), "");
    EXPECT_FALSE(GLPDo().open("zlGLP/Only.glp"));
    // Naming the writable copy by its full path does not get round the rule either.
    EXPECT_FALSE(GLPDo().open(writable.withSlash() + "assets/all/zlGLP/Only.glp"));
    EXPECT_FALSE(GLPDo().open("zlGLP/Absent.glp"));
}

} // namespace
